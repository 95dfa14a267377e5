/*
 * Checks the parsers that turn three forms of time server answer into a DateTime, and the network
 * call when nobody answers. The parsers work on plain text and return an empty optional on
 * refusal, so only the network test needs a world.
 */
#include "data/profile/QV_TimeUtils.h"

#include <gtest/gtest.h>

#include "support/Loopback.h"
#include "support/TestWorld.h"

namespace {

TEST(QVTimeUtils, HttpDateMustMatchThePatternAndItsRange) {
    EXPECT_EQ(QV_TimeUtils::ParseHttpDate("Sun, 06 Nov 2022 08:49:37 GMT"), DateTime::FromDate(2022, 11, 6, 8, 49, 37));
    // The first text differs from the accepted one only in its weekday: 6 November 2022 was a
    // Sunday, so the name is checked against the date.
    for (const char* bad : {"Mon, 06 Nov 2022 08:49:37 GMT", "Sun, 06 Nov 2022 08:49:37 UTC",
                            "Sun, 6 Nov 2022 08:49:37 GMT", "Sat, 31 Feb 2022 08:49:37 GMT",
                            "Sat, 01 Jan 1000 00:00:00 GMT", "Sun, 06 Nov 2022 24:00:00 GMT", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(QV_TimeUtils::ParseHttpDate(bad).has_value());
    }
}

TEST(QVTimeUtils, NistBodyIsMicrosecondsSince1970) {
    // The value is 1,700,000,000 seconds and 123,456 microseconds. The result keeps 123
    // milliseconds and drops the remaining 456 microseconds.
    EXPECT_EQ(QV_TimeUtils::ParseNistBody(R"(<timestamp time="1700000000123456" delay="0"/>)"),
              DateTime::FromDate(2023, 11, 14, 22, 13, 20).AddTicks(123 * kTicksPerMillisecond));
    for (const char* bad : {R"(time="12ab")", R"(time="")", R"(time="-5")", R"(time="99999999999999999999")",
                            R"(time="5")", "no marker"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(QV_TimeUtils::ParseNistBody(bad).has_value());
    }
}

TEST(QVTimeUtils, DaytimeReplyIsReadFromItsFixedColumns) {
    // The leading line break counts as a column, and the two-digit year 23 is read as 2023.
    EXPECT_EQ(QV_TimeUtils::ParseDaytimeReply("\n60000 23-03-05 12:30:45 00 0 0  49.4 UTC(NIST) *"),
              DateTime::FromDate(2023, 3, 5, 12, 30, 45));
    EXPECT_FALSE(QV_TimeUtils::ParseDaytimeReply("\n60000 23-13-05 12:30:45").has_value());
    EXPECT_FALSE(QV_TimeUtils::ParseDaytimeReply("short").has_value());
}

TEST(QVTimeUtils, NetTimeWithoutAnAnswerIsZeroAndLeavesTheClockAlone) {
    testing_support::TestWorld tw;
    QV_TimeUtils::AdjustTime();
    const DateTime before = QV_TimeUtils::Now();
    bool called = false;
    // Starts at -1 so that the 0 passed by the callback differs from a value never set.
    int64_t ticks = -1;
    QV_TimeUtils::GetNetTime("http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/", [&](int64_t t) {
        called = true;
        ticks = t;
    });
    ASSERT_TRUE(tw.RunUntil([&] { return called; }, 100000));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(QV_TimeUtils::lastTimeMarker, before.ticks);
}

}  // namespace
