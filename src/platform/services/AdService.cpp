/*
 * Answers ad requests according to the current mode and records them in a call list. Rewarded and
 * interstitial requests go through Show, which adds a pending record and lets the mode or the
 * presenter end the ad through one shared closure that fills in the result. A showing flag allows
 * one such ad at a time. Consent is separate: it is loaded at construction and written back when
 * the form is answered or the choice is reset.
 */
#include "platform/services/AdService.h"

#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"

namespace eng {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

const char* ConsentChoiceName(ConsentChoice choice) {
    switch (choice) {
        case ConsentChoice::Unknown: return "unknown";
        case ConsentChoice::Granted: return "granted";
        case ConsentChoice::Denied: return "denied";
    }
    return "?";
}

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Pending: return "pending";
        case AdResult::Rewarded: return "rewarded";
        case AdResult::NotRewarded: return "not rewarded";
        case AdResult::Closed: return "closed";
        case AdResult::Failed: return "failed";
        case AdResult::NotReady: return "not ready";
        case AdResult::Shown: return "shown";
        case AdResult::Hidden: return "hidden";
    }
    return "?";
}

AdService::AdService(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {
    if (stateFile_.empty()) return;
    if (auto state = LoadJsonFile(stateFile_, "Ads")) {
        std::string consent = (*state)["consent"].AsString();
        // Any other text, "unknown" included, leaves the choice Unknown, so the player is asked
        // again.
        if (consent == "granted") consent_ = ConsentChoice::Granted;
        if (consent == "denied") consent_ = ConsentChoice::Denied;
    }
}

void AdService::SetShowHooks(std::function<void()> started, std::function<void()> ended) {
    started_ = std::move(started);
    ended_ = std::move(ended);
}

void AdService::StoreConsent() {
    if (stateFile_.empty()) return;
    Json state = Json::Object();
    // The constructor compares the file against these same words, so renaming one in
    // ConsentChoiceName would lose choices already stored.
    state.Set("consent", ConsentChoiceName(consent_));
    SaveJsonFile(stateFile_, state, "Ads");
}

void AdService::RequestConsent(std::function<void(ConsentChoice)> done) {
    if (consent_ != ConsentChoice::Unknown) {
        if (done) done(consent_);
        return;
    }
    if (!presenter_) {
        if (done) done(ConsentChoice::Denied);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    presenter_->ShowConsentForm([this, alive, done = std::move(done)](bool granted) {
        if (alive.expired()) return;
        consent_ = granted ? ConsentChoice::Granted : ConsentChoice::Denied;
        // The choice is set and stored before done runs, so a callback that reads Consent() gets
        // the new answer.
        StoreConsent();
        if (done) done(consent_);
    });
}

void AdService::ResetConsent() {
    consent_ = ConsentChoice::Unknown;
    StoreConsent();
}

// A running ad blocks the next in every mode, Succeed and Fail included. Show uses this same test
// for interstitials.
bool AdService::IsRewardedReady() const {
    if (showing_) return false;
    switch (mode_) {
        case AdMode::House: return presenter_ != nullptr;
        case AdMode::Succeed:
        case AdMode::Fail: return true;
        case AdMode::NoneReady: return false;
    }
    return false;
}

// In Succeed and Fail modes finished has already run when this returns true; in House mode it runs
// whenever the presenter answers.
bool AdService::Show(AdFormat format, int placement, std::function<void(AdOutcome)> finished) {
    if (!IsRewardedReady()) {
        calls_.push_back({format, placement, AdResult::NotReady});
        return false;
    }
    // An index is kept, not a reference, because banner and refused requests can append to calls_
    // while the ad runs and move its elements.
    std::size_t index = calls_.size();
    calls_.push_back({format, placement, AdResult::Pending});
    // Set before the started hook, so a hook that asks for another ad is refused as not ready.
    showing_ = true;
    if (started_) started_();
    std::weak_ptr<bool> alive = alive_;
    // Shared because std::function copies the closure; a plain bool would be separate in each
    // copy.
    auto once = std::make_shared<bool>(false);
    auto end = [this, alive, once, index, format, finished = std::move(finished)](AdOutcome outcome, bool failed) {
        if (alive.expired() || *once) return;  // a presenter that answers twice is heard once
        *once = true;
        // Cleared before the callbacks, so finished may start the next ad at once.
        showing_ = false;
        if (format == AdFormat::Rewarded) {
            calls_[index].result = failed ? AdResult::Failed
                                   : outcome == AdOutcome::Watched ? AdResult::Rewarded
                                                                   : AdResult::NotRewarded;
        } else {
            // Without a reward, watching to the end and closing early are both recorded as Closed.
            calls_[index].result = failed ? AdResult::Failed : AdResult::Closed;
        }
        // The ended hook comes before finished, so an ad started from finished keeps the hooks
        // paired: started, ended, started, ended.
        if (ended_) ended_();
        finished(outcome);
    };
    switch (mode_) {
        case AdMode::Succeed: end(AdOutcome::Watched, false); break;
        case AdMode::Fail: end(AdOutcome::Closed, true); break;
        default:
            // IsRewardedReady has already refused NoneReady and a House mode without a presenter.
            presenter_->ShowHouseAd(format, [end](AdOutcome outcome) { end(outcome, false); });
            break;
    }
    return true;
}

bool AdService::ShowRewarded(int placement, std::function<void(bool rewarded)> done) {
    return Show(AdFormat::Rewarded, placement, [done = std::move(done)](AdOutcome outcome) {
        // A failed ad arrives as Closed and so gives false; only its record tells failure from an
        // early close.
        if (done) done(outcome == AdOutcome::Watched);
    });
}

bool AdService::ShowInterstitial(std::function<void()> closed) {
    return Show(AdFormat::Interstitial, 0, [closed = std::move(closed)](AdOutcome) {
        if (closed) closed();
    });
}

// Banners bypass Show: no readiness test, no hooks and no pending state. Each call adds a record,
// even when the banner is already visible.
void AdService::ShowBanner() {
    bannerVisible_ = true;
    calls_.push_back({AdFormat::Banner, 0, AdResult::Shown});
}

void AdService::HideBanner() {
    bannerVisible_ = false;
    calls_.push_back({AdFormat::Banner, 0, AdResult::Hidden});
}

}  // namespace eng
