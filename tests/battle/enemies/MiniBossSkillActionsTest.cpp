// The mini-boss's skill actions: the summon cap and scaling, the sub-balls and circles on the
// target, the placed summons, the jumps and their interruption, and the teleports.
#include <gtest/gtest.h>

#include <cmath>

#include "MiniBossRoom.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/destroyMe.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include <set>
#include "platform/tween/Tween.h"

using namespace enemy_testing;
using eng::Vector3;

namespace {

// The same id registers the template and fills every slot's prefab number, so the two have to stay
// equal for a summon to find its template.
constexpr int kSummonId = 61001;

// Marks the objects a summon template places.
class Totem final : public eng::Behaviour {};

// A room ready for summoning: template, spawner, hero and mini-boss, with one summon slot for each
// scaler passed in.
struct SummonRoom : MiniBossRoom {
    EnemyAIMiniBossHandler* boss = nullptr;
    explicit SummonRoom(std::vector<float> scalers = {1.0f}) {
        RegisterSummonedEnemy(kSummonId);
        Spawner();
        Hero({0, 0, 10});
        boss = MiniBoss({0, 0, 0});
        // The three lists are read by the same slot index and must grow together. Slot i stands at
        // x = 2 * (i + 1), so slot 0 is at 2 and slot 1 at 4.
        for (size_t i = 0; i < scalers.size(); ++i) {
            boss->summonPrefabNumber.push_back(kSummonId);
            boss->summonSpawnPoint.push_back(Marker("Slot", {2.0f * static_cast<float>(i + 1), 0, 0}));
            boss->summonAbilityScaler.push_back(scalers[i]);
        }
        tw.RunFrames(1);
    }
    // Counts by the isSummon mark, which leaves out the fillers and the mini-boss itself. Entries
    // in the hub's list may be empty and are skipped.
    int Summons() const {
        int n = 0;
        for (const auto& unit : hub->enemys)
            if (unit && unit->isSummon) ++n;
        return n;
    }
};

// ---------------------------------------------------------------- the cap

struct CapCase {
    const char* name;
    int living;  // enemies in the battle besides the mini-boss
    int dead;    // fallen enemies still listed
    bool summons;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class SummonCap : public testing::TestWithParam<CapCase> {};

// The rows sit on both sides of the limit. With 24 fillers the mini-boss makes 25 and a summon
// still goes through; with 25 it makes 26 and none does. Five fallen enemies on top of 24 living
// ones leave the count at 25.
TEST_P(SummonCap, AddsAnEnemyOnlyWhileTheBattleHoldsAtMostTwentyFive) {
    const CapCase& c = GetParam();
    SummonRoom room;
    room.FillEnemies(c.living, c.dead);
    room.boss->xSpawnEnemy(0);
    EXPECT_EQ(room.Summons(), c.summons ? 1 : 0);
}

// The mini-boss counts itself: 24 fillers make 25 enemies.
INSTANTIATE_TEST_SUITE_P(EnemyAIMiniBossHandler, SummonCap,
                         testing::ValuesIn(std::vector<CapCase>{
                             {"Few", 3, 0, true},
                             {"TwentyFiveTakeATwentySixth", 24, 0, true},
                             {"TwentySixTakeNone", 25, 0, false},
                             {"FallenEnemiesDoNotCount", 24, 5, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAIMiniBossHandler, RepeatedSummonsStopAtTheCap) {
    SummonRoom room;
    room.FillEnemies(20);
    // 20 fillers and the mini-boss make 21. Calls made at 21, 22, 23, 24 and 25 each add one
    // enemy, and the remaining five find 26 and add nothing.
    for (int i = 0; i < 10; ++i) room.boss->xSpawnEnemy(0);
    EXPECT_EQ(room.Summons(), 5) << "25 listed enemies take one more, then no more";
    EXPECT_EQ(EnemyAIMiniBossHandler::SummonRoom(), 0);
}

TEST(EnemyAIMiniBossHandler, SummonScalerScalesHitPointsAndAttacks) {
    // Two slots with the same template, differing only in scaler, so the first summon serves as
    // the measure for the second.
    SummonRoom room({1.0f, 0.5f});
    BattleManager::missionId = 1001;  // a stage whose row gives the summons their statistics
    room.boss->xSpawnEnemy(0);
    room.boss->xSpawnEnemy(1);
    ASSERT_EQ(room.Summons(), 2);
    // New summons are appended to the hub's list, so the last two entries are slot 0 and then slot
    // 1.
    DetectorHandler& full = *room.hub->enemys[room.hub->enemys.size() - 2];
    DetectorHandler& half = *room.hub->enemys.back();
    // Without this guard, summons with no hit points would pass the comparison below, since half
    // of 0 is 0.
    ASSERT_GT(full.currentHp, 0);
    EXPECT_FLOAT_EQ(half.currentHp, full.currentHp * 0.5f);
    EXPECT_FLOAT_EQ(half._baseHp, full.MaxHp() * 0.5f);
    EXPECT_FLOAT_EQ(half._baseAttack, full._baseAttack * 0.5f);
    EXPECT_FLOAT_EQ(half._baseShootAttack, full._baseShootAttack * 0.5f);
    EXPECT_EQ(half.transform()->position(), Vector3(4, 0, 0)) << "placed on its slot";
    EXPECT_TRUE(half.isSummon);
}

// Two kinds of bad slot: index 0 still has a prefab number and a scaler but no spawn point, while
// index 7 is past the end of every list.
TEST(EnemyAIMiniBossHandler, SummonWithBrokenSlotsCreatesNothing) {
    SummonRoom room;
    room.boss->summonSpawnPoint.clear();
    room.boss->xSpawnEnemy(0);
    room.boss->xSpawnEnemy(7);
    EXPECT_EQ(room.Summons(), 0);
}

// ---------------------------------------------------------------- on the target

TEST(EnemyAIMiniBossHandler, SubBallsLandOnTheTargetWithWholeOffsetsFromMinusFourToThree) {
    SummonRoom room;
    eng::Resources::RegisterTemplate("Summon/TestBall", [](eng::GameObject& root) {
        root.AddComponent<SubBallDetector>()->destroyTime = 5;
    });
    room.boss->target = room.hero->transform();
    std::set<int> xs, zs;
    Vector3 hero = room.hero->transform()->position();
    // 60 draws from a world with a fixed seed give the same offsets on each run. No frame runs
    // inside the loop, so no ball times out and the count must grow by exactly one per call.
    for (int i = 0; i < 60; ++i) {
        room.boss->xCreateSubBallDetectorOnTargetRandom("TestBall");
        auto balls = eng::World::Get().FindObjectsOfType<SubBallDetector>();
        ASSERT_EQ(balls.size(), static_cast<size_t>(i + 1));
    }
    for (SubBallDetector* ball : eng::World::Get().FindObjectsOfType<SubBallDetector>()) {
        Vector3 d = ball->transform()->position() - hero;
        EXPECT_FLOAT_EQ(d.y, 0.25f);
        EXPECT_EQ(d.x, std::round(d.x));
        EXPECT_EQ(d.z, std::round(d.z));
        xs.insert(static_cast<int>(d.x));
        zs.insert(static_cast<int>(d.z));
        EXPECT_EQ(ball->owner.get(), &EnemyRoom::UnitOf(*room.boss));
    }
    // For x both ends must really have been drawn, which shows that -4 is included and 4 is not.
    // For z only the limits are checked.
    EXPECT_EQ(*xs.begin(), -4);
    EXPECT_EQ(*xs.rbegin(), 3);
    EXPECT_GE(*zs.begin(), -4);
    EXPECT_LE(*zs.rbegin(), 3);

    // First a name without a template while the target is still set, then a valid name without a
    // target; the count stays at 60 after both.
    room.boss->xCreateSubBallDetectorOnTarget("NoSuchBall");
    room.boss->target = nullptr;
    room.boss->xCreateSubBallDetectorOnTarget("TestBall");
    EXPECT_EQ(eng::World::Get().FindObjectsOfType<SubBallDetector>().size(), 60u) << "nothing without a ball or a target";
}

TEST(EnemyAIMiniBossHandler, CircleNeedsItsTimerAndSitsOnTheTarget) {
    SummonRoom room;
    // Only Ring carries the destroyMe component. Plain loads just as well but lacks it, so it
    // tests the clean-up of an object that was created and then turned down.
    eng::Resources::RegisterTemplate("Prefabs/Effects/Ring", [](eng::GameObject& root) { root.AddComponent<destroyMe>(); });
    eng::Resources::RegisterTemplate("Prefabs/Effects/Plain", [](eng::GameObject&) {});
    room.boss->target = room.hero->transform();
    room.boss->xCreateCircleOnTarget("Ring");
    room.boss->xCreateCircleOnTarget("Plain");
    auto circles = eng::World::Get().FindObjectsOfType<destroyMe>();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->transform()->position(), room.hero->transform()->position() + Vector3(0, 0.25f, 0));
    EXPECT_EQ(eng::GameObject::Find("Plain(Clone)"), nullptr) << "an object of the wrong kind is not left behind";
}

TEST(EnemyAIMiniBossHandler, PlacedSummonTakesARandomSlotWhenAskedForNone) {
    SummonRoom room;
    // Static, so the template's lambda can count without a capture and stays valid if the
    // registration outlives this test. It is set to 0 separately because a static keeps its value
    // when the test is repeated.
    static int made;
    made = 0;
    eng::Resources::RegisterTemplate("Summon/Totem", [](eng::GameObject& root) {
        root.AddComponent<Totem>();
        ++made;
    });
    room.boss->summonPrefabName = "Totem";
    room.boss->summonSpawnPoint = {MiniBossRoom::Marker("A", {1, 0, 0}), MiniBossRoom::Marker("B", {2, 0, 0}),
                                   MiniBossRoom::Marker("C", {3, 0, 0})};
    // Each pushed number decides one random pick among three slots: 0.0 * 3 = 0, 0.5 * 3 = 1.5 and
    // 0.99 * 3 = 2.97, which cut down to slots 0, 1 and 2.
    for (double u : {0.0, 0.5, 0.99}) {
        room.tw.random().Push(u);
        room.boss->xSpawnPrefab(-1);
    }
    std::vector<float> xs;
    for (Totem* totem : eng::World::Get().FindObjectsOfType<Totem>()) xs.push_back(totem->transform()->position().x);
    // Sorted because the order in which the world lists its objects is not part of what is tested.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3}));
    room.boss->xSpawnPrefab(5);
    EXPECT_EQ(made, 3) << "a slot that is not there places nothing";
    room.boss->xSpawnSummon("Totem");
    EXPECT_EQ(made, 4);
}

// ---------------------------------------------------------------- jumps

struct JumpCase {
    const char* name;
    float t;
    Vector3 expected;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpArc : public testing::TestWithParam<JumpCase> {};

// The path is a pure function of start, end and progress. At 0.5 the ground position is halfway,
// (5, 2) in x and z, with the full height of 7 on top; progress beyond 1 is held at the end point.
TEST_P(JumpArc, GlidesStraightUnderAnArcSevenHigh) {
    const JumpCase& c = GetParam();
    Vector3 p = EnemyAIMiniBossHandler::JumpPoint({0, 0, 0}, {10, 0, 4}, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EnemyAIMiniBossHandler, JumpArc,
                         testing::ValuesIn(std::vector<JumpCase>{
                             {"Start", 0, {0, 0, 0}},
                             {"Half", 0.5f, {5, 7, 2}},
                             {"End", 1, {10, 0, 4}},
                             {"PastTheEndStaysThere", 1.5f, {10, 0, 4}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The hero stands 10 ahead on +z. The follow target is set after the first frame, so nothing done
// during that frame can replace it.
struct JumpRoom : MiniBossRoom {
    EnemyAIMiniBossHandler* boss = nullptr;
    JumpRoom() {
        Hero({0, 0, 10});
        boss = MiniBoss({0, 0, 0});
        tw.RunFrames(1);
        boss->target = hero->transform();
    }
};

TEST(EnemyAIMiniBossHandler, JumpIsHighAtHalfTimeAndLandsTwoShortOfThePlayer) {
    JumpRoom room;
    room.boss->maxSpeed = 3;
    room.boss->JumpToTarget(1.0f);
    EXPECT_EQ(room.boss->maxSpeed, 0);
    room.hero->transform()->SetPosition({0, 0, 20});  // the landing was fixed at the start
    // Half of the one-second jump. The landing is at z = 10 - 2 = 8, so the middle is at 4. One
    // frame of 0.02 s covers 0.16 along the ground, hence the wider margin for z than for the
    // height, which hardly changes near the top.
    room.tw.RunSeconds(0.5f);
    Vector3 mid = room.boss->transform()->position();
    EXPECT_NEAR(mid.y, 7, 0.05f);
    EXPECT_NEAR(mid.z, 4, 0.2f);
    // Together 1.1 s, a little past the end of the jump, so the last step has certainly been
    // taken.
    room.tw.RunSeconds(0.6f);
    Vector3 end = room.boss->transform()->position();
    EXPECT_NEAR(end.y, 0, 1e-4f);
    EXPECT_NEAR(end.z, 8, 1e-4f);
}

// JumpToTarget2 heads for the player and ignores the follow target, here a marker at x = 6. It
// also lands on the player's exact position instead of two short of it.
TEST(EnemyAIMiniBossHandler, JumpOntoThePlayerLandsByThePlayerEvenWhenFollowingAnother) {
    JumpRoom room;
    room.boss->target = MiniBossRoom::Marker("Guarded", {6, 0, 0});
    room.boss->JumpToTarget2(0.5f);
    room.tw.RunSeconds(0.6f);
    EXPECT_EQ(room.boss->transform()->position(), Vector3(0, 0, 10));
}

TEST(EnemyAIMiniBossHandler, KnockBackDuringAJumpBringsTheEnemyDownWhereItIs) {
    JumpRoom room;
    room.boss->JumpToTarget2(1.0f);
    room.tw.RunSeconds(0.5f);
    // Cancelling the tween must itself put the enemy on the ground: the position is read straight
    // after, with no frame in between. The further second shows that no leftover of the jump moves
    // it again.
    eng::Tween::Cancel(room.boss->gameObject());  // what a knock-back does
    Vector3 p = room.boss->transform()->position();
    EXPECT_NEAR(p.y, 0, 1e-4f) << "not left hanging in the air";
    EXPECT_NEAR(p.z, 5, 0.2f);
    room.tw.RunSeconds(1);
    EXPECT_EQ(room.boss->transform()->position(), p);
}

// The first jump would end 0.5 s into the second one and set the enemy down at (0, 0, 10). Running
// 1.2 s passes both end times, so a first jump still alive would have had its chance to interfere.
TEST(EnemyAIMiniBossHandler, SecondJumpTakesOverFromOneInFlight) {
    JumpRoom room;
    room.boss->JumpToTarget2(1.0f);
    room.tw.RunSeconds(0.5f);
    room.hero->transform()->SetPosition({10, 0, 0});
    room.boss->JumpToTarget2(1.0f);
    room.tw.RunSeconds(1.2f);
    EXPECT_EQ(room.boss->transform()->position(), Vector3(10, 0, 0)) << "only the later jump places the enemy";
}

TEST(EnemyAIMiniBossHandler, JumpWithoutAFollowTargetDoesNothing) {
    JumpRoom room;
    room.boss->target = nullptr;
    room.boss->JumpToTarget(1.0f);
    room.tw.RunSeconds(0.5f);
    EXPECT_EQ(room.boss->transform()->position(), Vector3(0, 0, 0));
}

// ---------------------------------------------------------------- teleports and the rest

TEST(EnemyAIMiniBossHandler, TeleportsToTheMiddleAndBehindItsTarget) {
    JumpRoom room;
    // With the hero facing +z, behind means a lower z: 4 - 2 = 2, while x and the height of 0.5
    // are taken over unchanged.
    room.hero->transform()->SetPosition({3, 0.5f, 4});
    room.hero->transform()->SetRotation(eng::Quaternion::identity());  // facing +z
    room.boss->TeleportToPlayerBehind();
    Vector3 behind = room.boss->transform()->position();
    EXPECT_NEAR(behind.x, 3, 1e-4f);
    EXPECT_NEAR(behind.y, 0.5f, 1e-4f);
    EXPECT_NEAR(behind.z, 2, 1e-4f);
    room.boss->TeleportToMiddle();
    EXPECT_EQ(room.boss->transform()->position(), Vector3(0, 1, 0));
}

TEST(EnemyAIMiniBossHandler, MakesThePlayerLoseItUntilItsEventGivesItBack) {
    JumpRoom room;
    auto* lockOn = eng::GameObject::Create("Lock")->AddComponent<EnemyTargetHandler>();
    DetectorHandler& unit = EnemyRoom::UnitOf(*room.boss);
    lockOn->target = &unit;
    room.boss->MakePlayerLostTarget();
    EXPECT_FALSE(unit.canTarget);
    // Passes both when the lock-on handler is registered with an empty target and when no instance
    // is registered at all.
    EXPECT_EQ(EnemyTargetHandler::instance ? EnemyTargetHandler::instance->target.get() : nullptr, nullptr);
    // Sent by name, the way an animation event arrives. The argument 0 is the one that makes the
    // unit targetable again.
    room.boss->gameObject()->SendMessage("xSetCanTarget", 0);
    EXPECT_TRUE(unit.canTarget);
}

TEST(EnemyAIMiniBossHandler, SelfDestructKillsItsOwnUnit) {
    JumpRoom room;
    room.boss->BoomerSelfDestruct();
    EXPECT_TRUE(EnemyRoom::UnitOf(*room.boss).IsDead());
}

}  // namespace
