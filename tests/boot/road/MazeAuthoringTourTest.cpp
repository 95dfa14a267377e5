// The stand-in player's tour of the maze authoring scene, headless: the first floor loaded into
// the grid, then a floor drawn by the generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/modes/maze/authoring/MazeAuthoringScene.h"
#include "support/TourPlay.h"

namespace {

TEST(MazeAuthoringTour, TheFirstFloorLoadsIntoTheGridAndTheGeneratorDrawsOne) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "maze-authoring");
    EXPECT_EQ(pictures, (std::vector<std::string>{"maze-authoring", "maze-authoring-random"}));
    QV_MazeCreatorView* view = tw.world().FindObjectOfType<QV_MazeCreatorView>();
    ASSERT_NE(view, nullptr);
    // the grid's cells are drawn, one object each
    EXPECT_EQ(view->gridLayout->childCount(), static_cast<int>(view->creator.data.size()));
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
