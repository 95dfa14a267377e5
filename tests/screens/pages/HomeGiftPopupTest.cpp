/*
 * Runs the welcome, welcome-back and event-week gift popups against a test profile and clock, and
 * checks that a gift is credited once even when collect comes twice. Gifts sets up the world,
 * CollectTwice makes both collects and waits for the popup to go, and SaveAndReload shows that the
 * balance and the marks survive storage. A reload replaces the profile object, so balances are
 * read through profile() again instead of through a reference kept from before. The last test
 * measures the two pack popups in a series of window sizes.
 */
#include "screens/pages/HomeGiftPopup.h"

#include <gtest/gtest.h>

#include "data/content/StaticEventWeekData.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/pages/QV_BackGamePack.h"
#include "screens/pages/QV_EventWeek.h"
#include "screens/pages/QV_WelcomePack.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

struct Gifts {
    // The member pw is built before this body runs, so the texts, the profile and the event data
    // are set up in a world whose clock already stands at now.
    explicit Gifts(DateTime now = DateTime::FromDate(2025, 3, 5, 12, 0, 0)) : pw(now) {
        GameLanguageManager::InitText();
        ProfileChecker::CheckProfile();
        StaticEventWeekData::Init();
    }
    UserProfile& profile() { return *SaveDataManager::GetProfile(); }
    // Saves, forgets the profile in memory and reads it back.
    UserProfile& SaveAndReload() {
        SaveDataManager::SaveUserProfile_Locally(false);
        // With the profile in memory dropped first, the values checked later can only come from
        // storage; a load that did nothing would otherwise leave the old object in place and go
        // unnoticed.
        SaveDataManager::UpdateUserProfile(nullptr);
        SaveDataManager::LoadUserProfile_Locally();
        EXPECT_NE(SaveDataManager::GetProfile(), nullptr);
        return profile();
    }
    // Presses collect twice (a second press must pay nothing) and lets the popup go.
    void CollectTwice(HomeGiftPopup* popup) {
        pw.tw.RunFrames(1);
        popup->collectButton->Press();
        // Called in the same frame as the press, while the popup is still there, so the popup
        // itself has to refuse the second payment.
        popup->Collect();
        pw.tw.RunSeconds(1.5f);
    }
    testing_support::ProfileWorld pw;
};

TEST(HomeGiftPopup, TheWelcomePackPaysOnceAndMovesTheIntroOn) {
    Gifts g;
    g.profile().userIntroStep = 0;
    const int gems = g.profile().userGem;
    QV_WelcomePack::instance()->SetUp();
    ASSERT_TRUE(QV_WelcomePack::IsOpen());
    EXPECT_EQ(QV_WelcomePack::instance()->gifts.size(), 4u);
    g.CollectTwice(QV_WelcomePack::instance());
    EXPECT_FALSE(QV_WelcomePack::IsOpen());
    EXPECT_EQ(g.profile().userGem, gems + 100);

    UserProfile& back = g.SaveAndReload();
    EXPECT_EQ(back.userIntroStep, 1) << "collected: the intro moved on and was saved";
    EXPECT_EQ(back.userGem, gems + 100);
    // The reloaded profile already stands at intro step 1 and the first popup has gone, so this
    // covers a reopening, not just a second press.
    QV_WelcomePack::instance()->SetUp();
    g.CollectTwice(QV_WelcomePack::instance());
    EXPECT_EQ(g.profile().userGem, gems + 100) << "a pack opened again pays nothing";
}

TEST(HomeGiftPopup, TheWelcomeBackPackStampsTheReturnAndPaysOnce) {
    Gifts g;
    g.profile().userLastLoginTime = QV_TimeUtils::GetTimeNow().AddDays(-8).ticks;
    const int gems = g.profile().userGem;
    QV_BackGamePack::instance()->SetUp();
    // SetUp replaces the login time of eight days ago with the present one, before anything is
    // collected. One second of tolerance allows for the clock moving between the two readings.
    EXPECT_NEAR(g.profile().userLastLoginTime, QV_TimeUtils::GetTimeNow().ticks, eng::kTicksPerSecond);
    const int64_t stamp = g.profile().userLastLoginTime;
    g.CollectTwice(QV_BackGamePack::instance());
    EXPECT_EQ(g.profile().userGem, gems + 100);
    UserProfile& back = g.SaveAndReload();
    EXPECT_EQ(back.userGem, gems + 100);
    EXPECT_EQ(back.userLastLoginTime, stamp) << "the return stays stamped, so the pack is not offered again";
}

// Thanksgiving runs from the 3rd of November: on the 4th two days' gifts have come.
TEST(HomeGiftPopup, EachEventDayPaysOnceAndNotBeforeItsDay) {
    Gifts g(DateTime::FromDate(2025, 11, 4, 12, 0, 0));
    g.profile().userCreateAccountTime = DateTime::FromDate(2020, 1, 1).ticks;
    ASSERT_EQ(StaticEventWeekData::GetCurrentEventWeek(), EventWeekType::ThanksGiving);
    EXPECT_EQ(QV_EventWeek::DaysOpen(EventWeekType::ThanksGiving), 2);
    const int coins = g.profile().userCoin;

    QV_EventWeek::instance()->ShowData();
    // The popup's day is the zero-based index of the gift on offer, while eventWeekGotReward
    // counts the gifts taken. With two days open, the index goes 0, then 1, then -1 when nothing
    // is left to collect, as the count goes 0, 1, 2.
    EXPECT_EQ(QV_EventWeek::instance()->day, 0);
    g.CollectTwice(QV_EventWeek::instance());
    EXPECT_EQ(g.profile().userCoin, coins + 1500);
    EXPECT_EQ(g.profile().eventWeekGotReward[EventWeekType::ThanksGiving], 1);

    g.SaveAndReload();
    QV_EventWeek::instance()->ShowData();
    EXPECT_EQ(QV_EventWeek::instance()->day, 1);
    g.CollectTwice(QV_EventWeek::instance());
    EXPECT_EQ(g.profile().userCoin, coins + 3000);

    UserProfile& back = g.SaveAndReload();
    EXPECT_EQ(back.eventWeekGotReward[EventWeekType::ThanksGiving], 2);
    QV_EventWeek::instance()->ShowData();
    EXPECT_EQ(QV_EventWeek::instance()->day, -1) << "the third day has not come";
    EXPECT_EQ(QV_EventWeek::instance()->content->text(), GameLanguageManager::GetStringById(QV_EventWeek::kNothingYetText));
    // Collecting with day at -1 must neither pay nor log an error, so the index may not be used to
    // look up a gift here.
    g.CollectTwice(QV_EventWeek::instance());
    EXPECT_EQ(g.profile().userCoin, coins + 3000);
    EXPECT_EQ(g.pw.tw.log().Count(eng::LogLevel::Error), 0);
}

TEST(HomeGiftPopupLayout, TheGiftPopupsAreReadableAndFitEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        QV_WelcomePack::instance()->SetUp();
        QV_BackGamePack::instance()->SetUp();
        tw.RunFrames(1);
        for (HomeGiftPopup* popup : std::initializer_list<HomeGiftPopup*>{QV_WelcomePack::instance(), QV_BackGamePack::instance()}) {
            // The helper's result is the number of labels it checked. Comparing it with 7 catches
            // a label that has gone missing, and it has to change when a popup gains or loses a
            // text.
            EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 7);
            const auto* panel = static_cast<eng::RectTransform*>(popup->transform()->Find("Panel"));
            ASSERT_NE(panel, nullptr);
            testing_support::ExpectInsideWindow(*panel, window);
        }
    });
}

}  // namespace
