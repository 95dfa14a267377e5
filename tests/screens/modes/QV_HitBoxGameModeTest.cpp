#include "screens/modes/QV_HitBoxGameMode.h"

#include <gtest/gtest.h>

#include "battle/combat/Traps.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/modes/ArenaScenes.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::TowerWorld;

struct HitBoxWorld : TowerWorld {
    QV_HitBoxGameMode* mode = nullptr;
    HitBoxWorld() {
        EnterScene(arena_scenes::kHitBoxScene, MultiPlayMode::HitBox);
        mode = QV_HitBoxGameMode::instance;
        // the stream is stepped by hand
        if (mode) mode->StopAllCoroutines();
    }
    void KillAll() {
        for (auto& enemy : hub().enemys)
            if (enemy) enemy->currentHp = 0, enemy->isDead = true;
    }
};

// Each kind comes three times, one per step, in the list's order; nothing spawns while 50 stand
// or the battle is paused; with the list used up and all dead the general result is asked once,
// and it books no main-area progress.
TEST(QVHitBoxGameMode, TheStreamSpawnsEachKindThreeTimesWithinItsGates) {
    HitBoxWorld w;
    ASSERT_TRUE(w.mode);
    ASSERT_GE(w.mode->enemyId.size(), 2u);
    const int a = w.mode->enemyId[0], b = w.mode->enemyId[1];
    w.mode->enemyId = {a, b};
    w.mode->c = w.mode->en_c = 0;
    w.mode->spawned.clear();
    w.hub().enemys.clear();

    w.hub().PauseBattle(false);
    EXPECT_TRUE(w.mode->StreamStep());
    EXPECT_TRUE(w.mode->spawned.empty()) << "paused";
    w.hub().ResumeBattle();

    std::vector<eng::Handle<DetectorHandler>> kept = w.hub().enemys;
    for (int i = 0; i < QV_HitBoxGameMode::kMaxAlive; ++i) w.hub().enemys.emplace_back(w.hero());
    EXPECT_TRUE(w.mode->StreamStep());
    EXPECT_TRUE(w.mode->spawned.empty()) << "50 stand";
    w.hub().enemys = kept;

    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.mode->StreamStep());
    EXPECT_EQ(w.mode->spawned, (std::vector<int>{a, a, a, b, b, b}));
    EXPECT_EQ(w.hub().enemys.size(), 6u);
    EXPECT_TRUE(w.mode->StreamStep()) << "the living hold the run";
    const auto progress = w.profile.userMissionData;
    w.KillAll();
    EXPECT_FALSE(w.mode->StreamStep());
    EXPECT_FALSE(w.mode->StreamStep());
    EXPECT_EQ(w.hub().lastResultPage, BattleResultPage::Result);
    EXPECT_EQ(w.profile.userMissionData, progress) << "no main-area progress from a hit-box run";
}

// A point with a box standing ignores another; the box rises from 2 m below over a second and is
// solid only once up; when it breaks in this mode the point raises the next one.
TEST(QVHitBoxGameMode, BoxesRiseOneAtATimeAndAreSolidOnlyOnceUp) {
    HitBoxWorld w;
    w.tw.RunSeconds(1.5f);
    ASSERT_FALSE(w.mode->hitBoxSpawnPt.empty());
    QV_HitBox_BoxData& point = *w.mode->hitBoxSpawnPt.front();
    ASSERT_TRUE(point.haveBox);
    TrapWoodBox* first = point.box();
    ASSERT_TRUE(first);
    point.CreateBox();
    EXPECT_EQ(point.box(), first) << "one box at a time";
    EXPECT_EQ(point.transform()->childCount(), 1);

    first->BreakItem();
    EXPECT_TRUE(point.haveBox);
    TrapWoodBox* next = point.box();
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    eng::Transform* root = next->transform()->parent();
    EXPECT_NEAR(root->localPosition().y, -2.0f, 0.01f);
    EXPECT_FALSE(next->solidCollider->enabled());
    w.tw.RunSeconds(0.5f);
    EXPECT_FALSE(next->solidCollider->enabled()) << "still rising";
    w.tw.RunSeconds(0.7f);
    EXPECT_NEAR(root->localPosition().y, 0.0f, 0.01f);
    EXPECT_TRUE(next->solidCollider->enabled());
}

}  // namespace
