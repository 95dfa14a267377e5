/*
 * Drives AdService through its ad modes, overlay lifetime, banner and stored consent, with a
 * scripted presenter in the player's place. A test sets the presenter's answer, asks the service
 * for a show, then compares three things: the returned bool, what the callback received and the
 * entry logged in Calls(). The presenter answers either inside the show call or later through
 * Finish, so both immediate and delayed endings are covered. The consent test builds several
 * services on one state file to stand for separate runs.
 */
#include "platform/services/AdService.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;

namespace {

// Stands in for the UI: answers the house ad and the consent form as the test scripts it, at
// once or when the test calls Finish.
class ScriptedPresenter : public AdPresenter {
public:
    std::optional<AdOutcome> answer = AdOutcome::Watched;  // nullopt: hold until Finish
    bool grantConsent = true;
    int adsShown = 0;
    int formsShown = 0;
    std::function<void(AdOutcome)> held;

    void ShowHouseAd(AdFormat, std::function<void(AdOutcome)> finished) override {
        ++adsShown;
        if (answer) {
            finished(*answer);
        } else {
            // The callback stays here after Finish has run it, so a test can deliver the same
            // answer twice. A later held show replaces it.
            held = std::move(finished);
        }
    }
    void ShowConsentForm(std::function<void(bool)> answered) override {
        ++formsShown;
        answered(grantConsent);
    }
    // Needs a show held with answer set to nullopt first; calling an empty std::function throws.
    void Finish(AdOutcome outcome) { held(outcome); }
};

struct RewardedCase {
    const char* name;
    AdMode mode;
    // Matters in House mode only, since the other modes never reach the presenter.
    AdOutcome playerChoice;
    bool shown;                   // ShowRewarded's answer
    std::optional<bool> rewarded;  // nullopt: no callback at all
    AdResult recorded;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RewardedCase.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class AdServiceRewarded : public ::testing::TestWithParam<RewardedCase> {};

}  // namespace

TEST_P(AdServiceRewarded, AnswersAsTheModeAndThePlayerDecide) {
    const RewardedCase& c = GetParam();
    ScriptedPresenter presenter;
    presenter.answer = c.playerChoice;
    // Declared after the presenter so that it is destroyed first: the service is handed a plain
    // pointer.
    AdService ads;
    ads.SetPresenter(&presenter);
    ads.SetMode(c.mode);
    int muted = 0;
    int unmuted = 0;
    ads.SetShowHooks([&] { ++muted; }, [&] { ++unmuted; });

    std::optional<bool> rewarded;
    int calls = 0;
    EXPECT_EQ(ads.ShowRewarded(19, [&](bool r) {
        rewarded = r;
        ++calls;
    }), c.shown);
    EXPECT_EQ(rewarded, c.rewarded);
    // Tests whether an answer is expected, not its value: HouseClosed expects false and still
    // needs one call, while NoneReady needs none.
    EXPECT_EQ(calls, c.rewarded ? 1 : 0);
    EXPECT_EQ(muted, c.shown ? 1 : 0);
    EXPECT_EQ(unmuted, muted);
    EXPECT_EQ(presenter.adsShown, c.mode == AdMode::House ? 1 : 0);
    ASSERT_EQ(ads.Calls().size(), 1u);
    EXPECT_EQ(ads.Calls()[0].format, AdFormat::Rewarded);
    EXPECT_EQ(ads.Calls()[0].placement, 19);
    EXPECT_EQ(ads.Calls()[0].result, c.recorded) << AdResultName(ads.Calls()[0].result);
}

// Succeed is paired with Closed and Fail with Watched, so a result taken from the player instead
// of the mode would fail the case.
INSTANTIATE_TEST_SUITE_P(
    AdService, AdServiceRewarded,
    ::testing::Values(
        RewardedCase{"HouseWatched", AdMode::House, AdOutcome::Watched, true, true, AdResult::Rewarded},
        RewardedCase{"HouseClosed", AdMode::House, AdOutcome::Closed, true, false, AdResult::NotRewarded},
        RewardedCase{"Succeed", AdMode::Succeed, AdOutcome::Closed, true, true, AdResult::Rewarded},
        RewardedCase{"Fail", AdMode::Fail, AdOutcome::Watched, true, false, AdResult::Failed},
        RewardedCase{"NoneReady", AdMode::NoneReady, AdOutcome::Watched, false, std::nullopt, AdResult::NotReady}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdService, HouseAdWithoutAPresenterIsNotReady) {
    AdService ads;
    bool called = false;
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_FALSE(ads.ShowRewarded(0, [&](bool) { called = true; }));
    EXPECT_FALSE(ads.ShowInterstitial([&] { called = true; }));
    // A refused show drops its callback; the caller learns of it from the returned false alone.
    EXPECT_FALSE(called);
    EXPECT_EQ(ads.Calls().back().result, AdResult::NotReady);
}

TEST(AdService, OverlayAnswersLaterOnceAndNeverAfterTheServiceIsGone) {
    ScriptedPresenter presenter;
    presenter.answer = std::nullopt;
    int rewards = 0;
    {
        AdService ads;
        ads.SetPresenter(&presenter);
        // Each wrong path adds its own amount, so the total names the culprit: 2 is a doubled
        // reward, 101 a reward followed by a refusal, and 1000 or more a callback that should
        // never run.
        ASSERT_TRUE(ads.ShowRewarded(9, [&](bool r) { rewards += r ? 1 : 100; }));
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(ads.Calls()[0].result, AdResult::Pending);
        // one overlay at a time
        EXPECT_FALSE(ads.IsRewardedReady());
        EXPECT_FALSE(ads.ShowRewarded(9, [&](bool) { rewards += 1000; }));
        presenter.Finish(AdOutcome::Watched);
        presenter.Finish(AdOutcome::Watched);  // a second answer is not a second reward
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(ads.Calls()[0].result, AdResult::Rewarded);

        // Left unanswered on purpose: the service is destroyed at the end of this block while the
        // presenter still holds the callback.
        ASSERT_TRUE(ads.ShowRewarded(9, [&](bool) { rewards += 1000; }));
    }
    presenter.Finish(AdOutcome::Watched);
    EXPECT_EQ(rewards, 1);
}

TEST(AdService, InterstitialRunsItsActionHoweverItEnds) {
    ScriptedPresenter presenter;
    AdService ads;
    ads.SetPresenter(&presenter);
    int closed = 0;
    for (AdOutcome outcome : {AdOutcome::Watched, AdOutcome::Closed}) {
        presenter.answer = outcome;
        EXPECT_TRUE(ads.ShowInterstitial([&] { ++closed; }));
    }
    ads.SetMode(AdMode::Fail);
    EXPECT_TRUE(ads.ShowInterstitial([&] { ++closed; }));
    EXPECT_EQ(closed, 3);
    ads.SetMode(AdMode::NoneReady);
    // Unlike a failed show, one that was never ready does not run the action, so closed stays at
    // 3.
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++closed; }));
    EXPECT_EQ(closed, 3);
    ads.ShowBanner();
    EXPECT_TRUE(ads.BannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerVisible());
    EXPECT_EQ(ads.Calls().size(), 6u);
    // The refused show is logged too, so the four interstitials take indices 0 to 3 and ShowBanner
    // has index 4.
    EXPECT_EQ(ads.Calls()[4].result, AdResult::Shown);
}

