// A writer process is killed with SIGKILL at random moments, and at every step, while it saves:
// the save it last reported complete (or the one it was writing) must load, and when that one
// is damaged, the previous version kept beside it is that save or the one before, never older.
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;

namespace {

constexpr const char* kPassword = "FZuMO93w17iweUEIeqrxZ9rWIV6A9UOpl0Q93jIir3ig8B21f6hVWMN9BoUz";
constexpr int kSavesPerWriter = 200;

std::string SaveText(int sequence) {
    // a profile-sized body, so a kill can land in the middle of writing it
    return "seq=" + std::to_string(sequence) + ";" + std::string(4096, 'p');
}

int SequenceOf(const std::string& text) {
    if (text.rfind("seq=", 0) != 0) return -1;
    return std::stoi(text.substr(4, text.find(';') - 4));
}

// Saves sequences first..first+count-1 and reports each one on `out` once it is complete.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int first, int out) {
    FileStore store(folder, FileStoreSettings{.pbkdf2Iterations = 1000});
    for (int n = first; n < first + kSavesPerWriter; ++n) {
        if (store.SaveString("savedGames", SaveText(n), kPassword) != StoreStatus::Ok) _exit(2);
        if (::write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
    _exit(0);
}

// Reads reports until `wanted` have arrived or the writer is gone; returns the last one, or 0.
int ReadReports(int in, int wanted) {
    int last = 0;
    for (int got = 0; wanted < 0 || got < wanted; ++got) {
        int n = 0;
        ssize_t r = ::read(in, &n, sizeof n);
        if (r != static_cast<ssize_t>(sizeof n)) break;
        last = n;
    }
    return last;
}

class FileStoreKill : public storetest::FolderFixture {};

// The sequence the previous version gives once the current save is damaged, or -1 when there
// is none; the folder itself is left as it was.
int SequenceAfterDamage(const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder.string() + "-damaged";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(folder, copy);
    storetest::WriteBytes(copy / "savedGames", AsBytes("garbage in place of the save"));
    FileStore reader(copy, FileStoreSettings{.pbkdf2Iterations = 1000});
    auto loaded = reader.LoadString("savedGames", kPassword);
    std::filesystem::remove_all(copy);
    if (!loaded.Ok()) return -1;
    EXPECT_TRUE(loaded.restored);
    EXPECT_EQ(loaded.value, SaveText(SequenceOf(loaded.value)));
    return SequenceOf(loaded.value);
}

}  // namespace

TEST_F(FileStoreKill, LastCompletedSaveSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int onDisk = 0;  // the sequence the last load found
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(folder_, onDisk + 1, fds[1]);
        }
        ::close(fds[1]);
        // kill after a random number of completed saves, then a random moment into the next
        // one; the first round kills before the first report can arrive
        int waitFor = round == 0 ? 0 : static_cast<int>(random() % (kSavesPerWriter - 1));
        int lastReported = ReadReports(fds[0], waitFor);
        ::usleep(random() % 600);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        int drained = ReadReports(fds[0], -1);
        ::close(fds[0]);
        if (drained > 0) lastReported = drained;
        const int completed = lastReported > 0 ? lastReported : onDisk;

        FileStore reader(folder_);
        auto loaded = reader.LoadString("savedGames", kPassword);
        if (completed == 0 && loaded.status == StoreStatus::Missing) continue;  // killed before any save
        ASSERT_EQ(loaded.status, StoreStatus::Ok) << StoreStatusName(loaded.status);
        int sequence = SequenceOf(loaded.value);
        EXPECT_GE(sequence, completed);
        EXPECT_LE(sequence, completed + 1);  // at most the one that was being written
        EXPECT_EQ(loaded.value, SaveText(sequence));
        const int previous = SequenceAfterDamage(folder_);
        if (completed >= 2 || previous != -1) {
            EXPECT_GE(previous, completed - 1);
            EXPECT_LE(previous, completed);
        }
        onDisk = sequence;
    }
    EXPECT_TRUE(storetest::FilesStartingWith(folder_, "savedGames.bad-").empty());
    EXPECT_GT(onDisk, 0);
}

// Every step of a save in turn, where the writer kills itself. A lone entry's save writes the new
// file, swaps it with the old one, then renames the old one to the previous version. An entry
// that shares its file first copies the version it replaces there (temporary file, rename), then
// writes the file (temporary file, rename).
struct KillPoint {
    const char* name;
    bool shared;         // the file holds another entry too
    bool previousWrite;  // the copy of the previous version, or the file itself
    WriteStage stage;
    int current;   // the sequence the restart loads
    int previous;  // the one it falls back to with the current save damaged
};

inline void PrintTo(const KillPoint& c, std::ostream* os) { *os << c.name; }

class FileStoreKillAtEveryStep : public storetest::FolderFixture,
                                 public ::testing::WithParamInterface<KillPoint> {};

TEST_P(FileStoreKillAtEveryStep, RestartHasTheLastCompletedSaveOrTheOneBefore) {
    const KillPoint& p = GetParam();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileStore store(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
        if (p.shared && store.SaveString({"savedGames", "settings"}, "s", kPassword) != StoreStatus::Ok) _exit(2);
        for (int n = 1; n <= 2; ++n) {
            if (store.SaveString("savedGames", SaveText(n), kPassword) != StoreStatus::Ok) _exit(2);
        }
        WriteHook die = [&](WriteStage stage) {
            if (stage == p.stage) ::raise(SIGKILL);
            return true;
        };
        if (p.previousWrite) {
            store.SetPreviousWriteHook(die);
        } else {
            store.SetWriteHook(die);
        }
        store.SaveString("savedGames", SaveText(3), kPassword);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    FileStore reader(folder_, FileStoreSettings{.pbkdf2Iterations = 1000});
    auto loaded = reader.LoadString("savedGames", kPassword);
    ASSERT_EQ(loaded.status, StoreStatus::Ok) << StoreStatusName(loaded.status);
    EXPECT_FALSE(loaded.restored);
    EXPECT_EQ(SequenceOf(loaded.value), p.current);
    EXPECT_EQ(SequenceAfterDamage(folder_), p.previous);
    EXPECT_TRUE(storetest::FilesStartingWith(folder_, "savedGames.bad-").empty());
    // the restart's own save goes through and keeps what it replaced
    ASSERT_EQ(reader.SaveString("savedGames", SaveText(4), kPassword), StoreStatus::Ok);
    EXPECT_EQ(SequenceAfterDamage(folder_), p.current);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "savedGames.tmp"));
}

INSTANTIATE_TEST_SUITE_P(FileStore, FileStoreKillAtEveryStep,
                         ::testing::Values(KillPoint{"LoneWritten", false, false, WriteStage::TempWritten, 2, 1},
                                           KillPoint{"LoneSwapped", false, false, WriteStage::Swapped, 3, 1},
                                           KillPoint{"LoneRenamed", false, false, WriteStage::Renamed, 3, 2},
                                           KillPoint{"PreviousWritten", true, true, WriteStage::TempWritten, 2, 1},
                                           KillPoint{"PreviousRenamed", true, true, WriteStage::Renamed, 2, 2},
                                           KillPoint{"CurrentWritten", true, false, WriteStage::TempWritten, 2, 2},
                                           KillPoint{"CurrentRenamed", true, false, WriteStage::Renamed, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });
