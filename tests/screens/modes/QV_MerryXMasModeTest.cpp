#include "screens/modes/QV_MerryXMasMode.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/BattleScreens.h"
#include "battle/session/ModeRules.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/QV_MerryXMasResult.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::TowerWorld;

// The six patterns: their lengths, first and last cells, every cell on the grid; added once
// however often the arena starts.
TEST(QVMerryXMasMode, TheSixPatternsAreBuiltOnce) {
    testing_support::TestWorld tw;
    QV_MerryXMasMode::InitPattern();
    QV_MerryXMasMode::InitPattern();
    const auto& p = QV_MerryXMasMode::ShootPatterns;
    ASSERT_EQ(p.size(), 6u);
    struct Row {
        size_t length;
        std::vector<int> head;
        std::vector<int> tail;
    };
    const Row rows[] = {
        {50, {0, 2, 4, 6, 8, 11, 13}, {97, 99}},
        {100, {0, 1, 10, 2, 11, 20, 3}, {98, 99}},
        {60, {0, 11, 22}, {94, 95}},
        {100, {0, 10, 20}, {44, 54, 55, 45}},
        {99, {0, 99, 10, 89}, {44, 55, 54}},
        {200, {0, 90, 1, 91}, {94, 95}},
    };
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p[i].size(), rows[i].length);
        EXPECT_TRUE(std::equal(rows[i].head.begin(), rows[i].head.end(), p[i].begin()));
        EXPECT_TRUE(std::equal(rows[i].tail.rbegin(), rows[i].tail.rend(), p[i].rbegin()));
        for (int cell : p[i]) EXPECT_TRUE(cell >= 0 && cell < 100) << cell;
    }
    EXPECT_EQ(std::set<int>(p[1].begin(), p[1].end()).size(), 100u) << "the diagonals cover the grid once";
    EXPECT_EQ(std::set<int>(p[3].begin(), p[3].end()).size(), 100u) << "the spiral covers the grid once";
    EXPECT_EQ(QV_MerryXMasMode::Reversed(p[1]).front(), 99);
    EXPECT_EQ(QV_MerryXMasMode::Reversed(p[4]).front(), 54);
}

struct ArenaWorld : TowerWorld {
    QV_MerryXMasMode* mode = nullptr;
    ArenaWorld() {
        EnterScene(arena_scenes::kChristmasScene, MultiPlayMode::MerryXMas);
        mode = QV_MerryXMasMode::instance;
    }
};

// The arena stands with its ring, grid and boss; hits are counted on the label, and only the
// 20th knock-out lets the boss be beaten and shows its bar; the set-aside points are taken in
// turn, from the first again once all are used.
TEST(QVMerryXMasMode, TheTwentiethKnockOutFreesTheBossAndSetAsidePointsWrap) {
    ArenaWorld w;
    ASSERT_TRUE(w.mode);
    EXPECT_EQ(w.hub().CurrentGameMode, MultiPlayMode::MerryXMas);
    EXPECT_EQ(w.mode->shooters.size(), static_cast<size_t>(arena_scenes::kShooters));
    EXPECT_EQ(w.mode->objTargets.size(), 100u);
    ASSERT_TRUE(w.mode->BossSnowMan);
    EXPECT_TRUE(w.mode->BossSnowMan->isInvincible);
    EXPECT_FLOAT_EQ(w.mode->BossSnowMan->currentHp, 5.0f);
    EXPECT_EQ(w.mode->HitCountFont->text(), "0 Hits");

    const float heroHp = w.hero()->currentHp;
    ModeRules::Current().MerryXMasHitCount(1);
    ModeRules::Current().MerryXMasHitCount(1);
    EXPECT_EQ(w.mode->HitCountFont->text(), "2 Hits");
    EXPECT_FLOAT_EQ(w.hero()->currentHp, heroHp);

    DetectorHandler& shooter = *w.mode->shooters.front();
    for (int i = 1; i <= 30; ++i) {
        ModeRules::Current().MerryXMasSnowManDie(shooter);
        if (i == 19) {
            EXPECT_TRUE(w.mode->BossSnowMan->isInvincible) << "not yet at 19";
        }
        if (i == 20) {
            EXPECT_FALSE(w.mode->BossSnowMan->isInvincible);
            EXPECT_FALSE(w.mode->BossSnowMan->isBuffInvincible);
        }
        const eng::Vector3 want = w.mode->dieTeleportPos[(i - 1) % w.mode->dieTeleportPos.size()];
        EXPECT_NEAR(eng::Vector3::Distance(shooter.transform()->position(), want), 0.0f, 0.01f) << i;
    }
    EXPECT_EQ(w.mode->dieCount, 30);
    EXPECT_FLOAT_EQ(shooter.transform()->localScale().x, 2.0f);
}

int EnemiesInTheArena() {
    int n = 0;
    for (eng::GameObject* enemy : eng::GameObject::FindGameObjectsWithTag("Enemy"))
        n += enemy->GetComponent<DetectorHandler>() != nullptr ? 1 : 0;
    return n;
}

