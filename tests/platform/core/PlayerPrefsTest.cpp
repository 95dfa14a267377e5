#include <gtest/gtest.h>

#include <fstream>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

TEST(PlayerPrefs, ValuesSurviveARestartOfTheWorld) {
    TestWorld tw;
    PlayerPrefs::SetInt("Quality", 2);
    PlayerPrefs::SetFloat("PP_CameraDist", 7.5f);
    PlayerPrefs::SetString("PP_Language", "ar");
    tw.Restart();  // quitting saves the preferences
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PP_CameraDist"), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("PP_Language"), "ar");
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenTimes"));
}

TEST(PlayerPrefs, KeyOfAnotherKindReadsAsTheDefault) {
    TestWorld tw;
    PlayerPrefs::SetString("OpenTimes", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("OpenTimes", 4), 4);
    PlayerPrefs::DeleteKey("OpenTimes");
    EXPECT_FALSE(PlayerPrefs::HasKey("OpenTimes"));
}

TEST(PlayerPrefs, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    TestWorld tw;
    auto file = tw.dataDir() / "prefs.json";
    std::ofstream(file) << "{\"version\":1,\"values\":{\"Quality\":";  // cut short
    tw.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    EXPECT_TRUE(tw.log().Contains("damaged", LogLevel::Error));
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(tw.dataDir()))
        kept += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 1);
    PlayerPrefs::SetInt("Quality", 1);
    PlayerPrefs::Save();
    tw.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 1);
}

TEST(PlayerPrefs, SaveLeavesNoTemporaryFiles) {
    TestWorld tw;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    for (auto& e : std::filesystem::directory_iterator(tw.dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}
