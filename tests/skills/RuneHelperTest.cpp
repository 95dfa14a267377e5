/*
 * Checks the rune helper's main-value range and the draw made from it. The first test compares
 * both ends, rounded to cents, with worked figures, and the second steers the world's random
 * source to reach each end and then samples between them.
 */
#include <gtest/gtest.h>

#include "skills/RuneHelper.h"
#include "support/TestWorld.h"

TEST(RuneHelper, MainValueRangesRoundToCents) {
    struct Case {
        int kind, lv, rarity;
        float highest, lowest;
    };
    // In these rows the lowest is half the highest, rounded again; the last two kinds yield 0 at
    // both ends.
    const Case cases[] = {
        {1, 1, 1, 2.1f, 1.05f},    // (0.2 + 4) x 0.5
        {4, 1, 5, 20.2f, 10.1f},   // 0.2 + 20
        {8, 10, 2, 5.75f, 2.88f},  // 0.75 + 5; half is 287.5 cents, which go to the even 288
        {24, 3, 1, 7.74f, 3.87f},  // 3 x 6.23 x 0.2 + 4
        {26, 1, 1, 0.0f, 0.0f},
        {0, 1, 1, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        EXPECT_FLOAT_EQ(RuneHelper::GetHighestRandomMainRuneValue(c.kind, c.lv, c.rarity), c.highest);
        EXPECT_FLOAT_EQ(RuneHelper::GetLowestRandomMainRuneValue(c.kind, c.lv, c.rarity), c.lowest);
    }
}

TEST(RuneHelper, RandomMainValueLiesWithinTheRange) {
    testing_support::TestWorld tw;
    // Queued draws are used in order: 0.0 must yield the lowest, 1.05, and 1.0 the highest, 2.1.
    tw.random().Push(0.0);
    tw.random().Push(1.0);
    EXPECT_FLOAT_EQ(RuneHelper::RandomMainRuneValue(1, 1, 1), 1.05f);
    EXPECT_FLOAT_EQ(RuneHelper::RandomMainRuneValue(1, 1, 1), 2.1f);
    for (int i = 0; i < 50; ++i) {
        const float value = RuneHelper::RandomMainRuneValue(5, 40, 3);
        EXPECT_GE(value, RuneHelper::GetLowestRandomMainRuneValue(5, 40, 3));
        EXPECT_LE(value, RuneHelper::GetHighestRandomMainRuneValue(5, 40, 3));
    }
}