// Strikes `unit` as the hero's sword does, `times` times, the hit lock apart, then lets it rise.
void Strike(ArenaWorld& w, DetectorHandler& unit, int times) {
    for (int i = 0; i < times; ++i) {
        DamageInfo blow;
        blow.damage = 100;
        unit.GetHit(w.hero(), unit.transform()->position(), blow);
        w.tw.RunSeconds(0.2f);
    }
    w.tw.RunSeconds(3.5f);
}

// A shooter falls to its few hits (each takes one hit point), brings no helper at the blows
// that take it under three quarters, lies untouched by the blows that follow, and rises once:
// one knock-out, however many blows fell on it while it lay.
TEST(QVMerryXMasMode, AShooterFallsToItsHitsAndCountsOnce) {
    struct Case {
        const char* name;
        int blows;
        int knockOuts;
        float hpAfter;
    };
    const int hp = QV_MerryXMasMode::kShooterHp;
    const Case cases[] = {
        {"one blow short", hp - 1, 0, 1.0f},
        {"its hits", hp, 1, 1.0f},
        {"blows on it while it lies", hp + 4, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaWorld w;
        DetectorHandler& shooter = *w.mode->shooters.front();
        EXPECT_FLOAT_EQ(shooter.currentHp, static_cast<float>(hp));
        EXPECT_FLOAT_EQ(shooter.MaxHp(), static_cast<float>(hp));
        const int enemies = EnemiesInTheArena();
        Strike(w, shooter, c.blows);
        EXPECT_EQ(w.mode->dieCount, c.knockOuts);
        EXPECT_FLOAT_EQ(shooter.currentHp, c.hpAfter);
        EXPECT_EQ(shooter.isInvincible, c.knockOuts > 0);
        EXPECT_EQ(EnemiesInTheArena(), enemies) << "no helper came";
        EXPECT_FALSE(shooter.IsDead());
    }
}

// The boss snowman is the arena's boss: once free, its fall opens one Christmas result page,
// however many blows fall on it as it lies; it neither rises nor counts as a knock-out.
TEST(QVMerryXMasMode, TheBossFallsOnceToTheChristmasResult) {
    ArenaWorld w;
    DetectorHandler& boss = *w.mode->BossSnowMan;
    EXPECT_EQ(boss.roleType(), RoleType::Enemy_Boss);
    DetectorHandler& shooter = *w.mode->shooters.front();
    for (int i = 0; i < QV_MerryXMasMode::kBossKnockOuts; ++i) ModeRules::Current().MerryXMasSnowManDie(shooter);
    ASSERT_FALSE(boss.isInvincible);
    const int enemies = EnemiesInTheArena();
    Strike(w, boss, QV_MerryXMasMode::kBossHp + 4);
    EXPECT_EQ(w.mode->dieCount, QV_MerryXMasMode::kBossKnockOuts);
    EXPECT_FALSE(boss.isInvincible) << "the boss does not rise";
    EXPECT_EQ(EnemiesInTheArena(), enemies) << "no helper came";
    QV_FailedResult* page = QV_FailedResult::Live();
    ASSERT_TRUE(page);
    EXPECT_NE(dynamic_cast<QV_MerryXMasResult*>(page), nullptr);
    EXPECT_EQ(eng::World::Get().FindObjectsOfType<QV_FailedResult>().size(), 1u);
}

// A box rises on the first frame, then every 8 s.
TEST(QVMerryXMasMode, ABoxRisesOnTheFirstFrameThenEveryEightSeconds) {
    ArenaWorld w;
    auto standing = [&] {
        int n = 0;
        for (const auto& point : w.mode->hitBoxSpawnPt) n += point && point->haveBox ? 1 : 0;
        return n;
    };
    // the timer as the game's start sets it, no box yet
    w.mode->_RedCountTime = 0;
    w.mode->isRed = false;
    for (const auto& point : w.mode->hitBoxSpawnPt) point->haveBox = false;
    w.tw.RunFrames(1);
    EXPECT_TRUE(w.mode->isRed);
    EXPECT_EQ(standing(), 1) << "the first box on the first frame";
    w.tw.RunSeconds(4.1f);
    EXPECT_FALSE(w.mode->isRed);
    EXPECT_EQ(standing(), 1);
    w.tw.RunSeconds(4.0f);
    EXPECT_TRUE(w.mode->isRed);
    EXPECT_GE(standing(), 1);
    EXPECT_LE(standing(), 2);
}

// The boss snowman's fall opens the Christmas result with its experience, shown; a result page
// already open is used instead.
TEST(QVMerryXMasMode, TheBossFallShowsTheChristmasResult) {
    for (bool normalOpen : {false, true}) {
        SCOPED_TRACE(normalOpen ? "NormalPageOpen" : "NoPage");
        ArenaWorld w;
        QV_FailedResult* normal = normalOpen ? QV_FailedResult::instance() : nullptr;
        ModeRules::Current().MerryXMasResult(10);
        QV_FailedResult* page = QV_FailedResult::Live();
        ASSERT_TRUE(page);
        EXPECT_EQ(dynamic_cast<QV_MerryXMasResult*>(page) != nullptr, !normalOpen);
        if (normal) {
            EXPECT_EQ(page, normal);
        }
        EXPECT_EQ(page->filled().kind, ResultPageKind::MerryXMas);
        EXPECT_EQ(page->filled().experience, 10);
        EXPECT_TRUE(page->showing());
    }
}

}  // namespace
