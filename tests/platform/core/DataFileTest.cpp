#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "platform/core/DurableFile.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `call` in a forked copy of the test, so that a call that blocks (on a FIFO, say) fails the
// test instead of hanging it: the exit code of `call`, or -1 when it had not ended within the bound.
int InChild(const std::function<int()>& call) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(call());
    for (int i = 0; i < 3000; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

struct NotAFile {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
};
inline void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

const NotAFile kNotFiles[] = {
    {"Fifo",
     [](const std::filesystem::path& folder) {
         auto p = folder / "data";
         EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
         return p;
     }},
    {"Folder",
     [](const std::filesystem::path& folder) {
         auto p = folder / "data";
         std::filesystem::create_directory(p);
         return p;
     }},
    {"Device", [](const std::filesystem::path&) { return std::filesystem::path("/dev/zero"); }},
};

class DataFileRefusal : public testing::TestWithParam<NotAFile> {};

// A FIFO with no writer would block a plain open for ever, and /dev/zero would read without end;
// neither may hold up the reader, and both read as failures, not as empty files.
TEST_P(DataFileRefusal, ReadingAnythingButARegularFileFailsAtOnce) {
    TestWorld tw;
    const auto path = GetParam().make(tw.dataDir());
    EXPECT_EQ(InChild([&] { return ReadFileBounded(path, 1024).status == FileReadResult::Status::Failed ? 0 : 1; }), 0);
    FileReadResult read = ReadFileBounded(path, 1024);
    EXPECT_EQ(read.status, FileReadResult::Status::Failed);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_NE(read.error.find("'" + path.filename().string() + "'"), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find(tw.dataDir().string()), std::string::npos) << "names stay within the folder";
}

TEST_P(DataFileRefusal, TheLogFileIsOnlyARegularFile) {
    TestWorld tw;
    const auto path = GetParam().make(tw.dataDir());
    EXPECT_EQ(InChild([&] { return Log::SetFile(path.string()) ? 1 : 0; }), 0);
    EXPECT_FALSE(Log::SetFile(path.string()));
    EXPECT_TRUE(tw.log().Contains("The log file '" + path.filename().string() + "' is not used", LogLevel::Error));
    Log::SetFile("");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataFileRefusal, testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFile, TheLogFileAppendsWholeLines) {
    TestWorld tw;
    const auto path = tw.dataDir() / "own.log";
    std::ofstream(path) << "earlier\n";
    ASSERT_TRUE(Log::SetFile(path.string()));
    Log::Warning("first line");
    Log::Error("second line");
    Log::SetFile("");
    const std::string text = ReadAll(path);
    EXPECT_EQ(text.rfind("earlier\n", 0), 0u) << text;
    EXPECT_NE(text.find("[warning] first line\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] second line\n"), std::string::npos) << text;
}

// Files kept aside within the same second each get a name of their own, and none is replaced,
// whether it is moved or copied aside.
TEST(DataFile, EveryKeptAsideFileHasItsOwnName) {
    TestWorld tw;
    const auto path = tw.dataDir() / "store";
    std::set<std::filesystem::path> names;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        std::ofstream(path) << "version " << i;
        std::string error;
        auto kept = KeepFileAside(path, i % 2 == 1, error);
        ASSERT_TRUE(kept) << error;
        EXPECT_TRUE(names.insert(*kept).second) << kept->string();
        EXPECT_EQ(kept->parent_path(), tw.dataDir());
        EXPECT_EQ(kept->filename().string().rfind("store.bad-", 0), 0u) << kept->string();
    }
    EXPECT_EQ(names.size(), 6u);
    std::set<std::string> contents;
    for (const auto& name : names) contents.insert(ReadAll(name));
    EXPECT_EQ(contents.size(), 6u) << "each version is still there";
}

// Replacing a file while keeping the one it replaces: what each name holds afterwards, or at the
// step where the write was stopped as a crash would stop it. The kept file is the replaced one
// itself (its inode), never a copy, and the two names never share a file.
struct KeepingCase {
    const char* name;
    bool oldFile;           // there is a file to replace
    bool keptIsFolder;      // the kept name is taken by a folder that cannot be replaced
    std::optional<WriteStage> stopAt;
    KeepingReplace outcome;
    const char* file;       // what the file holds afterwards
    const char* kept;       // what the kept name holds ("" none, "/" the folder)
    const char* temp;       // what the temporary name holds ("" none)
};
inline void PrintTo(const KeepingCase& c, std::ostream* os) { *os << c.name; }

