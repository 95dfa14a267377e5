/*
 * Checks how experience turns into levels: the amount each level asks for, then the call that adds
 * experience to the profile and spends it level by level. The table lookups need no profile. The
 * tests that raise levels write a level and stored experience into the fixture's profile, make the
 * call, and read both fields back.
 */
#include "data/rules/QV_PlayerExp.h"

#include <gtest/gtest.h>

#include "data/rules/RulesFixture.h"

namespace {

// a new player's profile: level 1, no experience
class QVPlayerExp : public rules_testing::RulesTest {
protected:
    QVPlayerExp() { profile->userLv = 1; }
};

}  // namespace

TEST(QVPlayerExpTables, LookupsByLevel) {
    struct Case {
        int level;
        int player;
        int battle;
        int account;
    };
    // Levels 31 and 250 lie past the ends of the 30-row and 200-row tables and read the last row:
    // 1800 from the account table, 3520000 from the player table.
    const Case cases[] = {
        {1, 200, 950, 20},          {5, 400, 1350, 90},         {6, 500, 1450, 120},
        {16, 1850, 2450, 500},      {17, 2050, 4000, 550},      {20, 2650, 10000, 800},
        {25, 3900, 10000, 1300},    {26, 4300, 20000, 1400},    {30, 5900, 100000, 1800},
        {31, 6000, 100000, 1800},   {40, 18000, 100000, 1800},  {50, 53000, 100000, 1800},
        {51, 58000, 100000, 1800},  {99, 298000, 100000, 1800}, {100, 310000, 100000, 1800},
        {119, 500000, 100000, 1800}, {120, 520000, 100000, 1800}, {130, 720000, 100000, 1800},
        {131, 760000, 100000, 1800}, {200, 3520000, 100000, 1800}, {250, 3520000, 100000, 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(QV_PlayerExp::NextExp(c.level), c.player);
        EXPECT_EQ(QV_PlayerExp::NextBattleExp(c.level), c.battle);
        EXPECT_EQ(QV_AccountExp::NextExp(c.level), c.account);
    }
}

TEST(QVPlayerExpTables, TablesHaveTheirFullSizes) {
    EXPECT_EQ(QV_PlayerExp::expMap().size(), 200u);
    EXPECT_EQ(QV_PlayerExp::battlExpMap().size(), 30u);
    EXPECT_EQ(QV_AccountExp::expMap().size(), 30u);
    // The total covers the rows the sampled lookups skip: a single wrong amount anywhere changes
    // it.
    int64_t sum = 0;
    for (const auto& [level, amount] : QV_PlayerExp::expMap()) sum += amount;
    EXPECT_EQ(sum, 173'972'500);
}

TEST(QVPlayerExpTables, RewardMapIsFilledOnceOnRequest) {
    testing_support::TestWorld tw;
    EXPECT_TRUE(QV_PlayerExp::rewardMap().empty());
    QV_PlayerExp rewards;
    rewards.Player_Reward();
    // Filling twice must leave 99 rows of 10 each; a second fill that added to the rows would give
    // 20.
    rewards.Player_Reward();
    ASSERT_EQ(QV_PlayerExp::rewardMap().size(), 99u);
    EXPECT_EQ(QV_PlayerExp::rewardMap().begin()->first, 1);
    EXPECT_EQ(QV_PlayerExp::rewardMap().rbegin()->first, 99);
    for (const auto& [level, amount] : QV_PlayerExp::rewardMap()) EXPECT_EQ(amount, 10) << "level " << level;
}

TEST(QVPlayerExpTables, LevelBelowOneReadsTheFirstRowAndIsLogged) {
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_PlayerExp::NextExp(0), 200);
    EXPECT_TRUE(tw.log().Contains("level 0 has no entry", eng::LogLevel::Error));
}

TEST_F(QVPlayerExp, AddingExperienceRaisesTheLevel) {
    struct Case {
        int startLevel;
        int startExp;
        int added;
        int levelAfter;
        int expAfter;
        int gained;
    };
    // The experience kept in the profile is what remains within the current level. Level 1 takes
    // 200 and level 2 takes 250, so 450 ends at level 3 with 0 left, while 449 stops at level 2
    // with 249.
    const Case cases[] = {
        {1, 0, 450, 3, 0, 2},
        {1, 0, 449, 2, 249, 1},
        {1, 0, 200, 2, 0, 1},      // exactly the level's amount
        {1, 0, 199, 1, 199, 0},
        {30, 0, 5900 + 6000, 32, 0, 2},
        {1, 250, 0, 2, 50, 1},     // stored experience already past the level counts
        {200, 0, 3520000 * 2, 202, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.startLevel << " + " << c.added);
        profile->userLv = c.startLevel;
        profile->userExp = c.startExp;
        EXPECT_EQ(QV_PlayerExp::AddPlayerExp(c.added), c.gained);
        EXPECT_EQ(profile->userLv, c.levelAfter);
        EXPECT_EQ(profile->userExp, c.expAfter);
    }
}

TEST_F(QVPlayerExp, OneCallRaisesAtMostAHundredLevels) {
    // levels 1..101 need 200 + ... ; give far more than that
    EXPECT_EQ(QV_PlayerExp::AddPlayerExp(100'000'000), 100);
    EXPECT_EQ(profile->userLv, 101);
    // The amount is looked up for the level being left, so reaching 101 costs levels 1 to 100 and
    // not 101.
    int64_t spent = 0;
    for (int level = 1; level <= 100; ++level) spent += QV_PlayerExp::NextExp(level);
    EXPECT_EQ(profile->userExp, 100'000'000 - spent);
    // the rest is used by the next call
    EXPECT_GT(QV_PlayerExp::AddPlayerExp(0), 0);
}

TEST_F(QVPlayerExp, HugeGrantsSaturateInsteadOfWrapping) {
    profile->userLv = 300;
    // The sum of 4,000,000,000 is above the int limit of 2,147,483,647 and would wrap to a
    // negative number. A hundred levels at 3520000 take 352,000,000, so the cap on levels is
    // reached with experience left.
    profile->userExp = 2'000'000'000;
    QV_PlayerExp::AddPlayerExp(2'000'000'000);
    EXPECT_GT(profile->userExp, 0);
    EXPECT_EQ(profile->userLv, 300 + 100);
}

TEST(QVPlayerExpTables, WithoutAProfileNothingIsAdded) {
    // No save manager is created in this world, so the call has no level to raise and returns 0.
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_PlayerExp::AddPlayerExp(1000), 0);
    EXPECT_TRUE(tw.log().Contains("there is no profile", eng::LogLevel::Error));
}
