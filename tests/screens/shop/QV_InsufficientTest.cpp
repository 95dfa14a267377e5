/*
 * Checks that the popup works out the missing gems from the price and the profile, here 30 - 12 =
 * 18, and that closing it runs callBack_exit once and callBack not at all.
 */
#include "screens/shop/QV_Insufficient.h"

#include <gtest/gtest.h>

#include "data/profile/UserProfile.h"
#include "support/ProfileWorld.h"

TEST(NotEnoughGemsPopup, ShowsWhatIsMissingAndItsCloseRunsOnlyTheExitCallback) {
    testing_support::ProfileWorld pw;
    pw.profile->userGem = 12;
    QV_Insufficient* popup = QV_Insufficient::instance();
    ASSERT_NE(popup, nullptr);
    int bought = 0, exited = 0;
    popup->callBack = [&] { ++bought; };
    popup->callBack_exit = [&] { ++exited; };
    popup->Setup_Gem(30);
    EXPECT_EQ(popup->MissingGems(), 18);
    EXPECT_EQ(popup->priceLabel->text(), "12 / 30");
    popup->PressClose();
    // No frame has passed since the first press, so this one meets a popup that is still closing
    // and must not run the exit callback again.
    popup->PressClose();
    pw.tw.RunSeconds(0.5f);
    EXPECT_EQ(QV_Insufficient::Current(), nullptr);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(bought, 0) << "no purchase exists here";
}
