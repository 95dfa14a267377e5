// The stand-in player's tour of the maze, headless: the missions page's maze door, the whole
// map opened from the minimap, the first floor walked room by room with its keys and locks to
// the exit, the result won and the way home with the rooms entered kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TourPlay.h"

namespace {

TEST(MazeTour, TheFirstFloorIsWalkedToItsExitAndTheRoomsEnteredAreKept) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "maze");
    EXPECT_EQ(pictures, (std::vector<std::string>{"maze-room", "maze-map", "maze-result"}));
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->mazeFloorData.count(1), 1u);
    EXPECT_EQ(profile->mazeFloorData.at(1).openedIndex.size(), 20u) << "every room of the floor was entered";
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
