#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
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
