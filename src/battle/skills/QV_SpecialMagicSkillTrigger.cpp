/*
 * Hands each trigger entry to the current button, whose OnUseSkill makes the checks.
 */
#include "battle/skills/QV_SpecialMagicSkillTrigger.h"

#include "battle/skills/QV_SpecialMagicSkill.h"

void QV_SpecialMagicSkillTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
    (void)other;
    if (QV_SpecialMagicSkill* button = QV_SpecialMagicSkill::instance) button->OnUseSkill();
}
