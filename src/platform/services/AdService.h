#pragma once
// The ad layer on a desktop: no ad network, a house ad that the UI shows as an overlay, and
// modes for tests. Every request is recorded so tests can check what was asked and answered.
//
// Modes:
// - House: a rewarded or interstitial ad is the house ad, shown by the presenter; the player
//   watches it to the end (reward) or closes it (no reward). Without a presenter none is ready.
// - Succeed / Fail: every ad is ready and ends at once, watched or failed.
// - NoneReady: nothing is ready; a show request runs no callback at all, as with a real network
//   that has no fill, so callers must handle the silence themselves.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AdMode { House, Succeed, Fail, NoneReady };
enum class AdFormat { Rewarded, Interstitial, Banner };
enum class AdOutcome { Watched, Closed };
enum class ConsentChoice { Unknown, Granted, Denied };

const char* AdFormatName(AdFormat format);
const char* ConsentChoiceName(ConsentChoice choice);

// The UI side: shows the house ad overlay and the consent form. Each `finished` or `answered`
// is called once, now or on a later frame.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void ShowHouseAd(AdFormat format, std::function<void(AdOutcome)> finished) = 0;
    virtual void ShowConsentForm(std::function<void(bool granted)> answered) = 0;
};

enum class AdResult { Pending, Rewarded, NotRewarded, Closed, Failed, NotReady, Shown, Hidden };
const char* AdResultName(AdResult result);

struct AdCall {
    AdFormat format;
    int placement;  // the caller's ad kind; 0 for interstitials and banners
    AdResult result;
};

class AdService {
public:
    // `stateFile` keeps the player's consent across runs; empty keeps it in memory only.
    explicit AdService(std::filesystem::path stateFile = {});

    void SetMode(AdMode mode) { mode_ = mode; }
    AdMode Mode() const { return mode_; }
    // Not owned; null removes it.
    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    // Called around every ad shown, for the game to mute and unmute its sound.
    void SetShowHooks(std::function<void()> started, std::function<void()> ended);

    // Answers at once when the player has already chosen; otherwise shows the consent form.
    // With no presenter to ask, the answer is Denied, and it is not remembered.
    void RequestConsent(std::function<void(ConsentChoice)> done);
    ConsentChoice Consent() const { return consent_; }
    void ResetConsent();

    bool IsRewardedReady() const;
    bool IsInterstitialReady() const { return IsRewardedReady(); }

    // `done(true)` after the ad was watched to the end, `done(false)` when it was closed early or
    // failed. Returns false, and never calls `done`, when no ad is ready.
    bool ShowRewarded(int placement, std::function<void(bool rewarded)> done);
    // `closed` runs when the ad ends, however it ends. Returns false, and never calls `closed`,
    // when no ad is ready.
    bool ShowInterstitial(std::function<void()> closed);
    void ShowBanner();
    void HideBanner();
    bool BannerVisible() const { return bannerVisible_; }

    const std::vector<AdCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    bool Show(AdFormat format, int placement, std::function<void(AdOutcome)> finished);
    void StoreConsent();

    std::filesystem::path stateFile_;
    AdMode mode_ = AdMode::House;
    AdPresenter* presenter_ = nullptr;
    std::function<void()> started_;
    std::function<void()> ended_;
    ConsentChoice consent_ = ConsentChoice::Unknown;
    bool bannerVisible_ = false;
    bool showing_ = false;
    std::vector<AdCall> calls_;
    // presenters may answer after the service is gone; their callbacks check this first
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
