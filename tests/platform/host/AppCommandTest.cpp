#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TestWorld.h"

using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;

namespace {
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // part of what it prints
};
// cases print by name in test listings
inline void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }


class BrivaneCommand : public testing::TestWithParam<CommandCase> {};

const CommandCase kCommandCases[] = {
    {"UnknownFlag", {"--fly"}, 2, "unknown option '--fly'"},
    {"FramesNotANumber", {"--headless", "--frames", "ten"}, 2, "--frames takes a whole number"},
    {"MissingValue", {"--headless", "--seed"}, 2, "--seed needs a value"},
    {"FramesAndSeconds", {"--headless", "--frames", "3", "--seconds", "1"}, 2, "not both"},
    {"ScreenshotHeadless", {"--headless", "--screenshot", "x.png"}, 2, "--screenshot needs the window"},
    {"ClickNotAPoint", {"--click", "12"}, 2, "--click takes X,Y or X,Y,FRAME"},
    {"ClickBadFrame", {"--click", "12,30,soon"}, 2, "--click takes X,Y or X,Y,FRAME"},
    {"ClickHeadless", {"--headless", "--click", "12,30"}, 2, "--click needs the window"},
    {"KeyUnknownName", {"--key", "Flubber,2,10"}, 2, "--key takes KEY,FROM,TO"},
    {"KeyEndsBeforeItStarts", {"--key", "W,10,10"}, 2, "--key takes KEY,FROM,TO"},
    {"KeyWithoutFrames", {"--key", "W"}, 2, "--key takes KEY,FROM,TO"},
    {"KeyHeadless", {"--headless", "--key", "W,2,10"}, 2, "--key needs the window"},
    {"ShotsWithoutAutoplay", {"--shots", "pictures"}, 2, "add --autoplay"},
    {"StagesWithoutAutoplay", {"--headless", "--stages", "2"}, 2, "add --autoplay"},
    {"ShotsHeadless", {"--headless", "--autoplay", "--shots", "pictures"}, 2, "--shots needs the window"},
    {"StagesNotANumber", {"--autoplay", "--stages", "all"}, 2, "--stages takes a number"},
    {"ShotsFolderCannotBeMade", {"--autoplay", "--shots", "/proc/no-such-folder"}, 1, "cannot be made"},
    {"RunsInTheWindow", {"--autoplay", "--runs", "3"}, 2, "--runs plays headless"},
    {"AutoplayWithAClick", {"--autoplay", "--click", "12,30"}, 2, "the autopilot plays"},
    {"WindowSizeWithoutHeight", {"--window-size", "640"}, 2, "--window-size takes WxH"},
    {"WindowSizeTooSmall", {"--window-size", "100x80"}, 2, "--window-size takes WxH"},
    {"WindowSizeHeadless", {"--headless", "--window-size", "640x360"}, 2, "--window-size needs the window"},
    {"Help", {"--help"}, 0, "usage: brivane"},
    {"Version", {"--version"}, 0, "brivane 0."},
    {"HeadlessFrames", {"--headless", "--frames", "5"}, 0, "Ran 5 frames"},
};
}  // namespace

TEST_P(BrivaneCommand, AnswersWithTheRightCode) {
    const auto& c = GetParam();
    testing_support::TestWorld tw;  // for its temporary folder
    std::vector<std::string> argv{BrivaneProgram().string(), "--data-dir", (tw.dataDir() / "data").string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto output = tw.dataDir() / "out.txt";
    // no display: a headless run must not need one
    ChildProcess child(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=none-at-all"}, output);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.Wait(std::chrono::seconds(60)), c.exitCode);
    EXPECT_NE(ReadText(output).find(c.says), std::string::npos) << ReadText(output);
}

INSTANTIATE_TEST_SUITE_P(Flags, BrivaneCommand, testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });
