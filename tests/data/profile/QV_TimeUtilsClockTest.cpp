/*
 * Checks that the game clock takes over the device time at AdjustTime and from then on moves only
 * with engine time, until the next adjustment. Each test sets the device clock, adjusts, runs
 * frames of a chosen length and compares ticks.
 */
#include "data/profile/QV_TimeUtils.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

const DateTime kNoon = DateTime::FromDate(2025, 6, 30, 12, 0, 0);

TEST(QVTimeUtils, ClockAdvancesWithEngineTimeAfterAdjusting) {
    testing_support::TestWorld tw({.frameTime = 0.25f});
    tw.clock().Set(kNoon.ticks);
    QV_TimeUtils::AdjustTime();
    tw.RunFrames(361);  // 90.25 seconds
    // 361 frames of 0.25 s are 90.25 s, and at 10,000,000 ticks a second that is 902,500,000.
    EXPECT_EQ(QV_TimeUtils::GetTimeNow().ticks, kNoon.ticks + 902'500'000);
}

TEST(QVTimeUtils, DeviceClockChangesWaitForTheNextAdjustment) {
    testing_support::TestWorld tw({.frameTime = 0.25f});
    tw.clock().Set(kNoon.ticks);
    QV_TimeUtils::AdjustTime();
    tw.clock().Set(kNoon.AddDays(3).ticks);
    tw.RunFrames(4);
    // Four frames make one second; the jump of three days is not seen until the adjustment below.
    EXPECT_EQ(QV_TimeUtils::Now(), kNoon.AddSeconds(1));
    QV_TimeUtils::AdjustTime();
    EXPECT_EQ(QV_TimeUtils::Now(), kNoon.AddDays(3));
}

TEST(QVTimeUtils, FrozenGameTimeHoldsTheClock) {
    testing_support::TestWorld tw({.frameTime = 0.5f});
    tw.clock().Set(kNoon.ticks);
    QV_TimeUtils::AdjustTime();
    eng::Time::SetTimeScale(0.0f);
    tw.RunFrames(10);
    EXPECT_EQ(QV_TimeUtils::Now(), kNoon);
}

TEST(QVTimeUtils, ClockIsWholeMilliseconds) {
    // 0.4 ms would be 4,000 ticks if it were not rounded to whole milliseconds.
    testing_support::TestWorld tw({.frameTime = 0.0004f});
    tw.clock().Set(kNoon.ticks);
    QV_TimeUtils::AdjustTime();
    tw.RunFrames(1);  // 0.4 ms: below half a millisecond
    EXPECT_EQ(QV_TimeUtils::Now(), kNoon);
}

}  // namespace
