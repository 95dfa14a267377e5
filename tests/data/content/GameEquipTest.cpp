/*
 * Pins how gear and weapons work out their main and secondary values, and what a copy carries
 * over. The value tests build pieces by hand, so that only the id, the type and the given stats
 * matter, while the tests of levels and effect records clone real rows from StaticWeaponData. Ids
 * that have a trait take another path than plain ones, which is why the same stats give different
 * results under different ids.
 */
#include <gtest/gtest.h>

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"

namespace {

// The id is more than a label here: the value methods look up a trait by it, so the same defence
// can end in a different final value.
GameEquip Equip(int id, EquipmentType type, float def, EffectType effect = EffectType::None) {
    GameEquip equip(id, type);
    equip.itemType = ItemType::Equipment;
    equip.equipDef = def;
    equip.effectType = effect;
    return equip;
}

// The attack is set straight on the field, so no level or catalogue row takes part in the result.
GameWeapon Weapon(int id, int attack) {
    GameWeapon weapon(id, WeaponType::SingleHandWeapon);
    weapon.itemType = ItemType::Weapon;
    weapon.weaponAttack = attack;
    return weapon;
}

}  // namespace

TEST(GameEquip, FinalValues) {
    struct Case {
        const char* name;
        GameEquip equip;
        int final;
    };
    // A stored 10 ends as 13 on a plain helmet, as 40 on one that restores hit points and as 10 on
    // a ring. The helmet 11111 has a trait and stays at 10, while 14001, whose entry is None,
    // counts as having no trait and gives 13 again.
    const Case cases[] = {
        {"helmet", Equip(13002, EquipmentType::Helmet, 10), 13},
        {"helmet restoring hit points", Equip(13001, EquipmentType::Helmet, 10, EffectType::HpUp), 40},
        {"chest", Equip(13100, EquipmentType::Chest, 9), 12},
        {"ring", Equip(14002, EquipmentType::Ring, 10), 10},
        {"ring restoring hit points", Equip(14003, EquipmentType::Ring, 10, EffectType::HpUp), 30},
        {"helmet with a trait", Equip(11111, EquipmentType::Helmet, 10), 10},
        {"helmet whose trait entry is None", Equip(14001, EquipmentType::Helmet, 10), 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These rows give the same value with the flag false and with the flag left to its
        // default.
        EXPECT_EQ(c.equip.getEquipFinalValue(false), c.final);
        EXPECT_EQ(c.equip.getEquipFinalValue(), c.final);
    }
}

TEST(GameEquip, SecondaryValueComesFromTheTraitTable) {
    EXPECT_EQ(Equip(14001, EquipmentType::Ring, 30).getEquipSecondaryValue(false), 0);
    EXPECT_EQ(Equip(13001, EquipmentType::Helmet, 30).getEquipSecondaryValue(false), 0);
    EXPECT_EQ(Equip(19001, EquipmentType::Helmet, 30).getEquipSecondaryValue(false), 0);
}

// The fraction is cut off, not rounded: 12.9 reads as 12, and the copy stores 12.0 instead of
// 12.9.
TEST(GameEquip, StoredDefenceReadsAndCopiesAsAWholeNumber) {
    GameEquip piece = Equip(13002, EquipmentType::Helmet, 12.9f);
    EXPECT_EQ(piece.getEquipDef(false), 12);
    GameEquip copy;
    copy.copyFrom(&piece);
    EXPECT_EQ(copy.equipDef, 12.0f);
}

// The flag picks the source of the value. True works it out from the level, 35 at level 30, and
// passes over both the stored 999 and quality 3; false returns the stored 999.
TEST(GameEquip, ZeroQualityValueIsComputedAfresh) {
    auto helmet = std::dynamic_pointer_cast<GameEquip>(StaticWeaponData::CloneItem(13002, 1, RarityType::NoRank));
    helmet->setItemMainLevel(30);
    helmet->quality = 3;
    helmet->equipDef = 999;
    EXPECT_EQ(helmet->getEquipDef(true), 35);
    EXPECT_EQ(helmet->getEquipDef(false), 999);
}

TEST(GameWeapon, FinalAndSecondaryValues) {
    EXPECT_EQ(Weapon(11001, 7).getEquipFinalValue(false), 9);
    EXPECT_EQ(Weapon(11001, 7).getEquipSecondaryValue(false), 0);
    // 11111 is the one id with a trait: fire attack of half the attack, rounded up
    EXPECT_EQ(Weapon(11111, 7).getEquipFinalValue(false), 7);
    // Half of 7 is 3.5, which rounds up to 4.
    EXPECT_EQ(Weapon(11111, 7).getEquipSecondaryValue(false), 4);
    EXPECT_EQ(Weapon(14001, 7).getEquipFinalValue(false), 9);
    EXPECT_EQ(Weapon(14001, 7).getEquipSecondaryValue(false), 0);
}

TEST(GameWeapon, CopyTakesTypeAttackAndEffects) {
    GameWeapon source = Weapon(11002, 40);
    source.weaponType = WeaponType::TwoHandAxe;
    source.addOnEffect.resize(2);
    GameWeapon copy;
    copy.copyFrom(&source);
    EXPECT_EQ(copy.weaponType, WeaponType::TwoHandAxe);
    EXPECT_EQ(copy.weaponAttack, 40);
    EXPECT_EQ(copy.addOnEffect.size(), 2u);
    // A plain piece of gear is no weapon, so copying from it leaves the attack at 40.
    GameEquip other;
    copy.copyFrom(&other);
    EXPECT_EQ(copy.weaponAttack, 40);
}

// A copy owns its own effect records: raising one copy's effect must not raise the row's or any
// other copy's.
TEST(GameEquip, CopiesDoNotShareEffectRecords) {
    auto first = std::dynamic_pointer_cast<GameEquip>(StaticWeaponData::CloneItem(14001, 1, RarityType::NoRank));
    auto second = std::dynamic_pointer_cast<GameEquip>(StaticWeaponData::CloneItem(14001, 1, RarityType::NoRank));
    const auto row = StaticWeaponData::equipMap().at(14001);
    ASSERT_EQ(first->addOnEffect.size(), 3u);
    const float rowValue = row->addOnEffect[0].effectValue;

    // One record is changed and another appended, so a shared record and a shared list would both
    // show up, in the row or in the second copy.
    first->addOnEffect[0].effectValue = 500;
    first->addOnEffect.push_back(AddonEffectClass{});
    EXPECT_EQ(row->addOnEffect[0].effectValue, rowValue);
    EXPECT_EQ(second->addOnEffect[0].effectValue, rowValue);
    EXPECT_EQ(row->addOnEffect.size(), 3u);

    auto weapon = std::dynamic_pointer_cast<GameWeapon>(StaticWeaponData::CloneItem(11001, 1, RarityType::NoRank));
    // The weapon row must still read 2 after its clone was set to 9.
    weapon->addOnEffect[1].unLockRare = 9;
    EXPECT_EQ(StaticWeaponData::weaponMap().at(11001)->addOnEffect[1].unLockRare, 2);
}
