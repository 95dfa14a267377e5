/*
 * Checks NotificationService, which keeps channels and reminders in a JSON file and hands over the
 * reminders whose time has come. A channel must be registered before Schedule accepts a reminder
 * for it; Pending lists what waits in order of time, and TakeDue removes what it returns. Outside
 * a Batch each change is written at once, while inside one the write waits for the outermost Batch
 * to end. Tests open a second service on the same path to see what was saved, and move the
 * fixture's clock to make reminders due.
 */
#include "platform/services/NotificationService.h"

#include <gtest/gtest.h>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

class NotificationServiceTest : public storetest::FolderFixture {
protected:
    std::int64_t now_ = 1'700'000'000;
    NotificationService::Clock Clock() {
        // Reads now_ at each call, so advancing it moves time for a service that already exists.
        return [this] { return now_; };
    }
    std::filesystem::path File() const { return folder_ / "notifications.json"; }
    // All reminders use the channel "come_back", so a test must register that one before Schedule
    // can succeed.
    static NotificationRequest Reminder(int id, std::chrono::seconds delay, std::string title = "title") {
        return NotificationRequest{id, "come_back", std::move(title), "text", delay, "icon_small", "icon_large"};
    }
};

}  // namespace

TEST_F(NotificationServiceTest, RemindersAreKeptInAFileAndComeDueInOrder) {
    {
        NotificationService notes(File(), Clock());
        notes.RegisterChannel({"come_back", "Come back", "Reminders to play", 4});
        // Scheduled before the earlier id 1, so finding id 1 in front below shows ordering by time
        // and not by insertion.
        EXPECT_TRUE(notes.Schedule(Reminder(2, 18h)));
        EXPECT_TRUE(notes.Schedule(Reminder(1, 6h)));
        EXPECT_TRUE(notes.Schedule(Reminder(3, 24h * 28)));
        EXPECT_TRUE(notes.Schedule(Reminder(2, 24h, "replaced")));  // same id: replaces
        EXPECT_EQ(notes.Pending().size(), 3u);
    }
    NotificationService next(File(), Clock());
    ASSERT_EQ(next.Channels().size(), 1u);
    EXPECT_EQ(next.Channels()[0].importance, 4);
    auto pending = next.Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].id, 1);
    // The file holds the absolute time, here 21600 s after now_, rather than the delay.
    EXPECT_EQ(pending[0].fireAtUnixSeconds, now_ + 6 * 3600);
    EXPECT_EQ(pending[1].title, "replaced");
    EXPECT_EQ(pending[0].largeIcon, "icon_large");

    EXPECT_TRUE(next.TakeDue().empty());
    // After 25 hours the reminders set for 6 h and 24 h are due, and the one set for 28 days is
    // not.
    now_ += 25 * 3600;
    auto due = next.TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, 1);
    EXPECT_EQ(due[1].id, 2);
    // A fresh service finds one reminder left, so TakeDue saved the removal and a restart does not
    // deliver the same ones again.
    EXPECT_EQ(NotificationService(File(), Clock()).Pending().size(), 1u);
}

TEST_F(NotificationServiceTest, CancelAndRefusals) {
    NotificationService notes(File(), Clock());
    EXPECT_FALSE(notes.Schedule(Reminder(1, 6h)));  // no such channel yet
    EXPECT_TRUE(log_->Contains("reminder 1 refused: unknown channel 'come_back'", LogLevel::Warning));
    notes.RegisterChannel({"come_back", "Come back", "", 3});
    // The channel is known by now, so the negative delay alone causes this refusal.
    EXPECT_FALSE(notes.Schedule(Reminder(1, -1s)));
    EXPECT_TRUE(notes.Schedule(Reminder(1, 6h)));
    EXPECT_TRUE(notes.Schedule(Reminder(2, 6h)));
    EXPECT_TRUE(notes.Cancel(1));
    EXPECT_FALSE(notes.Cancel(1));
    notes.CancelAll();
    EXPECT_TRUE(notes.Pending().empty());
    EXPECT_EQ(notes.Calls().back(), "cancel all");
    // The first entry is the refused call made before the channel existed: refusals are recorded
    // too. 6 h is written as 21600 s.
    EXPECT_EQ(notes.Calls().front(), "schedule 1 in 21600 s");
}

