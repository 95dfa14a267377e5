/*
 * Builds the pet unlock popup and runs its single button. Awake hides the home screen's parts and
 * OnDestroy brings them back, with hid_ carrying between the two whether this popup hid them.
 * Collect hands control to the pet guide in QV_CheckIntro and then closes the popup.
 */
#include "screens/pages/QV_AAAPetUnlock.h"

#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/ui/QV_PopBase.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_AAAPetUnlock::RegisterTemplate() {
    // A template already stored under this path ends the call, so registering again does no harm.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        using namespace popup_layout;
        root.UseTransform<eng::RectTransform>();
        MakeCanvas(root, QV_PopBase::kFirstLayer);
        auto* popup = root.AddComponent<QV_AAAPetUnlock>();
        popup->animationHere = QV_PopBase::AddClipPlayer(root);
        // the unlock popups close with a clip of their own
        popup->animationHere->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        AddImage(Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* panel = Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {560, 320});
        AddImage(panel, eng::Color(0.15f, 0.2f, 0.32f, 1));
        KeepInside(panel);
        popup->title = AddFontLabel(Place("Title", panel, {0.5f, 0.5f}, {0, 70}, {520, 70}), 36,
                                    eng::TextAnchor::MiddleCenter, eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->title->SetText(GameLanguageManager::GetStringById(kTitleText));
        eng::RectTransform* collect = Place("Collect", panel, {0.5f, 0.5f}, {0, -80}, {240, 80});
        popup->collectButton = AddButton(collect, eng::Color(0.2f, 0.6f, 0.3f, 1));
        AddFontLabel(Stretch("Caption", collect), 30, eng::TextAnchor::MiddleCenter)
            ->SetText(GameLanguageManager::GetStringById(kCollectText));
        // The listener keeps a handle and tests it at the press, so Collect is not called through
        // an empty one.
        eng::Handle<QV_AAAPetUnlock> self = popup;
        popup->collectButton->onClick.AddListener([self] {
            if (self) self->Collect();
        });
    });
}

QV_AAAPetUnlock* QV_AAAPetUnlock::instance() { return on_demand::Instance<QV_AAAPetUnlock>(); }

bool QV_AAAPetUnlock::IsOpen() { return on_demand::Live<QV_AAAPetUnlock>() != nullptr; }

void QV_AAAPetUnlock::Awake() { home_popups::HideOnce(hid_); }

void QV_AAAPetUnlock::Collect() {
    if (collected_) return;
    // Set before anything else, so a second press while the popup is closing cannot start the
    // guide again.
    collected_ = true;
    QV_CheckIntro* intro = QV_CheckIntro::instance();
    // The pet flag is raised before SetUp and ShowBlock run, so both already see the pet guide as
    // the active one.
    intro->isPetTut = true;
    intro->SetUp();
    intro->ShowBlock(kPetGuideBlock);
    ClickExit();
}

void QV_AAAPetUnlock::OnDestroy() {
    // This runs however the popup goes, so the home parts return even when Collect was never
    // pressed.
    home_popups::ShowIfHidden(hid_);
    on_demand::Forget(this);
}
