#include "skills/BattleSkillManager.h"

#include "platform/core/StaticReset.h"

std::vector<int> BattleSkillManager::listOfSkillInt;
float BattleSkillManager::staticMaxHp = 0;
float BattleSkillManager::runSpeedRate = 0;
bool BattleSkillManager::CanJumpAttack = false;
int BattleSkillManager::attackPower = 0;
std::vector<BattleSkill> BattleSkillManager::listOfSkill;
int BattleSkillManager::currentSwordWind = -1;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    BattleSkillManager::listOfSkillInt.clear();
    BattleSkillManager::staticMaxHp = 0;
    BattleSkillManager::runSpeedRate = 0;
    BattleSkillManager::CanJumpAttack = false;
    BattleSkillManager::attackPower = 0;
    BattleSkillManager::listOfSkill.clear();
    BattleSkillManager::currentSwordWind = -1;
});
}
