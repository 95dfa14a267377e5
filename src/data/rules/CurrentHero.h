#pragma once
// The current profile's hero record and what it wears, read the way the shared profile helpers
// read them: the hero record is the one under key 1, an equipment slot is looked up under its
// slot number, -5 marks an empty slot, slots 1 to 6 hold a bag id of the gear bag and slot 100
// the id of an owned hero.
#include <map>

#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"

class UserProfile;
class UserWarrior;

// One piece a hero record wears: the id its slot holds (a bag id, or a hero id for the hero
// slot) and the item, null when the id names nothing.
struct WornPiece {
    int slotValue = 0;
    GameItem* item = nullptr;
};

// At most two slots hold pieces of one equipment type (the two rings).
struct WornPieces {
    int count = 0;
    WornPiece pieces[2];
    const WornPiece* begin() const { return pieces; }
    const WornPiece* end() const { return pieces + count; }
};

class CurrentHero {
public:
    static constexpr int kEmptySlot = -5;

    // Null when there is no profile.
    static UserProfile* Profile();
    // Null when there is no profile or it has no hero record.
    static UserWarrior* Record();
    // The piece or hero worn in the slot, or null for an empty slot, a slot that holds no piece
    // (Pet), or no profile. A slot naming a piece that is missing is logged once and reads empty.
    static GameItem* Equipped(EquipSlot slot);
    // The piece a hero record wears in a slot, found in its gear bag or in the owned heroes.
    static GameItem* EquippedOn(const UserWarrior& warrior, const std::map<int, GameItemPtr>* heroMap, EquipSlot slot);
    // What a hero record wears of an equipment type. A record keyed by equipment type answers
    // under the type's own key; the slot numbers that the game fills answer for the types that
    // sit in them: armour (Helmet), both rings (Ring), the bomb (Glasses) and the hero (Skin,
    // found among the owned heroes). Empty slots are left out.
    static WornPieces WornOfType(const UserWarrior& warrior, EquipmentType type);
    // The owned heroes by hero id; null when there is no profile.
    static const std::map<int, GameItemPtr>* HeroMap();
};
