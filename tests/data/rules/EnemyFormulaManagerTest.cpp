/*
 * Tests how an enemy's WarriorInfo is built from a block of bonus abilities and, when one is
 * given, a hero record. The block supplies the base numbers; the hero record adds the attack of
 * its current weapon and the defence of its equipment. Weapons and equipment are found in two
 * steps, from a slot number to a bag number and from there to the item.
 */
#include <gtest/gtest.h>

#include "data/content/GameEquip.h"
#include "data/rules/EnemyFormulaManager.h"
#include "data/profile/UserWarrior.h"
#include "support/TestWorld.h"

namespace {

// Distinct non-zero values make a mixed-up field visible. Two of them arrive under other names:
// lightDamage as thunderDamage and fireDef as fireResist.
ExtraAbilitiesData Block() {
    ExtraAbilitiesData in;
    in.hp = 500;
    in.attack = 40;
    in.defense = 12;
    in.criticalChangeRate = 5;
    in.criticalDamageRate = 50;
    in.lightDamage = 3;
    in.fireDef = 7;
    return in;
}

std::shared_ptr<GameWeapon> Weapon(WeaponType type, int attack, int level, RarityType rarity) {
    auto weapon = std::make_shared<GameWeapon>(12001, type);
    weapon->itemType = ItemType::Weapon;
    weapon->weaponAttack = attack;
    weapon->itemMainLevel = level;
    weapon->itemRarity = rarity;
    return weapon;
}

}  // namespace

// With a null hero record no items are looked up. Values the block does not set, such as fp 100,
// attack speed 11 and a potion limit of 3, still come out filled.
TEST(EnemyFormulaManager, ARecordFromTheBonusBlockAlone) {
    const WarriorInfo info = EnemyFormulaManager::CalculateEnemyAbilitiesValue(Block(), nullptr);
    EXPECT_EQ(info.hp, 500.0f);
    EXPECT_EQ(info.fp, 100.0f);
    EXPECT_EQ(info.attack, 40.0f);
    EXPECT_EQ(info.defense, 12.0f);
    EXPECT_EQ(info.criticalChangeRate, 5.0f);
    EXPECT_EQ(info.criticalDamageRate, 50.0f);
    EXPECT_EQ(info.thunderDamage, 3.0f);
    EXPECT_EQ(info.fireResist, 7.0f);
    EXPECT_EQ(info.attackSpeed, 11.0f);
    EXPECT_EQ(info.runSpeed, 1.0f);
    EXPECT_EQ(info.skillDamage, 0.0f);
    EXPECT_EQ(info.hpPotionLimit, 3.0f);
    EXPECT_EQ(info.combatItemType, SubActionButtonMode::HpPotion);
}

TEST(EnemyFormulaManager, BuffFieldsOfTheBlockDoNotEnter) {
    ExtraAbilitiesData in = Block();
    in.ShootAttack = 9;
    in.rageAttack = 2;
    in.attackSpeed = 3;
    in.walkSpeed = 4;
    in.dodgeChangeRate = 50;
    // Comparing whole records catches a buff value that leaks into any compared field, not just
    // into the one it is named after.
    EXPECT_EQ(EnemyFormulaManager::CalculateEnemyAbilitiesValue(in, nullptr),
              EnemyFormulaManager::CalculateEnemyAbilitiesValue(Block(), nullptr));
}

TEST(EnemyFormulaManager, AHeroRecordAddsItsWeaponsAndEquipment) {
    testing_support::TestWorld tw;
    UserWarrior warrior;
    // Slot 1 leads to bag number 11, the gun, so its attack of 50 is the one added to the block's
    // 40. The weapon in slot 0 fills its own fields but does not raise the total.
    warrior.warriorCurrentWeapon = 1;
    warrior.warriorGearSlot[10] = Weapon(WeaponType::SingleHandWeapon, 30, 4, RarityType::Rare);
    warrior.warriorGearSlot[11] = Weapon(WeaponType::Gun, 50, 7, RarityType::Legendary);
    warrior.warriorGearSlot[12] = Weapon(WeaponType::TwoHandSword, 99, 9, RarityType::Heroic);
    warrior.warriorWeaponSlot = {{0, 10}, {1, 11}, {3, 12}};
    auto helmet = std::make_shared<GameEquip>(13001, EquipmentType::Helmet);
    helmet->itemType = ItemType::Equipment;
    // The fraction tells truncation from rounding: 12.9 must add 12, whereas rounding would add
    // 13.
    helmet->equipDef = 12.9f;
    warrior.warriorGearSlot[20] = helmet;
    // The map's key type is EquipmentType, but the key stored here is the slot number, hence the
    // cast.
    warrior.warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Armor)] = 20;

    const WarriorInfo info = EnemyFormulaManager::CalculateEnemyAbilitiesValue(Block(), &warrior);
    EXPECT_EQ(info.attack, 40.0f + 50.0f);
    EXPECT_EQ(info.currentWeaponVarience, 12.0f);
    // The numbered fields count from one, so weapon slot 1 fills the weapon_2 fields and slot 0
    // the weapon_1 fields.
    EXPECT_EQ(info.weapon_2_Atk, 50.0f);
    EXPECT_EQ(info.weapon_level_2, 7);
    EXPECT_EQ(info.weapon_rarity_2, 5);
    EXPECT_EQ(info.weapon_1_Atk, 30.0f);
    EXPECT_EQ(info.weapon_level_1, 4);
    EXPECT_EQ(info.weapon_rarity_1, 3);
    // slot 3 is not looked at
    EXPECT_EQ(info.weapon_3_Atk, 0.0f);
    // the stored defence truncated
    EXPECT_EQ(info.defense, 12.0f + 12.0f);
}

TEST(EnemyFormulaManager, ItemsOfTheWrongClassAddNothing) {
    testing_support::TestWorld tw;
    UserWarrior warrior;
    auto plain = std::make_shared<GameItem>();
    plain->itemId = 19001;
    // One plain item is reached through both a weapon slot and an equipment slot. Each lookup
    // rejects it and logs one error, which makes the two counted at the end.
    warrior.warriorGearSlot[5] = plain;
    warrior.warriorWeaponSlot[0] = 5;
    warrior.warriorEquipSlot[EquipmentType::Cloak] = 5;
    const WarriorInfo info = EnemyFormulaManager::CalculateEnemyAbilitiesValue(Block(), &warrior);
    EXPECT_EQ(info.attack, 40.0f);
    EXPECT_EQ(info.defense, 12.0f);
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 2);
}
