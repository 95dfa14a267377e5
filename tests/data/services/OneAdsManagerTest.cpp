/*
 * Plays rewarded and interstitial ads through OneAdsManager with a scripted ad mode and checks
 * which callback ran, what the screens were asked to do, which ad calls were made and what the
 * day's watched count became. The fixture puts a FeedbackRecorder into the world as the
 * AdGateScreens, so mutes, unmutes and notices can be compared in order. The ad service behind
 * Ads() is reached statically, so the table tests clear its calls and set its mode before each
 * case.
 */
#include "data/services/OneAdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/profile/SaveDataManager.h"
#include "data/progress/DailyMissionType.h"
#include "support/ProfileWorld.h"

namespace {

// Stands for the screens: what the gate asked of them, in order.
class FeedbackRecorder final : public AdGateScreens {
public:
    void MuteForAd() override { calls.push_back("mute"); }
    void UnmuteAfterAd() override { calls.push_back("unmute"); }
    void ShowNotice(int textId) override { calls.push_back("notice " + std::to_string(textId)); }
    // One list for the three kinds of call, so a test can also check their order, such as mute
    // before unmute.
    std::vector<std::string> calls;
};

constexpr int kWatchedAds = static_cast<int>(DailyMissionType::DailyWatchedAds);

class OneAdsManagerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the world is given a finished recorder.
    OneAdsManagerTest() { pw.tw.world().Provide<AdGateScreens>(feedback); }

    // A missing entry counts as 0, because the tests clear the map and a day without ads may have
    // no entry.
    int WatchedToday() const {
        const auto it = pw.profile->DailyMission.find(kWatchedAds);
        return it == pw.profile->DailyMission.end() ? 0 : it->second.getIntValue();
    }
    // What the save on disk holds, read back as a restarted game would.
    static int WatchedOnDisk() {
        // Loads the profile again from the save instead of using the one in memory, so a count
        // that was raised but not saved shows up as a difference. A failed load reads as 0.
        auto saved = SaveDataManager::LoadUserProfile_Locally_Password(SaveDataManager::storeSettings().profile.password);
        if (!saved) return 0;
        const auto it = saved->DailyMission.find(kWatchedAds);
        return it == saved->DailyMission.end() ? 0 : it->second.getIntValue();
    }

    testing_support::ProfileWorld pw;
    FeedbackRecorder feedback;
};

