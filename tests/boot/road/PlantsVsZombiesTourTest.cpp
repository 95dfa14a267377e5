// The stand-in player's plants-versus-zombies tour, headless: the lawn started by its scene name,
// its camera slid by a drag, a tower pulled out of the card list onto the lawn, the list scrolled,
// a minute of the lanes' zombies, home by the pause menu; every goal within its time, no error in
// the log, and the visit booked as no area run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(PlantsVsZombiesTour, TheLawnIsSlidBuiltOnAndScrolledWithThePointerAlone) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "plants-vs-zombies");
    EXPECT_EQ(pictures, (std::vector<std::string>{"plants-vs-zombies", "plants-vs-zombies-slid", "plants-vs-zombies-built",
                                                  "plants-vs-zombies-minute"}));
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile);
    EXPECT_LE(profile->GetNormalAreaCount(), 1) << "a visit opens no area";
    for (const auto& [area, stage] : profile->userMissionData) EXPECT_EQ(stage, 0) << "area " << area;
}

}  // namespace
