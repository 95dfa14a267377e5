/*
 * Sets the clock and one period mark, runs a reset and checks both the new mark and the data the
 * reset clears. RollOver goes through CheckAllReset to test when each period ends, down to a
 * single tick; the later tests look at what a reset does, some by calling it directly, without any
 * date test. Marks are tick counts read through ProfileWorld, and checkCounter or CheckProfile has
 * to fill them in before a test changes one.
 */
#include "data/profile/QV_DailyReset.h"

#include <gtest/gtest.h>

#include "platform/core/PlayerPrefs.h"
#include "data/progress/ProgressServices.h"
#include "data/profile/ProfileChecker.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

constexpr int64_t kTick = 1;
const DateTime kMarch1 = DateTime::FromDate(2025, 3, 1);
// 2025-03-03 is a Monday
const DateTime kMonday = DateTime::FromDate(2025, 3, 3);

struct RollCase {
    const char* name;
    int markId;
    DateTime mark;
    DateTime now;
    bool resets;
    DateTime markAfter;  // where the mark stands after the check
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

// Day and week marks need the time to be past the boundary, so exact midnight still waits and one
// tick later resets. The season and the 14-day cycle reset on the boundary itself. The new mark is
// the start of the current period, not the old mark plus one period: ten days away moves the day
// mark by ten days, and a reset on Wednesday 12 March sets the week mark to Monday 10 March.
std::vector<RollCase> RollCases() {
    return {
        {"DayAtExactMidnightWaits", 11000, kMarch1, kMarch1.AddDays(1), false, kMarch1},
        {"DayOneTickLaterResets", 11000, kMarch1, kMarch1.AddDays(1).AddTicks(kTick), true, kMarch1.AddDays(1)},
        {"TenDaysAwayResetOnceToToday", 11000, kMarch1, kMarch1.AddDays(10).AddSeconds(3600), true,
         kMarch1.AddDays(10)},
        {"WeekAtExactBoundaryWaits", 11001, kMonday, kMonday.AddDays(7), false, kMonday},
        {"WeekOneTickLaterResets", 11001, kMonday, kMonday.AddDays(7).AddTicks(kTick), true, kMonday.AddDays(7)},
        {"WeekResetOnWednesdayGoesBackToMonday", 11001, kMonday, kMonday.AddDays(9).AddSeconds(60), true,
         kMonday.AddDays(7)},
        {"SeasonAtExactBoundaryResets", 13001, kMonday, kMonday.AddDays(7), true, kMonday.AddDays(7)},
        {"SeasonOneTickEarlyWaits", 13001, kMonday, kMonday.AddDays(7).AddTicks(-kTick), false, kMonday},
        {"RewardCycleOfFourteenDaysResets", 16002, kMarch1, kMarch1.AddDays(14), true, kMarch1.AddDays(14)},
        {"RewardCycleOneTickShortWaits", 16002, kMarch1, kMarch1.AddDays(14).AddTicks(-kTick), false, kMarch1},
    };
}

class RollOver : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollOver, MovesItsMarkToTheBoundaryJustPassed) {
    const RollCase& c = GetParam();
    ProfileWorld pw(c.now);
    ProfileChecker::checkCounter();
    // every other mark is current, so only the case's period can roll over
    pw.Count(11000) = c.now.Date().ticks;
    pw.Count(11001) = QV_BattlePass::GetLastMondayTick();
    pw.Count(13001) = QV_BattlePass::GetLastMondayTick();
    pw.Count(16002) = c.now.Date().ticks;
    // Has to come after the four lines above, because the case's id is one of theirs and would be
    // overwritten with a current mark.
    pw.Count(c.markId) = c.mark.ticks;

    QV_DailyReset::CheckAllReset();

    EXPECT_EQ(QV_DailyReset::isSthNew, c.resets);
    EXPECT_EQ(pw.Count(c.markId), c.markAfter.ticks);
}

