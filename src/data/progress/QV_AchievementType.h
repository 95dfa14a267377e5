#pragma once
// The achievement kinds, keys of the profile's achievement map (the profile repair keeps a record
// of each of 1 to 15 and of the season counters). Only the members that the game's rules name
// are here; the achievements add the rest.
enum class QV_AchievementType {
    // stages passed over all runs
    TotalStagePass = 1,
    // the sum of the stages reached in the normal areas
    StageLv = 2,
    // runes of the lowest rarity picked up in battle
    CollectRune_Common = 3,
    PassiveLv = 5,
    EquipAmount = 7,
    CampaignAmount = 8,
    WatchAdsAmount = 9,
    Campaign_Normal = 1000,
    Campaign_VIP = 1001,
    Daily_Login = 1101,
};
