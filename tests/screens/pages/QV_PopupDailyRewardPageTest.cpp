/*
 * Drives the daily login popup through its 14-day cycle: which day it shows, what it pays, how
 * days are marked as taken and what happens when the date moves on. The state lives in the
 * profile, as entries of userCountDown and as a bit mask under the Daily_Login achievement.
 * DailyWorld writes that state for a chosen day, Setup turns it into a day and a list of gifts,
 * and Collect pays the list and updates the marks. Payments are measured by comparing the player's
 * holdings before and after with the gifts expected.
 */
#include "screens/pages/QV_PopupDailyRewardPage.h"

#include <gtest/gtest.h>

#include <map>

#include "data/profile/InventoryDataManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/QV_DailyReset.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// These three numbers are keys of the profile's userCountDown map, which pw.Count reads and writes
// as well.
constexpr int kTakenToday = 16001;
constexpr int kCycleStart = 16002;
constexpr int kLastDay = 11000;
// The tests search the log for this text, so it has to remain a part of the warning given when the
// first day is out of range.
const char* const kOutOfCycle = "outside its 14 days";

// A player of a new profile whose login cycle began `day` days ago, today's gifts not taken.
struct DailyWorld {
    explicit DailyWorld(int day = 0) {
        GameLanguageManager::InitText();
        ProfileChecker::CheckProfile();
        StartCycle(day);
    }
    void StartCycle(int daysAgo) {
        // Date() drops the time of day, so both stamps below fall on midnight and lie a whole
        // number of days apart. A daysAgo of -1 puts the first day on tomorrow.
        const DateTime today = QV_TimeUtils::GetTimeNow().Date();
        pw.Count(kLastDay) = today.ticks;
        pw.Count(kCycleStart) = today.AddDays(-daysAgo).ticks;
        pw.Count(kTakenToday) = 0;
        // Removes the whole entry, so the cycle starts with no day marked; LoginBits reads a
        // missing entry as 0.
        profile().userAchievementMap.erase(static_cast<int>(QV_AchievementType::Daily_Login));
    }
    UserProfile& profile() { return *SaveDataManager::GetProfile(); }
    int LoginBits() {
        // Uses find, since operator[] would add an entry to the profile merely by looking.
        const auto it = profile().userAchievementMap.find(static_cast<int>(QV_AchievementType::Daily_Login));
        return it == profile().userAchievementMap.end() ? 0 : it->second.getIntValue();
    }
    // Saves, forgets the profile in memory and reads it back.
    UserProfile& SaveAndReload() {
        SaveDataManager::SaveUserProfile_Locally(false);
        SaveDataManager::UpdateUserProfile(nullptr);
        SaveDataManager::LoadUserProfile_Locally();
        EXPECT_NE(SaveDataManager::GetProfile(), nullptr);
        return profile();
    }
    ProfileWorld pw;
};

// What the player holds of an item.
int64_t Held(int itemId) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    switch (itemId) {
        // These three are fields of the profile and not stacks in the inventory, so a gift of one
        // of them has to be read from its field. The profile is fetched on every call, which keeps
        // the result right after a reload.
        case 10000: return profile->userCoin;
        case 10001: return profile->userGem;
        case 10010: return profile->playerEnergy;
        default: return InventoryDataManager::GetNumberOfCarry(itemId);
    }
}

// Keyed by item, so an item listed in two rows is recorded once. Take this before the collect to
// have something to compare with.
std::map<int, int64_t> Holdings(const std::vector<GiftRow>& gifts) {
    std::map<int, int64_t> held;
    for (const GiftRow& gift : gifts) held[gift.itemId] = Held(gift.itemId);
    return held;
}

// Reads the holdings again at the moment of the call, so it belongs after the collect. Only items
// present in before are compared; a change to another item does not show up here.
std::map<int, int64_t> Gained(const std::map<int, int64_t>& before) {
    std::map<int, int64_t> gained;
    for (const auto& [id, count] : before) gained[id] = Held(id) - count;
    return gained;
}

// Takes the expected gifts from the generator for a zero-based day, so the tests need no change
// when the amounts do.
std::vector<GiftRow> DayGifts(int day) {
    std::vector<GiftRow> rows;
    for (const GameItemPtr& item : QV_ItemGenerator::GetDailyLoginRward(day))
        rows.push_back({item->getItemId(), item->getCarryNumber()});
    return rows;
}

