#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/ChildProcess.h"
#include "support/TestWorld.h"

using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;

namespace {

struct DataFileCase {
    const char* file;
    std::vector<std::string> run;  // what the game does, far enough to read the file
    const char* says;              // part of what a run that ends well prints
};
inline void PrintTo(const DataFileCase& c, std::ostream* os) { *os << c.file; }

// Every file the game reads from its data folder: the run's snapshot is met first in a battle.
const DataFileCase kDataFiles[] = {
    {"prefs.json", {"--frames", "5"}, "Ran 5 frames"},
    {"brivane.log", {"--frames", "5"}, "Ran 5 frames"},
    {"savedGames", {"--frames", "5"}, "Ran 5 frames"},
    {"UserBasic_Data", {"--frames", "5"}, "Ran 5 frames"},
    {"ReseumeData", {"--autoplay", "--stages", "1", "--seed", "1"}, "stage 1:"},
};

class DataFolderFifo : public testing::TestWithParam<DataFileCase> {};

// A FIFO nobody writes to, in place of a data file, would block a plain open for ever. The game
// refuses it, says so, and plays on. The bound only turns a hang into a failure.
TEST_P(DataFolderFifo, StartsAndLogsTheRefusal) {
    const DataFileCase& c = GetParam();
    const std::string name = c.file;
    testing_support::TestWorld tw;  // for its temporary folder
    const auto data = tw.dataDir() / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);
    const auto output = tw.dataDir() / "out.txt";
    std::vector<std::string> argv{BrivaneProgram().string(), "--data-dir", data.string(), "--headless"};
    argv.insert(argv.end(), c.run.begin(), c.run.end());
    ChildProcess child(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=none-at-all"}, output);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.Wait(std::chrono::seconds(60)), 0) << ReadText(output);
    const std::string text = ReadText(output);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_NE(text.find("[error]"), std::string::npos) << text;
    EXPECT_NE(text.find("'" + name + "' is not a regular file"), std::string::npos) << text;
    EXPECT_EQ(text.find(data.string()), std::string::npos) << "files are named within the data folder:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Files, DataFolderFifo, testing::ValuesIn(kDataFiles), [](const auto& info) {
    std::string name = info.param.file;
    std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
    return name;
});

// The error level is kept for faults: a whole autoplayed run with nothing wrong logs none.
TEST(HeadlessRun, AnAutoplayedRunLogsNoErrorLine) {
    testing_support::TestWorld tw;
    const auto data = tw.dataDir() / "data";
    const auto output = tw.dataDir() / "out.txt";
    ChildProcess child({BrivaneProgram().string(), "--data-dir", data.string(), "--headless", "--autoplay", "--seed", "1"},
                       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=none-at-all"}, output);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.Wait(std::chrono::seconds(240)), 0) << ReadText(output);
    const std::string text = ReadText(output);
    EXPECT_NE(text.find("stage 1:"), std::string::npos) << text;
    EXPECT_NE(text.find("[info] Platform: LinuxPlayer"), std::string::npos) << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_EQ(ReadText(data / "brivane.log").find("[error]"), std::string::npos);
}

}  // namespace
