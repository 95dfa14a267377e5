/*
 * Checks the calendar arithmetic of DateTime against known dates, then the two clock calls that
 * build on it. A DateTime is a count of ticks since 1 January of year 1, so the tests compare day
 * counts and ticks as well as the separate parts of a date. The calendar tests need no world,
 * while the clock tests set the time in one.
 */
#include <gtest/gtest.h>

#include "data/profile/QV_TimeUtils.h"
#include "support/TestWorld.h"

namespace {

struct CalendarCase {
    const char* name;
    int year, month, day;
    int64_t daysSinceYearOne;
    DayOfWeek dayOfWeek;
};

// Days since 0001-01-01 as the proleptic Gregorian calendar counts them.
const CalendarCase kCalendarCases[] = {
    {"YearOne", 1, 1, 1, 0, DayOfWeek::Monday},
    {"UnixEpoch", 1970, 1, 1, 719162, DayOfWeek::Thursday},
    {"LeapDay2000", 2000, 2, 29, 730178, DayOfWeek::Tuesday},
    {"March2000", 2000, 3, 1, 730179, DayOfWeek::Wednesday},
    {"NewYear2024", 2024, 1, 1, 738885, DayOfWeek::Monday},
    {"LeapDay2024", 2024, 2, 29, 738944, DayOfWeek::Thursday},
    {"LastDay2024", 2024, 12, 31, 739250, DayOfWeek::Tuesday},
    {"March2100", 2100, 3, 1, 766703, DayOfWeek::Monday},
    {"LastDay9999", 9999, 12, 31, 3652058, DayOfWeek::Friday},
};

void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

// Empty on purpose: it only gives the parameterised test below its case type.
class DateTimeCalendar : public testing::TestWithParam<CalendarCase> {};

}  // namespace

TEST_P(DateTimeCalendar, DateAndTicksAgree) {
    const auto& c = GetParam();
    // A time of day that is not midnight, so that Date() has something to cut off and the hour,
    // minute and second are checked too.
    const DateTime date = DateTime::FromDate(c.year, c.month, c.day, 13, 45, 30);
    EXPECT_EQ(date.Date().ticks, c.daysSinceYearOne * kTicksPerDay);
    EXPECT_EQ(date.Year(), c.year);
    EXPECT_EQ(date.Month(), c.month);
    EXPECT_EQ(date.Day(), c.day);
    EXPECT_EQ(date.Hour(), 13);
    EXPECT_EQ(date.Minute(), 45);
    EXPECT_EQ(date.Second(), 30);
    // Day 0 is a Monday, so the weekday follows from the day count modulo 7. For 1970-01-01,
    // 719162 leaves 3, which is Thursday.
    EXPECT_EQ(date.dayOfWeek(), c.dayOfWeek);
}

INSTANTIATE_TEST_SUITE_P(Dates, DateTimeCalendar, testing::ValuesIn(kCalendarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateTime, UnixEpochMatchesTheEngineClock) {
    // Ties two separately defined values together; if they drifted apart, converting the engine's
    // time to a date would be off by the difference.
    EXPECT_EQ(DateTime::FromDate(1970, 1, 1).ticks, eng::kUnixEpochTicks);
}

TEST(DateTime, AddingDaysCrossesMonthsYearsAndLeapDays) {
    struct Step {
        int y, m, d, add, ey, em, ed;
    };
    // Each row is a start date, the days to add and the expected date. 2100 is divisible by 100
    // but not by 400, so 28 February is followed by 1 March, while 2000 keeps its leap day. From
    // 31 January 2023, 31 days pass the 28 of February and end on 3 March.
    const Step steps[] = {
        {2024, 2, 28, 1, 2024, 2, 29}, {2023, 2, 28, 1, 2023, 3, 1},  {2100, 2, 28, 1, 2100, 3, 1},
        {2000, 2, 28, 1, 2000, 2, 29}, {2023, 12, 31, 1, 2024, 1, 1}, {2024, 1, 1, -1, 2023, 12, 31},
        {2024, 3, 1, -1, 2024, 2, 29}, {2023, 1, 31, 31, 2023, 3, 3}, {2024, 1, 1, 366, 2025, 1, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.y << "-" << s.m << "-" << s.d << " + " << s.add);
        const DateTime moved = DateTime::FromDate(s.y, s.m, s.d).AddDays(s.add);
        EXPECT_EQ(moved.Year(), s.ey);
        EXPECT_EQ(moved.Month(), s.em);
        EXPECT_EQ(moved.Day(), s.ed);
    }
}

TEST(DateTime, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
}

// Rounding down would give -1 for minus ten hours and -2 for the last line. Truncation gives 0 and
// -1, so a span of less than a day counts as 0 in either direction.
TEST(DateTime, WholeDaysTruncateTowardZero) {
    EXPECT_EQ(WholeDays(15 * kTicksPerDay - 1), 14);
    EXPECT_EQ(WholeDays(15 * kTicksPerDay), 15);
    EXPECT_EQ(WholeDays(-10 * kTicksPerHour), 0);
    EXPECT_EQ(WholeDays(-kTicksPerDay - 1), -1);
}

// No AdjustTime call is made here, and the time follows the world's clock directly, even though no
// frame runs between the two reads.
TEST(QVTimeUtils, NowReadsTheWorldClock) {
    testing_support::TestWorld tw;
    const DateTime noon = DateTime::FromDate(2025, 6, 30, 12, 0, 0);
    tw.clock().Set(noon.ticks);
    EXPECT_EQ(QV_TimeUtils::GetTimeNow(), noon);
    tw.clock().AdvanceSeconds(90.25);
    EXPECT_EQ(QV_TimeUtils::Now().ticks, noon.ticks + 902'500'000);
}

// The result is later than now even at midnight itself: at 00:00 on 1 January the next reset is a
// full day away, on 2 January.
TEST(QVTimeUtils, NextDailyResetIsTheNextMidnight) {
    testing_support::TestWorld tw;
    tw.clock().Set(DateTime::FromDate(2024, 12, 31, 23, 59, 59).ticks);
    EXPECT_EQ(QV_TimeUtils::NextDailyReset(), DateTime::FromDate(2025, 1, 1));
    tw.clock().Set(DateTime::FromDate(2025, 1, 1).ticks);
    EXPECT_EQ(QV_TimeUtils::NextDailyReset(), DateTime::FromDate(2025, 1, 2));
}