TEST_F(OneAdsManagerTest, TheRewardGateRunsOneActionOrNoneAndCountsOnlySuccesses) {
    struct Case {
        const char* name;
        bool noAdsPass;
        eng::AdMode mode;
        int successes;
        int failures;
        std::vector<std::string> feedback;
        std::vector<eng::AdResult> adCalls;
    };
    const Case cases[] = {
        {"the no-ads pass grants without a video", true, eng::AdMode::Fail, 1, 0, {"unmute"}, {}},
        {"a video watched to the end", false, eng::AdMode::Succeed, 1, 0, {"mute", "unmute"}, {eng::AdResult::Rewarded}},
        {"a video that failed", false, eng::AdMode::Fail, 0, 1, {"mute", "unmute"}, {eng::AdResult::Failed}},
        {"no video ready", false, eng::AdMode::NoneReady, 0, 0, {"unmute", "notice 3314"}, {eng::AdResult::NotReady}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw.profile->isSkipAds = c.noAdsPass;
        // Clearing the count and saving at once resets both memory and disk. Without the save, the
        // 1 left on disk by an earlier success would still be there in the failing case, which
        // expects 0.
        pw.profile->DailyMission.clear();
        SaveDataManager::SaveProfileFunction();
        feedback.calls.clear();
        OneAdsManager::Ads().ClearCalls();
        OneAdsManager::Ads().SetMode(c.mode);

        int successes = 0;
        int failures = 0;
        // The pass case runs in Fail mode on purpose: a success with an empty call list can then
        // only come from skipping the ad. When no video is ready, neither callback runs and the
        // player gets a notice instead.
        OneAdsManager::PlayRewardVideo([&] { ++successes; }, [&] { ++failures; }, QV_AdsType::StageRevive);

        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(feedback.calls, c.feedback);
        std::vector<eng::AdResult> results;
        for (const eng::AdCall& call : OneAdsManager::Ads().Calls()) {
            EXPECT_EQ(call.format, eng::AdFormat::Rewarded);
            EXPECT_EQ(call.placement, 3);
            results.push_back(call.result);
        }
        // The loop above checks nothing when no call was made, so this comparison is what catches
        // an ad requested in the pass case.
        EXPECT_EQ(results, c.adCalls);
        // The count follows the granted reward and not the video: the pass case adds 1 although no
        // ad was played.
        EXPECT_EQ(WatchedToday(), c.successes);
        EXPECT_EQ(WatchedOnDisk(), c.successes) << "the count is saved with the success";
    }
}

TEST_F(OneAdsManagerTest, NoVideoReadyIsLoggedAndEverySuccessAddsToTheDay) {
    OneAdsManager::Ads().SetMode(eng::AdMode::NoneReady);
    OneAdsManager::PlayRewardVideo([] {}, [] {}, QV_AdsType::RadiMission);
    EXPECT_TRUE(pw.tw.log().Contains("No rewarded video is ready (ad kind 29)", eng::LogLevel::Info));

    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    // Empty callbacks are passed here, so the gate must cope without them and still count. The
    // total of 3 also shows that the earlier attempt with no video ready added nothing.
    for (int i = 0; i < 3; ++i) OneAdsManager::PlayRewardVideo({}, {}, QV_AdsType::Other);
    EXPECT_EQ(WatchedToday(), 3);
    EXPECT_EQ(WatchedOnDisk(), 3);
}

TEST_F(OneAdsManagerTest, TheInterstitialRunsItsActionOnceInEveryCase) {
    struct Case {
        const char* name;
        bool noAdsPass;
        eng::AdMode mode;
        bool withAction;
        std::vector<std::string> feedback;
        std::vector<eng::AdResult> adCalls;
    };
    const Case cases[] = {
        {"an interstitial is shown, the action after it", false, eng::AdMode::Succeed, true, {"mute", "unmute"},
         {eng::AdResult::Closed}},
        {"none loaded: the action at once", false, eng::AdMode::NoneReady, true, {"unmute"}, {eng::AdResult::NotReady}},
        {"ad removal: the action and no ad", true, eng::AdMode::Succeed, true, {}, {}},
        {"no action given", false, eng::AdMode::Succeed, false, {"mute", "unmute"}, {eng::AdResult::Closed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw.profile->isSkipAds = c.noAdsPass;
        feedback.calls.clear();
        OneAdsManager::Ads().ClearCalls();
        OneAdsManager::Ads().SetMode(c.mode);

        int runs = 0;
        // The lambda is wrapped in std::function because a bare lambda and nullptr have no common
        // type for the conditional operator.
        OneAdsManager::Play5SecVideo(c.withAction ? std::function<void()>([&] { ++runs; }) : nullptr);

        EXPECT_EQ(runs, c.withAction ? 1 : 0);
        // With the pass the interstitial leaves the screens alone, while the reward gate still
        // asks for an unmute in that case.
        EXPECT_EQ(feedback.calls, c.feedback);
        std::vector<eng::AdResult> results;
        for (const eng::AdCall& call : OneAdsManager::Ads().Calls()) {
            EXPECT_EQ(call.format, eng::AdFormat::Interstitial);
            results.push_back(call.result);
        }
        EXPECT_EQ(results, c.adCalls);
        EXPECT_EQ(WatchedToday(), 0) << "an interstitial is no watched ad of the day";
    }
}

TEST_F(OneAdsManagerTest, ReadinessCountsTheNoAdsPassAndTheBannerDoesNothing) {
    OneAdsManager::Ads().SetMode(eng::AdMode::NoneReady);
    EXPECT_FALSE(OneAdsManager::IsRewardedVideoReady());
    // The mode stays at NoneReady, so the change from false to true comes from the pass alone.
    pw.profile->isSkipAds = true;
    EXPECT_TRUE(OneAdsManager::IsRewardedVideoReady());

    OneAdsManager::ShowBanner();
    OneAdsManager::HideBanner();
    EXPECT_TRUE(OneAdsManager::Ads().Calls().empty());
    EXPECT_TRUE(feedback.calls.empty());
}

// Uses a plain TestWorld, which sets up no profile here, so the pass check has to cope with none.
// It sits in a suite of its own name because GoogleTest does not allow TEST and TEST_F to share
// one.
TEST(OneAdsManager, WithoutAProfileNoPassIsAssumed) {
    testing_support::TestWorld tw;
    OneAdsManager::Ads().SetMode(eng::AdMode::Fail);
    int successes = 0;
    int failures = 0;
    OneAdsManager::PlayRewardVideo([&] { ++successes; }, [&] { ++failures; }, QV_AdsType::Other);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(OneAdsManager::HasNoAdsPass());
}

}  // namespace
