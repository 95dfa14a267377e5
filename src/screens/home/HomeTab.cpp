#include "screens/home/HomeTab.h"

#include "screens/skills/QV_SkillTreeUpgrade.h"

void HomeTab::NoticeSet_Skill() {
    if (instance_ != nullptr) instance_->skillBadge = QV_SkillTreeUpgrade::HaveCaution();
}
