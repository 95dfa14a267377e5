#pragma once
// The achievement kinds, keys of the profile's achievement map. Only the members that the
// meta-game rules name are here; the achievements add the rest.
enum class QV_AchievementType {
    PassiveLv = 5,
    EquipAmount = 7,
    CampaignAmount = 8,
    WatchAdsAmount = 9,
    Campaign_Normal = 1000,
    Campaign_VIP = 1001,
    Daily_Login = 1101,
};
