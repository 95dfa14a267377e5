/*
 * Checks the sub-rune rules of RuneHelper: how many slots a level opens, and the range and random
 * draw of a value by kind, level and rarity.
 */
#include <gtest/gtest.h>

#include "content/RuneData.h"
#include "skills/RuneHelper.h"
#include "support/TestWorld.h"

TEST(RuneHelperSubRune, SlotsOpenAtLevelsTenThirtyAndFifty) {
    struct Case {
        int level;
        int slots;
    };
    // Levels on both sides of each threshold catch an off-by-one comparison.
    for (Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{29, 1}, Case{30, 2}, Case{49, 2}, Case{50, 3}, Case{90, 3}}) {
        SCOPED_TRACE(c.level);
        RuneData rune;
        rune.Lv = c.level;
        EXPECT_EQ(RuneHelper::GetUnlockedHowManySubRune(rune), c.slots);
    }
    EXPECT_EQ(RuneHelper::GetUnlockSubSkillRequirement(0), 10);
    EXPECT_EQ(RuneHelper::GetUnlockSubSkillRequirement(2), 50);
    // The requirement keeps rising by 20 per index, although the slot count stays at 3 even at
    // level 90.
    EXPECT_EQ(RuneHelper::GetUnlockSubSkillRequirement(3), 70);
}

TEST(RuneHelperSubRune, HighestLowestAndDrawnValues) {
    struct Case {
        int kind;
        int level;
        int rarity;
        float highest;
    };
    // A = 0.2 L + 4 R, B = 0.1 L + 2 R
    for (Case c : {Case{1, 10, 2, 71.15f},       // (6.23 L + 40 R) / 2
                   Case{12, 10, 2, 10.0f},       // A
                   Case{1001, 10, 1, 252.3f},    // 10.23 L + 150 R
                   Case{2001, 10, 1, 1.2f},      // B / 2.5
                   Case{4019, 1, 0, 100.0f},     // always 100
                   Case{9999, 10, 2, 0.0f}}) {   // not a kind
        SCOPED_TRACE(c.kind);
        // With L = 10 and R = 2, kind 1 gives (62.3 + 80) / 2 = 71.15.
        EXPECT_NEAR(RuneHelper::GetHighestRandomSubRuneValue(c.kind, c.level, c.rarity), c.highest, 1e-3f);
        EXPECT_NEAR(RuneHelper::GetLowestRandomSubRuneValue(c.kind, c.level, c.rarity), c.highest * 0.5f, 6e-3f);
    }
    testing_support::TestWorld tw;
    // The scripted draw of 1 must return the highest value, 10, and a draw of 0 the lowest, half
    // of it.
    tw.random().Push(1.0);
    EXPECT_NEAR(RuneHelper::RandomSubRuneValue(12, 10, 2), 10.0f, 1e-4f);
    tw.random().Push(0.0);
    EXPECT_NEAR(RuneHelper::RandomSubRuneValue(12, 10, 2), 5.0f, 1e-4f);
}
