/*
 * Runs the real program as a child process and judges it from outside, by its exit code and the
 * text it printed. Each test takes a TestWorld for its temporary folder, builds the argument list,
 * starts the child with chosen environment variables, waits for it to end and then searches the
 * captured output. One suite covers the command line, one test the missing display, and the last
 * suite data folders that cannot be used, which it first has to break on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/ChildProcess.h"
#include "support/TestWorld.h"

using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;

namespace {
// One command line and the answer expected. In this table code 2 means the command line was
// refused, 1 that a valid one failed while being carried out, and 0 that it did its work.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // part of what it prints
};
// cases print by name in test listings
inline void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }


class BrivaneCommand : public testing::TestWithParam<CommandCase> {};

// Rows without --headless also run with no display, so their answer must come before a window is
// opened. For ShotsFolderCannotBeMade the code alone would prove little, as a missing display ends
// with 1 too; its text tells the two apart.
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
    // the names come from the scene registry, so a scene registered for --scene is known to it
    {"UnknownSceneListsTheScenes", {"--headless", "--scene", "Nowhere"}, 2,
     "unknown scene 'Nowhere'; the scenes are: 800001, 800002"},
    {"UnknownSceneNamesTheRooms", {"--headless", "--scene", "Nowhere"}, 2, "EngineDemo, Game, HeroArea1, HeroRoom, LandscapeStudio_800001"},
    {"RegisteredScene", {"--headless", "--scene", "TrapRoom", "--frames", "2"}, 0, "Ran 2 frames"},
    {"DarkAreaScene", {"--headless", "--scene", "800101", "--frames", "2"}, 0, "Ran 2 frames"},
    {"EmptySceneName", {"--headless", "--scene", ""}, 2, "--scene takes a scene name"},
};
}  // namespace

TEST_P(BrivaneCommand, AnswersWithTheRightCode) {
    const auto& c = GetParam();
    testing_support::TestWorld tw;  // for its temporary folder
    // the data folder is given first and lies in the temporary folder, so that no run touches the
    // data of whoever runs the tests
    std::vector<std::string> argv{BrivaneProgram().string(), "--data-dir", (tw.dataDir() / "data").string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto output = tw.dataDir() / "out.txt";
    // no display: a headless run must not need one
    ChildProcess child(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=none-at-all"}, output);
    ASSERT_TRUE(child.started());
    // the end is awaited before the output is read, because text read earlier could be incomplete
    EXPECT_EQ(child.Wait(std::chrono::seconds(60)), c.exitCode);
    EXPECT_NE(ReadText(output).find(c.says), std::string::npos) << ReadText(output);
}

// The row's name becomes the test's name, which googletest wants unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Flags, BrivaneCommand, testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a display the window cannot open, and the graphics library's fall-back (a window no one
// sees, running until killed) is refused: the program ends at once, pointing at --headless.
TEST(BrivaneWindow, WithoutADisplayEndsAtOnceNamingHeadless) {
    testing_support::TestWorld tw;
    const auto output = tw.dataDir() / "out.txt";
    // the empty list is a plain start, which would open the window to be played by hand;
    // --autoplay needs the window as well unless it is told to be headless
    for (const std::vector<std::string>& run : {std::vector<std::string>{}, {"--autoplay"}}) {
        SCOPED_TRACE(run.empty() ? "window" : "autoplay");
        std::vector<std::string> argv{BrivaneProgram().string(), "--data-dir", (tw.dataDir() / "data").string()};
        argv.insert(argv.end(), run.begin(), run.end());
        ChildProcess child(argv, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, output);
        ASSERT_TRUE(child.started());
        // 1 and not 2: the command line is right, it is the surroundings that fail it
        EXPECT_EQ(child.Wait(std::chrono::seconds(60)), 1) << ReadText(output);
        const std::string text = ReadText(output);
        EXPECT_NE(text.find("no display is available"), std::string::npos) << text;
        EXPECT_NE(text.find("--headless"), std::string::npos) << text;
        // the message alone is not enough, as a program that had opened the fall-back window first
        // would also print this line
        EXPECT_EQ(text.find("Window open"), std::string::npos) << text;
    }
}

namespace {

// A folder no one may write in, root included: without write permission, and where the process
// may still write regardless (root), also immutable. False when neither can be had here.
bool MakeUnwritable(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // 0555 leaves reading and entering allowed, so that the folder can still be opened below and
    // by MakeWritable
    if (::chmod(folder.c_str(), 0555) != 0) return false;
    const auto probe = folder / "probe";
    // Permission bits do not bind root, so they are tried out instead of trusted: if a subfolder
    // cannot be made, the bits were enough; if it can, it is removed again and the immutable flag
    // is needed.
    if (::mkdir(probe.c_str(), 0700) != 0) return true;
    ::rmdir(probe.c_str());
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // the present flags are read first because setting replaces the whole set: the new flag has to
    // be added to what is there
    bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    // The && skips the write when the read failed, as flags would then hold nothing but the new
    // bit. The write itself fails on file systems without this flag and for a process without the
    // right to set it, and the caller hears false.
    immutable = immutable && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return immutable;
}

// Undoes MakeUnwritable in the opposite order: the immutable flag goes first, because chmod is
// refused on an immutable folder. Without this the temporary folder could not be deleted
// afterwards. Where the mode alone was enough, the flag is found unset and only the chmod matters.
void MakeWritable(const std::filesystem::path& folder) {
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    ::chmod(folder.c_str(), 0755);
}

struct DataFolderCase {
    const char* name;
    // ReadOnlyParent: the folder is missing and its parent takes no new entries. FileInTheWay: a
    // plain file has the folder's own path. FileAsParent: the parent is itself a plain file.
    enum Fault { ReadOnlyParent, FileInTheWay, FileAsParent } fault;
    bool byDefault;  // the default folder (under XDG_DATA_HOME) instead of --data-dir
    std::vector<std::string> run;
};
// googletest finds this by the argument's type, so it must stay in the namespace of
// DataFolderCase; without it a failing case would print as raw bytes.
inline void PrintTo(const DataFolderCase& c, std::ostream* os) { *os << c.name; }

class BrivaneDataFolder : public testing::TestWithParam<DataFolderCase> {};

const DataFolderCase kDataFolderCases[] = {
    {"UnderAReadOnlyParent", DataFolderCase::ReadOnlyParent, false, {"--headless", "--frames", "5"}},
    {"AFileInTheWay", DataFolderCase::FileInTheWay, false, {"--headless", "--frames", "5"}},
    {"UnderAFile", DataFolderCase::FileAsParent, false, {"--headless", "--frames", "5"}},
    {"AutoplayUnderAReadOnlyParent", DataFolderCase::ReadOnlyParent, false, {"--headless", "--autoplay"}},
    {"DefaultUnderAReadOnlyParent", DataFolderCase::ReadOnlyParent, true, {"--headless", "--frames", "5"}},
    {"DefaultWithAFileInTheWay", DataFolderCase::FileInTheWay, true, {"--headless", "--frames", "5"}},
};

}  // namespace

// A data folder that cannot be made or written ends the program before anything is played,
// naming the folder: playing on would lose every save.
TEST_P(BrivaneDataFolder, IsAnErrorBeforeAnythingIsPlayed) {
    const DataFolderCase& c = GetParam();
    testing_support::TestWorld tw;
    const auto parent = tw.dataDir() / "parent";
    std::filesystem::create_directories(parent);
    // the default folder is <XDG_DATA_HOME>/brivane
    const auto folder = parent / (c.byDefault ? "brivane" : "data");
    switch (c.fault) {
        case DataFolderCase::ReadOnlyParent:
            // skipped and not failed: where the folder still takes writes, the fault under test
            // cannot be staged
            if (!MakeUnwritable(parent)) GTEST_SKIP() << "no folder here refuses this process's writes";
            break;
        case DataFolderCase::FileInTheWay: std::ofstream(folder) << "not a folder"; break;
        case DataFolderCase::FileAsParent:
            // remove takes a folder only when it is empty, which parent still is here; the file
            // then gets the same path
            std::filesystem::remove(parent);
            std::ofstream(parent) << "not a folder";
            break;
    }
    std::vector<std::string> argv{BrivaneProgram().string()};
    // without the flag the program has to work out the folder from XDG_DATA_HOME, which points at
    // the same parent in each case
    if (!c.byDefault) argv.insert(argv.end(), {"--data-dir", folder.string()});
    argv.insert(argv.end(), c.run.begin(), c.run.end());
    const auto output = tw.dataDir() / "out.txt";
    ChildProcess child(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=none-at-all", "XDG_DATA_HOME=" + parent.string()},
                       output);
    ASSERT_TRUE(child.started());
    const int code = child.Wait(std::chrono::seconds(60));
    // Made writable only after the child has ended, which must meet the refusal for its whole run,
    // and before the checks, which is why the exit code is kept in a variable.
    if (c.fault == DataFolderCase::ReadOnlyParent) MakeWritable(parent);
    EXPECT_EQ(code, 1) << ReadText(output);
    const std::string text = ReadText(output);
    EXPECT_NE(text.find("the data folder '" + folder.string() + "' cannot be used"), std::string::npos) << text;
    // the way out is named even when the default folder failed and the flag was not used
    EXPECT_NE(text.find("--data-dir"), std::string::npos) << text;
    // "Ran " opens the closing line of a run by frames, as in "Ran 5 frames" above, and "stage 1:"
    // belongs to autoplay; both are looked for whichever way the case runs
    EXPECT_EQ(text.find("Ran "), std::string::npos) << "nothing is played:\n" << text;
    EXPECT_EQ(text.find("stage 1:"), std::string::npos) << "nothing is played:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Faults, BrivaneDataFolder, testing::ValuesIn(kDataFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });
