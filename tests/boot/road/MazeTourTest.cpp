// The stand-in player's tour of the maze, headless: the missions page's maze door, the whole
// map opened from the minimap, the first floor walked room by room with its keys and locks to
// the exit, the result won and the way home with the rooms entered kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"

namespace {

TEST(MazeTour, TheFirstFloorIsWalkedToItsExitAndTheRoomsEnteredAreKept) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const auto goals = autoplay::TourGoals("maze");
    ASSERT_TRUE(goals.has_value());
    std::vector<std::string> pictures;
    const std::vector<autoplay::TourLine> lines =
        autoplay::PlayTour(run, *goals, [&](const std::string& name) { pictures.push_back(name); }, nullptr);
    ASSERT_EQ(lines.size(), goals->size() + 1);
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
    }
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    EXPECT_EQ(pictures, (std::vector<std::string>{"maze-room", "maze-map", "maze-result"}));
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->mazeFloorData.count(1), 1u);
    EXPECT_EQ(profile->mazeFloorData.at(1).openedIndex.size(), 20u) << "every room of the floor was entered";
}

}  // namespace
