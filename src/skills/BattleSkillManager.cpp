#include "skills/BattleSkillManager.h"

#include <cmath>

#include "combat/DetectorHandler.h"
#include "platform/core/StaticReset.h"

std::vector<int> BattleSkillManager::listOfSkillInt;
float BattleSkillManager::staticMaxHp = 0;
float BattleSkillManager::criticalChance = 0;
float BattleSkillManager::criticalDamage = 0;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    BattleSkillManager::listOfSkillInt.clear();
    BattleSkillManager::staticMaxHp = 0;
    BattleSkillManager::criticalChance = 0;
    BattleSkillManager::criticalDamage = 0;
});
}

void BattleSkillManager::AddAttack(DetectorHandler* hero, float fraction) {
    if (!hero) return;
    hero->extraAtk += std::round(hero->atk * fraction);
    hero->extraShootAtk += std::round(hero->shootAtk * fraction);
}

void BattleSkillManager::AddAttackSpeed(DetectorHandler* hero, float value) {
    if (hero) hero->attackSpeed += value;
}

void BattleSkillManager::AddCritical(float chance, float damage) {
    criticalChance += chance;
    criticalDamage += damage;
}
