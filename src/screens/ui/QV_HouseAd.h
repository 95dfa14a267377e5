#pragma once
// The house ad: what this platform shows where a phone would show an ad network's video. A
// panel over everything, with a count-down and a close button; a rewarded ad that runs to the
// end of its count-down shows the reward and is watched, one closed before is not. An
// interstitial closes itself at its end. The presenter is the engine's ad layer's side of it,
// kept for the world's life; the panel runs on real time, so a frozen game still counts it down.
#include <functional>

#include "platform/Engine.h"
#include "platform/core/World.h"
#include "platform/services/AdService.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class QV_HouseAd final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_HouseAd";
    static constexpr float kAdSeconds = 5.0f;
    // How long the reward stays on screen before the panel closes by itself.
    static constexpr float kRewardSeconds = 1.5f;
    // Above every popup and notice.
    static constexpr int kSortingOrder = 32700;
    // Texts: headline, "Reward in <VALUE>", "Reward earned!", "Ad ends in <VALUE>", close, collect.
    static constexpr int kHeadlineText = 3396;
    static constexpr int kRewardInText = 3397;
    static constexpr int kRewardText = 3398;
    static constexpr int kEndsInText = 3399;
    static constexpr int kCloseText = 3395;
    static constexpr int kCollectText = 3400;

    enum class Stage { Counting, Rewarded };

    static void RegisterTemplate();
    // The panel on screen, or null.
    static QV_HouseAd* Find();

    eng::Text* headline = nullptr;
    eng::Text* countDown = nullptr;
    eng::Text* rewardLabel = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Text* closeCaption = nullptr;

    void Begin(eng::AdFormat format);
    // Before the end: the ad is closed unwatched. After a reward: the panel goes.
    void PressClose();
    eng::AdFormat format() const { return format_; }
    Stage stage() const { return stage_; }
    // Whole seconds left on the count-down, as shown.
    int SecondsShown() const;

protected:
    void Update() override;

private:
    void ShowCountDown();
    void ReachEnd();
    void Close();

    eng::AdFormat format_ = eng::AdFormat::Rewarded;
    Stage stage_ = Stage::Counting;
    float timeLeft_ = kAdSeconds;
    float rewardLeft_ = kRewardSeconds;
};

class HouseAdPresenter final : public eng::WorldSystem, public eng::AdPresenter {
public:
    explicit HouseAdPresenter(eng::World&) {}
    ~HouseAdPresenter() override;

    // The presenter of the current world, made when none is.
    static HouseAdPresenter& Of(eng::World& world) { return world.GetSystem<HouseAdPresenter>(); }

    void ShowHouseAd(eng::AdFormat format, std::function<void(eng::AdOutcome)> finished) override;
    // No consent form is drawn yet: the player is answered as declining, which the ad layer
    // keeps; house ads need no consent.
    void ShowConsentForm(std::function<void(bool granted)> answered) override;

    // The panel's end: runs the ad's `finished` once.
    void Finish(eng::AdOutcome outcome);
    bool Showing() const { return static_cast<bool>(pending_); }
    // A panel that went away before its end (taken down by other code) ends its ad unwatched.
    void Update() override;

private:
    eng::Handle<QV_HouseAd> panel_;
    std::function<void(eng::AdOutcome)> pending_;
};
