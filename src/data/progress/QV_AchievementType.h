#pragma once
// The achievement kinds, keys of the profile's achievement map. Only the members that the
// meta-game rules name are here; the achievements add the rest.
enum class QV_AchievementType {
    PassiveLv = 5,
    EquipAmount = 7,
    CampaignAmount = 8,
    WatchAdsAmount = 9,
    // stages passed over all runs, the area progress summed, and runes collected from runs
    TotalStagePass = 20,
    StageLv = 21,
    CollectRune_Common = 22,
    Campaign_Normal = 1000,
    Campaign_VIP = 1001,
    Daily_Login = 1101,
};
