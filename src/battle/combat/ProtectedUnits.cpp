/*
 * Runs a breakable object that counts hits instead of damage. A hit with an attacker takes one hit
 * point, passes the new fill to the bar, and then either punches the scale or swaps the whole
 * model for the broken one. Respawning swaps the models back and refills from the same full value.
 */
#include "battle/combat/ProtectedUnits.h"

#include <algorithm>

#include "battle/effects/HpBarHandler.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "data/profile/UserWarrior.h"

void DefendItemDetectorHandler::Awake() {
    DetectorHandler::Awake();
    roleType_ = RoleType::Object;
    gameObject()->set_tag("ProtectedObject");
    ShowModels(true);
}

void DefendItemDetectorHandler::ShowModels(bool standing) {
    if (model) model->SetActive(standing);
    if (brokeModel) brokeModel->SetActive(!standing);
}

float DefendItemDetectorHandler::FullHp() const { return warrior != nullptr ? warrior->warriorMaxHp : MaxHp(); }

void DefendItemDetectorHandler::GetHit(DetectorHandler* attacker, eng::Vector3, std::optional<DamageInfo>, bool) {
    if (attacker == nullptr || isDead) return;
    currentHp = std::max(0.0f, currentHp - 1);
    barFill = FullHp() > 0 ? currentHp / FullHp() : 0;
    RefreshHpBar();
    if (currentHp > 0) {
        // A hit can land while the last 0.2 s punch still runs. The scale returns to one and the
        // old tween goes first, or punches would build on a half-scaled model.
        transform()->SetLocalScale(eng::Vector3::one());
        eng::Tween::Cancel(transform());
        eng::Tween::PunchScale(transform(), {0.05f, 0.05f, 0.05f}, 0.2f);
        return;
    }
    ShowModels(false);
    isDead = true;
    DeadToResetAnimator();
}

void DefendItemDetectorHandler::RefreshHpBar() {
    if (HpBarHandler* bar = hpBar()) bar->RefreshHpBar(barFill, currentHp);
}

void DefendItemDetectorHandler::RespawnCharacter(bool) {
    ShowModels(true);
    isDead = false;
    currentHp = FullHp();
    barFill = FullHp() > 0 ? 1 : 0;
    RefreshHpBar();
}
