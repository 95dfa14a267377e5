// The stand-in player's tour of the settings, headless: every goal reached with the pointer, no
// error in the log, and the pictures named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/services/RemoteProfileCopy.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(SettingsTour, EveryGoalIsReachedAndTheSavedGameComesBack) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "settings");
    EXPECT_EQ(pictures, (std::vector<std::string>{"settings", "camera", "name-icon", "cloud-compare"}));
    EXPECT_EQ(SaveDataManager::GetProfile()->playerName.value_or(""), "Tour Runner");
    EXPECT_EQ(remote_copy::BackupEntries().size(), 1u) << "the load kept the profile it replaced";
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "SavedGames"));
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