// Adds up rows of the same item to match what Gained reports: rows of 100 and 200 of one item
// become a single 300.
std::map<int, int64_t> Summed(const std::vector<GiftRow>& gifts) {
    std::map<int, int64_t> sum;
    for (const GiftRow& gift : gifts) sum[gift.itemId] += gift.count;
    return sum;
}

// The order of the rows matters as well as their contents. The size check comes first, as the loop
// indexes b by a's length.
bool SameGifts(const std::vector<GiftRow>& a, const std::vector<GiftRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].itemId != b[i].itemId || a[i].count != b[i].count) return false;
    return true;
}

// The day of the cycle is the whole days from the cycle's first day to today, whatever the hour
// of either; a first day more than 13 days back or after today is out of the cycle: the nearest
// end is shown, with a warning.
TEST(QVPopupDailyReward, TheDayOfTheCycleCountsWholeDaysFromItsFirstDay) {
    struct Case {
        const char* name;
        int daysAgo;
        int markHour;
        int day;
        bool warns;
    };
    // The valid days are 0 to 13. Twenty days ago is past the end and is held at 13, while
    // tomorrow gives -1 and is raised to 0; both warn. With a first day marked at 23:00 five days
    // ago, fewer than 120 hours have passed until 23:00 today, so dividing the elapsed hours by 24
    // would give 4, and only counting by dates gives 5.
    const Case cases[] = {
        {"Today", 0, 0, 0, false},          {"FiveDaysAgo", 5, 0, 5, false},
        {"FiveDaysAgoLate", 5, 23, 5, false}, {"ThirteenDaysAgo", 13, 0, 13, false},
        {"TwentyDaysAgo", 20, 0, 13, true}, {"Tomorrow", -1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWorld w(c.daysAgo);
        w.pw.Count(kCycleStart) += c.markHour * kTicksPerHour;
        EXPECT_EQ(QV_PopupDailyRewardPage::CycleDay(), c.day);
        EXPECT_EQ(w.pw.tw.log().Contains(kOutOfCycle, eng::LogLevel::Warning), c.warns);

        QV_PopupDailyRewardPage* popup = QV_PopupDailyRewardPage::instance();
        popup->Setup();
        EXPECT_EQ(popup->day, c.day);
        EXPECT_TRUE(SameGifts(popup->gifts, DayGifts(c.day)));
        // The day is zero-based in the code and one-based in the texts: day 5 is announced as 6.
        EXPECT_EQ(popup->content->text(),
                  eng::Format(GameLanguageManager::GetStringById(QV_PopupDailyRewardPage::kTodayText), c.day + 1));
        for (int d = 0; d < QV_PopupDailyRewardPage::kDays; ++d) {
            EXPECT_EQ(popup->dayToday[d]->activeSelf(), d == c.day) << "day " << d;
            EXPECT_FALSE(popup->dayTaken[d]->activeSelf()) << "day " << d;
            EXPECT_EQ(popup->dayNumbers[d]->text(),
                      eng::Format(GameLanguageManager::GetStringById(QV_PopupDailyRewardPage::kDayText), d + 1));
        }
    }
}

// Collect pays exactly the day's two gifts once, marks the day and today taken and saves at once:
// after a reload the day shows as received and a second popup pays nothing. Days taken earlier
// in the cycle stay taken.
TEST(QVPopupDailyReward, CollectPaysTheDaysTwoGiftsOnceAndSavesIt) {
    for (const int day : {0, 5, 7, 13}) {
        SCOPED_TRACE(testing::Message() << "day " << day);
        DailyWorld w(day);
        // TakeDay marks the day in the mask but leaves today's flag alone, so the popup still has
        // its own day to pay.
        for (int earlier = 0; earlier < day; ++earlier) QV_PopupDailyReward::TakeDay(earlier);
        const std::vector<GiftRow> expected = DayGifts(day);
        // Stops here if the count differs, because the loop below indexes expected up to 1 and the
        // third box is expected to be hidden.
        ASSERT_EQ(expected.size(), 2u);

        QV_PopupDailyRewardPage* popup = QV_PopupDailyRewardPage::instance();
        popup->Setup();
        ASSERT_FALSE(popup->received);
        ASSERT_TRUE(SameGifts(popup->gifts, expected));
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(popup->boxes[i]->activeSelf());
            EXPECT_EQ(popup->boxLabels[i]->text(), "x" + std::to_string(expected[i].count));
        }
        EXPECT_FALSE(popup->boxes[2]->activeSelf());
        const auto before = Holdings(expected);
        w.pw.tw.RunFrames(1);
        popup->collectButton->Press();
        popup->Collect();
        EXPECT_EQ(Gained(before), Summed(expected));
        // Day d owns bit 13 - d, so the first day has the highest bit. For day 5 this is 16384 -
        // 256 = 16128, bits 13 down to 8, which are the six days 0 to 5. For day 13 it is 16384 -
        // 1 = 16383, all fourteen bits.
        const int allTaken = (1 << 14) - (1 << (13 - day));
        EXPECT_EQ(w.LoginBits(), allTaken) << "the day's bit joins the earlier days'";
        EXPECT_EQ(w.pw.Count(kTakenToday), 1);
        for (int d = 0; d < QV_PopupDailyRewardPage::kDays; ++d)
            EXPECT_EQ(popup->dayTaken[d]->activeSelf(), d <= day) << "day " << d;
        w.pw.tw.RunSeconds(1.5f);
        EXPECT_FALSE(QV_PopupDailyRewardPage::IsOpen());

        UserProfile& back = w.SaveAndReload();
        EXPECT_EQ(back.userAchievementMap[static_cast<int>(QV_AchievementType::Daily_Login)].getIntValue(), allTaken);
        EXPECT_EQ(back.userCountDown[kTakenToday], 1);
        // Read from the reloaded profile, so the later comparison shows what the second popup's
        // Collect did and nothing else.
        const auto after = Holdings(expected);
        QV_PopupDailyRewardPage* again = QV_PopupDailyRewardPage::instance();
        again->Setup();
        EXPECT_TRUE(again->received);
        // The list to pay is empty although the boxes still show the gifts: what is displayed and
        // what is payable are separate, and the same button now only closes the popup.
        EXPECT_TRUE(again->gifts.empty());
        EXPECT_TRUE(again->boxes[0]->activeSelf()) << "the day's gifts are still shown, as received";
        EXPECT_EQ(again->content->text(), GameLanguageManager::GetStringById(QV_PopupDailyRewardPage::kReceivedText));
        EXPECT_EQ(again->collectCaption->text(), GameLanguageManager::GetStringById(QV_PopupDailyRewardPage::kCloseText));
        again->Collect();
        EXPECT_EQ(Holdings(expected), after);
        w.pw.tw.RunSeconds(1.5f);
        EXPECT_FALSE(QV_PopupDailyRewardPage::IsOpen()) << "Collect closes";
    }
}