const KeepingCase kKeepingCases[] = {
    {"Kept", true, false, std::nullopt, KeepingReplace::Kept, "new", "old", ""},
    {"NothingToKeep", false, false, std::nullopt, KeepingReplace::Replaced, "new", "older", ""},
    {"KeptNameTaken", true, true, std::nullopt, KeepingReplace::Replaced, "new", "/", "old"},
    {"StoppedBeforeTheSwap", true, false, WriteStage::TempWritten, KeepingReplace::Failed, "old", "older", "new"},
    {"StoppedAfterTheSwap", true, false, WriteStage::Swapped, KeepingReplace::Failed, "new", "older", "old"},
    {"StoppedBeforeTheFolderFlush", true, false, WriteStage::Renamed, KeepingReplace::Failed, "new", "old", ""},
};

class DataFileKeeping : public testing::TestWithParam<KeepingCase> {};

TEST_P(DataFileKeeping, EachNameHoldsAWholeFile) {
    const KeepingCase& c = GetParam();
    TestWorld tw;
    const auto file = tw.dataDir() / "entry";
    const auto kept = tw.dataDir() / "entry-previous";
    const auto temp = tw.dataDir() / "entry.tmp";
    if (c.oldFile) std::ofstream(file) << "old";
    if (c.keptIsFolder) {
        std::filesystem::create_directories(kept / "inside");
    } else {
        std::ofstream(kept) << "older";
    }
    struct stat before {};
    const bool hadOld = ::stat(file.c_str(), &before) == 0;
    const std::string text = "new";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string error;
    const KeepingReplace outcome = ReplaceFileKeepingOld(
        file, kept, bytes, error, [&](WriteStage stage) { return !c.stopAt || stage != *c.stopAt; });

    EXPECT_EQ(outcome, c.outcome) << error;
    EXPECT_EQ(ReadAll(file), c.file);
    if (std::string(c.kept) == "/") {
        EXPECT_TRUE(std::filesystem::is_directory(kept / "inside"));
        EXPECT_TRUE(tw.log().Contains("the file it replaced cannot become 'entry-previous'", LogLevel::Warning));
    } else {
        EXPECT_EQ(ReadAll(kept), c.kept);
    }
    EXPECT_EQ(std::filesystem::exists(temp), *c.temp != '\0');
    if (*c.temp) {
        EXPECT_EQ(ReadAll(temp), c.temp);
    }
    struct stat fileNow {}, keptNow {};
    ASSERT_EQ(::stat(file.c_str(), &fileNow), 0);
    if (::stat(kept.c_str(), &keptNow) == 0) {
        EXPECT_NE(fileNow.st_ino, keptNow.st_ino);
    }
    if (hadOld && std::string(c.kept) == "old") {
        EXPECT_EQ(keptNow.st_ino, before.st_ino) << "renamed, not copied";
    }

    // a later write goes through from whatever was left
    const std::string later = "later";
    const std::span<const std::uint8_t> laterBytes(reinterpret_cast<const std::uint8_t*>(later.data()), later.size());
    if (c.keptIsFolder) std::filesystem::remove_all(kept);
    EXPECT_EQ(ReplaceFileKeepingOld(file, kept, laterBytes, error), KeepingReplace::Kept) << error;
    EXPECT_EQ(ReadAll(file), "later");
    EXPECT_EQ(ReadAll(kept), c.file);
    EXPECT_FALSE(std::filesystem::exists(temp));
}

INSTANTIATE_TEST_SUITE_P(Steps, DataFileKeeping, testing::ValuesIn(kKeepingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the rename is done the new content is the file; a folder flush that fails after it must not
// be reported as a write that left the old file in place.
TEST(DataFile, AFolderFlushFailingAfterTheRenameIsReportedAsSuch) {
    TestWorld tw;
    const auto folder = tw.dataDir() / "store";
    const auto moved = tw.dataDir() / "moved";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "entry") << "old";
    const std::string text = "new";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::string error;
    // the folder goes away between the rename and its flush, so the flush cannot open it
    const bool ok = ReplaceFileDurably(folder / "entry", bytes, error, [&](WriteStage stage) {
        if (stage == WriteStage::Renamed) std::filesystem::rename(folder, moved);
        return true;
    });
    EXPECT_TRUE(ok) << error;
    EXPECT_EQ(ReadAll(moved / "entry"), "new");
    EXPECT_TRUE(tw.log().Contains("'entry' is replaced, but cannot flush the folder", LogLevel::Warning));
    EXPECT_FALSE(tw.log().Contains("'entry' is replaced", LogLevel::Error));
}

}  // namespace
