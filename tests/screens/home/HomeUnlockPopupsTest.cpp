/*
 * Drives the rating, update, new-area and unlock popups through their own press handlers, with no
 * simulated clicks, and judges them by what they leave behind: gems in the profile, addresses
 * opened, log lines, and whether the popup is still open after some simulated seconds. Most tests
 * start from a new Home, which prepares texts, profile and reward table before a popup is touched.
 * The layout test at the end runs inside the fit-window helper instead and only checks labels and
 * panels.
 */
#include "screens/home/HomeUnlockPopups.h"

#include <gtest/gtest.h>

#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/settings/OutsideAddresses.h"
#include "data/stages/StaticFirstClearAreaReward.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/World.h"
#include "screens/home/QV_NewAreaReward.h"
#include "screens/home/QV_NewRate.h"
#include "screens/home/QV_PopupUpdateCheck.h"
#include "screens/ui/QV_ItemGet.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

// Being a member, pw is built before the constructor body runs, so its world already exists when
// the texts, the profile check and the reward table are set up.
struct Home {
    Home() {
        GameLanguageManager::InitText();
        ProfileChecker::CheckProfile();
        StaticFirstClearAreaReward::Init();
    }
    UserProfile& profile() { return *SaveDataManager::GetProfile(); }
    // Returns the application's live list, so addresses opened after the call are seen too.
    std::vector<std::string>& opened() { return eng::World::Get().app().openedUrls; }
    testing_support::ProfileWorld pw;
};

