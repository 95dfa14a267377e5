/*
 * Checks how a moment in time and an account's creation time choose the current event, and that
 * the reward table fits the event windows. An account younger than 15 days gets the welcome event
 * ahead of the calendar; otherwise the windows decide, with None on the days between them. Calls
 * ending in At take the time as an argument, while GetCurrentEventWeek reads the clock and the
 * profile, so its test first sets up a TestWorld and later installs a fake profile.
 */
#include <gtest/gtest.h>

#include "data/content/StaticEventWeekData.h"
#include "support/FakeProfileView.h"
#include "support/TestWorld.h"

namespace {

using E = EventWeekType;

// Leaving out the time gives midnight, which is where window starts and ends fall.
DateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromDate(y, m, d, h, mi, s); }

// An account far older than the welcome event.
constexpr int64_t kOldAccount = 0;

struct CalendarCase {
    const char* name;
    DateTime now;
    EventWeekType event;
};

// The midnight rows matter because a window also includes the first tick after its last day, so
// two windows can share that tick. On 30 November it still belongs to ThanksGiving, while on 14
// December and 6 January it goes to the event that starts there. A changed comparison or search
// order shows up in these rows. The February and March rows cover leap years, a common year, and
// 2100, which is divisible by four but has no 29 February.
const CalendarCase kCalendarCases[] = {
    {"NewYearsDay", At(2025, 1, 1, 9), E::Christmax_HappyNewYear},
    {"FifthOfJanuaryLate", At(2025, 1, 5, 23, 59, 59), E::Christmax_HappyNewYear},
    {"SixthOfJanuaryMidnight", At(2025, 1, 6), E::KiteFestival},
    {"SixthOfJanuaryMorning", At(2025, 1, 6, 8), E::KiteFestival},
    {"NewYearsEve", At(2024, 12, 31, 23), E::Christmax_HappyNewYear},
    {"TenthOfDecember", At(2024, 12, 10, 12), E::HerosGift3},
    {"FourteenthOfDecemberMidnight", At(2024, 12, 14), E::Christmax_HappyNewYear},
    {"LastMinuteOfThanksgiving", At(2024, 11, 29, 23, 59), E::ThanksGiving},
    {"MidnightAfterThanksgiving", At(2024, 11, 30), E::ThanksGiving},
    {"ThirdOfOctober", At(2024, 10, 3, 12), E::None},
    {"FourthOfOctober", At(2023, 10, 4, 1), E::None},
    {"LeapDayMidnightStillLantern", At(2024, 2, 29), E::LanternFestival},
    {"LeapDayMorning", At(2024, 2, 29, 6), E::None},
    {"FirstOfMarchInACommonYear", At(2023, 3, 1), E::WomensDay},
    {"TwentyNinthOfMarch", At(2025, 3, 29, 12), E::None},
    {"EndOfMonthHalloween", At(2025, 10, 31, 12), E::Halloween},
    {"MemorialDayInLeapYear", At(2028, 5, 31, 18), E::MemorialDay},
    {"YearTwoThousandOneHundredFebruary", At(2100, 2, 28, 12), E::LanternFestival},
    {"YearTwoThousandOneHundredMarch", At(2100, 3, 1, 12), E::WomensDay},
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// CalendarCase. Failures then show the case name instead of raw bytes.
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

class EventCalendar : public testing::TestWithParam<CalendarCase> {};

}  // namespace

TEST_P(EventCalendar, CurrentEventOfTheDay) {
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(GetParam().now, kOldAccount), GetParam().event);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Dates, EventCalendar, testing::ValuesIn(kCalendarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StaticEventWeekData, OneTickAfterTheLastDayEndsTheEvent) {
    const DateTime midnight = At(2024, 11, 30);
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(midnight, kOldAccount), E::ThanksGiving);
    // A single tick past the shared midnight ThanksGiving is over, and HerosGift4, whose window
    // opens on that date, takes its place.
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(midnight.AddTicks(1), kOldAccount), E::HerosGift4);
}

TEST(StaticEventWeekData, HolidayWindowCrossesTheYear) {
    // The year of the window depends on the time passed in. 3 January 2025 lies in the window
    // opened in December 2024, so the start falls in the previous year; on 10 December 2024 the
    // same window is still ahead, and its end falls in the next year.
    const auto start = StaticEventWeekData::GetEventWeekStartDateAt(E::Christmax_HappyNewYear, At(2025, 1, 3));
    const auto end = StaticEventWeekData::GetEventWeekEndDateAt(E::Christmax_HappyNewYear, At(2025, 1, 3));
    EXPECT_EQ(start, At(2024, 12, 14));
    EXPECT_EQ(end, At(2025, 1, 5));
    EXPECT_EQ(StaticEventWeekData::GetEventWeekStartDateAt(E::Christmax_HappyNewYear, At(2024, 12, 10)),
              At(2024, 12, 14));
    EXPECT_EQ(StaticEventWeekData::GetEventWeekEndDateAt(E::Christmax_HappyNewYear, At(2024, 12, 10)), At(2025, 1, 5));
    // a window already past this year reports this year's dates
    EXPECT_EQ(StaticEventWeekData::GetEventWeekStartDateAt(E::Easter, At(2024, 12, 10)), At(2024, 4, 4));
    EXPECT_EQ(StaticEventWeekData::GetEventWeekEndDateAt(E::Easter, At(2024, 12, 10)), At(2024, 4, 14));
}

