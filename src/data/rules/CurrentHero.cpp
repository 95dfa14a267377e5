/*
 * Finds the current hero record and resolves its slots to items. Slots hold ids, not items, so
 * each lookup takes two steps: slot to id, then id to item in the gear bag or among the owned
 * heroes. Equipped starts from a slot of the current hero, WornOfType from an equipment type of a
 * given record. The returned pointers are borrowed from the maps and last only as long as the
 * items there.
 */
#include "data/rules/CurrentHero.h"

#include "platform/core/Format.h"
#include "data/profile/LogOnce.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserWarrior.h"

namespace {

constexpr int kHeroRecordKey = 1;

// The log key joins slot and id, so each missing pair is reported separately.
GameItem* FindIn(const std::map<int, GameItemPtr>& items, int key, EquipSlot slot) {
    const auto item = items.find(key);
    if (item != items.end() && item->second) return item->second.get();
    LogOnce(eng::Format("equipped-{0}-{1}", static_cast<int>(slot), key), eng::LogLevel::Error,
            eng::Format("CurrentHero: slot {0} names {1}, which the hero does not own; the slot reads empty",
                        static_cast<int>(slot), key));
    return nullptr;
}

// The silent counterpart of FindIn. The map is null when the owned heroes are wanted but there is
// no profile.
GameItem* FindQuietly(const std::map<int, GameItemPtr>* items, int key) {
    if (items == nullptr) return nullptr;
    const auto item = items->find(key);
    return item == items->end() ? nullptr : item->second.get();
}

// The slot numbers that hold pieces of an equipment type.
struct TypeSlots {
    EquipmentType type;
    EquipSlot slots[2];
    int count;
};

// One-slot types repeat their slot to fill the array; count keeps the loop from reading the repeat
// and listing the piece twice.
constexpr TypeSlots kTypeSlots[] = {
    {EquipmentType::Helmet, {EquipSlot::Armor, EquipSlot::Armor}, 1},
    {EquipmentType::Ring, {EquipSlot::Ring_1, EquipSlot::Ring_2}, 2},
    {EquipmentType::Glasses, {EquipSlot::Bomb, EquipSlot::Bomb}, 1},
    {EquipmentType::Skin, {EquipSlot::Hero, EquipSlot::Hero}, 1},
};

}  // namespace

UserProfile* CurrentHero::Profile() { return SaveDataManager::GetProfile(); }

UserWarrior* CurrentHero::Record() {
    UserProfile* profile = Profile();
    if (profile == nullptr) return nullptr;
    const auto hero = profile->userWarriorMap.find(kHeroRecordKey);
    // Points at the stored record, so a change made through it changes the profile.
    return hero == profile->userWarriorMap.end() ? nullptr : &hero->second;
}

GameItem* CurrentHero::Equipped(EquipSlot slot) {
    const UserWarrior* warrior = Record();
    return warrior ? EquippedOn(*warrior, HeroMap(), slot) : nullptr;
}

GameItem* CurrentHero::EquippedOn(const UserWarrior& warrior, const std::map<int, GameItemPtr>* heroMap,
                                  EquipSlot slot) {
    // the slot map is declared by equipment type but keyed by slot numbers
    const auto entry = warrior.warriorEquipSlot.find(static_cast<EquipmentType>(slot));
    // A missing entry and the empty marker both read as empty without a log; only an id that names
    // no item is reported.
    if (entry == warrior.warriorEquipSlot.end() || entry->second == kEmptySlot) return nullptr;
    switch (slot) {
        case EquipSlot::Weapon:
        case EquipSlot::Armor:
        case EquipSlot::Bomb:
        case EquipSlot::Ring_1:
        case EquipSlot::Staff:
        case EquipSlot::Ring_2: return FindIn(warrior.warriorGearSlot, entry->second, slot);
        case EquipSlot::Hero: return heroMap ? FindIn(*heroMap, entry->second, slot) : nullptr;
        default: return nullptr;
    }
}

const std::map<int, GameItemPtr>* CurrentHero::HeroMap() {
    const UserProfile* profile = Profile();
    return profile ? &profile->userHeroMap : nullptr;
}

WornPieces CurrentHero::WornOfType(const UserWarrior& warrior, EquipmentType type) {
    WornPieces worn;
    const auto& slots = warrior.warriorEquipSlot;
    if (const auto own = slots.find(type); own != slots.end()) {
        // An entry under the type's own key ends the search even when its id names nothing, so
        // callers must check item for null.
        worn.pieces[worn.count++] = {own->second, FindQuietly(&warrior.warriorGearSlot, own->second)};
        return worn;
    }
    for (const auto& row : kTypeSlots) {
        if (row.type != type) continue;
        for (int i = 0; i < row.count; ++i) {
            const auto entry = slots.find(static_cast<EquipmentType>(row.slots[i]));
            if (entry == slots.end() || entry->second == kEmptySlot) continue;
            // The hero is looked up in the current profile even when the record passed in is
            // another one.
            const auto* items = row.slots[i] == EquipSlot::Hero ? HeroMap() : &warrior.warriorGearSlot;
            // count moves on only for a filled slot, so with the first ring slot empty the second
            // ring lands in pieces[0].
            worn.pieces[worn.count++] = {entry->second, FindQuietly(items, entry->second)};
        }
    }
    return worn;
}