// A day taken already (its mark, or today's flag, set before the popup opens or while it is
// open) pays nothing.
TEST(QVPopupDailyReward, ADayAlreadyTakenPaysNothing) {
    struct Case {
        const char* name;
        bool markDay;
        bool setFlag;
        bool whileOpen;
    };
    // Either mark alone is enough to refuse: the day's bit without today's flag, or the flag
    // without the bit. The third case sets both after Setup has already listed the gifts.
    const Case cases[] = {
        {"DayMarked", true, false, false},
        {"FlagSet", false, true, false},
        {"TakenWhileOpen", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWorld w(4);
        const auto take = [&] {
            if (c.markDay) QV_PopupDailyReward::TakeDay(4);
            if (c.setFlag) w.pw.Count(kTakenToday) = 1;
        };
        if (!c.whileOpen) take();
        const std::vector<GiftRow> gifts = DayGifts(4);
        QV_PopupDailyRewardPage* popup = QV_PopupDailyRewardPage::instance();
        popup->Setup();
        EXPECT_EQ(popup->received, !c.whileOpen);
        // The popup was set up as not received and holds a full gift list, so Collect has to look
        // at the profile again and not rely on what Setup found.
        if (c.whileOpen) take();
        // Both are read after the marks are set, so a difference later on can only come from
        // Collect.
        const int bits = w.LoginBits();
        const auto before = Holdings(gifts);
        popup->Collect();
        EXPECT_EQ(Holdings(gifts), before);
        EXPECT_EQ(w.LoginBits(), bits);
        // A refused collect must not set the flag either: when only the day was marked, it stays
        // 0.
        EXPECT_EQ(w.pw.Count(kTakenToday), c.setFlag ? 1 : 0);
    }
}

// The next day's roll-over clears today's flag and the popup lists the next day, whose collect
// pays that day's gifts; after the cycle's last day a new cycle begins on its first day.
TEST(QVPopupDailyReward, TheNextDayPaysTheNextDaysGifts) {
    struct Case {
        const char* name;
        int day;
        int next;
        int bitsAfter;  // the marks once the next day is collected
    };
    // Days 3 and 4 own bits 10 and 9, so the mask ends at 1024 + 512 = 1536. After day 13 the mask
    // holds only bit 13, 8192, which shows that the old cycle's marks were cleared before the
    // first day was taken again.
    const Case cases[] = {
        {"MidCycle", 3, 4, (1 << 10) | (1 << 9)},
        {"LastDay", 13, 0, 1 << 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWorld w(c.day);
        QV_PopupDailyRewardPage::instance()->Setup();
        QV_PopupDailyRewardPage::instance()->Collect();
        w.pw.tw.RunSeconds(1.5f);
        ASSERT_EQ(w.pw.Count(kTakenToday), 1);

        // The clock has to move before the reset check, as it is the new date that makes today's
        // flag expire.
        w.pw.SetNow(QV_TimeUtils::GetTimeNow().AddDays(1));
        QV_DailyReset::CheckAllReset();
        EXPECT_EQ(w.pw.Count(kTakenToday), 0);
        const std::vector<GiftRow> gifts = DayGifts(c.next);
        QV_PopupDailyRewardPage* popup = QV_PopupDailyRewardPage::instance();
        popup->Setup();
        EXPECT_EQ(popup->day, c.next);
        EXPECT_FALSE(popup->received);
        const auto before = Holdings(gifts);
        popup->Collect();
        EXPECT_EQ(Gained(before), Summed(gifts));
        EXPECT_EQ(w.LoginBits(), c.bitsAfter);
        // Counted from the old first day, the day after day 13 would be 14 and would be held at 13
        // with this warning. Its absence, with day 0 shown, means the cycle's first day was moved
        // as well.
        EXPECT_FALSE(w.pw.tw.log().Contains(kOutOfCycle, eng::LogLevel::Warning));
    }
}

// The missions page's door opens the popup over a hidden page; collecting hides the door's mark,
// and the page comes back when the popup goes.
TEST(QVPopupDailyReward, TheMissionsPageDoorOpensItAndItsMarkFollowsTheCollect) {
    testing_support::MissionPageWorld home(true);
    // Cleared before the page's Setup, so that the door starts with its mark showing.
    home.profile().userCountDown[kTakenToday] = 0;
    home.page->Setup();
    ASSERT_TRUE(home.page->dailyHints->activeSelf());
    home.page->PressDaily();
    // Live finds a popup that already exists. instance() would make one on access and hide a door
    // that opened nothing.
    QV_PopupDailyRewardPage* popup = on_demand::Live<QV_PopupDailyRewardPage>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title->text(), "Daily Reward");
    EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    home.tw().RunFrames(1);
    popup->collectButton->onClick.Invoke();
    EXPECT_FALSE(home.page->dailyHints->activeSelf());
    home.tw().RunFrames(60);
    EXPECT_FALSE(QV_PopupDailyRewardPage::IsOpen());
    EXPECT_TRUE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    // Checked again once the page is back, since showing the page must not bring the mark back
    // after the gifts were taken.
    EXPECT_FALSE(home.page->dailyHints->activeSelf());
}

TEST(QVPopupDailyRewardLayout, TheDaysAndGiftsAreReadableAndFitEachWindow) {
    for (eng::Vector2 window : testing_support::kFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        testing_support::TestWorldOptions options;
        options.device.screenWidth = static_cast<int>(window.x);
        options.device.screenHeight = static_cast<int>(window.y);
        ProfileWorld pw(options);
        GameLanguageManager::InitText();
        ProfileChecker::CheckProfile();
        QV_PopupDailyRewardPage* popup = QV_PopupDailyRewardPage::instance();
        popup->Setup();
        pw.tw.RunFrames(1);
        // title, line, four box counts, two gift names, the button's caption, fourteen days
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 23);
        const auto* panel = static_cast<eng::RectTransform*>(popup->transform()->Find("Panel"));
        ASSERT_NE(panel, nullptr);
        testing_support::ExpectInsideWindow(*panel, window);
        for (eng::Text* label : popup->gameObject()->GetComponentsInChildren<eng::Text>(true)) {
            SCOPED_TRACE(label->gameObject()->name());
            // A label can lie inside the window and still stick out of the panel, so each one is
            // measured against the panel too.
            EXPECT_TRUE(testing_support::LiesWithin(*static_cast<eng::RectTransform*>(label->transform()), *panel));
        }
    }
}

}  // namespace
