/*
 * Drives the HUD's coin counter with changes of the run's coins and checks its label, its punch
 * and its flying coins over time. BattleBase::setRewardGold reaches the counter through the hub's
 * coinsCollected event, so the hub has to exist before the counter is built. A plain change writes
 * the label at once, while a fly-in holds it and then counts up, and both meet in _displayCoin,
 * the value of the last change. The timings rest on the world's fixed frame of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "platform/ui/Canvas.h"
#include "screens/battle_ui/BattleMetersLayout.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/TestWorld.h"

namespace {

// A battle's hub and the coin counter built in a HUD canvas.
struct CoinWorld {
    // Members are initialised in this order: the world first, then the hub made in it, then the
    // counter in the constructor body. With 0.02 seconds a frame, 25 frames last half a second.
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    QV_CoinMeter* counter = nullptr;

    CoinWorld() {
        auto* hud = eng::GameObject::Create("HUD");
        popup_layout::MakeCanvas(*hud, 10);
        counter = BuildCoinMeter(popup_layout::Stretch("Root", hud->transform()));
        tw.RunFrames(1);
    }
    std::string Shown() const { return counter->coinLabel->text(); }
    // The unnamed int just selects this overload, so Shown(0) gives the label as a number.
    // std::stoi throws if the label does not start with one.
    int Shown(int) const { return std::stoi(Shown()); }
    // Coins on their way are children of CoinIcon, so its child count tells how many are still
    // flying.
    int FlyingCoins() const { return static_cast<int>(counter->CoinIcon->childCount()); }
};

TEST(QVCoinMeter, EachChangeShowsTheRoundedCoinsWithAPunchOfTwentyFiveFrames) {
    CoinWorld w;
    EXPECT_EQ(w.Shown(), "0");
    BattleBase::setRewardGold(12.6f);
    EXPECT_EQ(w.Shown(), "13");
    // The label rounds 12.6 to 13, but the counter keeps the fraction.
    EXPECT_FLOAT_EQ(w.counter->_displayCoin, 12.6f);
    EXPECT_FLOAT_EQ(w.counter->scalePunch, 1.5f);
    w.tw.RunFrames(24);
    EXPECT_GT(w.counter->scalePunch, 1.0f);
    EXPECT_GT(w.counter->coinLabel->transform()->localScale().x, 1.0f);
    w.tw.RunFrames(1);
    // Compared exactly, so the punch has to land on 1 and not just near it.
    EXPECT_EQ(w.counter->scalePunch, 1.0f);
    EXPECT_EQ(w.counter->coinLabel->transform()->localScale(), (eng::Vector3{1, 1, 1}));
}

TEST(QVCoinMeter, AFlyInHoldsTheLabelForASecondThenCountsUpInAThirdOfASecond) {
    CoinWorld w;
    BattleBase::setRewardGold(100);
    w.counter->FlyCoinToThis({0, 0, 0}, 8, 50);
    EXPECT_EQ(w.FlyingCoins(), 8);
    BattleBase::setRewardGold(150);  // paid while the coins fly
    EXPECT_EQ(w.Shown(), "100");
    w.tw.RunSeconds(0.98f);
    EXPECT_EQ(w.Shown(), "100") << "held while the coins are on their way";
    // 0.98 + 0.16 is 1.14 seconds, about 0.14 into a count-up of a third of a second. The next 0.2
    // seconds pass its end at about 1.33.
    w.tw.RunSeconds(0.16f);
    EXPECT_GT(w.Shown(0), 100);
    EXPECT_LT(w.Shown(0), 150) << "counting up";
    w.tw.RunSeconds(0.2f);
    EXPECT_EQ(w.Shown(), "150");
    EXPECT_FLOAT_EQ(w.counter->_displayCoin, 100.0f) << "the count-up leaves the last change's value";
    w.tw.RunSeconds(0.1f);
    EXPECT_EQ(w.FlyingCoins(), 0) << "every coin is gone once it arrived";
}

TEST(QVCoinMeter, TheCountUpEndsOnTheRunsCoinsWhateverItsTarget) {
    CoinWorld w;
    BattleBase::setRewardGold(100);
    // 100 + 50 would end on 150, but 170 is what the run holds when the count-up ends, and that is
    // shown.
    w.counter->FlyCoinToThis({0, 0, 0}, 8, 50);
    BattleBase::setRewardGold(170);
    w.tw.RunSeconds(1.4f);
    EXPECT_EQ(w.Shown(), "170");
}

TEST(QVCoinMeter, ASecondCountUpCancelsTheFirstAndStartsFromTheLastChange) {
    CoinWorld w;
    BattleBase::setRewardGold(100);
    w.counter->tweenCoin(1000, 1.0f);
    w.tw.RunSeconds(0.5f);
    EXPECT_GT(w.Shown(0), 400);
    w.counter->tweenCoin(120, 0.3f);
    w.tw.RunFrames(1);
    // The first count-up stood above 400, so a second one starting from there would still be far
    // over 120 after one frame.
    EXPECT_LE(w.Shown(0), 120) << "from 100 again, not from where the first had come";
    // Thirty frames are 0.6 seconds, which outlasts both the second count-up's 0.3 and what was
    // left of the first one's second.
    for (int frame = 0; frame < 30; ++frame) {
        w.tw.RunFrames(1);
        EXPECT_LE(w.Shown(0), 120) << "the first count-up no longer runs";
    }
    EXPECT_EQ(w.Shown(), "100") << "ended on the run's coins";
}

TEST(QVCoinMeter, ResetShowsZeroButAFlyInStillCountsFromTheLastChange) {
    CoinWorld w;
    BattleBase::setRewardGold(100);
    w.counter->ResetData();
    EXPECT_EQ(w.Shown(), "0");
    w.counter->FlyCoinToThis({0, 0, 0}, 8, 30);
    // Just past the one-second hold the count-up has begun. It starts from the kept 100, as one
    // starting from the reset label would still be below that.
    w.tw.RunSeconds(1.04f);
    EXPECT_GE(w.Shown(0), 100);
}

TEST(QVCoinMeter, ADestroyedCounterIsNeverCalled) {
    CoinWorld w;
    EXPECT_EQ(w.hub->events().coinsCollected.listenerCount(), 1);
    w.counter->FlyCoinToThis({0, 0, 0}, 8, 30);
    eng::Object::Destroy(w.counter->gameObject());
    w.tw.RunFrames(1);
    EXPECT_EQ(QV_CoinMeter::instance, nullptr);
    EXPECT_EQ(w.hub->events().coinsCollected.listenerCount(), 0);
    // If the destroyed counter were still subscribed, this change would call into it.
    BattleBase::setRewardGold(40);
    w.tw.RunSeconds(1.5f);  // the count-up it had scheduled went with it
    EXPECT_EQ(BattleBase::RewardGold(), 40);
}

}  // namespace
