// The program's whole tour: `--tour` without a name plays every tour of the table in turn, each
// from a fresh profile in its own sub-folder of the data folder, a line per goal, and exits 0
// when every goal is reached; without a data folder it refuses before anything is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "boot/autoplay/Tours.h"
#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace {

using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;

TEST(AllToursCommand, EveryTourIsPlayedFromItsOwnProfileWithALinePerGoal) {
    testing_support::TestWorld tw;  // for its temporary folder
    const auto out = tw.dataDir() / "tours.txt";
    const auto data = tw.dataDir() / "data";
    ChildProcess program({BrivaneProgram().string(), "--headless", "--autoplay", "--tour", "--seed", "1", "--data-dir",
                          data.string()},
                         {"DISPLAY=", "SDL_VIDEODRIVER=none-at-all"}, out);
    // the campaign alone is minutes of play, and many more under the sanitizers: the wait is the
    // folder's whole time limit but for a margin
    ASSERT_EQ(program.Wait(std::chrono::seconds(2200)), 0) << ReadText(out);
    const std::string said = ReadText(out);
    const std::regex goal(R"(^goal .+: reached, \d+\.\d\d s wall, \d+\.\d s simulated$)");
    const std::regex summary(R"(^tours: (\d+) played, 0 with a goal not reached, [\d.]+ s wall, [\d.]+ s simulated$)");
    int goals = 0;
    std::vector<std::string> tours;
    std::string played;
    std::istringstream in(said);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, goal)) ++goals;
        if (text.rfind("goal ", 0) == 0) {
            EXPECT_TRUE(std::regex_match(text, goal)) << text;
        }
        if (text.rfind("tour ", 0) == 0) tours.push_back(text);
        if (std::regex_match(text, m, summary)) played = m[1];
    }
    const std::vector<std::string> names = autoplay::TourNames();
    EXPECT_EQ(played, std::to_string(names.size())) << said;
    ASSERT_EQ(tours.size(), names.size()) << said;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(tours[i], "tour " + names[i] + ": 0 goals not reached");
        EXPECT_TRUE(std::filesystem::is_directory(data / names[i])) << "each tour keeps its own profile";
    }
    EXPECT_GT(goals, static_cast<int>(names.size()) * 2);
}

TEST(AllToursCommand, WithoutADataFolderNothingIsPlayed) {
    testing_support::TestWorld tw;
    const auto out = tw.dataDir() / "refused.txt";
    // the default data folder points into the temporary one, should the refusal ever fail
    ChildProcess program({BrivaneProgram().string(), "--headless", "--autoplay", "--tour", "--seed", "1"},
                         {"DISPLAY=", "SDL_VIDEODRIVER=none-at-all", "XDG_DATA_HOME=" + tw.dataDir().string(),
                          "HOME=" + tw.dataDir().string()},
                         out);
    EXPECT_EQ(program.Wait(std::chrono::seconds(30)), 2);
    EXPECT_NE(ReadText(out).find("every tour keeps its own profile under --data-dir DIR"), std::string::npos)
        << ReadText(out);
}

}  // namespace
