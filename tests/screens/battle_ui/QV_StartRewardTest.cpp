/*
 * Follows the start-of-battle chest from its opening to its end: the battle is held, a press pays
 * the coins and opens the draw page, the draw runs, and then coins fly to the HUD counter. Payment
 * and display are separate: the run's gold rises at the press, while the flight only shows it.
 * When the flight starts, the popup drops its showing flag, calls the follow-up and lets the
 * battle go on unless another popup holds it. RewardWorld scripts which wheel segment wins.
 */
#include "screens/battle_ui/QV_StartReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEvents.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/text/GameLanguageManager.h"
#include "screens/battle_ui/BattleMetersLayout.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "support/LayoutFit.h"
#include "support/TestWorld.h"

namespace {

// A battle's hub, the HUD's coin counter, and a follow-up that counts its calls.
struct RewardWorld {
    // The frame time is fixed at 0.02 s, so adding 0.02 to a wait below means one further frame.
    testing_support::TestWorld tw{{.seed = 3, .frameTime = 0.02f}};
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    QV_CoinMeter* counter = nullptr;
    int followUps = 0;

    // The texts are loaded before the HUD is built, and one frame runs so that the counter is in
    // place before a chest opens.
    RewardWorld() {
        GameLanguageManager::InitText();
        auto* hud = eng::GameObject::Create("HUD");
        popup_layout::MakeCanvas(*hud, 10);
        counter = BuildCoinMeter(popup_layout::Stretch("Root", hud->transform()));
        tw.RunFrames(1);
    }
    QV_StartReward* Open() {
        QV_StartReward* popup = QV_StartReward::instance();
        // The follow-up keeps a pointer to this world, so the world must stay where it is and
        // outlive the popup.
        popup->Setup([this] { ++followUps; });
        return popup;
    }
    // The coins in flight are children of the counter's icon, so its child count is the number
    // still under way.
    int FlyingCoins() const { return static_cast<int>(counter->CoinIcon->childCount()); }
    // The next weighted draw lands in the middle of segment `index` of `wheel`.
    void ScriptSegment(const std::vector<eng::Vector2>& wheel, int index) {
        // In a wheel entry y is the weight. The pushed value is the weight before the segment plus
        // half its own, as a share of the total: with weights 10, 30 and 60, index 1 gives (10 +
        // 15) / 100 = 0.25.
        float total = 0, before = 0;
        for (size_t i = 0; i < wheel.size(); ++i) {
            if (static_cast<int>(i) < index) before += wheel[i].y;
            total += wheel[i].y;
        }
        tw.random().Push((before + wheel[static_cast<size_t>(index)].y / 2) / total);
    }
};

TEST(QVStartReward, EachSegmentOfTheStartWheelIsWonRaisedBeforeTheCoinsFlyAndFlownInAfterTheDraw) {
    const std::vector<eng::Vector2> wheel = QV_LuckyWheel::GetWheelStyle(WheelStyle::startGameWheel);
    // The loop indexes segments 0 to 5, so a wheel of another size must stop the test here.
    ASSERT_EQ(wheel.size(), 6u);
    for (int segment = 0; segment < 6; ++segment) {
        SCOPED_TRACE(segment);
        RewardWorld w;
        // Starting from 40 shows that the prize is added to the run's gold and does not replace
        // it.
        BattleBase::setRewardGold(40);
        QV_StartReward* popup = w.Open();
        EXPECT_TRUE(QV_StartReward::showing);
        EXPECT_TRUE(w.hub->isPauseBattle()) << "the chest holds the battle";
        const int amount = static_cast<int>(QV_LuckyWheel::GetRewardAmount(static_cast<int>(wheel[segment].x)));
        w.ScriptSegment(wheel, segment);
        // the run's coins as told to the screens, in order
        std::vector<float> told;
        ASSERT_NE(BattleEvents::Current(), nullptr);
        // Added after the 40 has been set, so the list holds just what the press announces. It
        // must still have one entry at the end, which proves the flight does not pay again.
        BattleEvents::Current()->coinsCollected.AddListener([&told](float coins) { told.push_back(coins); });
        popup->PressBox();

        EXPECT_EQ(told, std::vector<float>{40.0f + static_cast<float>(amount)}) << "told at the press, before any flight";
        EXPECT_EQ(popup->_tempNum, amount);
        EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 40.0f + static_cast<float>(amount)) << "raised at the press";
        EXPECT_EQ(w.FlyingCoins(), 0) << "nothing flies before the draw has ended";
        ASSERT_TRUE(popup->Draw_Display);
        QV_BuyChest* page = popup->Draw_Display.get();
        // the popup and its page go at the end: they are watched through handles from here
        const eng::Handle<QV_StartReward> popupLive = popup;
        const eng::Handle<QV_BuyChest> pageLive = page;
        ASSERT_TRUE(page->item);
        EXPECT_EQ(page->item->itemId, QV_StartReward::kCoinItemId);
        EXPECT_EQ(page->item->carryNumber, amount);

        // One frame past the draw, the page must report its end while no coin flies yet. The next
        // wait, kFlyDelay, brings the coins, the follow-up and the release of the battle together.
        w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + 0.02f);
        EXPECT_TRUE(page->drawEnded());
        EXPECT_EQ(w.FlyingCoins(), 0) << "the coins wait 0.4 s after the draw";
        EXPECT_TRUE(QV_StartReward::showing);
        w.tw.RunSeconds(QV_StartReward::kFlyDelay);
        EXPECT_EQ(w.FlyingCoins(), QV_StartReward::kFlyingCoins);
        EXPECT_FALSE(QV_StartReward::showing);
        EXPECT_EQ(w.followUps, 1);
        EXPECT_FALSE(w.hub->isPauseBattle()) << "no other popup holds the battle";
        w.tw.RunSeconds(2.0f);
        EXPECT_EQ(w.counter->coinLabel->text(), std::to_string(40 + amount));
        EXPECT_EQ(QV_StartReward::Live(), nullptr);
        EXPECT_FALSE(popupLive);
        EXPECT_FALSE(pageLive) << "the draw page goes with the popup";
        EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 40.0f + static_cast<float>(amount)) << "paid once";
        EXPECT_EQ(told.size(), 1u) << "the flight pays nothing more";
    }
}

