#pragma once
// The daily counters: keys of the daily mission table and of the profile's daily missions.
enum class DailyMissionType {
    DailyWatchedAds = 0,
    DailyBattleTimes = 1,
    GetOfflineReward_1 = 100,
    GetDailyGift_1 = 101,
    BuyEnergy_1 = 102,
    FuseGear_1 = 103,
    UpgradeGear_1 = 104,
    UpgradeHero_1 = 105,
    PlayNormalMode_1 = 106,
    PlayHardMode_1 = 107,
    PlaySpeedRun_1 = 108,
    DrawGreenBox_1 = 109,
    DrawBlackBox_1 = 110,
    AddMoney_1 = 111,
    GetDailyGem_1 = 112,
    WatchFilm_1 = 113,
};