TEST(QVNewRate, TheRatingPathGrantsThirtyGemsAndTheMailPathNone) {
    struct Case {
        const char* name;
        bool like;
        int gems;
        const char* opened;
    };
    // The mail address is compared whole, with spaces as %20 and the exclamation mark as %21, so
    // subject and body have to arrive percent-encoded.
    const Case cases[] = {
        {"Like", true, 30, "https://store.example/rate"},
        {"DontLike", false, 0, "mailto:help@example.org?subject=Brivane%20Game%20Feedback&body=Hello%21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        OutsideAddresses::Current().ratingPage = "https://store.example/rate";
        OutsideAddresses::Current().feedbackMail = "help@example.org";
        // Read before any press, because the checks below compare the gain and not a fixed total.
        const int gems = home.profile().userGem;
        QV_NewRate* rate = QV_NewRate::instance();
        rate->Setup();
        home.pw.tw.RunFrames(1);
        EXPECT_TRUE(rate->step1->activeSelf());
        c.like ? rate->Like() : rate->DontLike();
        EXPECT_FALSE(rate->step1->activeSelf());
        EXPECT_EQ(rate->step2->activeSelf(), c.like);
        EXPECT_EQ(rate->step3->activeSelf(), !c.like);
        c.like ? rate->GoRating() : rate->GoEmail();
        // The repeated press must add nothing: a second grant would give 60 gems instead of 30,
        // and a second opening would make the address list two entries long.
        c.like ? rate->GoRating() : rate->GoEmail();  // a second press on the closing popup
        EXPECT_EQ(home.profile().userGem, gems + c.gems);
        QV_ItemGet* got = home.pw.tw.world().FindObjectOfType<QV_ItemGet>();
        EXPECT_EQ(got != nullptr, c.like) << "the gems are shown received";
        EXPECT_EQ(home.opened(), std::vector<std::string>{c.opened});
        home.pw.tw.RunSeconds(0.7f);
        EXPECT_FALSE(QV_NewRate::IsOpen());
    }
}

// Sets no address itself, so it depends on ratingPage being unset when the test begins, even
// though the test above fills it in.
TEST(QVNewRate, TheGemsDoNotWaitOnAMissingRatingAddress) {
    Home home;
    const int gems = home.profile().userGem;
    QV_NewRate::instance()->Like();
    QV_NewRate::instance()->GoRating();
    EXPECT_EQ(home.profile().userGem, gems + 30);
    EXPECT_TRUE(home.opened().empty());
    EXPECT_TRUE(home.pw.tw.log().Contains("The rating page address is not set", eng::LogLevel::Info));
}

TEST(QVPopupUpdateCheck, TheNoticeCanBeDismissedAndTheForcedFormCannot) {
    Home home;
    QV_PopupUpdateCheck::CheckUpdateNow();
    // Checked before the first instance() call, so that only CheckUpdateNow could have opened the
    // popup.
    EXPECT_FALSE(QV_PopupUpdateCheck::IsOpen()) << "the start page's hook opens nothing";

    QV_PopupUpdateCheck::instance()->Setup_Force();
    home.pw.tw.RunFrames(1);
    QV_PopupUpdateCheck* popup = QV_PopupUpdateCheck::instance();
    EXPECT_EQ(popup->TheContent->text(), GameLanguageManager::GetStringById(QV_PopupUpdateCheck::kForceText));
    EXPECT_FALSE(popup->Btn_Confirm->activeSelf());
    EXPECT_TRUE(popup->Btn_ToStore->activeSelf());
    // Confirm is hidden in this form, but its handler is called directly, so the handler itself
    // has to refuse to close.
    popup->PressConfirm();
    popup->PressToStore();
    // Longer than the 1.2 seconds after which the notice form below is gone, so a close begun by
    // either press would have shown by now.
    home.pw.tw.RunSeconds(1.5f);
    EXPECT_TRUE(QV_PopupUpdateCheck::IsOpen()) << "the forced form stays";
    EXPECT_TRUE(home.pw.tw.log().Contains("The update store address is not set", eng::LogLevel::Info));

    // Reuses the popup left open by the forced form, so this setup has to bring back both the text
    // and the Confirm button.
    popup->Setup_Notice();
    EXPECT_EQ(popup->TheContent->text(), GameLanguageManager::GetStringById(QV_PopupUpdateCheck::kNoticeText));
    EXPECT_TRUE(popup->Btn_Confirm->activeSelf());
    popup->PressConfirm();
    home.pw.tw.RunSeconds(0.5f);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still closing";
    home.pw.tw.RunSeconds(0.7f);
    EXPECT_FALSE(QV_PopupUpdateCheck::IsOpen());
}

TEST(QVNewAreaReward, TheFirstClearRewardIsPaidOnce) {
    Home home;
    const auto& table = StaticFirstClearAreaReward::normalFirstClearReward();
    // Guards the begin() below, which must not be dereferenced on an empty table.
    ASSERT_FALSE(table.empty());
    const int area = table.begin()->first;
    QV_NewAreaReward::area = area;
    QV_NewAreaReward::isDark = false;

    // Opens the popup, collects, and returns 1 if an active item window appeared, otherwise 0.
    auto payOnce = [&home] {
        eng::GameObject* root = home_unlock::Open("NewArea");
        home.pw.tw.RunFrames(1);
        auto* popup = root->GetComponent<QV_NewAreaReward>();
        EXPECT_NE(popup, nullptr);
        int received = 0;
        popup->Collect();
        if (QV_ItemGet* got = home.pw.tw.world().FindObjectOfType<QV_ItemGet>()) {
            received = got->gameObject()->activeInHierarchy() ? 1 : 0;
            // Removed at once, or the next call would find this window again and count a payment
            // that was not made.
            eng::Object::DestroyImmediate(got->gameObject());
        }
        home.pw.tw.RunSeconds(0.5f);
        return received;
    };
    EXPECT_EQ(payOnce(), 1);
    EXPECT_EQ(QV_NewAreaReward::area, 0) << "the recorded area is spent";
    // Saving and loading puts the second attempt on the profile as stored, with area still at 0
    // from the first collect.
    SaveDataManager::SaveUserProfile_Locally(false);
    SaveDataManager::LoadUserProfile_Locally();
    EXPECT_EQ(payOnce(), 0) << "a second popup pays nothing";
}

TEST(HomeUnlockPopupsLayout, EveryUnlockAndHomePopupIsReadableInEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        std::vector<eng::GameObject*> roots;
        // All the popups are opened before the single frame below, so they stand in the world
        // together while each is measured.
        for (const home_unlock::UnlockRow& row : home_unlock::kRows) roots.push_back(home_unlock::Open(row.name));
        roots.push_back(QV_NewRate::instance()->gameObject());
        QV_PopupUpdateCheck::instance()->Setup_Notice();
        roots.push_back(QV_PopupUpdateCheck::instance()->gameObject());
        tw.RunFrames(1);
        for (eng::GameObject* root : roots) {
            SCOPED_TRACE(root->name());
            EXPECT_GE(testing_support::ExpectLabelsReadableInside(*root, window), 3);
            const auto* panel = static_cast<eng::RectTransform*>(root->transform()->Find("Panel"));
            // A failed assertion leaves only this lambda call, skipping the remaining popups of
            // the current window.
            ASSERT_NE(panel, nullptr);
            testing_support::ExpectInsideWindow(*panel, window);
        }
    });
}

}  // namespace
