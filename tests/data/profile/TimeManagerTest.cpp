/*
 * Pins down how durations and dates become texts and numbers: clock texts from seconds, ticks
 * rounded to seconds, spans with a day part, and Unix milliseconds. Ten million ticks make a
 * second throughout.
 */
#include "data/profile/TimeHelpers.h"

#include <gtest/gtest.h>

#include "data/profile/CommonUtil.h"
#include "data/text/GameLanguageManager.h"
#include "support/TestWorld.h"

namespace {

TEST(TimeManager, SecondsTexts) {
    struct Row {
        int seconds;
        const char* full;
        const char* shortText;
    };
    // The full form keeps the minutes even when they are 0, the short form drops them below 60
    // seconds. Hours appear in both from 3600 on.
    for (Row r : {Row{0, "00:00", "00"}, Row{59, "00:59", "59"}, Row{61, "01:01", "01:01"},
                  Row{3600, "01:00:00", "01:00:00"}, Row{3605, "01:00:05", "01:00:05"}}) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(TimeManager::SecToStringTime(r.seconds), r.full);
        EXPECT_EQ(TimeManager::SecToStringShortTime(r.seconds), r.shortText);
    }
}

TEST(TimeManager, TravelTimeRoundsHalvesToEven) {
    const DateTime start = DateTime::FromDate(2025, 1, 1);
    // 2.5 s gives 2 and 3.5 s gives 4; rounding halves up would give 3 for the first.
    EXPECT_EQ(TimeManager::CalculateTravelTimeToSecond(start, start.AddTicks(25'000'000)), 2);
    EXPECT_EQ(TimeManager::CalculateTravelTimeToSecond(start, start.AddTicks(35'000'000)), 4);
    // A fraction of a tick is cut off, not rounded.
    EXPECT_EQ(TimeManager::LongToDateTime(12.9).ticks, 12);
}

TEST(CommonUtil, SpanTextsWithAndWithoutDays) {
    struct Row {
        const char* name;
        GameLanguageManager::TextMap table;
        const char* withDays;
    };
    // the day word is the table's (text 7026) once a table holds it, English before
    const Row rows[] = {
        {"no table loaded", {}, "1 days, 02:03:04"},
        {"the table's day word", {{7026, "<7026>"}}, "1<7026>, 02:03:04"},
        {"a table without it", {{7025, "<7025>"}}, "1 days, 02:03:04"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TestWorld tw;
        // The map is static, so each row sets it, even to empty, and no day word carries over from
        // an earlier row.
        GameLanguageManager::languageMap = row.table;
        // The table's word follows the number directly, as in "1<7026>", so a translation must
        // bring its own space.
        EXPECT_EQ(CommonUtil::GetStringFromTimeSpan(kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute +
                                                    4 * eng::kTicksPerSecond),
                  row.withDays);
        EXPECT_EQ(CommonUtil::ConvertSecToTimeString(59 * 60 + 59), "59:59");
        EXPECT_EQ(CommonUtil::ConvertSecToTimeString(3 * 3600 + 5), "03:00:05");
    }
}

TEST(TimeConversion, UnixEpochIsZeroMilliseconds) {
    EXPECT_EQ(TimeConversion::ToMillis(DateTime::FromDate(1970, 1, 1)), 0);
    EXPECT_EQ(TimeConversion::ToDateTime(0), DateTime::FromDate(1970, 1, 1));
    EXPECT_EQ(TimeConversion::ToMillis(DateTime::FromDate(1970, 1, 1).AddSeconds(2)), 2000);
}

}  // namespace
