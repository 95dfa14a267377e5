/*
 * Holds the constant tables behind piece and hero bonuses: add-on effects by item id, the
 * main-statistic code of gear ids, and main power by kind and code. The tables are tied together
 * by their keys: an item id leads to its effect rows and, for gear, to a code, and that code tells
 * apart the main-power rows of kinds that have more than one. Order carries meaning in the effect
 * tables, so rows of one id stay together and in sequence.
 */
#pragma once
// The add-on effects that pieces and heroes carry, by item id, and the main-power tables of
// pieces by kind, rarity and level.
#include <cstddef>
#include <iterator>

#include "data/content/ItemEnums.h"
#include "data/rules/QV_EffectType.h"

// One add-on effect of an id, in the order the piece lists them.
struct EffectRow {
    // Not unique: an id has one row for each of its effects, so a lookup must go on past the first
    // match.
    int itemId;
    QV_EffectType kind;
    // Written as whole numbers, 5 and not 0.05, also for the kinds ending in _P. Kinds such as
    // Small_Freeze or FireBreath carry 0 here, so a 0 does not mean that the row is void.
    float value;
    // Runs from 1 to 3 in the weapon rows and from 0 to 4 in the gear rows. Hero rows all hold 0,
    // since there the position decides instead.
    int unLockRare;
};

// The main-statistic code that a gear row sets: 1 attack, 2 hit points.
struct GearCodeRow {
    int itemId;
    // Picks between rows of the same kind in kMainPowerRows.
    int code;
};

struct MainPowerRow {
    QV_ItemType kind;
    int code;  // 0: any code
    // The index is the place in the rarity order, with Worn at 0 and Heroic at 5. A rarity outside
    // that span has no column and must not be used as an index.
    int base[6];    // by rarity Worn..Heroic
    int growth[6];  // per level, by rarity Worn..Heroic
};

using QE = QV_EffectType;

// The 12001 to 12005 rows repeat those of 11001 to 11005 with the same values, except that the
// Small kinds lose their Melee part. A kind may occur twice under one id, and each row is an entry
// of its own: 11001 has Attack_P with 5, 5 and 10, which is 20 in all. Within an id the rows rise
// by unLockRare, and 11005 and 12005 have two rows at 3.
inline constexpr EffectRow kWeaponEffectRows[] = {
    {11001, QE::Attack_P, 5, 1},
    {11001, QE::Attack_P, 5, 2},
    {11001, QE::Attack_P, 10, 3},
    {11002, QE::Small_MeleeFreeze, 0, 1},
    {11002, QE::Attack_P, 5, 2},
    {11002, QE::AttackSpeed_P, 10, 3},
    {11003, QE::Small_MeleeBlaze, 0, 1},
    {11003, QE::Attack_P, 5, 2},
    {11003, QE::CritChance_P, 10, 3},
    {11004, QE::Small_MeleeBolt, 0, 1},
    {11004, QE::Attack_P, 5, 2},
    {11004, QE::CritDmg_P, 30, 3},
    {11005, QE::Small_MeleePoisonTouch, 0, 1},
    {11005, QE::Attack_P, 5, 2},
    {11005, QE::Attack_P, 5, 3},
    {11005, QE::AttackSpeed_P, 5, 3},
    {12001, QE::Attack_P, 5, 1},
    {12001, QE::Attack_P, 5, 2},
    {12001, QE::Attack_P, 10, 3},
    {12002, QE::Small_Freeze, 0, 1},
    {12002, QE::Attack_P, 5, 2},
    {12002, QE::AttackSpeed_P, 10, 3},
    {12003, QE::Small_Blaze, 0, 1},
    {12003, QE::Attack_P, 5, 2},
    {12003, QE::CritChance_P, 10, 3},
    {12004, QE::Small_Bolt, 0, 1},
    {12004, QE::Attack_P, 5, 2},
    {12004, QE::CritDmg_P, 30, 3},
    {12005, QE::Small_PoisonTouch, 0, 1},
    {12005, QE::Attack_P, 5, 2},
    {12005, QE::Attack_P, 5, 3},
    {12005, QE::AttackSpeed_P, 5, 3},
};

// Lists the same seventeen ids as kGearEffectRows. An id added to one table needs its row in the
// other as well.
inline constexpr GearCodeRow kGearCodeRows[] = {
    {13001, 2}, {13002, 2}, {13003, 2}, {13004, 2}, {13005, 2}, {14001, 1}, {14002, 1}, {14003, 2}, {14004, 2},
    {14005, 2}, {16001, 1}, {16002, 1}, {16003, 1}, {16004, 2}, {16005, 2}, {16006, 2}, {17001, 2},
};

