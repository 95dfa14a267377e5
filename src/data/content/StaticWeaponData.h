#pragma once
// The item catalogue and factory: one read-only row for every item id the game knows, built in
// code on first use, and the operations that look rows up and hand out owned copies of them.
// Every reward, purchase, drop and gift is such a copy; no caller changes a row.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/content/GameEquip.h"
#include "data/content/GameItem.h"

namespace eng {
class RandomSource;
}

class StaticWeaponData {
public:
    using WeaponRow = std::shared_ptr<const GameWeapon>;
    using EquipRow = std::shared_ptr<const GameEquip>;

    // Used by the seeded draw when it picks an equipment type.
    static constexpr EquipmentType EquipTypeGrouping[] = {EquipmentType::Ring, EquipmentType::Helmet};
    static constexpr WeaponType WeaponTypeGrouping[] = {WeaponType::Gun, WeaponType::SingleHandWeapon};

    // Builds the catalogue the first time it is asked for; a lookup made while it builds (the
    // draw boxes copy rows built before them) sees the rows built so far.
    static void EnsureBuilt();

    static const std::map<int, WeaponRow>& weaponMap();
    static const std::map<int, EquipRow>& equipMap();
    static const std::map<int, ConstGameItemPtr>& itemMap();
    static const std::map<int, ConstGameItemPtr>& materialMap();
    static const std::map<RarityType, std::vector<ConstGameItemPtr>>& heroPieceMap();
    static const std::map<RarityType, std::vector<ConstGameItemPtr>>& petPieceMap();
    // keyed by rank 1..6; every rank has a list, most of them empty
    static const std::map<int, std::vector<WeaponRow>>& weaponByRank();
    static const std::map<int, std::vector<WeaponRow>>& meleeWeaponOnlyByRank();
    static const std::map<int, std::vector<EquipRow>>& helmetByRank();
    static const std::map<int, std::vector<EquipRow>>& ringByRank();
    static const std::map<int, std::vector<EquipRow>>& skinByRank();
    static const std::map<int, EffectType>& effectTypeByEquipId();

    // The trait table entry of an id, without building the catalogue.
    static std::optional<EffectType> GetEquipTrait(int itemId);

    // The shared row of an id, or none (logged once per id).
    static ConstGameItemPtr GetItemById(int itemId);
    // The same lookup, quiet: for callers that expect ids the catalogue lacks.
    static ConstGameItemPtr FindItemById(int itemId);
    // A new owned copy with count `value`; a rarity other than NoRank replaces the row's. None
    // for an id without a row.
    static GameItemPtr CloneItem(int itemId, int value, RarityType rarity);
    static GameItemPtr GetItemCopy(int itemId, int value);
    static GameItemPtr GetCoinCopy(int value) { return GetItemCopy(10000, value); }
    static GameItemPtr GetGemCopy(int value) { return GetItemCopy(10001, value); }
    static GameItemPtr GetEnergyCopy(int value) { return GetItemCopy(10010, value); }

    // Random picks of rows (the rows themselves). An empty list or a rank outside 1..6 gives
    // none, logged.
    static WeaponRow RandomWeapon(int rank);
    static WeaponRow RandomMeleeWeapon(int rank);
    // Draws from the helmets whatever the type asked for.
    static EquipRow RandomEquipment(EquipmentType type, int rank);
    static EquipRow DrawEquip(bool isGem);
    static WeaponRow DrawWeapon(bool isGem);

    static bool HasItem(int id);
    static void AddRarity(GameItem& item);
    static GameItem& FillInBasicValue(GameItem& item);

    static GameItemPtr GetThisAllDeterminedGameItem(int itemId, int quantity);
    // The seeded draw: with itemId >= 0 that row, otherwise a row chosen through `generator`
    // by kind, rank bounds and equipment type. Failures are logged and give none.
    static GameItemPtr DrawGameItemWithRandom(eng::RandomSource* generator, int warriorLv, int lowerRarity,
                                              int highestRarity, ItemType type, EquipmentType equipmentType,
                                              int itemId, int stackableQuantity);
};
