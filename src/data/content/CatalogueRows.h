/*
 * Holds the catalogue as compile-time tables, one row type for each kind of item, with checks that
 * stop the build when a table breaks its rules. The row counts are pinned by assertions, and
 * helper functions gather the ids of the tables that share a map and compare them pair by pair.
 * Nothing here runs in the game: the tables are constants and the checks are finished when the
 * code compiles. Adding or removing a row in a counted table therefore means changing its count as
 * well.
 */
#pragma once
// The rows of the item catalogue, in build order within each kind. Every ordinary and draw-box
// row costs 0, has effect value 0, stack limit 999999 and effect None; every weapon and gear row
// has base value 0 and rarity Worn.
#include <cstddef>
#include <iterator>

#include "data/content/ItemEnums.h"

// Rows are filled by position, so the order of these fields is the column order of the tables.
// Changing it means rewriting each row, and the two enum types beside each other only fit in their
// own places.
struct OrdinaryItemRow {
    int itemId;
    ItemType itemType;
    RarityType rarity;
    QV_ItemType qvItemType;
};

// Has two type columns: weaponType tells the kind of weapon and qvItemType the wider group. In the
// table they go together, SingleHandWeapon with MeleeWeapon and Gun with ShootWeapon, and nothing
// checks that a new row keeps to this.
struct WeaponRow {
    int itemId;
    RarityType rarity;
    WeaponType weaponType;
    int baseValue;
    QV_ItemType qvItemType;
};

// Laid out like WeaponRow but with an equipment slot in place of the weapon type. The enum
// differs, so a weapon row pasted into the gear table does not compile.
struct GearRow {
    int itemId;
    RarityType rarity;
    EquipmentType equipType;
    int baseValue;
    QV_ItemType qvItemType;
};

// Needs only an id and a rarity, as the other columns are the same for all boxes. The rarities run
// in groups of five from Worn to Legendary, so the place in the group is (itemId - 10501) % 5:
// 10513 gives 2, which is Rare.
struct DrawBoxRow {
    int itemId;
    RarityType rarity;
};

// Pairs an id with an effect. These rows are covered by neither the counts nor the uniqueness
// checks below, so a repeated id here would still compile.
struct EquipTraitRow {
    int itemId;
    EffectType effect;
};

