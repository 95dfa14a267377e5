/*
 * Offers to exchange the hero's retired scrolls for random ones and closes after either button. An
 * instance opens itself: Awake makes it the current instance, then Start shows it, hides the home
 * parts and writes the labels. PressConvert does the exchange and leaves through PressExit, which
 * plays the closing clip and destroys the object once the clip's time is over. closing_ guards
 * both buttons during that time.
 */
#include "screens/pages/QV_BBB_Popup.h"

#include "screens/shop/QV_PurchaseCenter.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Random.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/home/HomePopupGuard.h"

namespace {


std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// No hero, no entry, an empty entry and a negative count all come out as 0, so callers need no
// checks of their own.
int HeldRetiredScrolls() {
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    if (!hero) return 0;
    auto held = hero->warriorItemSlot.find(QV_BBB_Popup::kRetiredScroll);
    return held != hero->warriorItemSlot.end() && held->second ? std::max(0, held->second->carryNumber) : 0;
}

}  // namespace

void QV_BBB_Popup::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = AddClipPlayer(root, kCloseSeconds);
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        auto* popup = root.AddComponent<QV_BBB_Popup>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        popup->box = popup_layout::Place("Box", root.transform(), {0.5f, 0.5f}, {0, 0}, {640, 420});
        popup_layout::AddImage(popup->box, eng::Color(0.18f, 0.16f, 0.3f, 1));
        popup_layout::KeepInside(popup->box);
        popup->title = popup_layout::AddText(popup_layout::Place("Title", popup->box, {0.5f, 1}, {0, -45}, {600, 60}), 38,
                                             eng::TextAnchor::MiddleCenter);
        popup->offerLabel = popup_layout::AddText(popup_layout::Place("Offer", popup->box, {0.5f, 0.5f}, {0, 50}, {600, 80}),
                                                  26, eng::TextAnchor::MiddleCenter);
        popup->ownedLabel = popup_layout::AddText(popup_layout::Place("Owned", popup->box, {0.5f, 0.5f}, {0, -30}, {600, 50}),
                                                  30, eng::TextAnchor::MiddleCenter, eng::Color(1, 0.85f, 0.3f, 1));
        eng::RectTransform* convert = popup_layout::Place("Convert", popup->box, {0.5f, 0}, {-140, 70}, {240, 80});
        popup->convertButton = popup_layout::AddButton(convert, eng::Color(0.2f, 0.6f, 0.3f, 1), Text(kConvertText));
        eng::RectTransform* exit = popup_layout::Place("Exit", popup->box, {0.5f, 0}, {140, 70}, {240, 80});
        popup->exitButton = popup_layout::AddButton(exit, eng::Color(0.6f, 0.2f, 0.2f, 1), Text(kCloseText));
        // Both listeners hold the popup by plain pointer; the buttons sit under the popup's own
        // root object.
        popup->convertButton->onClick.AddListener([popup] { popup->PressConvert(); });
        popup->exitButton->onClick.AddListener([popup] { popup->PressExit(); });
    });
}

void QV_BBB_Popup::Awake() {
    QV_PopBase::Awake();
    instance_ = this;
    GoScreenSpace();
}

void QV_BBB_Popup::Start() {
    Show();
    home_popups::HideOnce(hidHome_);
    // The owned count is read from the bag here, once at opening, and is not followed while the
    // popup stays up.
    Refresh();
}

void QV_BBB_Popup::Refresh() {
    if (title) title->SetText(Text(kTitleText));
    if (offerLabel) offerLabel->SetText(Text(kOfferText));
    if (ownedLabel) ownedLabel->SetText(Text(kOwnedText) + " " + std::to_string(HeldRetiredScrolls()));
}

// closing_ is tested here but must not be set here: PressExit tests it too and would return
// without closing the popup.
void QV_BBB_Popup::PressConvert() {
    if (closing_) return;
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    // Counted before the erase below, after which the answer would be 0 and nothing would be
    // granted.
    const int amount = HeldRetiredScrolls();
    // the scrolls leave the bag before the grant, so a second press or a reopen finds none
    if (hero) hero->warriorItemSlot.erase(kRetiredScroll);
    if (amount > 0) CommonUtil::AddItemWithItemFunctionWithPopup(QV_PurchaseCenter::ToRandomScroll(amount, kScrollKinds));
    // The save comes after both the erase and the grant, so the profile handed over holds both
    // changes. Saving between them could keep the loss of the old scrolls without the new ones.
    SaveDataManager::SaveUserProfile_Locally(true);
    QV_SoundUtils::PlayClick();
    PressExit();
}

void QV_BBB_Popup::PressExit() {
    if (closing_) return;
    closing_ = true;
    if (animations) animations->Play(kCloseClip);
    // The object lives on for kCloseSeconds, 0.2 seconds, which is the length the closing clip was
    // made with. Changing one without the other would cut the clip short or leave the popup
    // standing.
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_BBB_Popup::OnDestroy() {
    // Cleared only when it still points here, so a newer popup that has taken the place stays
    // registered.
    if (instance_ == this) instance_ = nullptr;
    // Done on destruction and not in PressExit, so the home parts also return when the popup is
    // removed in another way.
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}
