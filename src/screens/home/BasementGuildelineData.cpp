/*
 * Maps a service index to its stand point in one switch, and lets the random draw reuse that
 * switch.
 */
#include "screens/home/BasementGuildelineData.h"

#include "platform/core/Random.h"

eng::Transform* BasementGuildelineData::InteractivePoint(int index) const {
    switch (index) {
        case 1: return standPoint_Weapon.get();
        case 2: return standPoint_Equipment.get();
        case 3: return standPoint_Chips.get();
        case 6: return standPoint_Quest.get();
        case 7: return standPoint_MailBox.get();
        case 8: return standPoint_InBox.get();
        case 9: return standPoint_Pvp.get();
        default: return standPoint_LevelUp.get();
    }
}

eng::Transform* BasementGuildelineData::RandomInteractivePoint() const {
    // Draws run 0 to 9; 0, 4 and 5 fall to the default, giving level-up three chances in ten.
    return InteractivePoint(eng::Random::Range(0, kDrawCount));
}
