/*
 * Checks how a new hero record is generated and how the body index changes speed and the starting
 * attributes. The attribute functions read a record and return the adjusted value, leaving the
 * stored one for the caller to update.
 */
#include "data/rules/CharacterDNAUtils.h"

#include <gtest/gtest.h>

TEST(CharacterDNAUtils, GenerateDNAMakesTheStartingHero) {
    const UserWarrior hero = CharacterDNAUtils::GenerateDNA(1, 1);
    EXPECT_EQ(hero.warriorRank, 1);
    EXPECT_EQ(hero.warriorLv, 1);
    EXPECT_EQ(hero.warriorVigor, 600);
    EXPECT_EQ(hero.warriorStrength, 10);
    EXPECT_EQ(hero.warriorStamina + hero.warriorResistance + hero.warriorIntelligence + hero.warriorAccuracy, 0);
    EXPECT_EQ(hero.warriorBMI, 20.0f);
    EXPECT_EQ(hero.warriorAtk, 10.0f);
    EXPECT_EQ(hero.warriorDef, 0.0f);
    EXPECT_EQ(hero.warriorMaxHp, 600.0f);
    EXPECT_EQ(hero.warriorMaxFp, 100.0f);
    EXPECT_EQ(hero.combatItemlevel, 1) << "other fields keep the constructor's values";
}

TEST(CharacterDNAUtils, BodyRules) {
    // Speed is exactly 1 at 19 and at 25; the lighter 18 gains 0.055 and the heavier 30 loses
    // 0.145.
    EXPECT_NEAR(CharacterDNAUtils::CalculateSpeed(18), 1.055f, 1e-6f);
    EXPECT_NEAR(CharacterDNAUtils::CalculateSpeed(30), 0.855f, 1e-6f);
    EXPECT_EQ(CharacterDNAUtils::CalculateSpeed(19), 1.0f);
    EXPECT_EQ(CharacterDNAUtils::CalculateSpeed(25), 1.0f);

    struct Case {
        float bmi;
        int rank;
        int vigor, stamina, resistance;
    };
    // Each row is one shift applied three ways: vigor and resistance rise by it and stamina falls
    // by it. For 17.2 at rank 2 the shift is 2, giving 602, 8 and 4. At rank 3, 25.0 still gives
    // no shift while 25.1 gives 3.
    const Case cases[] = {{18.5f, 1, 600, 10, 2}, {18.0f, 1, 601, 9, 3}, {27.2f, 1, 603, 7, 5},
                          {22.0f, 1, 600, 10, 2}, {17.2f, 2, 602, 8, 4},  {19.0f, 3, 600, 10, 2},
                          {25.0f, 3, 600, 10, 2}, {25.1f, 3, 603, 7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body index " << c.bmi << ", rank " << c.rank);
        UserWarrior hero;
        hero.warriorRank = c.rank;
        hero.warriorVigor = 600;
        hero.warriorStamina = 10;
        hero.warriorResistance = 2;
        hero.warriorBMI = c.bmi;
        EXPECT_EQ(CharacterDNAUtils::CalculateInitialVigor(hero), c.vigor);
        EXPECT_EQ(CharacterDNAUtils::CalculateInitialStamina(hero), c.stamina);
        EXPECT_EQ(CharacterDNAUtils::CalculateInitialResistance(hero), c.resistance);
        EXPECT_EQ(hero.warriorVigor, 600) << "the record is not changed";
    }
}