TEST(StaticEventWeekData, TypesWithoutAWindowGiveNow) {
    const DateTime now = At(2024, 7, 7, 7, 7, 7);
    // The numbers 31 and -1 lie outside the windowed types 1 to 30, and None and NewHandDay have
    // no calendar dates. Start and end both return the given time unchanged, time of day included.
    for (auto type : {E::None, E::NewHandDay, static_cast<E>(31), static_cast<E>(-1)}) {
        EXPECT_EQ(StaticEventWeekData::GetEventWeekStartDateAt(type, now), now);
        EXPECT_EQ(StaticEventWeekData::GetEventWeekEndDateAt(type, now), now);
    }
}

TEST(StaticEventWeekData, WindowsDoNotOverlapAndLeaveTheKnownGaps) {
    for (int year : {2023, 2024}) {
        std::vector<std::string> gaps;
        for (DateTime day = At(year, 1, 1); day.Year() == year; day = day.AddDays(1)) {
            // Noon keeps the probe off the midnight tick that neighbouring windows can share,
            // which would count as an overlap.
            const DateTime noon = day.AddTicks(12 * kTicksPerHour);
            int windows = 0;
            for (int n = 1; n <= 30; ++n) {
                const auto type = static_cast<E>(n);
                // The end date is the midnight that opens the last day, so without the added day
                // noon of that day would fall outside its own window.
                if (noon >= StaticEventWeekData::GetEventWeekStartDateAt(type, noon) &&
                    noon <= StaticEventWeekData::GetEventWeekEndDateAt(type, noon).AddDays(1)) {
                    ++windows;
                }
            }
            EXPECT_LE(windows, 1) << day.Month() << "-" << day.Day();
            if (windows == 0) gaps.push_back(std::to_string(day.Month()) + "-" + std::to_string(day.Day()));
        }
        // The window lengths add up to 356 days, which leaves 9 free days in a common year and 10
        // in a leap year, the tenth being 29 February.
        std::vector<std::string> expected = {"3-29", "4-23", "5-11", "6-18", "7-1", "7-25", "8-11", "10-3", "10-4"};
        if (DateTime::IsLeapYear(year)) expected.insert(expected.begin(), "2-29");
        EXPECT_EQ(gaps, expected) << year;
    }
}

TEST(StaticEventWeekData, NewAccountsGetTheWelcomeEvent) {
    const DateTime now = At(2024, 11, 10, 12);  // inside Thanksgiving
    // An age of 14 days and 23 hours is one hour short of the limit. At exactly 15 days the
    // calendar decides again: ThanksGiving here, and None on 3 October, which lies in a gap.
    const int64_t almost = now.ticks - (14 * kTicksPerDay + 23 * kTicksPerHour);
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(now, almost), E::NewHandDay);
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(now, now.ticks - 15 * kTicksPerDay), E::ThanksGiving);
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(At(2024, 10, 3, 12), At(2024, 10, 3).ticks - 15 * kTicksPerDay),
              E::None);
    // a creation time in the future still counts as new
    EXPECT_EQ(StaticEventWeekData::GetEventWeekAt(now, now.ticks + 40 * kTicksPerDay), E::NewHandDay);
}

TEST(StaticEventWeekData, CurrentEventReadsTheClockAndTheProfile) {
    testing_support::TestWorld tw;
    tw.clock().Set(At(2025, 1, 2, 10).ticks);
    EXPECT_EQ(StaticEventWeekData::GetCurrentEventWeek(), E::Christmax_HappyNewYear);
    // Without a profile the calendar event still comes back, along with this warning.
    EXPECT_TRUE(tw.log().Contains("no profile loaded", eng::LogLevel::Warning));
    EXPECT_EQ(StaticEventWeekData::GetEventWeekStartDate(E::Christmax_HappyNewYear), At(2024, 12, 14));
    EXPECT_EQ(StaticEventWeekData::GetEventWeekEndDate(E::Christmax_HappyNewYear), At(2025, 1, 5));

    auto profile = testing_support::FakeProfileView::Install();
    // The account is three days and ten hours old by the clock set above, so the welcome event
    // wins over the holiday window.
    profile->createAccountTicks = At(2024, 12, 30).ticks;
    EXPECT_EQ(StaticEventWeekData::GetCurrentEventWeek(), E::NewHandDay);
}

