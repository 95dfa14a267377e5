// The stand-in player's cut-grass tour, headless: the meadow started by its scene name, the hero
// steered by the stick against the stream for a minute, home by the pause menu; every goal
// within its time, no error in the log, and the visit booked as no area run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(CutGrassTour, TheMeadowIsMowedForAMinuteAndLeftByThePauseMenu) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "cut-grass");
    EXPECT_EQ(pictures, (std::vector<std::string>{"cut-grass", "cut-grass-minute"}));
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile);
    EXPECT_LE(profile->GetNormalAreaCount(), 1) << "a visit opens no area";
    for (const auto& [area, stage] : profile->userMissionData) EXPECT_EQ(stage, 0) << "area " << area;
}

}  // namespace
