// The stand-in player's tower tour, headless: the tower page by its door, a skill bought, the
// tower entered from floor 0, the yard's skill taken, two floors fought by the autopilot, the heroes
// swapped and the run ended on the tower result, then home; every goal within its time and no
// error in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/RoadRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(TowerTour, TheTowerIsEnteredClimbedSwappedAndEndedOnItsResult) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, run, "tower");
    EXPECT_EQ(pictures, (std::vector<std::string>{"tower-page", "tower-floor"}));
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->unlimitedTimes, 1) << "the entry is counted";
    EXPECT_EQ(profile->unlimitedTowerSkill.at(1), 1);
    // each climbed floor was a room of its own whose enemies all fell
    std::vector<int> floors;
    for (const autoplay::RoadStage& stage : run.stages()) {
        if (stage.stage < 1 || stage.stage > 2) continue;
        SCOPED_TRACE(stage.stage);
        floors.push_back(stage.stage);
        EXPECT_FALSE(stage.spawned.empty()) << "enemies came";
        EXPECT_EQ(stage.killed, static_cast<int>(stage.spawned.size())) << "all of them fell";
    }
    EXPECT_EQ(floors, (std::vector<int>{1, 2}));
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
