#include "battle/effects/SuperAddSkill.h"

#include "battle/effects/SuperQuickTestPassword.h"
#include "platform/ui/Graphic.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/types/MainSkillType.h"
#include "data/profile/HalvoUtils.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

void SuperAddSkill::AddSkill() {
    if (!SuperQuickTestPassword::RequireUnlocked("SuperAddSkill")) return;
    HalvoUtils::ShowGetSkillTop(skillId);
    BattleSkillManager::AddSkill(skillId);
    QV_MiddleJumpNotice::instance()->ShowMsg(std::string("Selected"));
}

void SuperCheatSkillMMM::Start() {
    for (size_t i = 1; i < skills.size(); ++i) {
        if (skills[i]) skills[i]->gameObject()->SetActive(false);
    }
    size_t j = 0;
    for (const int id : kMainSkillTypeIds) {
        if (j >= skills.size()) {
            eng::Log::ErrorF("SuperCheatSkillMMM: {0} entries for {1} skills; the rest are not shown", skills.size(),
                             kMainSkillTypeIds.size());
            return;
        }
        SuperAddSkill* entry = skills[j++];
        if (!entry) continue;
        entry->gameObject()->SetActive(true);
        if (entry->_sp) entry->_sp->SetSprite(InterfaceManager::GetSkillSprite(id));
        entry->skillId = id;
    }
}
