/*
 * Shows one popup in two forms that differ in their text and in whether the confirm button is
 * present. Setup_Force or Setup_Notice picks the form, reports the popup to home_popups and shows
 * it. PressConfirm leads to Exit, which plays the closing clip and destroys the object later,
 * while PressToStore opens the store and leaves the popup up. The hidden_ flag ties the report
 * made on opening to the one made in OnDestroy.
 */
#include "screens/home/QV_PopupUpdateCheck.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/settings/OutsideAddresses.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {
namespace pl = popup_layout;
}

void QV_PopupUpdateCheck::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        pl::MakeCanvas(root, kFirstLayer);
        eng::Animation* anim = AddClipPlayer(root);
        // This clip is shorter than kCloseSeconds: it ends after 0.2 seconds and the object is
        // destroyed at 1.0.
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, 0.2f));
        auto* popup = root.AddComponent<QV_PopupUpdateCheck>();
        popup->animations = anim;
        eng::Transform* at = root.transform();
        pl::AddImage(pl::Stretch("Back", at), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* panel = pl::Place("Panel", at, {0.5f, 0.5f}, {0, 0}, {620, 380});
        pl::AddImage(panel, eng::Color(0.15f, 0.2f, 0.32f, 1));
        pl::KeepInside(panel);
        popup->TheContent = pl::AddText(pl::Place("Content", panel, {0.5f, 0.5f}, {0, 60}, {570, 150}), 28,
                                        eng::TextAnchor::MiddleCenter);
        eng::Button* confirm = pl::AddButton(pl::Place("Confirm", panel, {0.5f, 0.5f}, {-130, -120}, {220, 76}),
                                             eng::Color(0.45f, 0.45f, 0.5f, 1));
        pl::AddText(pl::Stretch("Caption", eng::RectTransform::Of(confirm->transform())), 28, eng::TextAnchor::MiddleCenter)
            ->SetText(GameLanguageManager::GetStringById(3288));
        eng::Button* store = pl::AddButton(pl::Place("ToStore", panel, {0.5f, 0.5f}, {130, -120}, {220, 76}),
                                           eng::Color(0.2f, 0.6f, 0.3f, 1));
        pl::AddText(pl::Stretch("Caption", eng::RectTransform::Of(store->transform())), 28, eng::TextAnchor::MiddleCenter)
            ->SetText(GameLanguageManager::GetStringById(3287));
        confirm->onClick.AddListener([popup] { popup->PressConfirm(); });
        store->onClick.AddListener([popup] { popup->PressToStore(); });
        popup->Btn_Confirm = confirm->gameObject();
        popup->Btn_ToStore = store->gameObject();
        // The template is left inactive; a Setup call fills in the form before Show is reached.
        root.SetActive(false);
    });
}

QV_PopupUpdateCheck* QV_PopupUpdateCheck::instance() { return on_demand::Instance<QV_PopupUpdateCheck>(); }

bool QV_PopupUpdateCheck::IsOpen() { return on_demand::Live<QV_PopupUpdateCheck>() != nullptr; }

void QV_PopupUpdateCheck::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

// Without the confirm button the store button is the one left to press. Both buttons are set
// explicitly here and in Setup_Notice, so a popup can be switched from one form to the other.
void QV_PopupUpdateCheck::Setup_Force() {
    isForce = true;
    if (TheContent) TheContent->SetText(GameLanguageManager::GetStringById(kForceText));
    if (Btn_Confirm) Btn_Confirm->SetActive(false);
    if (Btn_ToStore) Btn_ToStore->SetActive(true);
    // Opened is reported once per popup, even when both Setup methods run on it, because OnDestroy
    // reports Closed once.
    if (!hidden_) home_popups::Opened();
    hidden_ = true;
    Show();
}

void QV_PopupUpdateCheck::Setup_Notice() {
    isForce = false;
    if (TheContent) TheContent->SetText(GameLanguageManager::GetStringById(kNoticeText));
    if (Btn_Confirm) Btn_Confirm->SetActive(true);
    if (Btn_ToStore) Btn_ToStore->SetActive(true);
    if (!hidden_) home_popups::Opened();
    hidden_ = true;
    Show();
}

void QV_PopupUpdateCheck::PressConfirm() {
    // the forced form offers no way to dismiss it
    if (isForce) return;
    QV_SoundUtils::PlayClick();
    Exit();
}

void QV_PopupUpdateCheck::PressToStore() { OutsideAddresses::Open("update store", OutsideAddresses::Current().updateStore); }

// The refusal to dismiss a forced update sits in PressConfirm, not here: a direct call to Exit
// closes either form. exiting_ keeps a second call from replaying the clip and scheduling another
// Destroy.
void QV_PopupUpdateCheck::Exit() {
    if (exiting_) return;
    exiting_ = true;
    if (animations) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_PopupUpdateCheck::OnDestroy() {
    // A popup destroyed before any Setup call never reported itself open, so it must not report a
    // close.
    if (hidden_) home_popups::Closed();
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}
