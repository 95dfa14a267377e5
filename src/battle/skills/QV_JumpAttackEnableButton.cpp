/*
 * Keeps one flag, isEnable, and pushes it to the two icons and to the hero's animator. Both entry
 * points set the flag first and then call Show, which derives everything visible from it.
 */
#include "battle/skills/QV_JumpAttackEnableButton.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/BattleScreens.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/StaticReset.h"

QV_JumpAttackEnableButton* QV_JumpAttackEnableButton::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_JumpAttackEnableButton::instance = nullptr; });
}

void QV_JumpAttackEnableButton::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void QV_JumpAttackEnableButton::OpenSkill() {
    isEnable = true;
    Show();
}

void QV_JumpAttackEnableButton::OnClickButton() {
    if (BattleScreens::Get().IsDragging(msButton)) return;
    isEnable = !isEnable;
    Show();
}

// Exactly one of the two icons is lit. With no hero or animator the icons still change, but
// CanSprint is not passed on until the next Show.
void QV_JumpAttackEnableButton::Show() {
    if (whiteIcon) whiteIcon->SetActive(isEnable);
    if (blackIcon) blackIcon->SetActive(!isEnable);
    DetectorHandler* hero = BattleContext::CurrentHero();
    if (AnimatorHandler* anim = hero ? hero->animatorHandler() : nullptr) anim->SetAnimatorParameter("CanSprint", isEnable);
}
