#include "skills/BattleSkillManager.h"

#include "platform/core/StaticReset.h"

std::vector<int> BattleSkillManager::listOfSkillInt;
float BattleSkillManager::staticMaxHp = 0;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    BattleSkillManager::listOfSkillInt.clear();
    BattleSkillManager::staticMaxHp = 0;
});
}
