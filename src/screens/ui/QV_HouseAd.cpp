/*
 * Plays a timed panel in place of a video ad and reports how it ended. ShowHouseAd stores the
 * caller's callback in pending_, builds the panel and calls Begin; the panel's Update counts down
 * and ends in ReachEnd, or the player ends it earlier with PressClose. Both report through the
 * presenter's Finish, which empties pending_ so that one ad gives one outcome. The presenter's own
 * Update covers a panel that disappears without reporting.
 */
#include "screens/ui/QV_HouseAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Fills each <VALUE> mark in the text: "Ad ends in <VALUE>" with 4 becomes "Ad ends in 4". The
// search goes on behind the inserted number, so inserted text is not scanned again.
std::string WithValue(int textId, int value) {
    std::string text = GameLanguageManager::GetStringById(textId);
    const std::string mark = "<VALUE>";
    const std::string shown = std::to_string(value);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size()))
        text.replace(at, mark.size(), shown);
    return text;
}

// Looks the presenter up without creating it; callers have to accept null when there is no world
// or no presenter in it.
HouseAdPresenter* PresenterOfWorld() {
    eng::World* world = eng::World::Current();
    return world ? world->FindSystem<HouseAdPresenter>() : nullptr;
}

}  // namespace

void QV_HouseAd::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* ad = root.AddComponent<QV_HouseAd>();
        // the whole screen, so nothing underneath takes a press while the ad plays
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0.04f, 0.06f, 0.12f, 0.97f));
        popup_layout::AddImage(popup_layout::Place("Frame", root.transform(), {0.5f, 0.55f}, {0, 0}, {900, 420}),
                               eng::Color(0.16f, 0.22f, 0.38f, 1));
        ad->headline = popup_layout::AddText(popup_layout::Place("Headline", root.transform(), {0.5f, 0.65f}, {0, 0}, {860, 120}),
                                             48, eng::TextAnchor::MiddleCenter);
        ad->countDown = popup_layout::AddText(popup_layout::Place("CountDown", root.transform(), {0.5f, 0.45f}, {0, 0}, {860, 80}),
                                              36, eng::TextAnchor::MiddleCenter, eng::Color(1.0f, 0.85f, 0.3f, 1));
        ad->rewardLabel = popup_layout::AddText(popup_layout::Place("Reward", root.transform(), {0.5f, 0.45f}, {0, 0}, {860, 80}),
                                                40, eng::TextAnchor::MiddleCenter, eng::Color(0.5f, 1.0f, 0.5f, 1));
        eng::RectTransform* close = popup_layout::Place("Close", root.transform(), {0.5f, 0.15f}, {0, 0}, {280, 84});
        ad->closeButton = popup_layout::AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1));
        ad->closeCaption = popup_layout::AddText(popup_layout::Stretch("Caption", close), 30, eng::TextAnchor::MiddleCenter);
        // One button serves both stages; PressClose tells them apart.
        ad->closeButton->onClick.AddListener([ad] { ad->PressClose(); });
    });
}

QV_HouseAd* QV_HouseAd::Find() {
    eng::World* world = eng::World::Current();
    if (!world) return nullptr;
    // A panel marked for destruction can still turn up in the search, so it is passed over and the
    // result is one that is staying.
    for (QV_HouseAd* ad : world->FindObjectsOfType<QV_HouseAd>())
        if (!ad->IsDestroyPending() && !ad->gameObject()->IsDestroyPending()) return ad;
    return nullptr;
}

// Has to be called after the panel is instantiated: it sets the format, resets both clocks and
// fills the texts, so the first frame already reads 5 seconds.
void QV_HouseAd::Begin(eng::AdFormat format) {
    format_ = format;
    stage_ = Stage::Counting;
    timeLeft_ = kAdSeconds;
    rewardLeft_ = kRewardSeconds;
    if (headline) headline->SetText(GameLanguageManager::GetStringById(kHeadlineText));
    if (closeCaption) closeCaption->SetText(GameLanguageManager::GetStringById(kCloseText));
    if (rewardLabel) {
        rewardLabel->SetText(GameLanguageManager::GetStringById(kRewardText));
        // The reward label and the count-down occupy the same place on the panel, so one is hidden
        // while the other shows.
        rewardLabel->gameObject()->SetActive(false);
    }
    if (countDown) countDown->gameObject()->SetActive(true);
    ShowCountDown();
}

