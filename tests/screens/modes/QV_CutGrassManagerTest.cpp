#include "screens/modes/QV_CutGrassManager.h"

#include <gtest/gtest.h>

#include "battle/enemies/EnemyAIController.h"
#include "screens/battle_ui/BattleMetersLayout.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/modes/ArenaScenes.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::TowerWorld;

struct CutGrassWorld : TowerWorld {
    QV_CutGrassManager* mode = nullptr;
    CutGrassWorld() {
        EnterScene(arena_scenes::kCutGrassScene, MultiPlayMode::CutGrass);
        mode = QV_CutGrassManager::instance;
    }
    // Stands the hero in the enemy list `n` times over, as that many living enemies.
    void Alive(int n) {
        hub().enemys.clear();
        for (int i = 0; i < n; ++i) hub().enemys.emplace_back(hero());
    }
};

bool Same(eng::Color a, eng::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The counter on the meter reads the living count out of 50: white up to 24, yellow from 25, red
// from 40, in the arena as it runs.
TEST(QVCutGrassManager, TheCounterReadsTheLivingOutOfFiftyInItsColour) {
    const eng::Color white(1, 1, 1, 1), yellow = ZombieStreamMode::CounterColour(25), red(1, 0, 0, 1);
    ASSERT_FALSE(Same(yellow, white));
    ASSERT_FALSE(Same(yellow, red));
    struct Row {
        int alive;
        eng::Color colour;
    };
    const Row rows[] = {{0, white}, {24, white}, {25, yellow}, {39, yellow}, {40, red}, {50, red}};
    CutGrassWorld w;
    ASSERT_TRUE(w.mode);
    w.mode->StopAllCoroutines();
    eng::GameObject* hud = eng::GameObject::Create("BattleUI");
    popup_layout::MakeCanvas(*hud, 10);
    QV_BattleExpMeter* meter = BuildExpMeter(hud->transform());
    w.tw.RunFrames(1);
    ASSERT_TRUE(meter && meter->enemyLabel);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alive);
        EXPECT_TRUE(Same(ZombieStreamMode::CounterColour(row.alive), row.colour));
        w.Alive(row.alive);
        w.tw.RunFrames(1);
        EXPECT_EQ(meter->enemyLabel->text(), std::to_string(row.alive) + "/50");
        EXPECT_TRUE(Same(meter->enemyLabel->color(), row.colour));
    }
}

// The mission id rises by one every ten spawns and stops at 1000100; the zombies fight with area
// 1's statistics of the same rank, the last stage's beyond it.
TEST(QVCutGrassManager, TheMissionIdRisesEveryTenSpawnsUpToItsLast) {
    struct Row {
        int spawned, missionId, stats;
    };
    const Row rows[] = {{0, 1000001, 1001},   {9, 1000001, 1001},   {10, 1000002, 1002},
                        {395, 1000040, 1040}, {400, 1000041, 1040}, {989, 1000099, 1040},
                        {990, 1000100, 1040}, {5000, 1000100, 1040}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.spawned);
        EXPECT_EQ(ZombieStreamMode::MissionIdAfter(row.spawned), row.missionId);
        EXPECT_EQ(ZombieStreamMode::StatsMissionId(row.missionId), row.stats);
    }
    // through the stream: each tick sets the id of the spawns before it
    CutGrassWorld w;
    ASSERT_TRUE(w.mode);
    w.mode->StopAllCoroutines();
    for (const int from : {0, 9, 10, 995}) {
        SCOPED_TRACE(from);
        w.mode->counter = from;
        ASSERT_TRUE(w.mode->StreamTick());
        EXPECT_EQ(BattleManager::missionId, ZombieStreamMode::MissionIdAfter(from));
        EXPECT_EQ(w.mode->counter, from + 1);
    }
}

// A zombie a second at one of the eight points, hunting the hero from anywhere, on the ground; a
// paused tick makes none and does not count; 50 alive end the stream for good.
TEST(QVCutGrassManager, TheStreamSpawnsASecondApartAndStopsForGoodAtFifty) {
    CutGrassWorld w;
    ASSERT_TRUE(w.mode);
    ASSERT_EQ(w.mode->spawningHandler->spawningPoints.size(), static_cast<size_t>(arena_scenes::kCutGrassPoints));
    const float started = eng::Time::time();
    w.tw.RunUntil([&] { return w.mode->counter >= 3; }, 400);
    ASSERT_GE(w.mode->counter, 3);
    EXPECT_GE(eng::Time::time() - started, 2.0f) << "a second between spawns";
    for (const auto& enemy : w.hub().enemys) {
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->enemyId, ZombieStreamMode::kZombieId);
        ASSERT_TRUE(enemy->enemyAIController());
        EXPECT_EQ(enemy->enemyAIController()->_detectClosestRange, QV_CutGrassManager::kDetectRange);
    }
    DetectorHandler* made = w.mode->StreamTick();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform()->position().y, 0.0f) << "on the ground";
    const int before = w.mode->counter;
    w.hub().PauseBattle(false);
    EXPECT_EQ(w.mode->StreamTick(), nullptr);
    EXPECT_EQ(w.mode->counter, before) << "a paused tick does not count";
    w.tw.RunSeconds(2.5f);
    EXPECT_EQ(w.mode->counter, before) << "nothing comes while the battle is paused";
    w.hub().ResumeBattle();

    std::vector<eng::Handle<DetectorHandler>> kept = w.hub().enemys;
    while (static_cast<int>(w.hub().enemys.size()) < ZombieStreamMode::kMaxAlive) w.hub().enemys.emplace_back(w.hero());
    w.tw.RunSeconds(1.5f);
    EXPECT_TRUE(w.mode->streamEnded());
    const int atFifty = w.mode->counter;
    w.hub().enemys = kept;
    w.tw.RunSeconds(3.0f);
    EXPECT_EQ(w.mode->counter, atFifty) << "killing enemies afterwards does not restart the stream";
    EXPECT_EQ(w.hub().lastResultPage, BattleResultPage::None) << "the stream asks for no result";
}

}  // namespace
