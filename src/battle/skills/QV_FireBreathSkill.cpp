#include "battle/skills/QV_FireBreathSkill.h"

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/WeaponHandler.h"

void QV_FireBreathSkill::Start() {
    QV_SpecialMagicSkillBase::Start();
    PlaySkillAnimation();
    DetectorHandler* hero = Hero();
    if (hero == nullptr) return;
    if (weaponHandler)
        if (DetectorNode* node = weaponHandler->detectorNode()) node->dmg = kDamageShare * hero->currentAttack();
    // resuming the battle gave back the invincibility the hero had before the pause
    hero->isBuffInvincible = true;
}
