/*
 * Start adds both bonuses to the hero and remembers which hero took them; OnDestroy subtracts the
 * same fields again, so effectValue and realValue must not change in between.
 */
#include "battle/skills/QV_AddAttackSkill.h"

#include "battle/combat/DetectorHandler.h"

void QV_AddAttackSkill::Start() {
    DetectorHandler* hero = Hero();
    if (hero != nullptr) {
        AttachTo(*hero);
        hero->buffData.attack += effectValue;
        hero->buffData.ShootAttack += effectValue;
        hero->extraAtk += realValue;
        hero->extraShootAtk += realValue;
        hero_ = hero;
        applied_ = true;
    }
    // The timer is set without a hero too, so a boost that found nobody still goes away.
    Destroy(gameObject(), destroyTime);
}

void QV_AddAttackSkill::OnDestroy() {
    QV_SpecialMagicSkillBase::OnDestroy();
    // only what this boost gave is taken back, and only from the hero that got it
    DetectorHandler* hero = hero_.get();
    if (!applied_ || hero == nullptr) return;
    hero->buffData.attack -= effectValue;
    hero->buffData.ShootAttack -= effectValue;
    hero->extraAtk -= realValue;
    hero->extraShootAtk -= realValue;
    applied_ = false;
}