// The first row of each id has unLockRare 0 and the later ones a higher value. The number of rows
// differs: the 14001 to 14005 ids have three, the others two.
inline constexpr EffectRow kGearEffectRows[] = {
    {13001, QE::DmgResist_P, 5, 0},
    {13001, QE::HealFromHeart_P, 20, 2},
    {13002, QE::ProjResist_P, 10, 0},
    {13002, QE::HealFromHeart_P, 20, 2},
    {13003, QE::CollResist_P, 10, 0},
    {13003, QE::HealFromHeart_P, 20, 2},
    {13004, QE::DodgeChance_P, 10, 0},
    {13004, QE::HealFromHeart_P, 20, 2},
    {13005, QE::MaxHP_P, 10, 0},
    {13005, QE::HealFromHeart_P, 20, 2},
    {14001, QE::CritDmg_P, 10, 0},
    {14001, QE::CoinGain, 10, 2},
    {14001, QE::CritChance_P, 5, 3},
    {14002, QE::HealFromHeart_P, 20, 0},
    {14002, QE::CoinGain, 10, 2},
    {14002, QE::CritDmg_P, 20, 3},
    {14003, QE::DmgResist_P, 5, 0},
    {14003, QE::CoinGain, 10, 2},
    {14003, QE::MaxHP_P, 10, 3},
    {14004, QE::MaxHP, 100, 0},
    {14004, QE::CoinGain, 10, 2},
    {14004, QE::DmgResist_P, 10, 3},
    {14005, QE::DodgeChance_P, 7, 0},
    {14005, QE::CoinGain, 10, 2},
    {14005, QE::MaxHP_P, 15, 3},
    {16001, QE::FireBreath, 0, 0},
    {16001, QE::CoinGain, 5, 4},
    {16002, QE::MapFireBall, 0, 0},
    {16002, QE::CoinGain, 5, 4},
    {16003, QE::TargetFireBall, 0, 0},
    {16003, QE::CoinGain, 5, 4},
    {16004, QE::RecoverHP, 0, 0},
    {16004, QE::CoinGain, 5, 4},
    {16005, QE::AddAttack, 0, 0},
    {16005, QE::CoinGain, 5, 4},
    {16006, QE::Invincible, 0, 0},
    {16006, QE::CoinGain, 5, 4},
    {17001, QE::Invincible, 0, 0},
    {17001, QE::CoinGain, 5, 4},
};

// Heroes keep their code; for heroes the position of an entry decides when it counts.
inline constexpr EffectRow kHeroEffectRows[] = {
    {15001, QE::MaxHP, 100, 0},
    {15001, QE::Attack_P, 5, 0},
    {15001, QE::MaxHP_P, 8, 0},
    {15001, QE::AttackSpeed_P, 10, 0},
    {15002, QE::Attack, 20, 0},
    {15002, QE::CritChance_P, 4, 0},
    {15002, QE::CritDmg_P, 10, 0},
    {15002, QE::MaxHP_P, 10, 0},
    {15003, QE::CritChance_P, 2, 0},
    {15003, QE::CritChance_P, 4, 0},
    {15003, QE::CritChance_P, 6, 0},
    {15003, QE::CritChance_P, 8, 0},
    {15004, QE::CritChance_P, 2, 0},
    {15004, QE::CritChance_P, 4, 0},
    {15004, QE::Attack_P, 5, 0},
    {15004, QE::CritDmg_P, 50, 0},
    {15005, QE::MaxHP, 150, 0},
    {15005, QE::Attack, 60, 0},
    {15005, QE::HealFromHeart_P, 20, 0},
    {15005, QE::Attack_P, 10, 0},
    {15006, QE::Attack, 100, 0},
    {15006, QE::MaxHP, 200, 0},
    {15006, QE::Attack_P, 15, 0},
    {15006, QE::MaxHP_P, 15, 0},
    {15007, QE::MaxHP, 150, 0},
    {15007, QE::Attack, 150, 0},
    {15007, QE::MaxHP_P, 15, 0},
    {15007, QE::Attack_P, 15, 0},
    {15008, QE::MaxHP, 150, 0},
    {15008, QE::Attack, 150, 0},
    {15008, QE::MaxHP_P, 15, 0},
    {15008, QE::Attack_P, 15, 0},
    {15009, QE::MaxHP, 150, 0},
    {15009, QE::CritChance_P, 4, 0},
    {15009, QE::Attack_P, 10, 0},
    {15009, QE::CritDmg_P, 50, 0},
    {15010, QE::MaxHP, 150, 0},
    {15010, QE::Attack, 150, 0},
    {15010, QE::MaxHP_P, 15, 0},
    {15010, QE::Attack_P, 15, 0},
    {15011, QE::CritChance_P, 4, 0},
    {15011, QE::Attack, 85, 0},
    {15011, QE::CritChance_P, 10, 0},
    {15011, QE::Attack_P, 15, 0},
};

// A kind has either one row with code 0 or a pair with codes 1 and 2. In each pair the hit-point
// growth is twice the attack growth: for Accessory, 3 against 6 in the third column. Pet and Bomb
// hold the same numbers.
inline constexpr MainPowerRow kMainPowerRows[] = {
    {QV_ItemType::MeleeWeapon, 0, {75, 105, 135, 180, 225, 300}, {12, 13, 15, 18, 21, 24}},
    {QV_ItemType::ShootWeapon, 0, {50, 70, 90, 120, 150, 200}, {8, 9, 10, 12, 14, 16}},
    {QV_ItemType::Armor, 0, {200, 280, 360, 480, 600, 800}, {25, 30, 35, 40, 50, 60}},
    {QV_ItemType::Accessory, 1, {20, 25, 30, 40, 50, 60}, {2, 3, 3, 4, 4, 5}},
    {QV_ItemType::Accessory, 2, {40, 50, 60, 80, 100, 120}, {4, 6, 6, 8, 8, 10}},
    {QV_ItemType::Pet, 1, {10, 12, 15, 18, 22, 25}, {1, 2, 3, 3, 4, 5}},
    {QV_ItemType::Pet, 2, {20, 24, 30, 35, 45, 50}, {2, 4, 6, 6, 8, 10}},
    {QV_ItemType::Bomb, 1, {10, 12, 15, 18, 22, 25}, {1, 2, 3, 3, 4, 5}},
    {QV_ItemType::Bomb, 2, {20, 24, 30, 35, 45, 50}, {2, 4, 6, 6, 8, 10}},
};

// Guards the total only. The four rows of a hero must also stay adjacent and in order, because the
// position of an entry decides when it counts.
static_assert(std::size(kHeroEffectRows) == 11 * 4, "four entries for each of the eleven heroes");
// A new gear id changes this count too, so the number has to be raised along with the table.
static_assert(std::size(kGearCodeRows) == 17, "seventeen gear ids have effects");
