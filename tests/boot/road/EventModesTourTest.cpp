// The stand-in player's tours of the event modes, headless: every goal reached with the pointer,
// no error logged, the pictures named, and what the mode booked in the save on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

// Plays one named tour per parameter from a world of its own, seeded alike, and checks it from
// three sides: the goal lines and pictures the tour returns, the log, and the profile. The
// parameter pairs the tour's name with the pictures it must take. The profile held in memory is
// compared with one loaded from disk, so the frames run after the tour must come before that load.
class EventModesTour : public testing::TestWithParam<std::pair<const char*, std::vector<std::string>>> {};

TEST_P(EventModesTour, EveryGoalIsReachedAndPictured) {
    const auto& [name, expected] = GetParam();
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    autoplay::TourRecord record;
    const auto goals = autoplay::TourGoals(name);
    // An unknown tour name gives no goals, so this must stop the test before the optional is
    // dereferenced.
    ASSERT_TRUE(goals.has_value());
    std::vector<std::string> pictures;
    const std::vector<autoplay::TourLine> lines =
        autoplay::PlayTour(run, *goals, [&](const std::string& picture) { pictures.push_back(picture); }, nullptr);
    // One line more than the goals, since reaching the home screen is reported first.
    ASSERT_EQ(lines.size(), goals->size() + 1);
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
    }
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    // Compares whole vectors, so a picture missing, repeated or out of order fails.
    EXPECT_EQ(pictures, expected);
    // what the mode booked reached the save on disk without a save asked here: the delayed
    // saves the tour left are given their second
    tw.RunFrames(100);
    // The 100 frames at 0.02 s each make 2 simulated seconds.
    const UserProfile* live = SaveDataManager::GetProfile();
    ASSERT_TRUE(live);
    const std::shared_ptr<UserProfile> saved =
        SaveDataManager::LoadUserProfile_Locally_Password(SaveDataManager::storeSettings().profile.password);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->timeAttackBattleTimes, live->timeAttackBattleTimes);
    EXPECT_EQ(saved->timeAttackBestMilliSec, live->timeAttackBestMilliSec);
    // Compares only how many entries there are, not what they hold.
    EXPECT_EQ(saved->treasureBoxSlot.size(), live->treasureBoxSlot.size());
    EXPECT_EQ(saved->FishGameCount, live->FishGameCount);
    EXPECT_EQ(saved->missionRaid, live->missionRaid);
    EXPECT_EQ(saved->luckyWalkDrawTimes, live->luckyWalkDrawTimes);
    EXPECT_EQ(saved->userExp, live->userExp);
    EXPECT_EQ(saved->userLv, live->userLv);
    testing_support::ExpectCleanTourLog(tw);
    testing_support::ExpectRunsBookedByTheirModes(record);
    testing_support::ExpectProfileReloadsEqual(tw);
}

INSTANTIATE_TEST_SUITE_P(Tours, EventModesTour,
                         testing::Values(std::pair{"time-attack", std::vector<std::string>{"event", "time-attack"}},
                                         std::pair{"fish", std::vector<std::string>{"fish"}},
                                         std::pair{"raid", std::vector<std::string>{"raid"}},
                                         std::pair{"lucky-walk", std::vector<std::string>{"lucky-walk"}}),
                         [](const auto& info) {
                             std::string n = info.param.first;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "time-attack" becomes "timeattack"; names must
                             // still differ once their hyphens are gone.
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