TEST_F(NotificationServiceTest, UnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    // Breaks off inside the array, so parsing fails. The file must survive under a new name, since
    // the next save would otherwise overwrite what the user had.
    storetest::WriteBytes(File(), AsBytes("{\"channels\": [oops"));
    NotificationService notes(File(), Clock());
    EXPECT_TRUE(notes.Channels().empty());
    EXPECT_EQ(storetest::FilesStartingWith(folder_, "notifications.json.bad-").size(), 1u);
    EXPECT_TRUE(log_->Contains("Notifications: 'notifications.json' is unreadable (JSON parse error at byte",
                               LogLevel::Warning));
}

// The same calls made one by one and inside a batch leave the same file; the batch writes it once,
// and a batch that ends where the file already stands writes nothing.
TEST_F(NotificationServiceTest, ABatchWritesTheFileOnceWithTheSameTextAsSingleCalls) {
    const auto calls = [](NotificationService& notes) {
        notes.RegisterChannel({"come_back", "Come back", "Reminders to play", 4});
        for (int id = 1; id <= 8; ++id) EXPECT_TRUE(notes.Schedule(Reminder(id, 1h * id)));
    };
    const std::filesystem::path single = folder_ / "single.json";
    int singleWrites = 0;
    {
        NotificationService notes(single, Clock());
        calls(notes);
        singleWrites = notes.FileWrites();
    }
    // One channel and eight reminders, each written at once.
    EXPECT_EQ(singleWrites, 9);

    struct Case {
        const char* name;
        int writes;
    };
    // the second run finds the file the first one left, with the very same reminders
    for (const Case& c : {Case{"first run", 1}, Case{"same reminders again", 0}}) {
        SCOPED_TRACE(c.name);
        // Fire times are absolute, so the second run matches the file only because now_ has not
        // moved between the runs.
        NotificationService notes(File(), Clock());
        {
            // The inner scope ends both batches before the writes are counted. They are destroyed
            // in reverse order, so inner ends first and the file is written when batch ends.
            NotificationService::Batch batch(notes);
            NotificationService::Batch inner(notes);  // batches nest: the outermost one writes
            calls(notes);
        }
        EXPECT_EQ(notes.FileWrites(), c.writes);
        EXPECT_EQ(storetest::ReadBytes(File()), storetest::ReadBytes(single));
    }
    NotificationService later(File(), Clock());
    EXPECT_EQ(later.Pending().size(), 8u);
    EXPECT_TRUE(later.Cancel(3));
    EXPECT_EQ(later.FileWrites(), 1) << "outside a batch every change is written at once";
}

// The home screen reschedules its reminders on every visit: a long session keeps only the latest
// calls, in order, whatever their kind.
TEST_F(NotificationServiceTest, CallsKeepOnlyTheLatestInOrder) {
    NotificationService notes(File(), Clock());
    notes.RegisterChannel({"come_back", "Come back", "", 3});
    // Two calls a round: half the limit in rounds would fill the history, and ten more push out
    // the oldest, so round 10 comes first.
    const int rounds = static_cast<int>(NotificationService::kKeptCalls / 2) + 10;
    {
        // Keeps the loop from writing the file at every one of its calls.
        NotificationService::Batch batch(notes);
        for (int id = 0; id < rounds; ++id) {
            EXPECT_TRUE(notes.Schedule(Reminder(id, 60s)));
            EXPECT_TRUE(notes.Cancel(id));
        }
    }
    // the channel's call and the first ten rounds' two each are gone: 21 in all
    ASSERT_EQ(notes.Calls().size(), NotificationService::kKeptCalls);
    EXPECT_EQ(notes.Calls().front(), "schedule 10 in 60 s");
    EXPECT_EQ(notes.Calls()[1], "cancel 10");
    EXPECT_EQ(notes.Calls().back(), "cancel " + std::to_string(rounds - 1));
}
