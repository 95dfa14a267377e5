/*
 * Checks the level-up popup: the gems worked out from two levels, the labels, the closing and the
 * layout. Show takes the old and the new level, while AssignReward takes the new level with a gem
 * amount and works back to the old one, so the rate of ten gems a level is tested in both
 * directions. The popup only displays the gems and leaves the profile's balance alone.
 */
#include "screens/pages/QV_AccountLevelUp.h"

#include <gtest/gtest.h>

#include "data/text/GameLanguageManager.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

TEST(QVAccountLevelUp, EveryLevelGainedIsWorthTenGems) {
    struct Case {
        int from;
        int to;
        int gems;
    };
    // From 9 to 16 is seven levels, so 70 gems. An unchanged level gives 0, and so does a drop: 6
    // to 5 must not come out as -10.
    for (const Case c : {Case{1, 2, 10}, Case{3, 5, 20}, Case{9, 16, 70}, Case{4, 4, 0}, Case{6, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(QV_AccountLevelUp::GemsFor(c.from, c.to), c.gems);
    }
}

class AccountLevelUpTest : public ::testing::Test {
protected:
    AccountLevelUpTest() { GameLanguageManager::InitText(); }
    testing_support::ProfileWorld pw;
};

TEST_F(AccountLevelUpTest, ItShowsTheOldAndNewLevelAndTheGemsAndCreditsNothing) {
    const int gemsBefore = pw.profile->userGem;
    EXPECT_FALSE(QV_AccountLevelUp::IsOpen());
    QV_AccountLevelUp::Show(3, 5);
    ASSERT_TRUE(QV_AccountLevelUp::IsOpen());
    QV_AccountLevelUp* popup = QV_AccountLevelUp::instance();
    pw.tw.RunFrames(1);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->title->text(), "Level up!");
    EXPECT_EQ(popup->oldLevelLabel->text(), "Lv.3");
    EXPECT_EQ(popup->newLevelLabel->text(), "Lv.5");
    EXPECT_EQ(popup->gemLabel->text(), "+20");
    EXPECT_EQ(popup->gems, 20);
    EXPECT_FALSE(popup->gemIcon->sprite().empty());
    EXPECT_EQ(pw.profile->userGem, gemsBefore) << "the gems are the caller's to credit";
}

TEST_F(AccountLevelUpTest, TheRewardNamesTheOldLevelByItsGems) {
    QV_AccountLevelUp* popup = QV_AccountLevelUp::instance();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "made on access, shown only when asked";
    // 30 gems at ten a level are three levels, so the old level shown is 7 - 3 = 4.
    popup->AssignReward(7, 30);
    EXPECT_EQ(popup->oldLevelLabel->text(), "Lv.4");
    EXPECT_EQ(popup->newLevelLabel->text(), "Lv.7");
    EXPECT_EQ(popup->gemLabel->text(), "+30");
}

TEST_F(AccountLevelUpTest, ClosingRunsTheExitActionOnceAndTakesThePopupDown) {
    int exits = 0;
    // The action is set before Show, so Show has to use this same instance and keep its callback.
    QV_AccountLevelUp::instance()->callbackOnExit = [&exits] { ++exits; };
    QV_AccountLevelUp::Show(1, 2);
    pw.tw.RunFrames(2);
    QV_AccountLevelUp::instance()->closeButton->Press();
    // This press lands while the popup is still closing, and the exit action must not run again.
    QV_AccountLevelUp::instance()->closeButton->Press();
    pw.tw.RunSeconds(0.5f);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(QV_AccountLevelUp::IsOpen());

    // the next level-up makes a fresh popup
    QV_AccountLevelUp::Show(2, 3);
    EXPECT_TRUE(QV_AccountLevelUp::IsOpen());
    EXPECT_EQ(QV_AccountLevelUp::instance()->gemLabel->text(), "+10");
    EXPECT_EQ(pw.tw.log().Count(eng::LogLevel::Error), 0);
}

TEST(QVAccountLevelUpLayout, ThePopupIsReadableAndFitsLandscapeAndPortraitWindows) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        // Level 100 gives the label three digits, a wider text than the other tests show.
        QV_AccountLevelUp::Show(98, 100);
        tw.RunFrames(1);
        QV_AccountLevelUp* popup = QV_AccountLevelUp::instance();
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 5);
        const auto* panel = static_cast<eng::RectTransform*>(popup->transform()->Find("Panel"));
        ASSERT_NE(panel, nullptr);
        for (eng::Text* text : popup->gameObject()->GetComponentsInChildren<eng::Text>(true)) {
            SCOPED_TRACE(text->gameObject()->name());
            EXPECT_TRUE(testing_support::LiesWithin(*static_cast<eng::RectTransform*>(text->transform()), *panel));
        }
    });
}

}  // namespace
