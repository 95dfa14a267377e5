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

namespace {

TEST(SettingsTour, EveryGoalIsReachedAndTheSavedGameComesBack) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const auto goals = autoplay::TourGoals("settings");
    ASSERT_TRUE(goals.has_value());
    std::vector<std::string> pictures;
    const std::vector<autoplay::TourLine> lines =
        autoplay::PlayTour(run, *goals, [&](const std::string& name) { pictures.push_back(name); }, nullptr);
    ASSERT_EQ(lines.size(), goals->size() + 1);
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
    }
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        EXPECT_EQ(record.message.find("No sound clip"), std::string::npos) << record.message;
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"settings", "camera", "name-icon", "cloud-compare"}));
    EXPECT_EQ(SaveDataManager::GetProfile()->playerName.value_or(""), "Tour Runner");
    EXPECT_EQ(remote_copy::BackupEntries().size(), 1u) << "the load kept the profile it replaced";
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "SavedGames"));
}

}  // namespace
