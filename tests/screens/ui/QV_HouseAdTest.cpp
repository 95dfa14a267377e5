/*
 * Plays the house ad through OneAdsManager and checks its panel, its outcome callbacks and the
 * daily count of watched ads. Each test starts an ad or tries to, steps the clock of the
 * ProfileWorld where time matters, and looks the panel up through QV_HouseAd::Find(), because a
 * finished or closed panel goes away. The fixture's two counters tell a reward from a failure, and
 * the profile's DailyMission entry shows whether the view was credited.
 */
#include "screens/ui/QV_HouseAd.h"

#include <gtest/gtest.h>

#include "battle/effects/SoundHandler.h"
#include "data/progress/DailyMissionType.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/ProfileWorld.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWatchedAds = static_cast<int>(DailyMissionType::DailyWatchedAds);

class HouseAdTest : public ::testing::Test {
protected:
    HouseAdTest() { GameLanguageManager::InitText(); }

    void Play() {
        OneAdsManager::PlayRewardVideo([this] { ++successes; }, [this] { ++failures; }, QV_AdsType::MasterHeal);
    }
    // A missing entry reads as zero, and find() adds none to the map, so asking leaves the profile
    // as it was.
    int WatchedToday() const {
        const auto it = pw.profile->DailyMission.find(kWatchedAds);
        return it == pw.profile->DailyMission.end() ? 0 : it->second.getIntValue();
    }

    testing_support::ProfileWorld pw;
    int successes = 0;
    int failures = 0;
};

TEST_F(HouseAdTest, TheCountDownRunsOnRealTimeThenTheRewardShowsAndThePanelGoes) {
    ASSERT_TRUE(OneAdsManager::IsRewardedVideoReady()) << "the screens install the house ad in every world";
    Play();
    QV_HouseAd* ad = QV_HouseAd::Find();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->format(), eng::AdFormat::Rewarded);
    EXPECT_EQ(ad->headline->text(), "Brivane: new areas are waiting for you!");
    EXPECT_EQ(ad->countDown->text(), "Reward in 5");
    EXPECT_EQ(ad->closeCaption->text(), "Close");
    EXPECT_FALSE(ad->rewardLabel->gameObject()->activeSelf());
    EXPECT_TRUE(SoundHandler::adsMute) << "the game is silent while the ad plays";

    // a frozen game still counts the ad down
    eng::World::Get().time().timeScale = 0.0f;
    // With 2.1 of the 5 seconds gone, 2.9 remain and the label reads 3. The extra tenth keeps the
    // check away from the moment the number changes.
    pw.tw.host().RunSeconds(2.1f);
    EXPECT_EQ(ad->countDown->text(), "Reward in 3");
    EXPECT_EQ(successes, 0);

    // Brings the total to 5.1 seconds, just past the end, so the reward has to arrive within this
    // step.
    pw.tw.host().RunSeconds(3.0f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(WatchedToday(), 1);
    EXPECT_FALSE(SoundHandler::adsMute);
    ASSERT_EQ(QV_HouseAd::Find(), ad) << "the reward stays on screen a moment";
    EXPECT_EQ(ad->stage(), QV_HouseAd::Stage::Rewarded);
    EXPECT_TRUE(ad->rewardLabel->gameObject()->activeSelf());
    EXPECT_EQ(ad->rewardLabel->text(), "Reward earned!");
    EXPECT_FALSE(ad->countDown->gameObject()->activeSelf());
    EXPECT_EQ(ad->closeCaption->text(), "Collect");

    pw.tw.host().RunSeconds(QV_HouseAd::kRewardSeconds + 0.1f);
    EXPECT_EQ(QV_HouseAd::Find(), nullptr);
    EXPECT_EQ(successes, 1) << "the reward is given once";
    ASSERT_EQ(OneAdsManager::Ads().Calls().size(), 1u);
    EXPECT_EQ(OneAdsManager::Ads().Calls()[0].result, eng::AdResult::Rewarded);
    EXPECT_EQ(OneAdsManager::Ads().Calls()[0].placement, 22);
}

TEST_F(HouseAdTest, ClosingBeforeTheEndGivesNoRewardAndCollectingAfterItClosesAtOnce) {
    Play();
    pw.tw.RunSeconds(2.0f);
    // The ad is unfinished after two seconds, so this press gives it up. The failure callback and
    // the return of the sound are checked before another frame runs, so both must happen inside
    // Press().
    QV_HouseAd::Find()->closeButton->Press();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(WatchedToday(), 0);
    EXPECT_FALSE(SoundHandler::adsMute);
    pw.tw.RunFrames(1);
    EXPECT_EQ(QV_HouseAd::Find(), nullptr);
    // Waits a full ad length after the close, long enough for a countdown left running to hand out
    // its reward.
    pw.tw.RunSeconds(QV_HouseAd::kAdSeconds);
    EXPECT_EQ(successes, 0) << "a closed ad never rewards later";

    Play();
    pw.tw.RunSeconds(QV_HouseAd::kAdSeconds + 0.1f);
    EXPECT_EQ(successes, 1);
    // The reward is already counted here, so the same button now just dismisses the panel. The
    // single failure below is still the one from the first ad.
    QV_HouseAd::Find()->closeButton->Press();
    pw.tw.RunFrames(1);
    EXPECT_EQ(QV_HouseAd::Find(), nullptr);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
}

TEST_F(HouseAdTest, TheInterstitialRunsTheActionWhenItEnds) {
    int runs = 0;
    OneAdsManager::Play5SecVideo([&] { ++runs; });
    QV_HouseAd* ad = QV_HouseAd::Find();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->format(), eng::AdFormat::Interstitial);
    EXPECT_EQ(ad->countDown->text(), "Ad ends in 5");
    pw.tw.RunSeconds(4.0f);
    EXPECT_EQ(runs, 0);
    // The total is 5.1 seconds. An interstitial has no reward stage, so its panel is gone as soon
    // as the action has run.
    pw.tw.RunSeconds(1.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(QV_HouseAd::Find(), nullptr);
    EXPECT_EQ(WatchedToday(), 0);

    OneAdsManager::Play5SecVideo([&] { ++runs; });
    QV_HouseAd::Find()->closeButton->Press();
    EXPECT_EQ(runs, 2) << "a skipped interstitial still lets the caller go on";
}

TEST_F(HouseAdTest, APanelTakenDownByOtherCodeEndsItsAdUnwatched) {
    Play();
    // Bypasses both the close button and the countdown. The failure must still be reported, or the
    // caller would wait for an outcome and the next ad might stay blocked.
    eng::Object::Destroy(QV_HouseAd::Find()->gameObject());
    pw.tw.RunFrames(2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(pw.tw.log().Contains("The house ad was taken down before its end", eng::LogLevel::Warning));
    EXPECT_TRUE(OneAdsManager::IsRewardedVideoReady()) << "the next ad can play";
}

TEST_F(HouseAdTest, NoVideoReadyShowsTheNoticeToast) {
    OneAdsManager::Ads().SetMode(eng::AdMode::NoneReady);
    Play();
    EXPECT_EQ(QV_HouseAd::Find(), nullptr);
    QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::Find();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->TheMsg->text(), "No video is ready right now. Please try again later.");
    // The sum covers both callbacks: when no ad could start, the request counts neither as watched
    // nor as failed.
    EXPECT_EQ(successes + failures, 0);
}

}  // namespace
