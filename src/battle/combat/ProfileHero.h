#pragma once
// The hero record and the equipped pieces of the current profile, which the units read when
// they are set up for a battle; none while no profile is loaded.
#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"

class UserWarrior;

struct ProfileHero {
    static UserWarrior* Warrior();
    // The piece equipped in that slot, or none.
    static GameItemPtr Equipped(EquipSlot slot);
};
