// End to end: the hero from its template, holding a bow, picks the enemy in the room, shoots it
// with bullets until it falls, and the bullets leave nothing behind.
#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "support/BowRoom.h"
#include "support/TestWorld.h"

namespace {

TEST(BowRoom, TheHeroShootsAStandInEnemyDeadWithBullets) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    testing_support::BowRoom room({0, 0, 0}, 25, 100);
    DetectorHandler* enemy = room.AddEnemy({1, 0, 7}, 60);
    eng::Handle<DetectorHandler> alive = enemy;
    const eng::Vector3 heroStart = room.hero->transform()->position();
    int hits = 0, framesInFlight = 0;
    float hp = enemy->currentHp;
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            if (!ProjectileMover::allbullet.empty()) ++framesInFlight;
            if (enemy->currentHp < hp) ++hits;
            hp = enemy->currentHp;
            return enemy->IsDead();
        },
        1500));
    // 60 hit points at 25 a shot: three hits of the hero's shooting attack, each by a bullet
    // that flew from the hero to the enemy
    EXPECT_EQ(hits, 3);
    EXPECT_GE(framesInFlight, 3 * 18) << "about 7 m at 15 m/s, 0.4 s of 0.02 s frames, per bullet";
    EXPECT_EQ(enemy->lastDamage, 25);
    EXPECT_LE(enemy->currentHp, 0.0f);
    EXPECT_LT(eng::Vector3::Distance(room.hero->transform()->position(), heroStart), 0.01f) << "no melee run";
    EXPECT_FLOAT_EQ(room.hero->currentHp, 100.0f);
    tw.RunSeconds(6);
    EXPECT_TRUE(ProjectileMover::allbullet.empty()) << "every bullet exploded or ran out";
    for (const auto& record : tw.log().Records()) EXPECT_NE(record.level, eng::LogLevel::Error) << record.message;
}

}  // namespace
