#include <gtest/gtest.h>

#include <fstream>
#include <limits>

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

// A value the reader cannot hold costs only its own key, and the file written afterwards reads
// back clean; a float beyond the float range once came back as null and cost the whole file.
TEST(PlayerPrefs, UnreadableValueIsDroppedAndTheOthersKept) {
    const char* badValues[] = {
        R"({"f":1e39})", R"({"f":-1e39})", R"({"f":null})", R"({"f":"7.5"})", R"({"i":3000000000})",
        R"({"i":-2147483649})", R"({"i":1.5})", R"({"i":"2"})", R"({"s":5})", R"({})", R"(4)",
    };
    for (const char* bad : badValues) {
        SCOPED_TRACE(bad);
        TestWorld tw;
        const auto file = tw.dataDir() / "prefs.json";
        std::ofstream(file) << R"({"version":1,"values":{"Quality":{"i":2},"Bad":)" << bad
                            << R"(,"PP_CameraDist":{"f":7.5},"PP_Language":{"s":"ar"}}})";
        tw.Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("Bad"));
        EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PP_CameraDist"), 7.5f);
        EXPECT_EQ(PlayerPrefs::GetString("PP_Language"), "ar");
        EXPECT_TRUE(tw.log().Contains("the value of 'Bad' is unreadable and is dropped", LogLevel::Warning));
        EXPECT_FALSE(tw.log().Contains("damaged", LogLevel::Error));
        PlayerPrefs::SetInt("Quality", 3);
        tw.log().Clear();
        tw.Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 3);
        EXPECT_EQ(PlayerPrefs::GetString("PP_Language"), "ar");
        EXPECT_FALSE(tw.log().Contains("Preferences", LogLevel::Warning));
    }
}

TEST(PlayerPrefs, FloatThatIsNoFiniteNumberIsNotSavedAndCostsNothingElse) {
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(value);
        TestWorld tw;
        PlayerPrefs::SetInt("Quality", 2);
        PlayerPrefs::SetFloat("PP_CameraDist", value);
        PlayerPrefs::Save();
        EXPECT_TRUE(tw.log().Contains("the value of 'PP_CameraDist' is not a finite number and is not saved",
                                      LogLevel::Warning));
        tw.Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("PP_CameraDist"));
        EXPECT_FALSE(tw.log().Contains("damaged", LogLevel::Error));
    }
}
