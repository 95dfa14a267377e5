/*
 * Builds and drives a message box whose button ends the application. The template is registered
 * once, instance() finds or makes the live copy through on_demand, and ShowMsg fills in its text.
 * PressExit then opens the loading overlay and starts the timer that quits.
 */
#include "screens/ui/QV_SuperMsgKill.h"

#include "battle/effects/QV_SoundUtils.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "platform/tween/Tween.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_OnTopCenter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsg.h"

void QV_SuperMsgKill::RegisterTemplate() {
    // A template already found under the path ends the call, so instance() can ask for
    // registration before making a copy without registering twice.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, 30600);
        auto* box = root.AddComponent<QV_SuperMsgKill>();
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(QV_SuperMsg::kCloseClip, QV_SuperMsg::kCloseSeconds));
        box->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.8f));
        eng::GameObject* label = popup_layout::Place("Desc", root.transform(), {0.5f, 0.55f}, {0, 0}, {900, 260})->gameObject();
        box->desc = label->AddComponent<FontPro>();
        box->desc->SetAlignment(eng::TextAnchor::MiddleCenter);
        popup_layout::AddButton(popup_layout::Place("Close", root.transform(), {0.5f, 0.2f}, {0, 0}, {240, 80}),
                                eng::Color(0.7f, 0.2f, 0.2f, 1))
            ->onClick.AddListener([box] { box->PressExit(); });
    });
}

QV_SuperMsgKill* QV_SuperMsgKill::instance() { return on_demand::Instance<QV_SuperMsgKill>(); }

void QV_SuperMsgKill::OnDestroy() {
    // Clears the shared handle if it still points at this copy; a newer copy stays registered.
    on_demand::Forget(this);
}

void QV_SuperMsgKill::ShowMsg(int textId) {
    if (desc) desc->SetText(GameLanguageManager::GetStringById(textId));
}

// The box is not destroyed here. The closing clip lasts 0.2 seconds, while the overlay and the
// quit timer both take kQuitSeconds, so the overlay is asked to stay for the whole 3-second wait.
void QV_SuperMsgKill::PressExit() {
    QV_SoundUtils::PlayCloseMenu();
    if (animations) animations->Play(QV_SuperMsg::kCloseClip);
    QV_OnTopCenter::instance()->OpenLoading(kQuitSeconds);
    // the end must come even when the game is paused underneath
    eng::Tween::DelayedCall(kQuitSeconds, [] { eng::Application::Quit(); }).SetUpdate(eng::UpdateTime::Unscaled);
}
