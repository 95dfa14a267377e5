/*
 * Checks the shared overlay that shows power changes, acquired items and panels that stay open,
 * one at a time from a queue. The fixture fills in the language texts, fetches the instance, and
 * each test sends requests and then steps frames. Watch turns those frames into a list of what was
 * on screen and since when, which is how order and duration are verified.
 */
#include "screens/ui/UIPowerEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "data/text/GameLanguageManager.h"

using testing_support::TestWorld;

namespace {

class UIPowerEffectTest : public testing::Test {
protected:
    void SetUp() override {
        // 7333 is the sentence whose marks are replaced by an item name and an amount: with 1002
        // it becomes "Got Gems x1,234,567". 1084 is the text for a power change of zero.
        GameLanguageManager::languageMap[7333] = "Got <ITEM> x<VALUE>";
        GameLanguageManager::languageMap[1001] = "Coins";
        GameLanguageManager::languageMap[1002] = "Gems";
        GameLanguageManager::languageMap[1084] = "Same";
        fx = UIPowerEffect::instance();
        ASSERT_NE(fx, nullptr);
    }

    // Which panel is on screen each frame, as a run of distinct labels with the time each began.
    struct Shown {
        std::string what;
        float at;
    };
    // Repeated frames with the same label collapse into one entry and blank frames are skipped, so
    // the same label shown twice in a row counts once. Tests therefore give each request its own
    // text.
    std::vector<Shown> Watch(float seconds) {
        std::vector<Shown> seen;
        // Adding 0.5 rounds to the nearest frame, so 7 s gives 350 even if the float division
        // falls just short.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            tw.RunFrames(1);
            std::string now;
            // If several panels were active at once, the last check would win: stay over power
            // over item.
            if (fx->itemCanvas->gameObject()->activeSelf()) now = "item:" + fx->itemLabel->text();
            if (fx->canvas->gameObject()->activeSelf()) now = "power:" + fx->deltaLabel->text();
            if (fx->stayCanvas->gameObject()->activeSelf()) now = "stay:" + fx->itemLabel2->text();
            if (!now.empty() && (seen.empty() || seen.back().what != now))
                seen.push_back({now, eng::Time::time()});
        }
        return seen;
    }

    // As a member, the world is built before SetUp runs, so the instance is fetched inside a live
    // world.
    TestWorld tw{{.frameTime = 0.02f}};
    UIPowerEffect* fx = nullptr;
};

TEST_F(UIPowerEffectTest, AcquisitionsPlayOneAfterAnotherInRequestOrder) {
    fx->PlayAcquireEffect("A", "Item_Icon/1");
    fx->PlayAcquireEffect("B", "Item_Icon/2");
    fx->PlayAcquireEffect("C", "Item_Icon/3");
    // The first request goes straight to the screen, so only B and C wait.
    EXPECT_EQ(fx->queueTask.size(), 2u);
    const auto seen = Watch(7.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, "item:A");
    EXPECT_EQ(seen[1].what, "item:B");
    EXPECT_EQ(seen[2].what, "item:C");
    // One item takes about 2.15 s, so all three end near 6.45 s, inside the 7 s watched. The
    // tolerance is three frames.
    EXPECT_NEAR(seen[2].at - seen[1].at, 2.15f, 0.06f);
    EXPECT_FALSE(fx->isPlayingEffect);
    EXPECT_FALSE(fx->itemCanvas->gameObject()->activeSelf());
}

TEST_F(UIPowerEffectTest, PowerChangeDropsTheWaitingButNotTheOneOnScreen) {
    fx->PlayAcquireEffect("A", "");
    fx->PlayAcquireEffect("B", "");
    fx->PlayAcquireEffect("C", "");
    fx->PlayPowerEffect(100.9f, 200.9f, -0.5f);
    // B and C are gone and only the power change waits. Its values are cut to whole numbers, so
    // -0.5 becomes 0 and is shown as no change, without an arrow.
    ASSERT_EQ(fx->queueTask.size(), 1u);
    EXPECT_EQ(fx->queueTask.front().oldPower, 100);
    EXPECT_EQ(fx->queueTask.front().newPower, 200);
    EXPECT_EQ(fx->queueTask.front().delta, 0);
    const auto seen = Watch(5.0f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, "item:A");
    EXPECT_EQ(seen[1].what, "power:(Same)");
    EXPECT_FALSE(fx->upArrow->gameObject()->activeSelf());
    EXPECT_FALSE(fx->downArrow->gameObject()->activeSelf());
}

TEST_F(UIPowerEffectTest, DeltaSignPicksArrowColourAndSmoke) {
    struct Case {
        float delta;
        bool up, down, smoke;
        eng::Color colour;
        const char* shown;
    };
    // The decimals are cut towards zero: 25.7 shows 25 and -40.2 shows -40. Comparing green alone
    // is enough, as it is 1 for a gain and 0 for a loss.
    const Case cases[] = {{25.7f, true, false, true, {0, 1, 0, 1}, "25"},
                          {-40.2f, false, true, false, {1, 0, 0, 1}, "-40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        fx->PlayPowerEffect(100, 100 + c.delta, c.delta);
        tw.RunFrames(1);
        EXPECT_EQ(fx->deltaLabel->text(), c.shown);
        EXPECT_EQ(fx->upArrow->gameObject()->activeSelf(), c.up);
        EXPECT_EQ(fx->downArrow->gameObject()->activeSelf(), c.down);
        EXPECT_EQ(fx->emitSmokeEffect->gameObject()->activeSelf(), c.smoke);
        EXPECT_FLOAT_EQ(fx->deltaLabel->color().g, c.colour.g);
        EXPECT_FLOAT_EQ(fx->deltaLabel->fontSize(), 36);
        // Lets the effect finish; otherwise the next case would wait in the queue and the checks
        // would read this one.
        tw.RunSeconds(2.0f);
    }
}

TEST_F(UIPowerEffectTest, StayWithoutAutomaticCloseHoldsTheQueueUntilRemoved) {
    // Passing false leaves out the automatic close, so even after 6 s the waiting item must not
    // have appeared.
    fx->PlayAcquireGemAndStay(1234567, false);
    fx->PlayAcquireEffect("after", "");
    auto seen = Watch(6.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, "stay:Got Gems x1,234,567");
    fx->RemoveAcquireStay();
    seen = Watch(1.0f);  // the stay closes in 0.15 s, then the item shows
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().what, "item:after");
}

TEST_F(UIPowerEffectTest, AStaleAutomaticCloseDoesNotCutALaterStayShort) {
    fx->PlayAcquireGemAndStay(1, true);
    tw.RunSeconds(1.0f);
    fx->RemoveAcquireStay();  // dismissed early; its 3.5 s close is still pending
    tw.RunSeconds(0.5f);
    fx->PlayAcquireGemAndStay(2, true);
    // The second stay opened at 1.5 s and the clock now reads 4 s, past the first one's close at
    // 3.5 s. Its own close is due at 5 s, before the last check at 5.5 s.
    tw.RunSeconds(2.5f);  // the first close would fire here
    EXPECT_TRUE(fx->stayCanvas->gameObject()->activeSelf());
    tw.RunSeconds(1.5f);
    EXPECT_FALSE(fx->stayCanvas->gameObject()->activeSelf());
}

TEST_F(UIPowerEffectTest, CoinAcquisitionGroupsItsDigits) {
    fx->PlayAcquireCoin(1234567);
    tw.RunFrames(1);
    EXPECT_EQ(fx->itemLabel->text(), "Got Coins x1,234,567");
    EXPECT_FALSE(fx->itemIcon->sprite().empty());
}

TEST_F(UIPowerEffectTest, DestroyForgetsTheOverlaySoTheNextUseClonesAnother) {
    eng::Handle<eng::GameObject> first = fx->gameObject();
    // Destroy must also clear the stored instance, or the next call would hand back the destroyed
    // overlay.
    UIPowerEffect::Destroy();
    UIPowerEffect* second = UIPowerEffect::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->gameObject(), first.get());
}

}  // namespace
