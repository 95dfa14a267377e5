#include "combat/CombatSeams.h"

#include "platform/core/StaticReset.h"

std::function<void(eng::GameObject&, const std::string&, float)> CombatSeams::setAnimatorFloat;
std::function<float()> CombatSeams::shootDmgPercent;
std::function<float()> CombatSeams::runSpeedRate;
std::function<UserWarrior*()> CombatSeams::currentWarrior;
std::function<GameItemPtr(EquipSlot)> CombatSeams::currentEq;

void CombatSeams::Reset() {
    setAnimatorFloat = [](eng::GameObject&, const std::string&, float) {};
    shootDmgPercent = [] { return 1.0f; };
    runSpeedRate = [] { return 0.0f; };
    currentWarrior = []() -> UserWarrior* { return nullptr; };
    currentEq = [](EquipSlot) -> GameItemPtr { return nullptr; };
}

namespace {
const bool kDefaults = [] {
    CombatSeams::Reset();
    return eng::StaticReset::Add([] { CombatSeams::Reset(); });
}();
}  // namespace
