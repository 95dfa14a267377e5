/*
 * Holds the hooks through which the combat units call into other subsystems, and fills each with a
 * default at program start. Callers can then invoke a hook without testing it, since an empty
 * std::function would throw when called. Reset replaces installed hooks too, so a subsystem has to
 * install its own again afterwards.
 */
#include "combat/CombatSeams.h"

#include "platform/core/StaticReset.h"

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

void CombatSeams::Reset() {
    setAnimatorFloat = [](eng::GameObject&, const std::string&, float) {};
    shootDmgPercent = [] { return 1.0f; };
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
    gameOver = [] {};
    hitsSuspended = [] { return false; };
    modeTakesHeroHit = [](DetectorHandler&, DetectorHandler*) { return false; };
}

namespace {
// Sits below the hook definitions because statics in one source file are initialised in order, so
// Reset assigns to hooks that already exist. It sets the defaults once and registers the same
// reset for later.
const bool kDefaults = [] {
    CombatSeams::Reset();
    return eng::StaticReset::Add([] { CombatSeams::Reset(); });
}();
}  // namespace
