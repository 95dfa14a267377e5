/*
 * Puts a notification service with a clock set by the test behind the reminder singleton, then
 * checks what that service holds, how often it wrote its file and whether the table of kinds is
 * free of duplicates. Both tests build a TestWorld and load the texts before scheduling. The
 * singleton outlives a test, so both pass it a fresh service through UseService first.
 */
#include "data/services/MyMobileLocalNotification.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "data/text/GameLanguageManager.h"
#include "support/TestWorld.h"

namespace {

TEST(MyMobileLocalNotification, EachKindHasOneReminderAndSchedulingAgainReplacesIt) {
    testing_support::TestWorld tw;
    GameLanguageManager::InitText();
    int64_t now = 1'000'000;
    // The clock lambda holds now by reference, so raising now later moves the service's time on.
    auto service = std::make_shared<eng::NotificationService>(std::filesystem::path{}, [&now] { return now; });
    MyMobileLocalNotification& reminders = MyMobileLocalNotification::instance();
    reminders.UseService(service);
    reminders.SendNotification_3();
    now += 3600;
    reminders.SendNotification_3();
    reminders.SendEventWeekNotification();
    // Three sends leave two entries, listed by due time and not by send order. With now at
    // 1,003,600 they are due at 1,090,000 and 2,213,200; the replaced one would have been due at
    // 2,209,600.
    const auto pending = service->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].fireAtUnixSeconds, now + 86400) << "the event-week reminder, a day on";
    EXPECT_EQ(pending[1].fireAtUnixSeconds, now + 14 * 86400) << "the later scheduling replaced the first";
    for (const auto& reminder : pending) {
        EXPECT_FALSE(reminder.title.empty());
        EXPECT_FALSE(reminder.text.empty());
        EXPECT_EQ(reminder.channel, MyMobileLocalNotification::kChannel);
    }
    std::set<int> ids, texts;
    for (const auto& kind : MyMobileLocalNotification::kKinds) {
        ids.insert(kind.id);
        texts.insert(kind.titleText);
        texts.insert(kind.bodyText);
        SCOPED_TRACE(kind.id);
        EXPECT_NE(GameLanguageManager::GetStringById(kind.titleText), GameLanguageManager::GetStringById(kind.bodyText));
    }
    // The sets drop duplicates, so an id or text shared by two kinds would lower these counts.
    // Titles and bodies go into one set: 8 kinds give 16 texts.
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(texts.size(), 16u);
}

}  // namespace

namespace {

TEST(MyMobileLocalNotification, AllKindsAtOnceWriteTheReminderFileOnce) {
    testing_support::TestWorld tw;
    GameLanguageManager::InitText();
    const auto folder = std::filesystem::temp_directory_path() / ("brivane-reminders-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto service = std::make_shared<eng::NotificationService>(folder / "Reminders.json", [] { return int64_t{1'000'000}; });
    MyMobileLocalNotification& reminders = MyMobileLocalNotification::instance();
    reminders.UseService(service);
    reminders.SendAllNotifications();
    EXPECT_EQ(service->FileWrites(), 1);
    EXPECT_EQ(service->Pending().size(), MyMobileLocalNotification::kKinds.size());
    // A second service built on the same path proves that the single write held the whole list.
    EXPECT_EQ(eng::NotificationService(folder / "Reminders.json").Pending().size(), MyMobileLocalNotification::kKinds.size());
    std::filesystem::remove_all(folder);
}

}  // namespace
