#pragma once
// What the combat units read of services that other subsystems bring later: the animator
// wrapper's float parameters, the battle skills' shooting multiplier, the saved hero record and
// the equipped pieces. Each hook has a harmless default so that units work in a bare world; the
// owning subsystem installs the real one.
#include <functional>
#include <string>

#include "content/GameItem.h"
#include "content/ItemEnums.h"

namespace eng {
class GameObject;
}
class UserWarrior;

struct CombatSeams {
    // The animator wrapper's SetAnimatorParameter on that object; default does nothing.
    static std::function<void(eng::GameObject&, const std::string&, float)> setAnimatorFloat;
    // The battle skills' shooting multiplier; it starts at 1 with no skill taken.
    static std::function<float()> shootDmgPercent;
    // The battle skills' run-speed rate; 0 with no skill taken.
    static std::function<float()> runSpeedRate;
    // The hero record of the current profile; default none.
    static std::function<UserWarrior*()> currentWarrior;
    // The piece equipped in that slot; default none.
    static std::function<GameItemPtr(EquipSlot)> currentEq;

    // Puts every hook back to its default (tests and world teardown).
    static void Reset();
};
