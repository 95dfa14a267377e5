/*
 * Fills the panel's entries with skill ids in list order; an entry's AddSkill later grants the id
 * it holds, provided the developer tools are unlocked.
 */
#include "battle/effects/SuperAddSkill.h"

#include "battle/session/BattleScreens.h"
#include "battle/effects/SuperQuickTestPassword.h"
#include "platform/ui/Graphic.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/types/MainSkillType.h"
#include "data/profile/HalvoUtils.h"

void SuperAddSkill::AddSkill() {
    if (!SuperQuickTestPassword::RequireUnlocked("SuperAddSkill")) return;
    HalvoUtils::ShowGetSkillTop(skillId);
    BattleSkillManager::AddSkill(skillId);
    BattleScreens::Get().ShowNotice("Selected");
}

void SuperCheatSkillMMM::Start() {
    // Entry 0 is not hidden here; the loop below activates it with the first id.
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
        // The index moves on before the null test, so an empty entry uses up its id: with entry 1
        // empty, the second skill is not shown.
        SuperAddSkill* entry = skills[j++];
        if (!entry) continue;
        entry->gameObject()->SetActive(true);
        if (entry->_sp) entry->_sp->SetSprite(BattleScreens::Get().SkillSprite(id));
        entry->skillId = id;
    }
}
