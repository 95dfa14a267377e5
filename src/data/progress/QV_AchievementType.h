#pragma once
// The achievement kinds, keys of the profile's achievement map (the profile repair keeps a record
// of each of 1 to 15 and of the season counters). The achievements page lists 1 to 15; the last
// three are the battle pass's and the daily login's storage, not achievements of their own.
enum class QV_AchievementType {
    // stages passed over all runs
    TotalStagePass = 1,
    // the sum of the stages reached in the normal areas
    StageLv = 2,
    // runes of the lowest rarity picked up in battle
    CollectRune_Common = 3,
    // runes of a higher rarity picked up in battle
    CollectRune_Rare = 4,
    // the sum of all talent levels
    PassiveLv = 5,
    // gear upgrades bought
    UpgradeGearAmount = 6,
    // pieces of gear added to the bag
    EquipAmount = 7,
    // battle-pass tiers reached, season after season
    CampaignAmount = 8,
    // rewarded videos watched
    WatchAdsAmount = 9,
    // enemies defeated
    KillEnemyAmount = 10,
    // bosses defeated
    KillBossAmount = 11,
    // treasure chests opened
    DrawBoxAmount = 12,
    // coins spent
    SpendCoinAmount = 13,
    // gems spent
    SpendGemAmount = 14,
    // days logged in
    LoginDays = 15,
    // the season's kills (the battle pass's progress)
    Campaign_Normal = 1000,
    // the battle pass bought this season
    Campaign_VIP = 1001,
    // the daily-login cycle's taken days, as bits
    Daily_Login = 1101,
};
