/*
 * Copies the skill tree's caution state to the live pager's badge.
 */
#include "home/HomeTab.h"

#include "skills/QV_SkillTreeUpgrade.h"

void HomeTab::NoticeSet_Skill() {
    if (instance_ != nullptr) instance_->skillBadge = QV_SkillTreeUpgrade::HaveCaution();
}