// Ids rise down the table but have gaps, so a row cannot be found by subtracting a base id. The
// type cannot be told from the id either: 10010 is an EnergyBar between Material rows, and
// Material appears again from 30000. Only HeroPiece and PetPiece rows carry a real rarity; the
// others have NoRank. Id 10059 is left out on purpose of this list and sits in the table after it.
inline constexpr OrdinaryItemRow kOrdinaryItemRows[] = {
    {10000, ItemType::Coin, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10001, ItemType::GameGem, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10002, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10003, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10004, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10005, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10006, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10007, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10008, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10009, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10010, ItemType::EnergyBar, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10011, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10012, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10020, ItemType::TreasureKey, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10021, ItemType::TreasureKey, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10031, ItemType::ReviveHeart, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10050, ItemType::HeroPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10051, ItemType::HeroPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10052, ItemType::HeroPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10053, ItemType::HeroPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10054, ItemType::HeroPiece, RarityType::Superior, QV_ItemType::NotAvailable},
    {10055, ItemType::HeroPiece, RarityType::Rare, QV_ItemType::NotAvailable},
    {10056, ItemType::HeroPiece, RarityType::Superior, QV_ItemType::NotAvailable},
    {10057, ItemType::HeroPiece, RarityType::Rare, QV_ItemType::NotAvailable},
    {10058, ItemType::HeroPiece, RarityType::Rare, QV_ItemType::NotAvailable},
    {10060, ItemType::HeroPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10099, ItemType::Activity, RarityType::NoRank, QV_ItemType::NotAvailable},
    {10101, ItemType::PetPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10102, ItemType::PetPiece, RarityType::Uncommon, QV_ItemType::NotAvailable},
    {10103, ItemType::PetPiece, RarityType::Rare, QV_ItemType::NotAvailable},
    {10104, ItemType::PetPiece, RarityType::Superior, QV_ItemType::NotAvailable},
    {10105, ItemType::PetPiece, RarityType::Superior, QV_ItemType::NotAvailable},
    {20001, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20002, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20003, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20004, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20005, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20006, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20007, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20008, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20009, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20010, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20011, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20012, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20013, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20014, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20015, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20016, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20017, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20018, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20019, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20020, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20021, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20022, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20023, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20024, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {20025, ItemType::EquipRune, RarityType::NoRank, QV_ItemType::Rune},
    {30000, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {30006, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
    {30007, ItemType::Material, RarityType::NoRank, QV_ItemType::NotAvailable},
};

// Hero 15010's pieces, which the hero page names and the hero price asks for. The row lets
// lookups, bags and prices find the item; it joins no list that random drops draw from, so the
// drop odds stay as they are.
inline constexpr OrdinaryItemRow kUnlistedHeroPieceRows[] = {
    {10059, ItemType::HeroPiece, RarityType::Rare, QV_ItemType::NotAvailable},
};

// Five rows from 11001 are single-hand weapons and five from 12001 are guns. The order matters to
// code that walks the table, as rows are kept in build order.
inline constexpr WeaponRow kWeaponRows[] = {
    {11001, RarityType::Worn, WeaponType::SingleHandWeapon, 0, QV_ItemType::MeleeWeapon},
    {11002, RarityType::Worn, WeaponType::SingleHandWeapon, 0, QV_ItemType::MeleeWeapon},
    {11003, RarityType::Worn, WeaponType::SingleHandWeapon, 0, QV_ItemType::MeleeWeapon},
    {11004, RarityType::Worn, WeaponType::SingleHandWeapon, 0, QV_ItemType::MeleeWeapon},
    {11005, RarityType::Worn, WeaponType::SingleHandWeapon, 0, QV_ItemType::MeleeWeapon},
    {12001, RarityType::Worn, WeaponType::Gun, 0, QV_ItemType::ShootWeapon},
    {12002, RarityType::Worn, WeaponType::Gun, 0, QV_ItemType::ShootWeapon},
    {12003, RarityType::Worn, WeaponType::Gun, 0, QV_ItemType::ShootWeapon},
    {12004, RarityType::Worn, WeaponType::Gun, 0, QV_ItemType::ShootWeapon},
    {12005, RarityType::Worn, WeaponType::Gun, 0, QV_ItemType::ShootWeapon},
};

// The thousands of the id follow the slot: 13 Helmet, 14 Ring, 15 Skin, 16 Glasses. Each slot has
// one qvItemType throughout, Armor, Accessory, Hero and Bomb in that order. No row here uses
// Necklace.
inline constexpr GearRow kGearRows[] = {
    {13001, RarityType::Worn, EquipmentType::Helmet, 0, QV_ItemType::Armor},
    {13002, RarityType::Worn, EquipmentType::Helmet, 0, QV_ItemType::Armor},
    {13003, RarityType::Worn, EquipmentType::Helmet, 0, QV_ItemType::Armor},
    {13004, RarityType::Worn, EquipmentType::Helmet, 0, QV_ItemType::Armor},
    {14001, RarityType::Worn, EquipmentType::Ring, 0, QV_ItemType::Accessory},
    {14002, RarityType::Worn, EquipmentType::Ring, 0, QV_ItemType::Accessory},
    {14003, RarityType::Worn, EquipmentType::Ring, 0, QV_ItemType::Accessory},
    {14004, RarityType::Worn, EquipmentType::Ring, 0, QV_ItemType::Accessory},
    {14005, RarityType::Worn, EquipmentType::Ring, 0, QV_ItemType::Accessory},
    {15001, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15002, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15003, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15004, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15005, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15006, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15007, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15008, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15009, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15010, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {15011, RarityType::Worn, EquipmentType::Skin, 0, QV_ItemType::Hero},
    {16001, RarityType::Worn, EquipmentType::Glasses, 0, QV_ItemType::Bomb},
    {16002, RarityType::Worn, EquipmentType::Glasses, 0, QV_ItemType::Bomb},
    {16003, RarityType::Worn, EquipmentType::Glasses, 0, QV_ItemType::Bomb},
    {16004, RarityType::Worn, EquipmentType::Glasses, 0, QV_ItemType::Bomb},
    {16005, RarityType::Worn, EquipmentType::Glasses, 0, QV_ItemType::Bomb},
    {16006, RarityType::Worn, EquipmentType::Glasses, 0, QV_ItemType::Bomb},
};

// Built last: their contents are copies of the rows above.
inline constexpr DrawBoxRow kDrawBoxRows[] = {
    {10501, RarityType::Worn},
    {10502, RarityType::Uncommon},
    {10503, RarityType::Rare},
    {10504, RarityType::Superior},
    {10505, RarityType::Legendary},
    {10506, RarityType::Worn},
    {10507, RarityType::Uncommon},
    {10508, RarityType::Rare},
    {10509, RarityType::Superior},
    {10510, RarityType::Legendary},
    {10511, RarityType::Worn},
    {10512, RarityType::Uncommon},
    {10513, RarityType::Rare},
    {10514, RarityType::Superior},
    {10515, RarityType::Legendary},
    {10516, RarityType::Worn},
    {10517, RarityType::Uncommon},
    {10518, RarityType::Rare},
    {10519, RarityType::Superior},
    {10520, RarityType::Legendary},
    {10521, RarityType::Worn},
    {10522, RarityType::Uncommon},
    {10523, RarityType::Rare},
    {10524, RarityType::Superior},
    {10525, RarityType::Legendary},
};

// Ids with an entry here have a trait when the value is not None.
inline constexpr EquipTraitRow kEquipTraitRows[] = {
    {11111, EffectType::AddFireAtk},
    {14001, EffectType::None},
    {19001, EffectType::None},
};

// Counts the listed rows only; 10059 is in its own table and is not among the 60. The pinned
// number catches a row lost or added by accident, though not one that was swapped for another.
static_assert(std::size(kOrdinaryItemRows) == 60);
static_assert(std::size(kWeaponRows) == 10);
// 4 Helmet, 5 Ring, 11 Skin and 6 Glasses rows make 26.
static_assert(std::size(kGearRows) == 26);
// Five groups of the five rarities.
static_assert(std::size(kDrawBoxRows) == 25);

namespace catalogue_rows {

// Compares each pair once by starting the inner loop just after i, so an id is never compared with
// itself. The work grows with the square of N, 3655 comparisons for 86 ids, which is small enough
// for the compiler.
template <std::size_t N>
constexpr bool AllDifferent(const int (&ids)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (ids[i] == ids[j]) return false;
        }
    }
    return true;
}

// Works for any row type with an itemId. The position is taken by reference and moves on with each
// row, so several calls in a row append their tables to one array. The output has no length of its
// own: the caller must size it for all the rows, and in a compile-time check a write past the end
// is a compile error.
template <class Row, std::size_t N>
constexpr void CopyIds(const Row (&rows)[N], int* out, std::size_t& at) {
    for (const auto& row : rows) out[at++] = row.itemId;
}

// Checks ordinary items, the unlisted hero pieces and the draw boxes as one set, since they share
// a map: 60 + 1 + 25 = 86 ids. A table added to that map has to join both the array size and the
// copies below. If it joined only the size, two or more unfilled slots would hold 0 and fail the
// check as duplicates.
constexpr bool ItemMapIdsAreUnique() {
    int ids[std::size(kOrdinaryItemRows) + std::size(kUnlistedHeroPieceRows) + std::size(kDrawBoxRows)] = {};
    std::size_t at = 0;
    CopyIds(kOrdinaryItemRows, ids, at);
    CopyIds(kUnlistedHeroPieceRows, ids, at);
    CopyIds(kDrawBoxRows, ids, at);
    return AllDifferent(ids);
}

// The same check for a table that has a map to itself; the array size comes from the argument, so
// it needs no change when rows are added.
template <class Row, std::size_t N>
constexpr bool RowIdsAreUnique(const Row (&rows)[N]) {
    int ids[N] = {};
    std::size_t at = 0;
    CopyIds(rows, ids, at);
    return AllDifferent(ids);
}

}  // namespace catalogue_rows

// Each assertion covers one map only. An id used by both a weapon and a piece of gear, or by
// either and an ordinary item, would pass all three.
static_assert(catalogue_rows::ItemMapIdsAreUnique(), "ids are unique within the item map");
static_assert(catalogue_rows::RowIdsAreUnique(kWeaponRows), "ids are unique within the weapon map");
static_assert(catalogue_rows::RowIdsAreUnique(kGearRows), "ids are unique within the equipment map");
