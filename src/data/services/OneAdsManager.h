#pragma once
// The game's ad gate. Its set-up has nothing to prepare: the engine's ad service needs none.
#include <functional>

#include "platform/services/AdService.h"

// What a rewarded ad is watched for.
enum class QV_AdsType { Other = 0, SkillTreeRewind = 9, ReRoll3And1DrawSkill = 19 };

class OneAdsManager {
public:
    static void Setup() {}
    // Banners wait for the ad service's banner slot; until then there is none to show.
    static void ShowBanner() {}

    // The ad service the gate shows its ads through (kept in memory; tests set its mode).
    static eng::AdService& Ads();
    // Shows a rewarded ad: `success` once it was watched, `failure` when it failed or was closed
    // early. With no ad ready neither runs and a warning is logged.
    static void PlayRewardVideo(std::function<void()> success, std::function<void()> failure, QV_AdsType purpose);
};
