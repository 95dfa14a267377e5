/*
 * Checks the rules that turn a body index, rank and level into a warrior's starting values. One
 * test compares a generated record field by field, and the others call the speed and correction
 * functions directly with chosen body indexes.
 */
#include <gtest/gtest.h>

#include "rules/CharacterDNAUtils.h"
#include "startup/CommonUtil.h"

TEST(CharacterDNAUtils, TheStartingHeroRecord) {
    const UserWarrior warrior = CharacterDNAUtils::GenerateDNA(1, 1);
    EXPECT_EQ(warrior.warriorRank, 1);
    EXPECT_EQ(warrior.warriorLv, 1);
    EXPECT_EQ(warrior.warriorVigor, 600);
    EXPECT_EQ(warrior.warriorStrength, 10);
    EXPECT_EQ(warrior.warriorStamina, 0);
    EXPECT_EQ(warrior.warriorResistance, 0);
    EXPECT_EQ(warrior.warriorIntelligence, 0);
    EXPECT_EQ(warrior.warriorAccuracy, 0);
    EXPECT_EQ(warrior.warriorBMI, 20.0f);
    // the derived values
    EXPECT_EQ(warrior.warriorAtk, 10.0f);
    EXPECT_EQ(warrior.warriorDef, 0.0f);
    EXPECT_EQ(warrior.warriorMaxHp, 600.0f);
    EXPECT_EQ(warrior.warriorMaxFp, 100.0f);
    EXPECT_EQ(warrior.warriorCriticalChance, 5.0f);
    EXPECT_EQ(warrior.warriorCriticalDamage, 30.0f);
    // the constructor's values stay
    EXPECT_EQ(warrior.combatItemlevel, 1);
    EXPECT_EQ(warrior.warriorId, 0);
    EXPECT_TRUE(warrior.warriorGearSlot.empty());

    // Different numbers for rank and level show that the arguments are not swapped, which (1, 1)
    // cannot.
    const UserWarrior other = CharacterDNAUtils::GenerateDNA(3, 12);
    EXPECT_EQ(other.warriorRank, 3);
    EXPECT_EQ(other.warriorLv, 12);
}

TEST(CharacterDNAUtils, SpeedOfABody) {
    EXPECT_NEAR(CharacterDNAUtils::CalculateSpeed(18), 1.055f, 1e-6f);
    EXPECT_NEAR(CharacterDNAUtils::CalculateSpeed(30), 0.855f, 1e-6f);
    // Both ends of the band from 19 to 25 belong to it and give exactly 1; a lighter body is
    // faster, a heavier one slower.
    EXPECT_EQ(CharacterDNAUtils::CalculateSpeed(19), 1.0f);
    EXPECT_EQ(CharacterDNAUtils::CalculateSpeed(25), 1.0f);
    EXPECT_EQ(CharacterDNAUtils::CalculateSpeed(22.5f), 1.0f);
}

TEST(CharacterDNAUtils, BodyCorrectionsRoundTowardPositiveInfinity) {
    // The first two fields are the input, the rest the three expected results.
    struct Case {
        float bmi;
        int rank;
        int vigor;
        int stamina;
        int resistance;
    };
    // base vigor 600, stamina 10, resistance 4
    const Case cases[] = {
        {18.5f, 1, 600, 10, 4},  // ceiling of -0.5 is 0
        {18.0f, 1, 601, 9, 5},  {17.2f, 2, 602, 8, 6}, {19.0f, 3, 600, 10, 4},
        {25.0f, 3, 600, 10, 4}, {25.1f, 1, 601, 9, 5},  {27.2f, 1, 603, 7, 7},
    };
    // The results fit the distance from the band rounded up, then multiplied by the rank: 17.2 -
    // 19 = -1.8 becomes -1, and at rank 2 that shifts vigor to 602, stamina to 8 and resistance to
    // 6. Above the band, 27.2 - 25 = 2.2 becomes 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "body index " << c.bmi << ", rank " << c.rank);
        UserWarrior warrior;
        warrior.warriorBMI = c.bmi;
        warrior.warriorRank = c.rank;
        warrior.warriorVigor = 600;
        warrior.warriorStamina = 10;
        warrior.warriorResistance = 4;
        EXPECT_EQ(CharacterDNAUtils::CalculateInitialVigor(warrior), c.vigor);
        EXPECT_EQ(CharacterDNAUtils::CalculateInitialStamina(warrior), c.stamina);
        EXPECT_EQ(CharacterDNAUtils::CalculateInitialResistance(warrior), c.resistance);
        // The corrected value is returned and the record keeps its base vigor.
        EXPECT_EQ(warrior.warriorVigor, 600);
    }
}