// Rounded up, so 4.2 seconds left shows as 5 and 0 appears only when the time is really over; the
// lower bound hides an overshoot below zero.
int QV_HouseAd::SecondsShown() const { return std::max(0, static_cast<int>(std::ceil(timeLeft_))); }

void QV_HouseAd::ShowCountDown() {
    if (!countDown) return;
    countDown->SetText(WithValue(format_ == eng::AdFormat::Rewarded ? kRewardInText : kEndsInText, SecondsShown()));
}

void QV_HouseAd::Update() {
    const float dt = eng::Time::unscaledDeltaTime();
    // After the reward the count-down is left alone and a second clock of 1.5 seconds closes the
    // panel if the player does not.
    if (stage_ == Stage::Rewarded) {
        rewardLeft_ -= dt;
        if (rewardLeft_ <= 0) Close();
        return;
    }
    timeLeft_ -= dt;
    ShowCountDown();
    if (timeLeft_ <= 0) ReachEnd();
}

// The two formats part here: an ad without a reward reports Watched and closes at once, a rewarded
// one reports Watched but stays up to show the reward.
void QV_HouseAd::ReachEnd() {
    timeLeft_ = 0;
    if (format_ != eng::AdFormat::Rewarded) {
        if (HouseAdPresenter* presenter = PresenterOfWorld()) presenter->Finish(eng::AdOutcome::Watched);
        Close();
        return;
    }
    // The stage changes before the outcome is reported, so a close from here on no longer counts
    // as leaving early.
    stage_ = Stage::Rewarded;
    if (countDown) countDown->gameObject()->SetActive(false);
    if (rewardLabel) rewardLabel->gameObject()->SetActive(true);
    if (closeCaption) closeCaption->SetText(GameLanguageManager::GetStringById(kCollectText));
    if (HouseAdPresenter* presenter = PresenterOfWorld()) presenter->Finish(eng::AdOutcome::Watched);
}

void QV_HouseAd::PressClose() {
    if (IsDestroyPending()) return;
    // Only a press during the count-down reports Closed; in the Rewarded stage Watched has already
    // been sent.
    if (stage_ == Stage::Counting)
        if (HouseAdPresenter* presenter = PresenterOfWorld()) presenter->Finish(eng::AdOutcome::Closed);
    Close();
}

void QV_HouseAd::Close() {
    if (!IsDestroyPending()) eng::Object::Destroy(gameObject());
}

// The ads manager is told to drop this presenter before the object is gone.
HouseAdPresenter::~HouseAdPresenter() { OneAdsManager::ClearPresenter(this); }

void HouseAdPresenter::ShowHouseAd(eng::AdFormat format, std::function<void(eng::AdOutcome)> finished) {
    // one ad at a time: an older one still up ends unwatched
    if (pending_) Finish(eng::AdOutcome::Closed);
    if (panel_) eng::Object::Destroy(panel_->gameObject());
    pending_ = std::move(finished);
    QV_HouseAd::RegisterTemplate();
    eng::GameObject* object = eng::Resources::LoadTemplate(QV_HouseAd::kTemplatePath).Instantiate();
    // Keeps the panel through a scene change, so loading a scene does not cut the ad short.
    eng::Object::DontDestroyOnLoad(object);
    panel_ = object->GetComponent<QV_HouseAd>();
    panel_->Begin(format);
    eng::Log::InfoF("House ad shown ({0})", eng::AdFormatName(format));
}

void HouseAdPresenter::ShowConsentForm(std::function<void(bool granted)> answered) {
    eng::Log::Info("No consent form is drawn; the player is answered as declining");
    if (answered) answered(false);
}

void HouseAdPresenter::Finish(eng::AdOutcome outcome) {
    // The callback is moved out and pending_ emptied before the call, so the callback can start
    // another ad without having it wiped, and a second Finish finds nothing to run. The explicit
    // null is needed because a moved-from std::function has no guaranteed state.
    auto finished = std::move(pending_);
    pending_ = nullptr;
    if (finished) finished(outcome);
}

void HouseAdPresenter::Update() {
    // A callback still waiting while the panel handle is empty means the panel went away without
    // calling Finish.
    if (!pending_ || panel_) return;
    eng::Log::Warning("The house ad was taken down before its end; it counts as closed");
    Finish(eng::AdOutcome::Closed);
}
