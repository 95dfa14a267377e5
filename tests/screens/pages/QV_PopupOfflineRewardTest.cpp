#include "screens/pages/QV_PopupOfflineReward.h"

#include <gtest/gtest.h>

#include "data/profile/InventoryDataManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// What the player holds of the popup's gifts: the coins and the gifts' stacks.
int64_t Holdings(const UserProfile& profile, const std::vector<GiftRow>& gifts) {
    int64_t total = profile.userCoin;
    for (const GiftRow& gift : gifts) total += InventoryDataManager::GetNumberOfCarry(gift.itemId);
    return total;
}

int64_t Offered(const std::vector<GiftRow>& gifts) {
    int64_t total = 0;
    for (const GiftRow& gift : gifts) total += gift.count;
    return total;
}

std::shared_ptr<UserProfile> Reloaded() {
    return SaveDataManager::LoadUserProfile_Locally_Password(SaveDataManager::storeSettings().profile.password);
}

// The offline reward pays what was gathered once (twice over for a video watched to the end,
// nothing for a video that failed), saves at once, and starts the next gathering from now: a
// second press and a reopening after a reload pay nothing more.
TEST(QVPopupOfflineReward, PaysTheGatheredRewardOnce) {
    struct Case {
        const char* name;
        bool doubled;
        eng::AdMode ad;
        int factor;  // of the offered reward paid
    };
    const Case cases[] = {
        {"Collect", false, eng::AdMode::Succeed, 1},
        {"VideoWatched", true, eng::AdMode::Succeed, 2},
        {"VideoFailed", true, eng::AdMode::Fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld world;
        ProfileChecker::CheckProfile();
        const int64_t gathered = QV_TimeUtils::GetTimeNow().AddTicks(-5 * kTicksPerHour).ticks;
        world.profile->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown] = gathered;
        OneAdsManager::Ads().SetMode(c.ad);

        QV_PopupOfflineReward* popup = QV_PopupOfflineReward::instance();
        popup->Setup();
        const std::vector<GiftRow> offered = popup->gifts;
        ASSERT_FALSE(offered.empty());
        ASSERT_TRUE(popup->collectButton->IsInteractable());
        const int64_t before = Holdings(*world.profile, offered);
        if (c.doubled) {
            popup->CollectDoubled();
            popup->CollectDoubled();
        } else {
            popup->Collect();
            popup->Collect();
        }
        EXPECT_EQ(Holdings(*world.profile, offered) - before, c.factor * Offered(offered));
        const bool paid = c.factor > 0;
        const int64_t mark = world.profile->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown];
        EXPECT_EQ(mark != gathered, paid) << "a claim starts the next gathering";

        if (!paid) {
            // the failed video leaves the doubled collect to be tried again
            EXPECT_TRUE(popup->doubleButton->IsInteractable());
            continue;
        }
        std::shared_ptr<UserProfile> saved = Reloaded();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->userCoin, world.profile->userCoin) << "the claim is saved at once";
        EXPECT_EQ(saved->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown], mark);

        world.tw.RunFrames(60);
        SaveDataManager::UpdateUserProfile(saved);
        QV_PopupOfflineReward* again = QV_PopupOfflineReward::instance();
        again->Setup();
        EXPECT_TRUE(again->gifts.empty());
        // with nothing gathered the collect button is the way out: it pays nothing and leaves
        // the gathering running from the last claim
        EXPECT_TRUE(again->collectButton->IsInteractable());
        EXPECT_FALSE(again->doubleButton->IsInteractable());
        const int64_t coins = SaveDataManager::GetProfile()->userCoin;
        again->Collect();
        EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, coins);
        EXPECT_EQ(SaveDataManager::GetProfile()->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown], mark);
        world.tw.RunFrames(60);
        EXPECT_FALSE(QV_PopupOfflineReward::IsOpen());
    }
}

// A popup left open while the reward was collected elsewhere pays nothing at its press.
TEST(QVPopupOfflineReward, AnOpenPopupPaysNothingOnceTheRewardIsCollected) {
    ProfileWorld world;
    ProfileChecker::CheckProfile();
    world.profile->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown] =
        QV_TimeUtils::GetTimeNow().AddTicks(-5 * kTicksPerHour).ticks;
    QV_PopupOfflineReward* popup = QV_PopupOfflineReward::instance();
    popup->Setup();
    ASSERT_FALSE(popup->gifts.empty());
    world.profile->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown] = QV_TimeUtils::GetTimeNow().ticks;
    const int64_t before = Holdings(*world.profile, popup->gifts);
    popup->Collect();
    EXPECT_EQ(Holdings(*world.profile, popup->gifts), before);
}

}  // namespace
