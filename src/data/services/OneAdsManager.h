#pragma once
// The game's ad gate: rewarded videos for a reward, the interstitial between home visits, and
// the banner slot. The player's no-ads pass (`isSkipAds` of the profile) grants every reward
// without a video and removes the interstitial. Ads are shown through the engine's ad service;
// the sound is muted while one plays, and the player is told when none can be shown.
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

// What the ad gate asks of the layers above the records: the game's sound muted while an ad
// plays and back afterwards, and the toast that tells the player something. The screens
// provide it to the world; without it ads still play, silently for the player.
class AdGateScreens {
public:
    virtual ~AdGateScreens() = default;
    virtual void MuteForAd() = 0;
    virtual void UnmuteAfterAd() = 0;
    virtual void ShowNotice(int textId) = 0;

    // The one the current world holds; with none, says so once and gives null.
    static AdGateScreens* Current();
};

class OneAdsManager {
public:
    // "No video is ready": the toast shown when a rewarded video is asked for and none can play.
    static constexpr int kNoVideoText = 3314;

    static void Setup() {}
    // The banner slot has nothing to show on this platform: both do nothing.
    static void ShowBanner() {}
    static void HideBanner() {}

    // The ad service the gate shows its ads through (kept in memory; tests set its mode). Its end
    // of every ad brings the sound back.
    static eng::AdService& Ads();
    // The screens' presenter of the house ad. `ClearPresenter` removes it only when it is the
    // one set, so a presenter going late never removes its successor.
    static void SetPresenter(eng::AdPresenter* presenter);
    static void ClearPresenter(eng::AdPresenter* presenter);

    // With the no-ads pass `success` runs at once. Otherwise a ready video is shown (the sound
    // muted first): `success` once it was watched to the end, `failure` when it was not. With
    // none ready the player sees notice 3314 and neither runs. Every success also counts one
    // daily watched ad and saves the profile.
    static void PlayRewardVideo(std::function<void()> success, std::function<void()> failure, QV_AdsType purpose);
    // The interstitial. `action` (may be empty) runs when the ad closes, or at once when none is
    // loaded or the player has the no-ads pass, so a caller's action is never lost.
    static void Play5SecVideo(std::function<void()> action);
    // Whether a rewarded video could be shown now; the no-ads pass counts as ready.
    static bool IsRewardedVideoReady();
    // Whether the player owns the no-ads pass (false with no profile).
    static bool HasNoAdsPass();
};
