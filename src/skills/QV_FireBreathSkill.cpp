#include "skills/QV_FireBreathSkill.h"

#include "combat/DetectorHandler.h"
#include "combat/DetectorNode.h"
#include "combat/WeaponHandler.h"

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
