/*
 * Runs the two enemy shields and the shared step that retires a broken body. Each works by a
 * delayed call bound to its own object, so handles are checked again when the delay ends.
 */
#include "battle/enemies/EnemyShieldDetectorHandler.h"

#include "battle/effects/HpBarHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

void EnemyShieldDetectorHandler::Awake() {
    gameObject()->set_tag("Enemy");
    DetectorHandler::Awake();
}

void EnemyShieldDetectorHandler::GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition,
                                        std::optional<DamageInfo> damageInfo, bool /*mustGetHit*/) {
    // Beyond the attacker check, the forced-hit request is dropped: the base is always told false.
    if (attacker == nullptr) return;
    DetectorHandler::GetHit(attacker, hitPosition, damageInfo, false);
}

void enemy_bodies::DropBody(DetectorHandler& unit, float seconds) {
    // A unit with a boss bar loses that one, and its ordinary bar is not touched.
    HpBarHandler* bar = unit.bossHpBar ? unit.bossHpBar.get() : unit.hpBar();
    if (bar != nullptr) bar->DisableHpBar();
    eng::Handle<eng::GameObject> self = unit.gameObject();
    eng::Tween::DelayedCall(unit.gameObject(), seconds, [self] {
        if (!self) return;
        if (auto* body = self->GetComponent<eng::Rigidbody>()) body->set_isKinematic(true);
        if (auto* collider = self->GetComponent<eng::Collider>()) collider->set_enabled(false);
    });
}

void EnemyShieldDetectorHandler::DelayDropItem() { enemy_bodies::DropBody(*this, kDropSeconds); }

void EnemyShieldDetectorHandler::OnDestroy() {
    // Cancels a pending drop before the base tears the unit down.
    eng::Tween::Cancel(gameObject());
    DetectorHandler::OnDestroy();
}

void QV_EnemyShield::OnEnable() {
    if (!enemyAIController) {
        eng::Log::Error("an enemy shot shield has no controller to protect; it stays off");
        gameObject()->SetActive(false);
        return;
    }
    enemyAIController->noShootDmg = true;
    // a shield switched on again starts its full time afresh
    eng::Tween::Cancel(gameObject());
    // The enemy and the shield can vanish separately, so each has its own handle; the enemy's
    // block is lifted even if only the shield is gone.
    eng::Handle<EnemyAIController> ai = enemyAIController;
    eng::Handle<eng::GameObject> self = gameObject();
    eng::Tween::DelayedCall(gameObject(), effectTime, [ai, self] {
        if (ai) ai->noShootDmg = false;
        if (self) self->SetActive(false);
    });
}
