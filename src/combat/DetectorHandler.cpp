/*
 * Takes a unit through hits and heals: CalculateDamage settles the packet's damage, ReducePlayerHP
 * subtracts it from currentHp, and a unit left at 0 dies once, its buffs removed before OnDead.
 */
#include "combat/DetectorHandler.h"

#include <algorithm>

#include "combat/BuffDetectorHandler.h"
#include "combat/StaticGetHitHelper.h"
#include "platform/core/GameObject.h"

void DetectorHandler::GetHit(DamageInfo in_damageInfo, eng::Vector3 in_hitPosition, DetectorHandler* in_attacker) {
    if (IsDead()) return;
    std::vector<DamageInfo> elements;
    StaticGetHitHelper::CalculateDamage(in_damageInfo, elements, this, in_attacker);
    bool dead = false;
    StaticGetHitHelper::ReducePlayerHP(this, in_attacker, in_damageInfo, elements, in_hitPosition, dead);
    RefreshHpBar();
    // Setting isDead ahead of the callbacks keeps a hit they cause from running the death again.
    if (currentHp <= 0 && !isDead) {
        isDead = true;
        if (auto* buffs = buffDetector()) buffs->RemoveAllBuff();
        OnDead();
    }
}

bool DetectorHandler::SlowController(float) { return false; }

void DetectorHandler::AddHp(float amount, bool percentage) {
    if (IsDead() || amount <= 0) return;
    float missing = std::max(0.0f, MaxHp() - currentHp);
    // A percentage is a share of the missing hit points: at 40 of 100, an amount of 50 heals 30.
    float heal = percentage ? missing * amount * 0.01f : amount;
    currentHp = std::min(MaxHp(), currentHp + heal);
    RefreshHpBar();
}

BuffDetectorHandler* DetectorHandler::buffDetector() {
    if (buffDetector_ == nullptr) {
        buffDetector_ = gameObject()->GetComponent<BuffDetectorHandler>();
        if (buffDetector_ == nullptr) buffDetector_ = gameObject()->AddComponent<BuffDetectorHandler>();
    }
    return buffDetector_;
}
