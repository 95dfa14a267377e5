/*
 * Checks the cap on coins an enemy may drop, which depends on role, level, game mode and a bonus
 * fraction. Level and role give the base, the bonus then scales it, and the fish game bypasses
 * both.
 */
#include "data/rules/FormulaUtils.h"

#include <gtest/gtest.h>

TEST(FormulaUtils, CoinCapByRoleAndLevel) {
    struct Case {
        int level;
        float normal, boss, miniBoss;
    };
    // The boss and mini-boss columns match 1.2 and 1.1 times the normal cap, rounded: 48 gives
    // 57.6, so 58, and 52.8, so 53. Negative levels give 0.
    const Case cases[] = {
        {0, 0, 0, 0},       {1, 1, 1, 1},       {10, 9, 11, 10},     {66, 48, 58, 53},
        {100, 61, 73, 67},  {-5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        auto cap = [&](RoleType role) {
            return FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(role, c.level, MultiPlayMode::None, 0.0f);
        };
        EXPECT_EQ(cap(RoleType::Enemy_Normal), c.normal);
        EXPECT_EQ(cap(RoleType::Enemy_Zombie), c.normal);
        EXPECT_EQ(cap(RoleType::Enemy_Boss), c.boss);
        EXPECT_EQ(cap(RoleType::Enemy_MiniBoss), c.miniBoss);
    }
}

TEST(FormulaUtils, CoinBonusRaisesTheCapRoundingUp) {
    // 48 x 1.2 = 57.6, which becomes 58.
    EXPECT_EQ(FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(RoleType::Enemy_Normal, 66, MultiPlayMode::Maze, 0.2f),
              58.0f);
    EXPECT_EQ(FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(RoleType::Enemy_Boss, 66, MultiPlayMode::None, 0.5f),
              87.0f);
    EXPECT_EQ(FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(RoleType::Enemy_Normal, 0, MultiPlayMode::None, 3.0f),
              0.0f);
    // A bonus of -2 would make the cap -48; it stops at 0.
    EXPECT_EQ(FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(RoleType::Enemy_Normal, 66, MultiPlayMode::None, -2.0f),
              0.0f);
}

TEST(FormulaUtils, FishGameCapIsAlwaysAHundred) {
    for (RoleType role : {RoleType::Enemy_Normal, RoleType::Enemy_Boss, RoleType::Enemy_MiniBoss}) {
        // Level 0 gives no coins in other modes, yet here it still yields 100.
        for (int level : {0, 1, 66, 500}) {
            EXPECT_EQ(FormulaUtils::CalculateMaxAmountOfDropCoinByEnemy(role, level, MultiPlayMode::FishGame, 0.7f),
                      100.0f);
        }
    }
}
