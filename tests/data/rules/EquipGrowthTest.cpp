/*
 * Tests how weapon attack, equipment defence and ring skill damage grow with level, rarity and
 * quality, and how the potion tables are loaded and read. Values can be computed from a built item
 * or from a catalogue id with a level, and both ways must agree. The potion table is static state
 * shared between tests, so a test that replaces it has to load the standard one again.
 */
#include <gtest/gtest.h>

#include "data/content/GameEquip.h"
#include "data/rules/EquipGrowth.h"
#include "support/TestWorld.h"

namespace {

GameWeapon Weapon(WeaponType type, int level, RarityType rarity, int quality) {
    GameWeapon weapon(0, type);
    weapon.itemMainLevel = level;
    weapon.itemRarity = rarity;
    weapon.quality = quality;
    return weapon;
}

GameEquip Equip(EquipmentType type, int level, RarityType rarity, int quality) {
    GameEquip equip(0, type);
    equip.itemMainLevel = level;
    equip.itemRarity = rarity;
    equip.quality = quality;
    return equip;
}

}  // namespace

TEST(EquipGrowth, GunAttackFollowsTheLargerOfGrownAndLinearValue) {
    struct Case {
        int level;
        int attack;
    };
    // Levels 1 and 11 follow the line of 26 plus the level. At level 30 that line gives 56, so the
    // expected 67 is the grown value taking over.
    for (const auto& c : {Case{1, 27}, Case{11, 37}, Case{30, 67}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(EquipGrowth::CalculateNewAttackForWeapon(Weapon(WeaponType::Gun, c.level, RarityType::Worn, 0)),
                  c.attack);
    }
}

TEST(EquipGrowth, HelmetDefenceSwitchesToTheGrownValueAtLevel80) {
    struct Case {
        int level;
        float defence;
    };
    // Up to level 79 the defence is 5 plus the level. At level 80 that would be 85, and the
    // expected 86 shows the switch.
    for (const auto& c : {Case{1, 6}, Case{11, 16}, Case{30, 35}, Case{79, 84}, Case{80, 86}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(EquipGrowth::CalculateNewDefForEquip(Equip(EquipmentType::Helmet, c.level, RarityType::Worn, 0)),
                  c.defence);
    }
}

// The 16 is the level 11 helmet from the test above, 2.8 is the legendary factor, and each quality
// step multiplies by 1.2.
TEST(EquipGrowth, RarityAndQualityRaiseTheValue) {
    // 16 x 2.8 x 1.2^2 = 64.51, rounded up
    EXPECT_EQ(EquipGrowth::CalculateNewDefForEquip(Equip(EquipmentType::Helmet, 11, RarityType::Legendary, 2)), 65);
}

TEST(EquipGrowth, RarityEffectCoversEveryRarity) {
    EXPECT_FLOAT_EQ(EquipGrowth::ItemRarityEffect(RarityType::Worn), 1.0f);
    EXPECT_FLOAT_EQ(EquipGrowth::ItemRarityEffect(RarityType::Legendary), 2.8f);
    // Heroic is the legendary 2.8 times 1.2, and Heroic_3 is 2.8 times 1.2 to the fourth power.
    EXPECT_FLOAT_EQ(EquipGrowth::ItemRarityEffect(RarityType::Heroic), 3.36f);
    EXPECT_FLOAT_EQ(EquipGrowth::ItemRarityEffect(RarityType::Heroic_3), 5.80608f);
    EXPECT_NEAR(EquipGrowth::ItemRarityEffect(RarityType::NoRank), 1.1253, 1e-4);
}

TEST(EquipGrowth, RingSkillDamageFromTheCatalogueRow) {
    EXPECT_EQ(EquipGrowth::CalculateNewSkillDamageForEquip(14001, 1, 0), 11);
    EXPECT_EQ(EquipGrowth::CalculateNewSkillDamageForEquip(14001, 11, 0), 21);
}

TEST(EquipGrowth, IdFormsUseTheCatalogueRowAtTheGivenLevel) {
    // helmet 13001 at level 30 as computed above; gun 12001 at level 11
    EXPECT_EQ(EquipGrowth::CalculateNewDefForEquip(13001, 30, 0), 35);
    EXPECT_EQ(EquipGrowth::CalculateNewAttackForWeapon(12001, 11, 0), 37);
}

TEST(EquipGrowth, IdOfAnotherKindGivesZeroAndIsLoggedOnce) {
    testing_support::TestWorld tw;
    EXPECT_EQ(EquipGrowth::CalculateNewDefForEquip(11001, 5, 0), 0);  // a weapon, not equipment
    EXPECT_EQ(EquipGrowth::CalculateNewDefForEquip(11001, 6, 0), 0);
    EXPECT_EQ(EquipGrowth::CalculateNewAttackForWeapon(40000, 1, 0), 0);
    // Three failed calls give two errors: item 11001 is reported once although it was asked for at
    // two levels, and 40000 adds the other.
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(tw.log().Contains("item 11001 is no catalogue equipment", eng::LogLevel::Error));
}

TEST(EquipGrowth, PotionTableClampsTheLevel) {
    EquipGrowth::Init();
    // The second call must replace the table or leave it alone; appending would give 180 entries.
    EquipGrowth::Init();
    EXPECT_EQ(EquipGrowth::PotionByLevel().size(), 90u);
    EXPECT_EQ(EquipGrowth::PotionCostByLevel().size(), 90u);
    EXPECT_EQ(EquipGrowth::getPotionByLevel(0), 50);
    EXPECT_EQ(EquipGrowth::getPotionByLevel(89), 8000);
    // The level is a zero-based index, so 120 is drawn back to the last entry, 89, and -3 to the
    // first, 0.
    EXPECT_EQ(EquipGrowth::getPotionByLevel(120), 8000);
    EXPECT_EQ(EquipGrowth::getPotionByLevel(-3), 50);
    EXPECT_EQ(EquipGrowth::PotionCostByLevel()[89], 17100);
}

TEST(EquipGrowth, LoaderKeepsTheTableWhenTheTextIsNoIntegerArray) {
    testing_support::TestWorld tw;
    EquipGrowth::Init();
    // The last two texts begin with a valid integer, so a loader that filled the table while still
    // parsing would leave it cut short.
    for (const char* bad : {"not json", "{\"a\": 1}", "[1, 2.5]", "[1, \"x\"]"}) {
        SCOPED_TRACE(bad);
        EquipGrowth::ReadInStaticDataPotionByLevel(bad);
        EXPECT_EQ(EquipGrowth::PotionByLevel().size(), 90u);
    }
    EXPECT_TRUE(tw.log().Contains("potion table", eng::LogLevel::Error));
    EquipGrowth::ReadInStaticDataPotionByLevel("[7, 8, 9]");
    EXPECT_EQ(EquipGrowth::PotionByLevel(), (std::vector<int>{7, 8, 9}));
    // The limit follows the loaded table and not a fixed 90: with three entries, level 50 reads
    // index 2.
    EXPECT_EQ(EquipGrowth::getPotionByLevel(50), 9);
    // The three-entry table would otherwise outlive this test.
    EquipGrowth::Init();
}

// The results fit the rounded third argument less the first, with 0 as the floor. 12.5 rounds to
// 12 and gives 2, 13.5 rounds to 14 and gives 4, and 9.4 rounds to 9, where the difference of -1
// becomes 0.
TEST(EquipGrowth, ExtraQualityValueRoundsHalvesToEven) {
    EXPECT_EQ(EquipGrowth::ExtraEquipmentQualityValue(10, 3, 12.5f), 2);
    EXPECT_EQ(EquipGrowth::ExtraEquipmentQualityValue(10, 3, 13.5f), 4);
    EXPECT_EQ(EquipGrowth::ExtraEquipmentQualityValue(10, 3, 9.4f), 0);
}
