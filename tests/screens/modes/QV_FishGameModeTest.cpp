#include "screens/modes/QV_FishGameMode.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "support/TestWorld.h"

namespace {

// Units take the spawner's points in turn: with seven points runner 9 stands at point 2 and
// hunter 8 at point 1.
TEST(QVFishGameMode, UnitsTakeThePointsInTurn) {
    struct Case {
        int n;
        int points;
        int point;
    };
    for (const Case& c : {Case{9, 7, 2}, Case{8, 7, 1}, Case{0, 7, 0}, Case{49, 7, 0}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(QV_FishGameMode::PointOf(c.n, c.points), c.point);
    }
}

// The HUD counts the units that fell from the run's counters: 0 E at the start, 3 E after three.
TEST(QVFishGameMode, TheHudCountsTheFallen) {
    testing_support::TestWorld tw;
    auto* counters = eng::GameObject::Create("Counters")->AddComponent<QV_FishGameModeV2>();
    EXPECT_EQ(QV_FishGameBattleUI::FallenText(counters->totalPlayer, counters->alivePlayer), "0 E");
    for (int i = 0; i < 3; ++i) ModeRules::Current().FishGamePlayerDied();
    EXPECT_EQ(counters->alivePlayer, 453);
    EXPECT_EQ(QV_FishGameBattleUI::FallenText(counters->totalPlayer, counters->alivePlayer), "3 E");
}

// The scene on its own: the first field with its portal open at once, the fly-in, 50 runners
// for the treasure and 10 hunters of 2 000 attack; the third map is the result.
TEST(QVFishGameMode, TwoFieldsOfRunnersAndHuntersThenTheResult) {
    testing_support::TestWorld tw({.seed = 9, .frameTime = 0.05f});
    fish_game_scene::Register();
    eng::SceneManager::LoadScene(fish_game_scene::kSceneV2);
    auto mode = [] { return dynamic_cast<QV_FishGameMode*>(BattleBase::instance); };
    ASSERT_TRUE(tw.RunUntil([&] { return mode() && mode()->mapPrefab; }, 400));
    QV_FishGameMode* m = mode();
    EXPECT_EQ(BattleManager::missionSessionId, 1);
    ASSERT_TRUE(m->mapPrefab->Teleport);
    EXPECT_FALSE(m->mapPrefab->Teleport->locker) << "the portal is open from the start";
    ASSERT_TRUE(QV_FishGameModeV2::instance);
    EXPECT_EQ(QV_FishGameModeV2::instance->totalPlayer, 50);
    tw.RunSeconds(2.5f + 0.2f * 50 + 1);
    BattleManager* hub = BattleManager::instance;
    ASSERT_TRUE(hub);
    int runners = 0;
    for (const auto& unit : hub->protectedObjects) {
        if (!unit || unit->gameObject()->name() == "Treasure") continue;
        ++runners;
        EXPECT_EQ(unit->gameObject()->layer(), QV_FishGameMode::kRunnerLayer);
        EXPECT_EQ(unit->teamIndex, 0);
    }
    EXPECT_EQ(runners, 50);
    ASSERT_EQ(hub->enemys.size(), 10u);
    for (const auto& hunter : hub->enemys) {
        ASSERT_TRUE(hunter);
        EXPECT_FLOAT_EQ(hunter->baseAttack(), QV_FishGameMode::kHunterAttack);
        EXPECT_EQ(hunter->teamIndex, 1);
    }
    m->PrepareMission();
    ASSERT_TRUE(tw.RunUntil([] { return BattleManager::missionSessionId == 2; }, 100));
    tw.RunSeconds(1);
    EXPECT_EQ(hub->lastResultPage, BattleResultPage::None);
    m->PrepareMission();
    ASSERT_TRUE(tw.RunUntil([&] { return hub->lastResultPage == BattleResultPage::FishGame; }, 100));
}

}  // namespace
