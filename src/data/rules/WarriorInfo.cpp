/*
 * Clears a fighter's statistics record in place while carrying two fields across.
 */
#include "data/rules/WarriorInfo.h"

void WarriorInfo::Reset() {
    // Saved first, because the whole-object assignment overwrites both.
    const float keptHpModify = hpModify;
    const float keptSkillDamageAddOn = skillDamageAddOn;
    *this = WarriorInfo();
    toughness = 0;
    skillPower = 0;
    criticalChangeRate = 0;
    criticalDamageRate = 0;
    skillDamage = 10;
    criticalResist = 10;
    hpModify = keptHpModify;
    skillDamageAddOn = keptSkillDamageAddOn;
}
