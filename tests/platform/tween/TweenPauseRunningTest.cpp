// Pausing only the running tweens, so that a caller can give back exactly what it took.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

using namespace eng;

// Three delayed calls cover the cases: one paused beforehand, one running, and one that ends
// within the first frame because 0.05 s is less than a frame.
TEST(TweenScheduler, PauseRunningReturnsOnlyTheTweensItPaused) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.1f});
    int alreadyPaused = Tween::DelayedCall(1.0f, [] {}).id();
    Tween::Pause(alreadyPaused);
    int running = Tween::DelayedCall(1.0f, [] {}).id();
    int finished = Tween::DelayedCall(0.05f, [] {}).id();
    tw.RunFrames(1);

    std::vector<int> paused = Tween::PauseRunning();
    EXPECT_EQ(paused, std::vector<int>{running});
    EXPECT_TRUE(Tween::Scheduler().IsPaused(running));
    EXPECT_FALSE(Tween::IsTweening(finished));
    EXPECT_TRUE(Tween::PauseRunning().empty()) << "nothing is left running";

    // Only the returned ids are resumed; ResumeAll would also wake the tween that had been paused
    // before.
    for (int id : paused) Tween::Resume(id);
    EXPECT_FALSE(Tween::Scheduler().IsPaused(running));
    EXPECT_TRUE(Tween::Scheduler().IsPaused(alreadyPaused));
}
