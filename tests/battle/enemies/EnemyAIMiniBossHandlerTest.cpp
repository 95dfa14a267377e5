// The mini-boss decision: the action draw, the variant memory, the one-time skill at three
// quarters, the reach boundaries, the near-target choice, the wander, the turn and a full
// telegraphed attack in a room.
#include <gtest/gtest.h>

#include <cmath>

#include "MiniBossRoom.h"
#include "battle/combat/ProjectileDetector.h"
#include "platform/core/Time.h"

using namespace enemy_testing;
using eng::Vector3;

namespace {

// ---------------------------------------------------------------- the action draw

struct DrawCase {
    const char* name;
    // A maximum of 0 means the boss has no variant of that action. For attack and shooting the
    // draw then zeroes the matching rate, while a missing other action keeps its rate and turns
    // into a wander.
    int maxAttack, maxShooting, maxOther;
    float attackRate, shootingRate, otherRate;
    // The draw is this value times the sum of the rates left after switching off. With rates 100,
    // 0 and 15, 0.86 gives 98.9 and attacks, while 0.88 gives 101.2 and falls into the last band.
    double u;  // the unit value of the draw
    AIStatus expected;
    // The rates as they stand on the boss after the call, since switching off writes to the fields
    // themselves and so also affects later draws.
    float attackRateAfter, shootingRateAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class ActionDraw : public testing::TestWithParam<DrawCase> {};

// The bands lie in the order attack, shot, other, and the upper edge of a band belongs to the next
// one. With all three rates at work the total is 215, so 0.7 gives 150.5 and lands in the shot
// band from 100 to 200. With attack at 0, a draw of 0 is not below 0 and goes to the shot.
TEST_P(ActionDraw, WeighsAttackShotAndOtherByTheirRates) {
    const DrawCase& c = GetParam();
    MiniBossRoom room;
    auto* boss = room.MiniBoss({0, 0, 0});
    boss->maxAttackIndex = c.maxAttack;
    boss->maxShootingIndex = c.maxShooting;
    boss->maxOtherActionIndex = c.maxOther;
    boss->AI_ATTACK_RATE = c.attackRate;
    boss->AI_SHOOTING_RATE = c.shootingRate;
    boss->AI_OtherACTION_RATE = c.otherRate;
    // Queued before the call, so the draw takes this value instead of a random one.
    room.tw.random().Push(c.u);
    EXPECT_EQ(boss->RandomAIByActionRate(), c.expected);
    EXPECT_EQ(boss->AI_ATTACK_RATE, c.attackRateAfter);
    EXPECT_EQ(boss->AI_SHOOTING_RATE, c.shootingRateAfter);
}

// With the defaults the total is 115 once shooting is switched off: attack below 100.
INSTANTIATE_TEST_SUITE_P(
    EnemyAIMiniBossHandler, ActionDraw,
    testing::ValuesIn(std::vector<DrawCase>{
        {"DefaultsLowDrawAttacks", 1, 0, 0, 100, 100, 15, 0.0, AIStatus::Attack, 100, 0},
        {"DefaultsJustUnderAttackRate", 1, 0, 0, 100, 100, 15, 0.86, AIStatus::Attack, 100, 0},
        {"DefaultsAboveAttackRateWanders", 1, 0, 0, 100, 100, 15, 0.88, AIStatus::MoveAround, 100, 0},
        {"DefaultsTopWanders", 1, 0, 0, 100, 100, 15, 1.0, AIStatus::MoveAround, 100, 0},
        {"ShotsBetweenAttackAndOther", 1, 2, 0, 100, 100, 15, 0.7, AIStatus::Shooting, 100, 100},
        {"OtherActionWhenItHasVariants", 1, 2, 1, 100, 100, 15, 0.99, AIStatus::OtherAction, 100, 100},
        {"NoMeleeSwitchesAttackOff", 0, 2, 0, 100, 100, 15, 0.0, AIStatus::Shooting, 0, 100},
        {"NothingButOther", 0, 0, 1, 100, 100, 15, 0.0, AIStatus::OtherAction, 0, 0},
        {"AllRatesZero", 1, 1, 0, 0, 0, 0, 0.5, AIStatus::MoveAround, 0, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- variants and powers

float AttackType(EnemyAIController& c) { return EnemyRoom::AnimatorOf(c).GetFloat("AttackType"); }

// Melee and shots share one memory of the last variant, so the order of the calls matters: the
// shot's expected variant follows from the fourth melee attack. With two variants the choice is
// forced and needs no queued random values.
TEST(EnemyAIMiniBossHandler, VariantsAlternateAndShotsAvoidTheLastMelee) {
    MiniBossRoom room;
    room.Hero({0, 0, 3});
    auto* boss = room.MiniBoss({0, 0, 0});
    room.tw.RunFrames(1);
    boss->target = room.hero->transform();
    boss->maxAttackIndex = 2;
    boss->maxShootingIndex = 2;
    // Indexed by variant. The melee run ends on variant 0, so 1.5 is expected. The shot then uses
    // variant 1 and still expects 1.0 rather than 2.5, so a shot does not take its power from this
    // list.
    boss->attackPowers = {1.5f, 2.5f};
    std::vector<float> melee;
    for (int i = 0; i < 4; ++i) {
        boss->SetUpMeleeAttack();
        melee.push_back(AttackType(*boss));
    }
    EXPECT_EQ(melee, (std::vector<float>{1, 0, 1, 0}));
    EXPECT_FLOAT_EQ(EnemyRoom::UnitOf(*boss).damagePower(), 1.5f) << "variant 0's power";
    boss->SetUpShooting();
    EXPECT_EQ(AttackType(*boss), 1) << "the shot avoids the last melee variant";
    EXPECT_FALSE(boss->saveLastIsAtk);
    EXPECT_FLOAT_EQ(EnemyRoom::UnitOf(*boss).damagePower(), 1.0f) << "a variant without a power entry";
    // Setting up the shot stores where the target stands at that moment.
    EXPECT_EQ(boss->saveNotFollowPos, room.hero->transform()->position());

    // With four variants the choice is really random, so the loop checks the rule over 40 draws
    // instead of fixed values: never the same variant twice running, and always an index from 0 to
    // 3.
    boss->maxAttackIndex = 4;
    for (int i = 0; i < 40; ++i) {
        // Read before the call, which overwrites it with the new variant.
        int last = boss->saveLastAttackIndex;
        boss->SetUpMeleeAttack();
        SCOPED_TRACE(i);
        ASSERT_NE(boss->saveLastAttackIndex, last);
        ASSERT_GE(boss->saveLastAttackIndex, 0);
        ASSERT_LT(boss->saveLastAttackIndex, 4);
    }
}

// ---------------------------------------------------------------- the one-time skill

struct HalfHpCase {
    const char* name;
    // Share of the maximum hit points. The threshold is 0.75 and inclusive, whatever the name of
    // the skill suggests.
    float hpRatio;
    // A running action holds the skill back even when the hit points are low enough, as the case
    // at 0.5 shows.
    bool attacking;
    bool fires;
};

void PrintTo(const HalfHpCase& c, std::ostream* os) { *os << c.name; }

class HalfHpSkill : public testing::TestWithParam<HalfHpCase> {};

// Thinking is called directly, so each call is exactly one decision and no frame can change the
// state between setup and check.
TEST_P(HalfHpSkill, FiresOnceAtThreeQuartersOfItsHitPoints) {
    const HalfHpCase& c = GetParam();
    MiniBossRoom room;
    // Far outside the detection range of 10, so the hero does not become a target and influence
    // the decision.
    room.Hero({0, 0, 30});
    auto* boss = room.MiniBoss({0, 0, 0});
    room.tw.RunFrames(1);
    boss->haveHalfHpSkill = true;
    DetectorHandler& unit = EnemyRoom::UnitOf(*boss);
    unit.currentHp = unit.MaxHp() * c.hpRatio;
    boss->isAttacking = c.attacking;
    // Kept to show that firing the skill leaves the status alone: the same decision must not go on
    // to pick a wander or an attack.
    AIStatus before = boss->status();
    boss->Thinking();
    EXPECT_EQ(boss->usedHalfHpSkill, c.fires);
    EXPECT_EQ(EnemyRoom::AnimatorOf(*boss).GetBool("HalfHpSkill"), c.fires);
    EXPECT_EQ(EnemyRoom::AnimatorOf(*boss).GetBool("HalfHpSkill2"), c.fires);
    if (!c.fires) return;
    EXPECT_EQ(boss->status(), before) << "the decision ends with the skill";
    // hit points rising and falling again never bring the skill back
    EnemyRoom::AnimatorOf(*boss).SetBool("HalfHpSkill", false);
    // 0.9 lifts the boss back above the threshold, then 0.6 and 0.2 cross it again. The animator
    // flag was cleared by hand, so a second firing would show up as true.
    for (float ratio : {0.9f, 0.6f, 0.2f}) {
        unit.currentHp = unit.MaxHp() * ratio;
        boss->Thinking();
        EXPECT_FALSE(EnemyRoom::AnimatorOf(*boss).GetBool("HalfHpSkill")) << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyAIMiniBossHandler, HalfHpSkill,
                         testing::ValuesIn(std::vector<HalfHpCase>{
                             {"JustAbove", 0.76f, false, false},
                             {"Exactly", 0.75f, false, true},
                             {"WellBelow", 0.3f, false, true},
                             {"NotWhileAnActionPlays", 0.5f, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- reach

struct ReachCase {
    const char* name;
    float heroDistance;
    // False tests detection, where the boss must find the hero itself. True skips that and tests
    // the reach of an action that is already drawn.
    bool alreadyTargeted;
    AIStatus drawn;  // the action standing from an earlier draw
    AIStatus expected;
    // Tells a chase from a plain stay in ThinkingAction, because both leave the same status.
    bool running;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class DecisionReach : public testing::TestWithParam<ReachCase> {};

// The limits are 10 for detection, 4 for melee and 8 for shots. Each is tested at the exact
// distance, which still counts, and 0.05 beyond it, which does not.
TEST_P(DecisionReach, SeesAttacksAndShootsUpToTheRangesInclusive) {
    const ReachCase& c = GetParam();
    MiniBossRoom room;
    room.Hero({0, 0, c.heroDistance});
    auto* boss = room.MiniBoss({0, 0, 0});
    room.tw.RunFrames(1);
    boss->maxShootingIndex = 1;
    // A known starting status. For the detection cases it also means that seeing the hero keeps
    // this status, while missing him changes it to MoveAround.
    boss->set_status(AIStatus::ThinkingAction);
    if (c.alreadyTargeted) {
        // The unit and its transform are two separate fields and are set together, so that both
        // describe the same target.
        boss->_target = room.hero;
        boss->target = room.hero->transform();
        boss->readyAction = c.drawn;
        boss->nextActionTime = eng::Time::time() + 100;  // the drawn action stands
    }
    boss->Thinking();
    EXPECT_EQ(boss->status(), c.expected);
    EXPECT_EQ(EnemyRoom::AnimatorOf(*boss).GetBool("Run"), c.running);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAIMiniBossHandler, DecisionReach,
    testing::ValuesIn(std::vector<ReachCase>{
        {"PlayerAtDetectRangeIsSeen", 10, false, AIStatus::Idle, AIStatus::ThinkingAction, false},
        {"PlayerPastDetectRangeWanders", 10.05f, false, AIStatus::Idle, AIStatus::MoveAround, false},
        {"MeleeAtStopDistanceAttacks", 4, true, AIStatus::Attack, AIStatus::Attack, false},
        {"MeleePastStopDistanceChases", 4.05f, true, AIStatus::Attack, AIStatus::ThinkingAction, true},
        {"ShotAtGunDistanceShoots", 8, true, AIStatus::Shooting, AIStatus::Shooting, false},
        {"ShotPastGunDistanceChases", 8.05f, true, AIStatus::Shooting, AIStatus::ThinkingAction, true},
        {"DrawnOtherActionWanders", 1, true, AIStatus::OtherAction, AIStatus::MoveAround, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the case past the detection range: with no hero in reach, this flag makes the
// boss idle where it would otherwise wander.
TEST(EnemyAIMiniBossHandler, StandsStillWithoutTargetWhenItStartsWithNoMove) {
    MiniBossRoom room;
    room.Hero({0, 0, 30});
    auto* boss = room.MiniBoss({0, 0, 0});
    room.tw.RunFrames(1);
    boss->startWithNoMove = true;
    // Set to a nonzero speed so that the 0 checked below must have been written by the decision.
    boss->maxSpeed = 3;
    boss->Thinking();
    EXPECT_EQ(boss->status(), AIStatus::Idle);
    EXPECT_EQ(boss->maxSpeed, 0);
}

// ---------------------------------------------------------------- near target

struct NearCase {
    const char* name;
    float protectedDistance;  // < 0: no protected unit
    float playerDistance;
    bool sameTeamAsPlayer;
    const char* expected;  // "protected", "player" or "none"
};

void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

class NearTarget : public testing::TestWithParam<NearCase> {};

// The limit of 2 is exclusive, unlike the reach limits. Protected units are compared before the
// player and a later candidate must be strictly nearer, so at 1.0 against 1.0 the protected unit
// stays chosen.
TEST_P(NearTarget, TakesTheNearestLivingUnitCloserThanTwo) {
    const NearCase& c = GetParam();
    MiniBossRoom room;
    // The hero stands on the positive x axis and the guarded unit on the negative one, with the
    // boss at the origin, so the two distances can be set independently.
    room.Hero({c.playerDistance, 0, 0});
    room.hero->teamIndex = 1;
    DetectorHandler* guarded = nullptr;
    if (c.protectedDistance >= 0) {
        guarded = eng::GameObject::Create("Guarded")->AddComponent<DetectorHandler>();
        guarded->roleType_ = RoleType::Object;
        // Hit points above zero make the unit count as living, which a candidate has to be.
        guarded->_baseHp = guarded->currentHp = 10;
        guarded->transform()->SetPosition({-c.protectedDistance, 0, 0});
        room.hub->protectedObjects.push_back(guarded);
    }
    auto* boss = room.MiniBoss({0, 0, 0});
    // Equal teams rule the hunt out even at a distance of 1.0.
    EnemyRoom::UnitOf(*boss).teamIndex = c.sameTeamAsPlayer ? 1 : 0;
    room.tw.RunFrames(1);
    boss->FindNearTarget();
    // Both "none" and a case without a guarded unit lead to a null pointer, which then means that
    // no target may be set.
    DetectorHandler* expected = std::string(c.expected) == "protected" ? guarded
                                : std::string(c.expected) == "player"  ? room.hero
                                                                       : nullptr;
    EXPECT_EQ(boss->targetDetector(), expected);
    if (expected) { EXPECT_EQ(boss->status(), AIStatus::ThinkingAction); }
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAIMiniBossHandler, NearTarget,
    testing::ValuesIn(std::vector<NearCase>{
        {"PlayerClose", -1, 1.5f, false, "player"},
        {"ExactlyTwoIsTooFar", -1, 2.0f, false, "none"},
        {"CloserOneWins", 1.5f, 1.0f, false, "player"},
        {"TieKeepsTheEarlierEntry", 1.0f, 1.0f, false, "protected"},
        // spawned enemies are on team 0, the hero on 1: they hunt what comes near
        {"SpawnedTeamHunts", 1.0f, 3.0f, false, "protected"},
        {"PlayersOwnSideNeverHunts", 1.0f, 1.0f, true, "none"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- wander

TEST(EnemyAIMiniBossHandler, WanderPointsLieTwoAndAHalfToFiveFromSpawnOnEachAxis) {
    // A spawn point away from the origin, so that points measured from the world's middle instead
    // of the spawn would fail.
    MiniBossRoom room;
    auto* boss = room.MiniBoss({3, 0, -2});
    struct Case {
        // For each axis r sets the length as 2.5 + 2.5 * r and c the sign: 0 gives plus, 0.9 gives
        // minus. So r = 0.5 with c = 0 yields +3.75.
        double r1, c1, r2, c2;
        Vector3 offset;
    };
    for (const Case& c : {Case{0, 0, 0, 0.9, {2.5f, 0, -2.5f}}, Case{1, 0.9, 1, 0, {-5, 0, 5}},
                          Case{0.5, 0, 0.5, 0, {3.75f, 0, 3.75f}}}) {
        // The order of the queue is the order of use: length and sign for x, then length and sign
        // for z.
        for (double u : {c.r1, c.c1, c.r2, c.c2}) room.tw.random().Push(u);
        Vector3 p = boss->SimpleRandRunPosition() - Vector3(3, 0, -2);
        SCOPED_TRACE(c.offset.x);
        EXPECT_NEAR(p.x, c.offset.x, 1e-4f);
        EXPECT_EQ(p.y, 0);
        EXPECT_NEAR(p.z, c.offset.z, 1e-4f);
    }
}

TEST(EnemyAIMiniBossHandler, WanderEndsWhereTheEnemyStandsAndDecidesAgain) {
    MiniBossRoom room;
    room.Hero({0, 0, 3});
    auto* boss = room.MiniBoss({5, 0, 5});
    room.tw.RunFrames(1);
    boss->_target = room.hero;
    boss->target = room.hero->transform();
    boss->onAI = true;
    boss->set_status(AIStatus::MoveAround);
    // A goal the boss has not reached, so the wander has to end by time and not by arrival.
    boss->moveAroundPos = {7, 0, 7};
    // The deadline already lies in the past, so the next frame ends the wander.
    boss->nextActionTime = eng::Time::time() - 1;
    room.tw.RunFrames(1);
    EXPECT_EQ(boss->status(), AIStatus::ThinkingAction);
    EXPECT_EQ(boss->moveAroundPos, Vector3());
    // The cleared goal equals the world origin, so a speed left above 0 would send the boss there.
    EXPECT_EQ(boss->maxSpeed, 0) << "no walk toward the middle of the map";
}

// ---------------------------------------------------------------- the turn

TEST(EnemyAIMiniBossHandler, SmoothTurnPerFrameDoesNotGrowWithPlayTime) {
    MiniBossRoom room;
    room.Hero({10, 0, 0});
    auto* boss = room.MiniBoss({0, 0, 0});
    room.tw.RunFrames(1);
    // Resets the rotation before turning, so both measurements start from the same angle and
    // differ only in the play time that has passed.
    auto stepAt = [&] {
        boss->transform()->SetRotation(eng::Quaternion::identity());
        boss->smoothLookAt(boss->transform(), room.hero->transform(), 0);
        return eng::Quaternion::Angle(eng::Quaternion::identity(), boss->transform()->rotation());
    };
    float early = stepAt();
    room.tw.RunSeconds(60);
    float late = stepAt();
    // One frame lasts 0.02 seconds, so a step is that share of the turn speed. A step scaled by
    // total play time would be far larger after the 60 seconds.
    EXPECT_NEAR(early, EnemyAIMiniBossHandler::kLookTurnSpeed * 0.02f, 0.01f);
    EXPECT_NEAR(late, early, 0.01f);
}

// ---------------------------------------------------------------- extra shooters

// Counts the times its object is switched on.
class CountEnables final : public eng::Behaviour {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

TEST(EnemyAIMiniBossHandler, ExtraShootersPulseOneFramePerPeriodAndNeverEveryFrame) {
    MiniBossRoom room;
    room.Hero({0, 0, 30});
    auto* boss = room.MiniBoss({0, 0, 0});
    std::vector<CountEnables*> counters;
    for (int i = 0; i < 3; ++i) {
        auto* go = eng::GameObject::Create("Extra", boss->transform());
        boss->multi_PD.push_back(go->AddComponent<ProjectileDetector>());
        counters.push_back(go->AddComponent<CountEnables>());
    }
    // Matched to the shooters by index. It is deliberately one entry shorter than the list of
    // shooters.
    boss->ShootPerTime = {1.0f, 0.0f};  // the third shooter has no period
    boss->isMultiPD = true;
    boss->onAI = true;
    room.tw.RunFrames(1);
    // Drops the enables from creation and the first frame, so only pulses within the 2.5 seconds
    // are counted.
    for (auto* c : counters) c->enables = 0;
    room.tw.RunSeconds(2.5f);
    EXPECT_EQ(counters[0]->enables, 2) << "once a second";
    // a zero period is a tenth of a second (at 50 frames a second, five or six frames)
    EXPECT_GE(counters[1]->enables, 2.5f / 0.12f - 1);
    // The bounds work out at 20 to 26 pulses. The 2.5 seconds hold 125 frames, so switching on
    // every frame would go far past the upper one.
    EXPECT_LE(counters[1]->enables, 2.5f / 0.1f + 1);
    EXPECT_EQ(counters[2]->enables, 0);
}

// ---------------------------------------------------------------- in a room

// Runs until the predicate holds, recording every status the boss passes through.
bool RunRecording(MiniBossRoom& room, EnemyAIController& c, std::vector<AIStatus>& seen,
                  const std::function<bool()>& done, int maxFrames) {
    return room.tw.RunUntil(
        [&] {
            // Stores changes only, so a status held for many frames takes one entry. The caller's
            // list is extended, not cleared, and can span several runs.
            if (seen.empty() || seen.back() != c.status()) seen.push_back(c.status());
            return done();
        },
        maxFrames);
}

bool Saw(const std::vector<AIStatus>& seen, AIStatus s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); }

TEST(EnemyAIMiniBossHandler, TelegraphsStrikesAndUsesItsSkillOnTheHeroInARoom) {
    // templates outlive the test's world: the count they write must too
    static int marks;
    // A static keeps its value when the test is repeated within one process, so it has to start
    // from 0 here.
    marks = 0;
    MiniBossRoom room;
    eng::Resources::RegisterTemplate(EnemyAIMiniBossHandler::kWarningMarkPath, [](eng::GameObject&) { ++marks; });
    RegisterSummonedEnemy(61001);
    room.BuildNav();
    room.Spawner();
    // The two start 12 apart, beyond the detection range of 10, so the boss depends on being
    // handed its target.
    room.Hero({0, 0, 8});
    auto* boss = room.MiniBoss({0, 0, -4});
    boss->haveHalfHpSkill = true;
    // The prefab number, spawn point and scaler of a summon share one index, so the three lists
    // need the same length.
    boss->summonPrefabNumber = {61001};
    boss->summonSpawnPoint = {MiniBossRoom::Marker("Slot0", {3, 0, 0})};
    boss->summonAbilityScaler = {1};
    room.tw.RunFrames(1);
    // the spawner hands the hero over in a battle, which leaves the controller chasing
    boss->FoundedTarget(room.hero);
    // Checked before the AI is switched on, as running frames could already move the boss to
    // another status.
    ASSERT_EQ(boss->status(), AIStatus::Chase);
    boss->onAI = true;

    std::vector<AIStatus> seen;
    bool attacked = RunRecording(
        room, *boss, seen, [&] { return EnemyRoom::HandlerOf(*boss).IsPlaying("Attack"); }, 600);
    ASSERT_TRUE(attacked) << "chased the hero into reach and struck";
    EXPECT_GE(marks, 1) << "the strike was telegraphed";
    // The melee reach of 4 plus a small allowance for movement around the strike.
    EXPECT_LE(Vector3::Distance(boss->transform()->position(), room.hero->transform()->position()), 4.3f);
    // The skill does not fire while an action plays, so the attack must be over before the hit
    // points are lowered.
    ASSERT_TRUE(RunRecording(room, *boss, seen, [&] { return !boss->isAttacking; }, 300));
    ASSERT_TRUE(RunRecording(room, *boss, seen, [&] { return boss->status() == AIStatus::MoveAround; }, 50));

    // three quarters down: the next decision fires the skill, whose event summons
    size_t enemiesBefore = room.hub->enemys.size();
    EnemyRoom::UnitOf(*boss).currentHp = 290;
    bool summoned = room.tw.RunUntil([&] { return room.hub->enemys.size() > enemiesBefore; }, 900);
    ASSERT_TRUE(summoned) << "the skill's summon joined the battle";
    EXPECT_TRUE(boss->usedHalfHpSkill);
    EXPECT_TRUE(room.hub->enemys.back()->isSummon);
    EXPECT_TRUE(Saw(seen, AIStatus::Attack));
}

TEST(EnemyAIMiniBossHandler, OtherActionSetFromOutsidePlaysOnceAndEnds) {
    MiniBossRoom room;
    room.Hero({0, 0, 3});
    auto* boss = room.MiniBoss({0, 0, 0});
    boss->maxOtherActionIndex = 2;
    room.tw.RunFrames(1);
    boss->_target = room.hero;
    boss->target = room.hero->transform();
    boss->onAI = true;
    // Set directly, without a draw, so the boss must start the action from the status alone.
    boss->set_status(AIStatus::OtherAction);
    bool played = room.tw.RunUntil([&] { return EnemyRoom::HandlerOf(*boss).IsPlaying("Action"); }, 50);
    ASSERT_TRUE(played);
    bool ended = room.tw.RunUntil([&] { return boss->status() != AIStatus::OtherAction; }, 300);
    ASSERT_TRUE(ended) << "the other action has a way out";
    EXPECT_EQ(boss->status(), AIStatus::MoveAround);
    // A flag left set here would block the one-time skill from then on.
    EXPECT_FALSE(boss->isAttacking);
}

}  // namespace
