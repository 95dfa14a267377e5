/*
 * Decides whether an ad is shown before the caller's action runs, and keeps the game's sound in
 * step with it. The no-ads pass skips the ad; otherwise the sound is muted, the ad service is
 * asked to show, and its closing hook brings the sound back. When nothing was shown, the gate
 * restores the sound itself.
 */
#include "data/services/OneAdsManager.h"

#include <memory>

#include "data/profile/SaveDataManager.h"
#include "data/progress/ProgressServices.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {

std::unique_ptr<eng::AdService> gAds;
// Not owned. It is held apart from the service so that a service made later, on first use, still
// gets the presenter.
eng::AdPresenter* gPresenter = nullptr;
const bool kReset = eng::StaticReset::Add([] {
    gAds.reset();
    gPresenter = nullptr;
});

void Mute() {
    if (AdGateScreens* screens = AdGateScreens::Current()) screens->MuteForAd();
}

void Unmute() {
    if (AdGateScreens* screens = AdGateScreens::Current()) screens->UnmuteAfterAd();
}

// A granted reward: the caller's action, then the day's count of watched ads (which saves).
void Grant(const std::function<void()>& success) {
    // The action comes first so that the save made by the count below also covers what the reward
    // changed in the profile.
    if (success) success();
    QV_DailyMission::AddMissionProgress(DailyMissionType::DailyWatchedAds, 1);
}

}  // namespace

AdGateScreens* AdGateScreens::Current() {
    return eng::World::CurrentService<AdGateScreens>(
        "No ad-gate screens registered: the sound stays on during ads and no notice is shown");
}

eng::AdService& OneAdsManager::Ads() {
    if (!gAds) {
        gAds = std::make_unique<eng::AdService>();
        gAds->SetPresenter(gPresenter);
        // the sound comes back however an ad ends
        gAds->SetShowHooks({}, [] { Unmute(); });
    }
    return *gAds;
}

void OneAdsManager::SetPresenter(eng::AdPresenter* presenter) {
    gPresenter = presenter;
    Ads().SetPresenter(presenter);
}

void OneAdsManager::ClearPresenter(eng::AdPresenter* presenter) {
    if (gPresenter != presenter) return;
    gPresenter = nullptr;
    // Uses gAds directly, since Ads() would create a service merely to clear its presenter.
    if (gAds) gAds->SetPresenter(nullptr);
}

bool OneAdsManager::HasNoAdsPass() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile != nullptr && profile->isSkipAds;
}

bool OneAdsManager::IsRewardedVideoReady() { return HasNoAdsPass() || Ads().IsRewardedReady(); }

void OneAdsManager::PlayRewardVideo(std::function<void()> success, std::function<void()> failure,
                                    QV_AdsType purpose) {
    const int placement = static_cast<int>(purpose);
    if (HasNoAdsPass()) {
        // No Mute came before this, so UnmuteAfterAd has to cope with a call that has no matching
        // mute. The same holds below when no video was ready.
        Unmute();
        Grant(success);
        return;
    }
    // asked even when none is ready, so that the ad layer records the request
    if (Ads().IsRewardedReady()) Mute();
    const bool shown =
        Ads().ShowRewarded(placement, [success = std::move(success), failure = std::move(failure)](bool rewarded) {
            if (rewarded) {
                Grant(success);
            } else if (failure) {
                failure();
            }
        });
    if (shown) return;
    Unmute();
    eng::Log::InfoF("No rewarded video is ready (ad kind {0}); the player is told so", placement);
    if (AdGateScreens* screens = AdGateScreens::Current()) screens->ShowNotice(kNoVideoText);
}

void OneAdsManager::Play5SecVideo(std::function<void()> action) {
    if (HasNoAdsPass()) {
        if (action) action();
        return;
    }
    if (Ads().IsInterstitialReady()) Mute();
    // the action is kept aside: the ad layer drops its callback when it shows nothing
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    const bool shown = Ads().ShowInterstitial([pending] {
        if (*pending) (*pending)();
    });
    if (shown) return;
    // Reached only when nothing was shown, so the closing callback has not run the action and it
    // runs once, here.
    if (*pending) (*pending)();
    Unmute();
}