INSTANTIATE_TEST_SUITE_P(QVDailyReset, RollOver, ::testing::ValuesIn(RollCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QVDailyReset, DailyResetClearsTheDaysCountersAndKeepsRaidKeys) {
    ProfileWorld pw(kMarch1.AddDays(1).AddSeconds(5));
    ProfileChecker::checkCounter();
    pw.Count(11000) = kMarch1.ticks;
    UserProfile& p = *pw.profile;
    p.missionRaid = {{1, 3}, {2, 1}};
    p.darkMissionRaid = {{1, 2}};
    p.timeAttackBattleTimes = {{5, 2}};
    p.saveHint = {{"hint", 1}};
    p.DailyMission[100] = UserSetting(7, 9, 2.0);
    p.dailyMissionActivityRewardBox[2] = 1;
    p.veskoBuyedDaily = true;
    pw.Count(14001) = 1;
    eng::PlayerPrefs::SetInt("CloudSave", 3);

    QV_DailyReset::CheckAllReset();

    // The raid maps keep their keys and only lose their counts, while the time attack and hint
    // maps are emptied. The reward box map is rebuilt with keys 0 to 3, though only 2 was set
    // here.
    EXPECT_EQ(p.missionRaid, (std::map<int, int>{{1, 0}, {2, 0}}));
    EXPECT_EQ(p.darkMissionRaid, (std::map<int, int>{{1, 0}}));
    EXPECT_TRUE(p.timeAttackBattleTimes.empty());
    EXPECT_TRUE(p.saveHint.empty());
    EXPECT_EQ(p.DailyMission.size(), 16u);
    EXPECT_EQ(p.DailyMission[100].getIntValue(), 0);
    EXPECT_EQ(p.dailyMissionActivityRewardBox, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_FALSE(p.veskoBuyedDaily);
    EXPECT_EQ(pw.Count(14001), 0);
    // The default of -1 makes sure a deleted key does not pass as a value reset to 0.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("CloudSave", -1), 0);
}

TEST(QVDailyReset, ChangeDayOnTheSameDayRunsNothing) {
    ProfileWorld pw(kMonday.AddDays(7).AddSeconds(60));
    ProfileChecker::checkCounter();
    pw.Count(11000) = kMonday.AddDays(7).ticks;
    pw.Count(13001) = kMonday.ticks;  // the season is over, but the day test gates the call
    QV_DailyReset::CheckChangeDay();
    EXPECT_EQ(pw.Count(13001), kMonday.ticks);
    // With the day mark at 9 March and the clock one minute into 10 March, the day has changed.
    // The call now runs the other checks too, and the season mark left alone above moves to 10
    // March.
    pw.Count(11000) = kMonday.AddDays(6).ticks;
    QV_DailyReset::CheckChangeDay();
    EXPECT_EQ(pw.Count(13001), kMonday.AddDays(7).ticks);
}

TEST(QVDailyReset, SeasonResetCountsTheEndingTierBeforeClearingIt) {
    ProfileWorld pw(kMonday.AddDays(7));
    ProfileChecker::CheckProfile();
    pw.Count(13001) = kMonday.ticks;
    UserProfile& p = *pw.profile;
    p.userAchievementMap[1000] = UserSetting(1000, 4, 120.0);  // thresholds 0, 50, 100: tier 2
    p.userAchievementMap[1001] = UserSetting(1001, 5, 8.0);
    p.userAchievementMap[8] = UserSetting(8, 0, 1.0);

    QV_DailyReset::CampaignReset();

    // The progress of 120 is past 50 and 100, so tier 2 is added to the 1 already there: 1 + 2 =
    // 3. Clearing id 1000 first would leave a progress of 0, add no tier and keep the total at 1.
    // For id 1001 only the int value is cleared, and the 8.0 stays.
    EXPECT_DOUBLE_EQ(p.userAchievementMap[8].getDoubleValue(), 3.0);
    EXPECT_DOUBLE_EQ(p.userAchievementMap[1000].getDoubleValue(), 0.0);
    EXPECT_EQ(p.userAchievementMap[1001].getIntValue(), 0);
    EXPECT_DOUBLE_EQ(p.userAchievementMap[1001].getDoubleValue(), 8.0);
}

TEST(QVDailyReset, LowSeasonProgressAddsNoTier) {
    ProfileWorld pw(kMonday.AddDays(7));
    ProfileChecker::CheckProfile();
    // One below the first threshold above 0, which is 50, so the tier is 0.
    pw.profile->userAchievementMap[1000] = UserSetting(1000, 0, 49.0);
    QV_DailyReset::CampaignReset();
    EXPECT_DOUBLE_EQ(pw.profile->userAchievementMap[8].getDoubleValue(), 0.0);
}

TEST(QVDailyReset, WeeklyResetRestartsTheLuckyWalk) {
    ProfileWorld pw(kMonday.AddDays(9));
    ProfileChecker::checkCounter();
    UserProfile& p = *pw.profile;
    p.currentLuckyWalkRound = 4;
    p.currentLuckyWalkStep = 7;
    p.veskoBuyedWeekly = true;
    QV_DailyReset::WeeklyResetReset();
    // Round and step both count from 1, so a restart sets them to 1 and not to 0.
    EXPECT_EQ(p.currentLuckyWalkRound, 1);
    EXPECT_EQ(p.currentLuckyWalkStep, 1);
    EXPECT_FALSE(p.veskoBuyedWeekly);
    EXPECT_EQ(pw.Count(11001), kMonday.AddDays(7).ticks);
}

}  // namespace