TEST(QVStartReward, OnlyTheFirstPressOnTheChestCounts) {
    RewardWorld w;
    QV_StartReward* popup = w.Open();
    popup->boxButton->Press();
    const float paid = BattleBase::RewardGold();
    const int won = popup->_tempNum;
    // a second press would draw again: script a different segment to show it does not
    const std::vector<eng::Vector2> wheel = QV_LuckyWheel::GetWheelStyle(WheelStyle::startGameWheel);
    // Leaves one value waiting in the random source. A second draw would use it up, so finding it
    // still pending shows that none was made.
    w.ScriptSegment(wheel, 5);
    popup->boxButton->Press();
    // Calling the method directly goes round the button, so the refusal of a second press cannot
    // rest on the button alone.
    popup->PressBox(7);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), paid);
    EXPECT_EQ(popup->_tempNum, won);
    EXPECT_EQ(w.tw.random().pending(), 1u) << "no second draw was made";
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + QV_StartReward::kFlyDelay + 0.1f);
    EXPECT_EQ(w.FlyingCoins(), QV_StartReward::kFlyingCoins) << "one flight of coins";
    EXPECT_EQ(w.followUps, 1);
}

TEST(QVStartReward, TheBattleStaysHeldWhileAnotherPopupHoldsIt) {
    RewardWorld w;
    QV_StartReward* popup = w.Open();
    // The flag is set by hand without opening that popup. The chest must then finish as usual,
    // with its follow-up called, but leave the battle paused.
    QV_RandomGameSkill::showing = true;
    popup->PressBox();
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + QV_StartReward::kFlyDelay + 0.1f);
    EXPECT_FALSE(QV_StartReward::showing);
    EXPECT_TRUE(w.hub->isPauseBattle()) << "the skill choice is still open";
    EXPECT_EQ(w.followUps, 1);
}

TEST(QVStartReward, SetupWithoutAFollowUpClosesAlike) {
    RewardWorld w;
    QV_StartReward* popup = QV_StartReward::instance();
    // The follow-up is optional: without one, the closing has nothing to call and must still clear
    // the flag and resume the battle.
    popup->Setup();
    EXPECT_TRUE(QV_StartReward::showing);
    popup->PressBox();
    w.tw.RunSeconds(QV_BuyChest::kDrawSeconds + QV_StartReward::kFlyDelay + 0.1f);
    EXPECT_FALSE(QV_StartReward::showing);
    EXPECT_FALSE(w.hub->isPauseBattle());
}

// The chest and the draw page it opens lie inside landscape and portrait windows, every label
// a text of the table.
TEST(QVStartReward, TheChestAndItsDrawPageFitLandscapeAndPortraitWindows) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        QV_StartReward* popup = QV_StartReward::instance();
        popup->Setup();
        tw.RunFrames(1);
        auto* canvas = eng::RectTransform::Of(popup->transform());
        EXPECT_TRUE(testing_support::LiesWithin(*popup->TheResize, *canvas));
        testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window);
        popup->PressBox();
        // Stops just after the draw, before the coins' delay has run out, because the page is
        // destroyed along with the popup.
        tw.RunSeconds(QV_BuyChest::kDrawSeconds + 0.05f);
        QV_BuyChest* page = popup->Draw_Display.get();
        ASSERT_NE(page, nullptr);
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*page->gameObject(), window), 3);
        EXPECT_EQ(page->itemName->text(), GameLanguageManager::GetStringById(QV_StartReward::kCoinItemId));
        // The page is a shared chest page, and this use of it offers no second draw and has no
        // rarity, so both parts must be hidden and the rarity text empty.
        EXPECT_FALSE(page->drawAgainButton->gameObject()->activeSelf());
        EXPECT_FALSE(page->rarityText->gameObject()->activeSelf());
        EXPECT_EQ(page->rarityText->text(), "");
        EXPECT_TRUE(testing_support::LiesWithin(*eng::RectTransform::Of(page->exitButton->transform()),
                                                *eng::RectTransform::Of(page->transform())));
    });
}

}  // namespace