class AdServiceConsent : public storetest::FolderFixture {};

TEST_F(AdServiceConsent, AskedOnceAndRememberedAcrossRuns) {
    const auto state = folder_ / "ads.json";
    ScriptedPresenter presenter;
    presenter.grantConsent = false;
    {
        AdService ads(state);
        std::optional<ConsentChoice> answer;
        ads.RequestConsent([&](ConsentChoice c) { answer = c; });  // no presenter yet: not asked
        EXPECT_EQ(answer, ConsentChoice::Denied);
        // The Denied given without a presenter is not stored; otherwise the next request would
        // never show the form.
        EXPECT_EQ(ads.Consent(), ConsentChoice::Unknown);
        ads.SetPresenter(&presenter);
        ads.RequestConsent([&](ConsentChoice c) { answer = c; });
        ads.RequestConsent([&](ConsentChoice c) { answer = c; });
        EXPECT_EQ(answer, ConsentChoice::Denied);
        EXPECT_EQ(presenter.formsShown, 1);
    }
    AdService next(state);
    EXPECT_EQ(next.Consent(), ConsentChoice::Denied);
    next.ResetConsent();
    // Read while next is still alive, so the reset must reach the file within ResetConsent and not
    // wait for the destructor.
    EXPECT_EQ(AdService(state).Consent(), ConsentChoice::Unknown);
}
