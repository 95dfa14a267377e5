// A writer process is killed with SIGKILL at random moments while it saves, and the save it last
// reported complete (or the one it was writing) must load.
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
        onDisk = sequence;
    }
    EXPECT_TRUE(storetest::FilesStartingWith(folder_, "savedGames.bad-").empty());
    EXPECT_GT(onDisk, 0);
}