TEST(StaticEventWeekData, RewardTableHasOneEntryPerDay) {
    struct Count {
        EventWeekType type;
        size_t days;
    };
    const Count counts[] = {
        {E::ThanksGiving, 27},   {E::Christmax_HappyNewYear, 23}, {E::Anniversary, 11},  {E::Solmarch, 8},
        {E::LunarNewYear, 13},   {E::ValentinesDay, 4},           {E::WomensDay, 9},     {E::WhiteDay, 9},
        {E::AprilFoolsDay, 5},   {E::Easter, 11},                 {E::GoldenWeek, 9},    {E::MothersDay, 3},
        {E::BuddhasDay, 10},     {E::DragonBoatFestival, 17},     {E::FathersDay, 12},   {E::HerosGift1, 10},
        {E::SummerHoliday1, 13}, {E::HerosGift2, 16},             {E::SummerHoliday2, 20}, {E::MoonFestival, 21},
        {E::Halloween, 29},      {E::HerosGift3, 5},              {E::HerosGift4, 9},    {E::KiteFestival, 8},
        {E::SpecialOffer, 10},   {E::LanternFestival, 11},        {E::ComedyFestival, 11}, {E::Coachella, 8},
        {E::HerosGift5, 5},      {E::MemorialDay, 10},            {E::NewHandDay, 14},
    };
    // The second call shows that rebuilding doesn't append: doubled day lists would break the
    // counts and the total below.
    StaticEventWeekData::Init();
    StaticEventWeekData::Init();
    const auto& rewards = StaticEventWeekData::EventWeekReward();
    EXPECT_EQ(rewards.size(), 31u);
    EXPECT_FALSE(rewards.contains(E::None));
    size_t total = 0;
    for (const auto& c : counts) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ASSERT_TRUE(rewards.contains(c.type));
        EXPECT_EQ(rewards.at(c.type).size(), c.days);
        for (const auto& day : rewards.at(c.type)) EXPECT_EQ(day.size(), 2u);
        total += rewards.at(c.type).size();
    }
    // The 30 calendar events hold 357 days and the welcome event adds 14.
    EXPECT_EQ(total, 371u);
}

TEST(StaticEventWeekData, WindowLengthsMatchTheirDaysExceptComedy) {
    const auto& rewards = StaticEventWeekData::EventWeekReward();
    for (int n = 1; n <= 30; ++n) {
        const auto type = static_cast<E>(n);
        const DateTime now = At(2023, 6, 15);
        // Both the first and the last day count, hence the + 1: Easter runs from 4 to 14 April, a
        // difference of 10 and so 11 reward days. Seen from June, the holiday window runs from 14
        // December into the next year, 22 + 1 = 23 days.
        const auto days = WholeDays(StaticEventWeekData::GetEventWeekEndDateAt(type, now).ticks -
                                    StaticEventWeekData::GetEventWeekStartDateAt(type, now).ticks) + 1;
        // the comedy festival's table keeps an eleventh day for its ten-day window
        const auto expected = rewards.at(type).size() - (type == E::ComedyFestival ? 1 : 0);
        EXPECT_EQ(static_cast<size_t>(days), expected) << n;
    }
}

TEST(StaticEventWeekData, DayRewardsAreCatalogueCopiesWithTheirAmounts) {
    const auto& rewards = StaticEventWeekData::EventWeekReward();
    const auto& firstDay = rewards.at(E::ThanksGiving).front();
    EXPECT_EQ(firstDay[0]->itemId, 10000);
    EXPECT_EQ(firstDay[0]->carryNumber, 1500);
    EXPECT_EQ(firstDay[1]->itemId, 10020);
    EXPECT_EQ(firstDay[1]->carryNumber, 1);
    const auto& lastWelcome = rewards.at(E::NewHandDay).back();
    EXPECT_EQ(lastWelcome[0]->itemId, 10001);
    EXPECT_EQ(lastWelcome[0]->carryNumber, 10);
    EXPECT_EQ(lastWelcome[1]->itemId, 10021);
    // This is the eleventh day of the table, the one past the end of the ten-day window.
    const auto& comedyLast = rewards.at(E::ComedyFestival).back();
    EXPECT_EQ(comedyLast[1]->itemId, 10057);
    EXPECT_EQ(comedyLast[1]->carryNumber, 15);
    const auto& placeholder = rewards.at(E::ThanksGiving)[2];
    EXPECT_EQ(placeholder[1]->itemId, 30000);
    EXPECT_EQ(placeholder[1]->carryNumber, 5);
}
