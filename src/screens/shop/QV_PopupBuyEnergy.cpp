/*
 * Registers the popup's scene template once, then keeps its labels in step with the loaded profile
 * and the clock. Setup shows the popup, hides the home interface and fills the labels; Update then
 * calls Refresh, which takes the waiting time from SecondsToNextPoint. The code only reads the
 * profile, so the energy itself is never changed here. The home interface comes back in OnDestroy,
 * which uses the same hidHome_ flag that Setup passed on.
 */
#include "screens/shop/QV_PopupBuyEnergy.h"

#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/TimeHelpers.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

namespace {

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// Replaces every mark in the text. The search goes on behind the inserted value, so a value that
// itself contained the mark could not make the loop run forever.
std::string WithValue(std::string text, const std::string& value) {
    const std::string mark = "<VALUE>";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

void QV_PopupBuyEnergy::RegisterTemplate() {
    // A path that already resolves ends the call, so registering again does not replace the
    // template.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, 0.25f));
        anim->AddClip(MakeOutClip());
        auto* popup = root.AddComponent<QV_PopupBuyEnergy>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        popup_layout::AddImage(popup_layout::Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {640, 440}),
                               eng::Color(0.15f, 0.2f, 0.32f, 1));
        popup->title = popup_layout::AddText(popup_layout::Place("Title", root.transform(), {0.5f, 0.5f}, {0, 170}, {600, 60}),
                                             40, eng::TextAnchor::MiddleCenter);
        popup->energyLabel = popup_layout::AddText(
            popup_layout::Place("Energy", root.transform(), {0.5f, 0.5f}, {0, 85}, {600, 70}), 52,
            eng::TextAnchor::MiddleCenter, eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->nextLabel = popup_layout::AddText(popup_layout::Place("Next", root.transform(), {0.5f, 0.5f}, {0, 10}, {600, 50}),
                                                 30, eng::TextAnchor::MiddleCenter);
        popup->ruleLabel = popup_layout::AddText(popup_layout::Place("Rule", root.transform(), {0.5f, 0.5f}, {0, -60}, {600, 60}),
                                                 22, eng::TextAnchor::MiddleCenter, eng::Color(0.8f, 0.85f, 0.95f, 1));
        eng::RectTransform* close = popup_layout::Place("Close", root.transform(), {0.5f, 0.5f}, {0, -160}, {240, 80});
        popup->closeButton = popup_layout::AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1));
        popup->closeCaption = popup_layout::AddText(popup_layout::Stretch("Caption", close), 28, eng::TextAnchor::MiddleCenter);
        // The raw pointer is enough here because the button sits in the same object tree as the
        // popup it closes.
        popup->closeButton->onClick.AddListener([popup] { popup->PressClose(); });
    });
}

QV_PopupBuyEnergy* QV_PopupBuyEnergy::instance() { return on_demand::Instance<QV_PopupBuyEnergy>(); }

bool QV_PopupBuyEnergy::IsOpen() { return on_demand::Live<QV_PopupBuyEnergy>() != nullptr; }

// The result is -1 or lies between 1 and 300. With a stamp 610 seconds old, 610 % 300 leaves 10
// seconds of the current interval, so 290 remain; at exactly 300 seconds the remainder is 0 and a
// whole interval of 300 is shown, never 0.
int QV_PopupBuyEnergy::SecondsToNextPoint(const UserProfile& profile, DateTime now) {
    if (profile.playerEnergy >= profile.playerEnergyMax) return -1;
    const auto stamp = profile.userCountDown.find(kEnergyCountDown);
    if (stamp == profile.userCountDown.end() || stamp->second <= 0) return -1;
    const int64_t elapsed = (now.ticks - stamp->second) / eng::kTicksPerSecond;
    // A remainder keeps the sign of a negative number in C++, so a stamp 10 seconds ahead would
    // otherwise give 310, more than one interval.
    if (elapsed < 0) return kRestoreSeconds;
    return kRestoreSeconds - static_cast<int>(elapsed % kRestoreSeconds);
}

void QV_PopupBuyEnergy::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_PopupBuyEnergy::Setup() {
    Show();
    home_popups::HideOnce(hidHome_);
    QV_SoundUtils::PlayOpenMenu();
    Refresh();
}

// Each label is checked on its own, so a template lacking one still fills the others. The texts
// are looked up again at every call.
void QV_PopupBuyEnergy::Refresh() {
    if (title) title->SetText(Text(kTitleText));
    if (ruleLabel) ruleLabel->SetText(Text(kRuleText));
    if (closeCaption) closeCaption->SetText(Text(kCloseText));
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Without a profile the numbers are blanked rather than left at their last values, while the
    // title, rule and close caption stay.
    if (!profile) {
        if (energyLabel) energyLabel->SetText("");
        if (nextLabel) nextLabel->SetText("");
        return;
    }
    if (energyLabel)
        energyLabel->SetText(std::to_string(profile->playerEnergy) + "/" + std::to_string(profile->playerEnergyMax));
    if (nextLabel) {
        const int seconds = SecondsToNextPoint(*profile, QV_TimeUtils::GetTimeNow());
        nextLabel->SetText(seconds < 0 ? Text(kFullText)
                                       : WithValue(Text(kNextPointText), TimeManager::SecToStringTime(seconds)));
    }
}

void QV_PopupBuyEnergy::Update() { Refresh(); }

void QV_PopupBuyEnergy::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

// Restoring the home interface here rather than in PressClose also covers a popup destroyed
// without its close button, for example with its scene. The base class is torn down last.
void QV_PopupBuyEnergy::OnDestroy() {
    on_demand::Forget(this);
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}
