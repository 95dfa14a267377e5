/*
 * Holds the battle-skill state of a run in static members and applies stat changes to the hero
 * passed in. Taken skills sit in two separate lists: AddSkill() and HasSkill() work on the plain
 * numbers, while RefreshResumePassiveSkill() works on the BattleSkill records. The stat helpers
 * add to what is there, so calling one twice applies the change twice.
 */
#include "skills/BattleSkillManager.h"

#include <algorithm>
#include <cmath>

#include "combat/DetectorHandler.h"
#include "platform/core/StaticReset.h"

std::vector<int> BattleSkillManager::listOfSkillInt;
float BattleSkillManager::staticMaxHp = 0;
float BattleSkillManager::criticalChance = 0;
float BattleSkillManager::criticalDamage = 0;
int BattleSkillManager::staticHpChallenge = 0;
int BattleSkillManager::staticAttackChallenge = 0;
int BattleSkillManager::staticAttackSpeedChallenge = 0;
int BattleSkillManager::staticCritChallenge = 0;
float BattleSkillManager::runSpeedRate = 0;
float BattleSkillManager::smartEXPRate = 0;
bool BattleSkillManager::CanJumpAttack = false;
int BattleSkillManager::attackPower = 0;
std::vector<BattleSkill> BattleSkillManager::listOfSkill;
int BattleSkillManager::currentSwordWind = -1;

namespace {
// Repeats the starting values of the definitions above; a new static member needs its line in both
// places, or its value outlives a reset.
const bool kReset = eng::StaticReset::Add([] {
    BattleSkillManager::listOfSkillInt.clear();
    BattleSkillManager::staticMaxHp = 0;
    BattleSkillManager::criticalChance = 0;
    BattleSkillManager::criticalDamage = 0;
    BattleSkillManager::staticHpChallenge = 0;
    BattleSkillManager::staticAttackChallenge = 0;
    BattleSkillManager::staticAttackSpeedChallenge = 0;
    BattleSkillManager::staticCritChallenge = 0;
    BattleSkillManager::runSpeedRate = 0;
    BattleSkillManager::smartEXPRate = 0;
    BattleSkillManager::CanJumpAttack = false;
    BattleSkillManager::attackPower = 0;
    BattleSkillManager::listOfSkill.clear();
    BattleSkillManager::currentSwordWind = -1;
});
}

// std::round takes halves away from zero, so opposite fractions cancel: a base of 5 gives +3 at
// 0.5 and -3 at -0.5. That holds only while the base attacks stay the same between the two calls.
void BattleSkillManager::AddAttack(DetectorHandler* hero, float fraction) {
    if (!hero) return;
    hero->extraAtk += std::round(hero->_baseAttack * fraction);
    hero->extraShootAtk += std::round(hero->_baseShootAttack * fraction);
}

void BattleSkillManager::AddAttackSpeed(DetectorHandler* hero, float value) {
    if (hero) hero->_baseAttackSpeed += value;
}

void BattleSkillManager::AddCritical(float chance, float damage) {
    criticalChance += chance;
    criticalDamage += damage;
}

bool BattleSkillManager::HasSkill(int skill) {
    return std::find(listOfSkillInt.begin(), listOfSkillInt.end(), skill) != listOfSkillInt.end();
}

void BattleSkillManager::AddHp(DetectorHandler* hero, float fraction) {
    if (!hero) return;
    // Scaled from the starting maximum, so boosts do not compound; while staticMaxHp is 0 the
    // amount is 0.
    float amount = std::round(staticMaxHp * fraction);
    hero->SetMaxHp(hero->_baseHp + amount);
    hero->currentHp += amount;
}

void BattleSkillManager::RefreshResumePassiveSkill() {
    // The reference matters: a copy would leave the listed skills unmarked.
    for (BattleSkill& skill : listOfSkill) skill.isRun = false;
}

void BattleSkillManager::AddSkill(int skillId) { listOfSkillInt.push_back(skillId); }

// Empties both lists but leaves the stat totals and challenge counts alone.
void BattleSkillManager::ClearBattleSkill() {
    listOfSkillInt.clear();
    listOfSkill.clear();
}
