/*
 * Checks the range a rune value can be drawn from and the draws themselves. Each kind, level and
 * rarity has a highest value rounded to cents and a lowest that is half of it, rounded again. The
 * range functions are compared with a table worked out by hand, while the draws get their random
 * numbers from the test world, where 0 picks the lowest value and 1 the highest.
 */
#include "data/rules/RuneHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/content/RuneData.h"
#include "support/TestWorld.h"

namespace {

struct RangeCase {
    const char* name;
    bool main;  // a main kind, else a sub kind
    // Plain numbers, so that rows can also ask for kinds that do not exist, which have the range 0
    // to 0.
    int kind, lv, rarity;
    // In each row lowest is half of highest, brought to cents with exact ties going to the even
    // cent: 5.75 / 2 = 2.875 gives 2.88, but 0.25 / 2 = 0.125 gives 0.12. Half values that single
    // precision cannot hold fall to whichever side the float lies on, so 91.15 / 2 gives 45.58.
    // Changing the order of the float operations can move such a row by a cent.
    float highest, lowest;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Expected values worked out by hand in single precision; the comments give the sum before the
// rounding to cents where it shows what the case is about.
const RangeCase kRangeCases[] = {
    {"MainAttackLv1Worn", true, 1, 1, 1, 2.1f, 1.05f},
    {"MainAntiTrapLv70Heroic", true, 20, 70, 6, 51.0f, 25.5f},
    {"MainMissHalfCentGoesToEven", true, 8, 10, 2, 5.75f, 2.88f},  // 2.875 exactly
    {"MainAllDefendHalved", true, 5, 10, 2, 5.75f, 2.88f},
    {"MainLightningOwnFormula", true, 24, 3, 1, 7.74f, 3.87f},      // 7.738
    {"MainHpPlainA", true, 4, 1, 5, 20.2f, 10.1f},
    {"MainZeroIsNoKind", true, 0, 10, 3, 0.0f, 0.0f},
    {"MainTwentySixIsNoKind", true, 26, 10, 3, 0.0f, 0.0f},
    {"SubAllAttackHalfLiesAboveInFloat", false, 1, 10, 3, 91.15f, 45.58f},  // 45.575f is just above
    {"SubReduceAllDamageHalfGoesDownToEven", false, 1003, 5, 0, 0.25f, 0.12f},  // 0.125 exactly
    {"SubGetHitAddDamageOwnOrder", false, 1014, 10, 2, 2.49f, 1.25f},  // 2.492; 1.245f lies above
    {"SubMissFloatSumAboveHalf", false, 1009, 7, 3, 2.41f, 1.21f},     // 2.4075f lies above
    {"SubMaxHp", false, 1001, 10, 1, 252.3f, 126.15f},
    {"SubDamageToEnemyPercent", false, 8, 5, 4, 10.2f, 5.1f},
    {"SubLevelUpAddHpHalfGoesUpToEven", false, 2014, 25, 4, 240.75f, 120.38f},  // 120.375 exactly
    {"SubRedHeartHealB", false, 2001, 10, 1, 1.2f, 0.6f},
    {"SubReviveTwoTimesAtLv1", false, 4019, 1, 0, 100.0f, 50.0f},
    {"SubReviveTwoTimesAtLv90", false, 4019, 90, 9, 100.0f, 50.0f},
    {"SubGapInsideGroups", false, 30, 10, 3, 0.0f, 0.0f},
    {"SubUnknownNumber", false, 9999, 10, 3, 0.0f, 0.0f},
};

class RuneHelperRange : public testing::TestWithParam<RangeCase> {};

// Compares with EXPECT_EQ because the results must be the very floats nearest to the cents, not
// merely close to them.
TEST_P(RuneHelperRange, HighestAndLowestRoundToCents) {
    const RangeCase& c = GetParam();
    if (c.main) {
        EXPECT_EQ(RuneHelper::GetHighestRandomMainRuneValue(c.kind, c.lv, c.rarity), c.highest);
        EXPECT_EQ(RuneHelper::GetLowestRandomMainRuneValue(c.kind, c.lv, c.rarity), c.lowest);
    } else {
        EXPECT_EQ(RuneHelper::GetHighestRandomSubRuneValue(c.kind, c.lv, c.rarity), c.highest);
        EXPECT_EQ(RuneHelper::GetLowestRandomSubRuneValue(c.kind, c.lv, c.rarity), c.lowest);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuneHelperRange, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(RuneHelper, DrawsSpanTheRangeBothEndsIncludedInWholeCents) {
    testing_support::TestWorld tw;
    // Each pushed number serves the one draw that follows it, so push and draw have to stay in
    // pairs.
    tw.random().Push(0.0);
    EXPECT_EQ(RuneHelper::RandomMainRuneValue(1, 1, 1), 1.05f);
    tw.random().Push(1.0);
    EXPECT_EQ(RuneHelper::RandomMainRuneValue(1, 1, 1), 2.1f);
    tw.random().Push(1.0);
    EXPECT_EQ(RuneHelper::RandomSubRuneValue(1, 10, 3), 91.15f);
    tw.random().Push(0.0);
    EXPECT_EQ(RuneHelper::RandomSubRuneValue(1, 10, 3), 45.58f);
    // Nothing is pushed for these draws, so the checks hold for whatever value comes out instead
    // of expecting a given one.
    for (int i = 0; i < 40; ++i) {
        const float value = RuneHelper::RandomSubRuneValue(1001, 37, 4);
        SCOPED_TRACE(value);
        EXPECT_GE(value, RuneHelper::GetLowestRandomSubRuneValue(1001, 37, 4));
        EXPECT_LE(value, RuneHelper::GetHighestRandomSubRuneValue(1001, 37, 4));
        // whole cents: the float nearest to its own value in cents
        const double cents = std::nearbyint(static_cast<double>(value) * 100.0);
        // Narrowing back to float must return the same bits. For 45.58f, the product rounds to
        // 4558 and 4558 / 100.0 narrows to 45.58f again; a value with a part of a cent left over
        // would not survive the trip.
        EXPECT_EQ(value, static_cast<float>(cents / 100.0));
    }
    EXPECT_EQ(RuneHelper::RandomMainRuneValue(26, 10, 3), 0.0f);
    EXPECT_EQ(RuneHelper::RandomSubRuneValue(9999, 10, 3), 0.0f);
}

// Sets just the three fields the draw depends on. The result equals the highest value of the
// MainAntiTrapLv70Heroic row, so a level or rarity that was not passed on would give another
// number.
TEST(RuneHelper, RuneFormOfTheMainDrawReadsTheRunesKindLevelAndRarity) {
    testing_support::TestWorld tw;
    RuneData rune;
    rune.MainRune = MainRuneType::AntiTrap;
    rune.Lv = 70;
    rune.Rarity = RarityType::Heroic;
    tw.random().Push(1.0);
    EXPECT_EQ(RuneHelper::RandomMainRuneValue(rune), 51.0f);
}

}  // namespace
