/*
 * Moves a canvas group's alpha towards a target that the fade messages set, a step each frame, and
 * puts the HUD's own stick in place of the battle's current one.
 */
#include "screens/battle_ui/BattleHudParts.h"

#include <algorithm>

#include "battle/session/UI_JoystickHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void HudGroupFader::Awake() {
    RegisterMessage("FadeOut", [this](const eng::MessageArg&) { FadeTo(0.0f); });
    RegisterMessage("FadeIn", [this](const eng::MessageArg&) { FadeTo(1.0f); });
}

void HudGroupFader::Update() {
    eng::CanvasGroup* canvasGroup = group.get();
    if (!canvasGroup || seconds <= 0.0f) return;
    const float alpha = canvasGroup->alpha();
    if (alpha == target) return;
    const float step = eng::Time::unscaledDeltaTime() / seconds;
    // With 0.25 seconds and a 0.05-second frame the step is 0.2; min and max land it exactly on
    // the target.
    canvasGroup->SetAlpha(alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step));
}

void HudJoystickBinder::Bind() {
    UI_JoystickHolder* holder = UI_JoystickHolder::instance;
    eng::Joystick* mine = stick.get();
    // A stick already bound stops here; otherwise enabling it again would destroy it.
    if (!holder || !mine || holder->moveJoystick == mine) return;
    // the hero looks its stick up again once the old one is gone
    if (eng::Joystick* old = holder->moveJoystick) eng::Object::Destroy(old->gameObject());
    holder->moveJoystick = mine;
}
