/*
 * Gives combat code a set of static hooks that can be called before another subsystem has
 * installed its own. Reset assigns each hook a default and clears the skill values; the
 * initializer at the end runs it once during static initialization and hands it to
 * eng::StaticReset for later runs. Many defaults return a neutral value or do nothing, while
 * others work on real objects such as the animator, a weapon's node or the enemy controller. A
 * replacement hook has to be installed after Reset, which overwrites whatever it finds.
 */
#include "battle/combat/CombatSeams.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "battle/skills/BattleSkillManager.h"

// These start empty, and calling an empty std::function throws std::bad_function_call, so callers
// depend on Reset having run. Statics of one file are initialized in order of definition, so
// kDefaults must stay below them.
std::function<void(eng::GameObject&, const std::string&, float)> CombatSeams::setAnimatorFloat;
std::function<float()> CombatSeams::shootDmgPercent;
std::function<float()> CombatSeams::runSpeedRate;
std::function<UserWarrior*()> CombatSeams::currentWarrior;
std::function<GameItemPtr(EquipSlot)> CombatSeams::currentEq;
std::function<std::vector<DetectorHandler*>()> CombatSeams::battleEnemies;
std::function<int()> CombatSeams::qualitySettingNum;
std::function<DetectorHandler*()> CombatSeams::battlePlayer;
CombatSkillState CombatSeams::skills;
std::function<void(int, bool)> CombatSeams::revive;
std::function<bool()> CombatSeams::towerSwitchHero;
std::function<void()> CombatSeams::gameOver;
std::function<bool()> CombatSeams::hitsSuspended;
std::function<bool(DetectorHandler&, DetectorHandler*)> CombatSeams::modeTakesHeroHit;
std::function<bool()> CombatSeams::mapLoading;
std::function<std::vector<DetectorHandler*>()> CombatSeams::battlePets;
std::function<void(WeaponHandler&, bool)> CombatSeams::weaponDetection;
std::function<void(DetectorHandler&, bool)> CombatSeams::enemyAINoticeHit;
std::function<void(DetectorHandler&)> CombatSeams::enemyAIStartDead;
std::function<bool(DetectorHandler&)> CombatSeams::enemyAIIsDirectionAttack;
std::function<void(DetectorHandler&)> CombatSeams::darkModeDeath;
std::function<bool()> CombatSeams::timeAttackEnded;
std::function<void(float)> CombatSeams::timeAttackTakeTime;
std::function<CombatSeams::TimerWidgets()> CombatSeams::battleTimerWidgets;
std::function<void(int)> CombatSeams::merryXMasHitCount;
std::function<void(DetectorHandler&)> CombatSeams::merryXMasSnowManDie;
std::function<void(int)> CombatSeams::merryXMasResult;
std::function<void()> CombatSeams::fishGamePlayerDied;
std::function<void()> CombatSeams::bossDefeatedDisplays;
std::function<void(int)> CombatSeams::towerRestoreOtherHero;
std::function<void(ProjectileDetector&, DetectorHandler*)> CombatSeams::shooterOwner;

// Assigns every hook again, so a second call gives the same state as the first and drops what was
// installed in between.
void CombatSeams::Reset() {
    setAnimatorFloat = [](eng::GameObject& go, const std::string& name, float value) {
        if (auto* animator = go.GetComponent<AnimatorHandler>()) animator->SetAnimatorParameter(name, value);
    };
    // The multiplier is read when the hook is called, so a skill taken after Reset still counts.
    shootDmgPercent = [] { return BattleSkillManager::shootDmgPercent; };
    runSpeedRate = [] { return 0.0f; };
    currentWarrior = []() -> UserWarrior* { return nullptr; };
    currentEq = [](EquipSlot) -> GameItemPtr { return nullptr; };
    battleEnemies = [] { return std::vector<DetectorHandler*>{}; };
    qualitySettingNum = [] { return 1; };
    battlePlayer = []() -> DetectorHandler* { return nullptr; };
    mapLoading = [] { return false; };
    skills = {};
    revive = [](int, bool) {};
    towerSwitchHero = [] { return false; };
    gameOver = [] {
        if (BattleManager::instance != nullptr) BattleManager::instance->GameOver(0);
    };
    hitsSuspended = [] { return false; };
    modeTakesHeroHit = [](DetectorHandler&, DetectorHandler*) { return false; };
    battlePets = [] { return std::vector<DetectorHandler*>{}; };
    weaponDetection = [](WeaponHandler& weapon, bool on) {
        // A node takes precedence: the colliders are switched only when the weapon has none.
        if (DetectorNode* node = weapon.detectorNode()) {
            on ? node->EnableDetector() : node->DisableDetector();
            return;
        }
        for (eng::Collider* collider : weapon.gameObject()->GetComponents<eng::Collider>()) collider->set_enabled(on);
    };
    enemyAINoticeHit = [](DetectorHandler& unit, bool isAttacking) {
        EnemyAIController* ai = unit.enemyAIController();
        if (ai == nullptr) return;
        ai->_detectClosestRange = 1000;
        // The flag is only ever raised here; a call with false leaves an attack already under way
        // as it is.
        if (isAttacking) ai->isAttacking = true;
    };
    enemyAIStartDead = [](DetectorHandler& unit) {
        if (EnemyAIController* ai = unit.enemyAIController()) ai->StartDead();
    };
    enemyAIIsDirectionAttack = [](DetectorHandler&) { return false; };
    darkModeDeath = [](DetectorHandler&) {};
    timeAttackEnded = [] { return false; };
    timeAttackTakeTime = [](float) {};
    battleTimerWidgets = [] { return TimerWidgets{}; };
    merryXMasHitCount = [](int) {};
    merryXMasSnowManDie = [](DetectorHandler&) {};
    merryXMasResult = [](int) {};
    fishGamePlayerDied = [] {};
    bossDefeatedDisplays = [] {};
    towerRestoreOtherHero = [](int) {};
    shooterOwner = [](ProjectileDetector& shooter, DetectorHandler* owner) { shooter.owner = owner; };
}

namespace {
// The constant exists for the side effect of its initializer. The defaults touch statics of other
// classes only when they are called, so the initialization order between source files does not
// matter to them.
const bool kDefaults = [] {
    CombatSeams::Reset();
    return eng::StaticReset::Add([] { CombatSeams::Reset(); });
}();
}  // namespace
