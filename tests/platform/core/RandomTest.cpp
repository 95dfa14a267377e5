/*
 * Checks the bounds of the static Random ranges and that DefaultRandom repeats itself for an equal
 * seed. Draws pushed into the TestWorld's random source make the exact ends of a range testable.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

TEST(Random, WholeRangesExcludeTheMaximumAndRealRangesIncludeIt) {
    TestWorld tw;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(7, 7), 7);
    tw.random().Push(1.0);
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    tw.random().Push(1.0);
    // A draw of 1.0 would scale to 10, which the range excludes, so the result has to be held at
    // 9.
    EXPECT_EQ(Random::Range(0, 10), 9);
    tw.random().Push(0.0);
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
}

TEST(Random, ScriptedDrawsComeFirst) {
    TestWorld tw;
    tw.random().Push(0.5);
    tw.random().Push(0.25);
    EXPECT_EQ(Random::Range(0, 10), 5);
    EXPECT_NEAR(Random::Range(0.0f, 100.0f), 25.0f, 1e-3f);
    // Each range call used up exactly one pushed draw.
    EXPECT_EQ(tw.random().pending(), 0u);
}

TEST(Random, SameSeedSameSequence) {
    DefaultRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 16; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}
