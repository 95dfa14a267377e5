// The stand-in player's tour of what the other tours leave, headless: each cleared area's unlock
// popups as the player comes home, the missions page's fishing to its result, every area's map
// of both modes started from the selector and left by the pause menu's home, and the developer's
// scenes by their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TourPlay.h"

namespace {

TEST(TheRestTour, EveryAreaMapOfBothModesIsStartedAndLeftAndEachUnlockGreetsThePlayer) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::TourRecord record;
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "the-rest", &record);
    for (const char* wanted : {"unlock-OfflineReward", "unlock-Runes", "unlock-DarkArea", "map-800002", "map-800014",
                               "map-800101", "map-800110"})
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), wanted), pictures.end()) << wanted;
    // each map's run was a main-mode run left at its first room
    int visits = 0;
    for (const autoplay::BookedRun& run : record.runs()) {
        if (run.mode != "BattleKillEnemyModeHandler") continue;
        ++visits;
        EXPECT_TRUE(run.home) << "a run left by the pause menu came home";
    }
    EXPECT_EQ(visits, 13 + 10);
    // the missions page's fishing was played through both fields to its result and home, and
    // books no main-area progress of its own
    int fishing = 0;
    for (const autoplay::BookedRun& run : record.runs()) {
        if (run.mode != "QV_FishGameMode") continue;
        ++fishing;
        EXPECT_TRUE(run.home) << "the fishing's result led home";
        EXPECT_EQ(run.after.mainAreas, run.before.mainAreas);
    }
    EXPECT_EQ(fishing, 1);
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
