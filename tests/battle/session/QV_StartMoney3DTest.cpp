/*
 * Checks the treasure set-up of a fresh run and the coin group that flies to the hero, in a world
 * stepped at 0.02 s a frame. The set-up tests first register a small template; RunStage or
 * instance() then builds the set-up from it. The coin test needs no template and wires group, coin
 * and hero by hand. MapManager::isResumeMission and BattleManager::missionSessionId are static and
 * decide what RunStage does, so they are set before the call.
 */
#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "battle/session/BattleNoEnemyArea.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_StartMoney3D.h"
#include "support/TestWorld.h"

namespace {

void RegisterStartCoins() {
    eng::Resources::RegisterTemplate("QVProject/QV_StartMoney_3DVersion", [](eng::GameObject& root) {
        auto* setUp = root.AddComponent<QV_StartMoney3D>();
        setUp->blockPlane = eng::GameObject::Create("BlockPlane", root.transform());
        auto* group = eng::GameObject::Create("SuckCoin", root.transform());
        group->AddComponent<QV_StartMoney3D_SuckCoin>();
        // Starts hidden, so that seeing it active later proves the set-up switched it on.
        group->SetActive(false);
        setUp->suckCoinGroup = group;
        for (int i = 0; i < 3; ++i)
            setUp->skillbox3D.push_back(
                eng::GameObject::Create("Chest", root.transform())->AddComponent<QV_TreasureBox>());
    });
}

}  // namespace

TEST(QVStartMoney3D, FreshStartAreaSetsUpTheChestsResumedOneDoesNot) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RegisterStartCoins();
    eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    MapManager::isResumeMission = true;
    BattleNoEnemyArea::RunStage(0, [] {});
    EXPECT_EQ(QV_StartMoney3D::instance_, nullptr);

    // The resumed call above left no instance, so one found after this point can only come from
    // the second RunStage.
    MapManager::isResumeMission = false;
    BattleManager::missionSessionId = 0;
    BattleNoEnemyArea::RunStage(0, [] {});
    ASSERT_NE(QV_StartMoney3D::instance_, nullptr);
    const auto& chests = QV_StartMoney3D::instance_->skillbox3D;
    EXPECT_EQ(chests[0]->dropDoins, chests[1]->dropDoins);
    EXPECT_EQ(chests[1]->dropDoins, chests[2]->dropDoins);
}

TEST(QVStartMoney3D, ConfirmOpensAllShowsTheCoinsThenRemovesItself) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    RegisterStartCoins();
    QV_StartMoney3D* setUp = QV_StartMoney3D::instance();
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(QV_StartMoney3D::instance(), setUp) << "one set-up at a time";
    setUp->ConfirmSkill();
    EXPECT_FALSE(setUp->blockPlane->activeSelf());
    for (auto& chest : setUp->skillbox3D) EXPECT_TRUE(chest->opened);
    // 0.7 s is still too early and 0.8 s is enough, so the two checks pin the coins' delay between
    // those times.
    tw.RunSeconds(0.7f);
    EXPECT_FALSE(setUp->suckCoinGroup->activeSelf());
    tw.RunSeconds(0.1f);
    EXPECT_TRUE(setUp->suckCoinGroup->activeSelf());
    // About 4.1 s have passed by now. The check reads instance_ because instance() would build a
    // new set-up.
    tw.RunSeconds(3.3f);
    EXPECT_EQ(QV_StartMoney3D::instance_, nullptr);
}

TEST(QVStartMoney3DSuckCoin, CoinRisesEightFramesThenFliesToTheHero) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    auto* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    hero->transform()->SetPosition({10, 0, 0});
    hub->player = hero;
    auto* group = eng::GameObject::Create("SuckCoin");
    auto* suck = group->AddComponent<QV_StartMoney3D_SuckCoin>();
    auto* coinObject = eng::GameObject::Create("Coin", group->transform());
    auto* coin = coinObject->AddComponent<CollectItemHandler>();
    coin->coinObject = coinObject;
    coin->moveSpeed = 50;
    suck->coinsHere.push_back(coin);

    tw.RunFrames(7);
    EXPECT_FALSE(coin->_startGoToCharacter);
    tw.RunFrames(1);
    EXPECT_TRUE(coin->_startGoToCharacter);
    // Eight frames lift the coin 1.6 in all, an average of 0.2 a frame.
    EXPECT_NEAR(coinObject->transform()->position().y, 1.6f, 1e-4f);
    tw.RunFrames(20);
    EXPECT_NEAR(coinObject->transform()->position().x, 10.0f, 1e-3f);
    EXPECT_TRUE(coinObject->activeSelf()) << "a coin that never crosses the group stays shown";
}
