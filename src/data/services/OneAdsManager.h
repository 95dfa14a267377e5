#pragma once
// The game's ad gate. Its set-up has nothing to prepare: the engine's ad service needs none.
#include <functional>

#include "platform/services/AdService.h"

// What a rewarded ad is watched for.
enum class QV_AdsType {
    Other = 0,
    StageRevive = 3,
    FreeLifeForPower = 4,
    BossLuckyWheel = 5,
    MasterSeeAds = 6,
    SkillTreeRewind = 9,
    ReloadSave = 11,
    BlackMarket20PercentOff = 14,
    ReRoll3And1DrawSkill = 19,
    LuckyWalkRoll = 21,
    MasterHeal = 22,
    UnlimitedTowerEnter = 26,
    UnlimitedTowerSkillReset = 27,
    ChristmasGetItem = 28,
    RadiMission = 29,
};

class OneAdsManager {
public:
    static void Setup() {}
    // Banners wait for the ad service's banner slot; until then there is none to show.
    static void ShowBanner() {}
    static void HideBanner() {}

    // The ad service the gate shows its ads through (kept in memory; tests set its mode).
    static eng::AdService& Ads();
    // Shows a rewarded ad: `success` once it was watched, `failure` when it failed or was closed
    // early. With no ad ready neither runs and a warning is logged.
    static void PlayRewardVideo(std::function<void()> success, std::function<void()> failure, QV_AdsType purpose);
    // The interstitial between home visits; `action` (may be empty) runs when none is shown.
    static void Play5SecVideo(std::function<void()> action) {
        if (action) action();
    }
    // Whether a rewarded ad could be shown now (the no-ads pass counts as ready).
    static bool IsRewardedVideoReady() { return Ads().IsRewardedReady(); }
};
