// The common enemy controller: the idle-reset timer, the guards of the return to idle, taking
// targets, sight, slow and freeze, the stop distance by weapon, roaming points and path requests.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyRoom.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShakeSystem.h"
#include "platform/core/Time.h"

using namespace enemy_testing;
using eng::Vector3;

namespace {

struct IdleResetCase {
    const char* name;
    bool inBattle;
    bool playerFallen;
    const char* state;  // a looping state the enemy plays when its AI is off
    bool ignoreReset;
    // The rows give two delays: 0.04 s, which is two frames of 0.02 s, and about five seconds more
    // when the player has fallen in a battle and the enemy is in "Walk". "Run", or a fall outside
    // a battle, keeps the short delay.
    float resetAfter;   // seconds until the return to idle; < 0: never
};

// Makes gtest name the row in a failure instead of dumping the struct's bytes; the other PrintTo
// overloads below do the same for their rows.
void PrintTo(const IdleResetCase& c, std::ostream* os) { *os << c.name; }

class IdleResetTimer : public testing::TestWithParam<IdleResetCase> {};

TEST_P(IdleResetTimer, ReturnsAnEnemyWithItsAiOffToIdleOnTime) {
    const IdleResetCase& c = GetParam();
    EnemyRoom room(c.inBattle);
    // A fallen player is a hero created with no health.
    room.Hero({0, 0, 20}, c.playerFallen ? 0 : 100);
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(2);
    enemy->onIgnoreReset = c.ignoreReset;
    // Read after the first frames, so returns to idle made while the enemy starts up are not
    // counted.
    int before = enemy->resets;
    EnemyRoom::AnimatorOf(*enemy).SetBool(c.state, true);  // the move's flag keeps the state playing
    EnemyRoom::PlayNow(*enemy, c.state);
    // The delay is measured from here, the moment the enemy was put into another state than idle.
    float left = eng::Time::time();
    bool reset = room.tw.RunUntil([&] { return enemy->resets > before; }, 400);
    // For a row that must not reset, the wait runs to its full limit. The timer has to be disarmed
    // as well, not merely still waiting.
    if (c.resetAfter < 0) {
        EXPECT_FALSE(reset);
        EXPECT_LE(enemy->_resetIdleTime, 0) << "the timer expired and was disarmed";
        return;
    }
    ASSERT_TRUE(reset);
    EXPECT_NEAR(eng::Time::time() - left, c.resetAfter, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAIController, IdleResetTimer,
    testing::ValuesIn(std::vector<IdleResetCase>{
        {"LeftIdle", true, false, "Walk", false, 0.04f},
        {"PlayerFallen", true, true, "Walk", false, 5.02f},
        {"PlayerFallenWhileRunning", true, true, "Run", false, 0.04f},
        {"PlayerFallenOutsideABattle", false, true, "Walk", false, 0.04f},
        {"IgnoresReset", true, false, "Walk", true, -1},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAIController, IdleResetTimerWithAiOnIsDisarmedInTheSameFrame) {
    EnemyRoom room;
    room.Hero({0, 0, 20});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    // Armed by hand ten seconds ahead, so the timer cannot run out during the test and it takes
    // the switched-on AI to clear it.
    enemy->_resetIdleTime = eng::Time::time() + 10;
    enemy->onAI = true;
    room.tw.RunFrames(1);
    EXPECT_EQ(enemy->_resetIdleTime, -1);
}

TEST(EnemyAIController, IdleResetTimerLeavesADeadEnemyAlone) {
    EnemyRoom room;
    room.Hero({0, 0, 20});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    // The unit is marked dead before its animation starts. A return to idle in the ten frames
    // below would replace "Dead" with the idle state and raise the counter.
    EnemyRoom::UnitOf(*enemy).isDead = true;
    EnemyRoom::PlayNow(*enemy, "Dead");
    int before = enemy->resets;
    room.tw.RunFrames(10);
    EXPECT_EQ(enemy->resets, before);
    EXPECT_TRUE(EnemyRoom::HandlerOf(*enemy).IsPlaying("Dead"));
}

struct GuardCase {
    const char* name;
    RoleType role;
    const char* flag;  // animator bool set true, or null
    bool inactive;
    bool overrideAnimation;
    // Kept apart from playsIdle because an override animation separates them: status and speed go
    // back to idle while the current animation plays on.
    bool resets;          // status and speed go to idle
    bool playsIdle;       // the idle state is started
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class ResetToIdleGuards : public testing::TestWithParam<GuardCase> {};

// "Working" holds back a normal enemy and a boss alike. "OnStab" holds back the normal enemy and
// the mini boss, but a full boss returns to idle in spite of it.
TEST_P(ResetToIdleGuards, DecideWhetherTheEnemyReturnsToIdle) {
    const GuardCase& c = GetParam();
    EnemyRoom room;
    room.Hero({0, 0, 20});
    auto* enemy = room.Enemy({0, 0, 0}, c.role);
    room.tw.RunFrames(1);
    // Animation, status and speed are all moved away from idle first, so that a return, or its
    // absence, shows in each of them.
    EnemyRoom::PlayNow(*enemy, "Attack");
    enemy->set_status(AIStatus::Attack);
    enemy->maxSpeed = 3;
    enemy->isOverrideAnimation = c.overrideAnimation;
    if (c.flag) EnemyRoom::AnimatorOf(*enemy).SetBool(c.flag, true);
    if (c.inactive) {
        enemy->gameObject()->SetActive(false);
        enemy->set_status(AIStatus::Attack);  // switching off already tried the return to idle
        enemy->maxSpeed = 3;
    }
    enemy->ResetToIdle();
    // Comparing two truth values checks both directions: a guarded enemy must still be in Attack,
    // not merely be allowed to be.
    EXPECT_EQ(enemy->status() == AIStatus::Idle, c.resets);
    EXPECT_EQ(enemy->maxSpeed == 0, c.resets);
    if (c.inactive) return;
    // Lets the animator take up a state that was just started without time passing, so the check
    // sees the new state at its beginning.
    EnemyRoom::AnimatorOf(*enemy).Evaluate(0);
    EXPECT_EQ(EnemyRoom::HandlerOf(*enemy).IsPlaying("Idle"), c.playsIdle);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAIController, ResetToIdleGuards,
    testing::ValuesIn(std::vector<GuardCase>{
        {"Plain", RoleType::Enemy_Normal, nullptr, false, false, true, true},
        {"Working", RoleType::Enemy_Normal, "Working", false, false, false, false},
        {"WorkingBoss", RoleType::Enemy_Boss, "Working", false, false, false, false},
        {"Inactive", RoleType::Enemy_Normal, nullptr, true, false, false, false},
        {"StabbedNormal", RoleType::Enemy_Normal, "OnStab", false, false, false, false},
        {"StabbedMiniBoss", RoleType::Enemy_MiniBoss, "OnStab", false, false, false, false},
        {"StabbedBossIgnoresIt", RoleType::Enemy_Boss, "OnStab", false, false, true, true},
        {"OverrideAnimationKeepsTheMove", RoleType::Enemy_Normal, nullptr, false, true, true, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAIController, ResetToIdleDropsADeadTargetAndDrawsAnIdlePause) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 5});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    // The target has to be taken while the hero still lives, because a dead one is refused.
    enemy->FoundedTarget(hero);
    enemy->_idleMaxTime = 2;
    hero->currentHp = 0;
    hero->isDead = true;
    room.tw.random().Push(1.0f);  // the top of the range
    enemy->ResetToIdle();
    EXPECT_EQ(enemy->targetDetector(), nullptr);
    EXPECT_FALSE(enemy->target);
    // With _idleMaxTime at 2 the top of the range is 2.5, so the pause may last longer than the
    // field's own value.
    EXPECT_NEAR(enemy->_idleTime, 2.5f, 1e-4f);
}

struct FoundCase {
    const char* name;
    bool inBattle;
    AIStatus from;
    bool deadTarget;
    bool stabbed;
    bool takes;
    AIStatus to;
};

void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.name; }

class FoundedTarget : public testing::TestWithParam<FoundCase> {};

// In a battle a new target leads to Chase from both Idle and MoveAround. Outside one an idle enemy
// goes to ThinkingAction, while one already moving around takes the target and keeps its status. A
// refused target leaves the status alone.
TEST_P(FoundedTarget, TakesALivingTargetAndSetsTheStatusByBattle) {
    const FoundCase& c = GetParam();
    EnemyRoom room(c.inBattle);
    DetectorHandler* hero = room.Hero({0, 0, 5});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    // Set after the first frame, so that start-up cannot overwrite the status the row begins from.
    enemy->set_status(c.from);
    if (c.deadTarget) hero->isDead = true;
    if (c.stabbed) EnemyRoom::AnimatorOf(*enemy).SetBool("OnStab", true);
    enemy->FoundedTarget(hero);
    EXPECT_EQ(enemy->targetDetector() == hero, c.takes);
    // The detector and the transform describe the same target and must change together; a refusal
    // has to leave both unset.
    EXPECT_EQ(enemy->target.get() == hero->transform(), c.takes);
    EXPECT_EQ(enemy->status(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAIController, FoundedTarget,
    testing::ValuesIn(std::vector<FoundCase>{
        {"InBattleFromIdle", true, AIStatus::Idle, false, false, true, AIStatus::Chase},
        {"InBattleFromMoveAround", true, AIStatus::MoveAround, false, false, true, AIStatus::Chase},
        {"OutsideFromIdle", false, AIStatus::Idle, false, false, true, AIStatus::ThinkingAction},
        {"OutsideFromMoveAround", false, AIStatus::MoveAround, false, false, true, AIStatus::MoveAround},
        {"DeadTarget", true, AIStatus::Idle, true, false, false, AIStatus::Idle},
        {"WhileStabbed", true, AIStatus::Idle, false, true, false, AIStatus::Idle},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAIController, NothingToTakeOrChangeToLeavesTheEnemyAsItWas) {
    EnemyRoom room;
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    // Null is a permitted argument to both calls and must change neither the status nor the
    // target.
    enemy->FoundedTarget(nullptr);
    enemy->ChangeTarget(nullptr);
    EXPECT_EQ(enemy->status(), AIStatus::Idle);
    EXPECT_EQ(enemy->targetDetector(), nullptr);
}

TEST(EnemyAIController, NextActionTwiceKeepsTheStateBeforeTheThinking) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 5});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    enemy->FoundedTarget(hero);  // Chase
    enemy->NextAction();
    // The enemy is already in ThinkingAction at the second call. Storing the current status again
    // would overwrite Chase in _preStatus and lose what the enemy was doing before.
    enemy->NextAction();
    EXPECT_EQ(enemy->status(), AIStatus::ThinkingAction);
    EXPECT_EQ(enemy->_preStatus, AIStatus::Chase);
    hero->isDead = true;
    // With the target dead the same call takes the other way out: it drops the target and goes to
    // Idle instead of thinking again.
    enemy->NextAction();
    EXPECT_EQ(enemy->status(), AIStatus::Idle);
    EXPECT_EQ(enemy->targetDetector(), nullptr);
}

struct SightCase {
    const char* name;
    float distance;
    bool wall;
    AIStatus status;
    // The range of 10 includes its edge: 10 is seen and 10.5 is not. Among the rows within range
    // and without a wall, Idle and MoveAround look for the player, while Hold, Chase and Attack do
    // not.
    bool seen;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class LookToDetectPlayer : public testing::TestWithParam<SightCase> {};

TEST_P(LookToDetectPlayer, SeesThePlayerWithinRangeAndInSightOnly) {
    const SightCase& c = GetParam();
    EnemyRoom room;
    // The wall stands halfway along the line between enemy and hero, at z = 3 for a distance of 6,
    // and is centred on that line.
    if (c.wall) room.Wall({0, 1, c.distance / 2}, {6, 3, 0.5f});
    // Comes after the wall, so that the navigation is built from the finished room.
    room.BuildNav();
    DetectorHandler* hero = room.Hero({0, 0, c.distance});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    enemy->set_status(c.status);
    // Called directly, so the result belongs to one look made from the status set above.
    enemy->LookToDetectPlayer();
    EXPECT_EQ(enemy->targetDetector() == hero, c.seen);
}

INSTANTIATE_TEST_SUITE_P(EnemyAIController, LookToDetectPlayer,
                         testing::ValuesIn(std::vector<SightCase>{
                             {"Near", 6, false, AIStatus::Idle, true},
                             {"AtTheEdgeOfRange", 10, false, AIStatus::MoveAround, true},
                             {"BeyondRange", 10.5f, false, AIStatus::Idle, false},
                             {"BehindAWall", 6, true, AIStatus::Idle, false},
                             {"WhileHolding", 6, false, AIStatus::Hold, false},
                             {"WhileChasing", 6, false, AIStatus::Chase, false},
                             {"WhileAttacking", 6, false, AIStatus::Attack, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the rows capture nothing.
    void (*act)(EnemyAIController&);
    float speed;  // with walkSpeed 3
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SlowAndFreeze : public testing::TestWithParam<SpeedCase> {};

// The slow is a factor on whichever speed applies: 4 * 0.5 = 2 when moving, and the walk speed 3 *
// 0.4 = 1.2 without a move. A new factor replaces the old one, so 0.4 followed by 1 gives the full
// 4 and not 1.6. A freeze gives 0 and leaves the factor stored, so the thaw yields 3 * 0.5 = 1.5.
TEST_P(SlowAndFreeze, GiveTheAgentTheSlowedSpeed) {
    EnemyRoom room;
    room.BuildNav();
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    GetParam().act(*enemy);
    EXPECT_NEAR(enemy->maxSpeed, GetParam().speed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyAIController, SlowAndFreeze,
    testing::ValuesIn(std::vector<SpeedCase>{
        {"SlowThenMove", [](EnemyAIController& e) { e.Slow(0.5f); e.MovePosition({5, 0, 0}, 4); }, 2.0f},
        {"SlowAlone", [](EnemyAIController& e) { e.Slow(0.4f); }, 1.2f},
        {"SlowEnded", [](EnemyAIController& e) { e.Slow(0.4f); e.Slow(1); e.MovePosition({5, 0, 0}, 4); }, 4.0f},
        {"Frozen", [](EnemyAIController& e) { e.Slow(0.5f); e.Freeze(true); }, 0.0f},
        // a thaw keeps the frost's slow
        {"ThawedWhileSlowed", [](EnemyAIController& e) { e.Slow(0.5f); e.Freeze(true); e.Freeze(false); }, 1.5f},
        {"ThawedUnslowed", [](EnemyAIController& e) { e.Freeze(true); e.Freeze(false); }, 3.0f},
        {"Stopped", [](EnemyAIController& e) { e.MovePosition({5, 0, 0}, 4); e.StopMove(); }, 0.0f},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAIController, AFrozenEnemyNeitherDecidesNorMoves) {
    // Replaces the decision with a counter. It gives no orders, so the movement below comes from
    // the destination the test sets.
    struct Deciding : CountingController {
        int decisions = 0;
        void AI() override { ++decisions; }
    };
    EnemyRoom room;
    room.BuildNav();
    auto* enemy = room.Enemy<Deciding>({0, 0, 0});
    enemy->onAI = true;
    room.tw.RunFrames(1);
    // Given before the freeze and not repeated after the thaw, so the enemy has to keep its
    // destination while frozen.
    enemy->SetDestination({6, 0, 0});
    enemy->Freeze(true);
    enemy->maxSpeed = 3;  // even a speed given while frozen does not move it
    // Read after the freeze, so decisions from the first frame do not blur the comparison.
    int decided = enemy->decisions;
    room.tw.RunSeconds(0.5f);
    EXPECT_EQ(enemy->decisions, decided);
    EXPECT_NEAR(enemy->transform()->position().x, 0, 0.01f);
    // The animator is switched off for the length of the freeze, and the thaw has to switch it on
    // again.
    EXPECT_FALSE(EnemyRoom::AnimatorOf(*enemy).enabled());
    enemy->Freeze(false);
    room.tw.RunSeconds(0.5f);
    EXPECT_GT(enemy->decisions, decided);
    // Half a second at a speed of 3 would cover 1.5 units at most. Asking for 0.5 leaves time for
    // the path and for getting under way.
    EXPECT_GT(enemy->transform()->position().x, 0.5f);
    EXPECT_TRUE(EnemyRoom::AnimatorOf(*enemy).enabled());
}

struct StopCase {
    const char* name;
    bool hasParameter;
    float weaponType;
    float expected;  // stopDistance 4, stopDistanceGun 8
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class AttackStopDistance : public testing::TestWithParam<StopCase> {};

// The weapon type is cut to a whole number before it is compared: 1.9 counts as 1 and 12.5 as 12,
// both at the far distance. 0.99 becomes 0 and stays near, where rounding would have made it 1.
// The heavy tool's 7 shows that a larger number does not by itself mean a larger distance.
TEST_P(AttackStopDistance, GunsAndRiflesStopFarther) {
    const StopCase& c = GetParam();
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Enemy");
    auto controller = std::make_shared<eng::AnimatorController>("Bare");
    controller->AddLayer("Base Layer").AddState("Idle");
    // The value is the parameter's default, set before the animator is created from the
    // controller. Without the parameter the near distance applies.
    if (c.hasParameter) controller->AddParameter("WeaponType", eng::AnimatorControllerParameterType::Float).defaultFloat = c.weaponType;
    go->AddComponent<eng::Animator>(controller);
    go->AddComponent<AnimatorHandler>();
    go->AddComponent<DetectorHandler>()->roleType_ = RoleType::Enemy_Normal;
    auto* enemy = go->AddComponent<EnemyAIController>();
    // No frame is run in this world, so the distance must be right as soon as the components
    // exist.
    EXPECT_EQ(enemy->getAttackStopDistance(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(EnemyAIController, AttackStopDistance,
                         testing::ValuesIn(std::vector<StopCase>{
                             {"NoParameter", false, 0, 4},
                             {"Punch", true, 0, 4},
                             {"Gun", true, 1, 8},
                             {"GunWithFraction", true, 1.9f, 8},
                             {"HeavyTool", true, 7, 4},
                             {"Rifle", true, 12, 8},
                             {"RifleWithFraction", true, 12.5f, 8},
                             {"JustBelowGun", true, 0.99f, 4},
                             {"Negative", true, -0.5f, 4},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The values fit |dx| + |dz| plus 20 for each unit of height beyond the first. From (1, 0, 1) to
// (1, 3, 5) that is 4 + 20 * 2 = 44. A height of exactly 1 costs nothing, which leaves 3 for the
// second point, and going down counts like going up: 1 + 20 = 21 for the third.
TEST(EnemyAIController, ManhattanDistanceChargesClimbsAboveOneUnit) {
    struct Case {
        Vector3 point;
        float expected;
    };
    EnemyRoom room;
    // The enemy stands away from the origin so that using raw coordinates instead of differences
    // would show.
    auto* enemy = room.Enemy({1, 0, 1});
    for (const Case& c : {Case{{1, 3, 5}, 44}, Case{{4, 1, 1}, 3}, Case{{1, -2, 0}, 21}, Case{{-1, 0.5f, 3}, 4}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        EXPECT_NEAR(enemy->AiManhattanDistance(c.point), c.expected, 1e-4f);
    }
}

TEST(EnemyAIController, RoamPointsStayNearTheSpawnPointAndAwayFromTheEnemy) {
    EnemyRoom room;
    room.BuildNav();
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    Vector3 spawn = enemy->spawnPosition;
    // The points are random, so the limits are tried many times. A point must lie within 5 of the
    // spawn point on both axes yet at least 5 from the enemy, which has not moved. That leaves the
    // corners of the square: an offset of (4, 4) is 5.66 away and fits, while (4, 2) is only 4.47
    // away.
    for (int i = 0; i < 200; ++i) {
        Vector3 p = enemy->RandRunPosition();
        ASSERT_LE(std::fabs(p.x - spawn.x), 5.01f) << "try " << i;
        ASSERT_LE(std::fabs(p.z - spawn.z), 5.01f) << "try " << i;
        ASSERT_GE(Vector3::Distance(p, enemy->transform()->position()), 5.0f - 0.01f) << "try " << i;
    }
}

TEST(EnemyAIController, MovePositionEveryFrameAsksForAPathOncePerRepathInterval) {
    EnemyRoom room;
    room.BuildNav();
    auto* enemy = room.Enemy({0, 0, 0});
    enemy->repathRate = 0.5f;
    // With canSearch off, the paths counted below come from MovePosition and not from a repeated
    // search by the agent itself.
    enemy->canSearch = false;
    room.tw.RunFrames(1);
    for (int frame = 0; frame < 50; ++frame) {  // one second
        enemy->MovePosition({6, 0, 6}, 3);
        room.tw.RunFrames(1);
    }
    // At one request per half second, one second holds a request at the start, one in the middle
    // and perhaps one at the very end. Asking anew in each frame would give about fifty.
    EXPECT_GE(enemy->paths, 2);
    EXPECT_LE(enemy->paths, 3);
    EXPECT_GT(enemy->transform()->position().x, 1.0f) << "the agent follows the paths";
}

TEST(EnemyAIController, DeathSwitchesTheControllerOffAndForgetsTheTarget) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 5});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    enemy->FoundedTarget(hero);
    enemy->maxSpeed = 3;
    // Read after the target is taken, so the comparison at the end covers the death step alone.
    int before = enemy->resets;
    enemy->StartDead();
    EXPECT_FALSE(enemy->enabled());
    EXPECT_EQ(enemy->maxSpeed, 0);
    EXPECT_EQ(enemy->targetDetector(), nullptr);
    EXPECT_FALSE(enemy->target);
    // Exactly one return to idle is expected. A second one made by the death step itself would
    // fail here.
    EXPECT_EQ(enemy->resets, before + 1) << "switching off returns to idle";
}

TEST(EnemyAIController, ABreakableItemTouchedWhileChasingRaisesTheBreakColliderForATenthOfASecond) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 5});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    eng::GameObject* crate = eng::GameObject::Create("Crate");
    crate->set_tag("BreakableItem");
    auto* crateCollider = crate->AddComponent<eng::BoxCollider>();
    // Looks the child up anew at each use, because it need not exist before the first pulse. Null
    // therefore means that there has been none.
    auto breakCollider = [&]() -> eng::GameObject* {
        eng::Transform* t = enemy->transform()->Find("BreakableCollider");
        return t ? t->gameObject() : nullptr;
    };
    // The trigger event is sent by hand, so the crate does not have to overlap the enemy
    // physically; its tag marks it as breakable.
    eng::World::Get().SendTriggerEnter(*enemy->gameObject(), crateCollider);
    EXPECT_TRUE(breakCollider() == nullptr || !breakCollider()->activeSelf()) << "no target, no pulse";

    enemy->FoundedTarget(hero);
    eng::World::Get().SendTriggerEnter(*enemy->gameObject(), crateCollider);
    // Has to be an ASSERT, since the lines after it dereference the object.
    ASSERT_NE(breakCollider(), nullptr);
    EXPECT_TRUE(breakCollider()->activeSelf());
    EXPECT_EQ(breakCollider()->tag(), "ProtectedObject");
    // The pulse lasts 0.1 s; the further 0.04 s gives the switching off two frames to happen.
    room.tw.RunSeconds(0.14f);
    EXPECT_FALSE(breakCollider()->activeSelf());
}

}  // namespace

namespace {

TEST(EnemyAIController, TheDeathAnimationOutlastsTheReturnToIdleOfTheDeathStep) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 5});
    auto* enemy = room.Enemy({0, 0, 0});
    enemy->onAI = true;
    room.tw.RunFrames(1);
    enemy->FoundedTarget(hero);
    // Death strikes in the middle of an attack, so the animator has to leave a running move for
    // "Dead".
    EnemyRoom::PlayNow(*enemy, "Attack");
    // the death handling's order: the animator's "Dead", then the controller's death step
    EnemyRoom::UnitOf(*enemy).isDead = true;
    EnemyRoom::AnimatorOf(*enemy).SetBool("Dead", true);
    enemy->StartDead();
    // The flag takes effect through a transition, so the state is waited for here instead of being
    // expected at once.
    ASSERT_TRUE(room.tw.RunUntil([&] { return EnemyRoom::HandlerOf(*enemy).IsPlaying("Dead"); }, 30));
    // The death step also returns the controller to idle. Two more seconds show that this does not
    // pull the animator out of "Dead".
    room.tw.RunSeconds(2);
    EXPECT_TRUE(EnemyRoom::HandlerOf(*enemy).IsPlaying("Dead"));
    // Status and animation part ways here: the controller counts as idle while the body still
    // plays its death.
    EXPECT_EQ(enemy->status(), AIStatus::Idle);
}

TEST(EnemyAIController, ADeathThatNeverReachedTheControllerStillStopsIt) {
    struct Deciding : CountingController {
        int decisions = 0;
        void AI() override { ++decisions; }
    };
    EnemyRoom room;
    auto* enemy = room.Enemy<Deciding>({0, 0, 0});
    enemy->onAI = true;
    room.tw.RunFrames(2);
    EnemyRoom::UnitOf(*enemy).currentHp = 0;
    // Only the unit is marked dead and StartDead is not called, so the controller has to notice
    // the death by itself.
    EnemyRoom::UnitOf(*enemy).isDead = true;
    int decided = enemy->decisions;
    room.tw.RunFrames(3);
    // Not one more decision is allowed, so the unit must be checked before AI() is called and not
    // after it.
    EXPECT_EQ(enemy->decisions, decided);
    EXPECT_FALSE(enemy->enabled());
}

}  // namespace

namespace {

TEST(EnemyAIController, OnlyBigEnemiesShakeTheCameraAndForAtLeastATenth) {
    struct Case {
        RoleType role;
        float seconds;
        // The length asked for is kept unless it is under a tenth of a second: 0.02 becomes 0.1,
        // while 0.3 and 0.5 stay as they are. The zombie counts among the big enemies.
        float shaken;  // the requested length; < 0: none
    };
    const Case cases[] = {{RoleType::Enemy_Normal, 0.5f, -1},   {RoleType::Enemy_Boss, 0.5f, 0.5f},
                          {RoleType::Enemy_MiniBoss, 0.02f, 0.1f}, {RoleType::Enemy_Zombie, 0.3f, 0.3f},
                          {RoleType::Object, 0.5f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        // A new room for each role, so that a shake requested in one case is not still listed in
        // the next.
        EnemyRoom room;
        eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
        cameraObject->AddComponent<eng::Camera>();
        // The camera objects are in place before the message is sent, so an empty list of requests
        // comes from the enemy's role and not from the lack of a camera.
        cameraObject->AddComponent<v3rdPersonCamera>();
        auto* enemy = room.Enemy({0, 0, 0}, c.role);
        room.tw.RunFrames(1);
        enemy->gameObject()->SendMessage("ShakeCamera", c.seconds);
        const auto& requests = eng::World::Get().GetSystem<eng::CameraShakeSystem>().shake().Requests();
        if (c.shaken < 0) {
            EXPECT_TRUE(requests.empty());
        } else {
            // Must stop the test on failure, because the next line reads the first request.
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_NEAR(requests[0].duration, c.shaken, 1e-5f);
        }
    }
}

}  // namespace

TEST(EnemyAIController, FrostOnTheUnitSlowsItsControllerUntilTheBuffEnds) {
    EnemyRoom room;
    room.BuildNav();
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    auto* unit = enemy->GetComponent<DetectorHandler>();
    ASSERT_NE(unit, nullptr);
    auto* buffs = unit->buffDetector();
    buffs->QV_AddBuff(BuffType::Frostbite, 0.4f, nullptr);
    ASSERT_FALSE(buffs->buffs.empty());
    // The buff is activated by hand, so its effect can be checked without running a frame.
    buffs->ActiveBuff(buffs->buffs[0]);
    // Slowing a speed of 1 returns the factor itself, here the 0.4 the buff was added with.
    EXPECT_NEAR(enemy->Slowed(1.0f), 0.4f, 1e-5f);
    buffs->RemoveAllBuff();
    // Removing the buff has to put the factor back to 1; otherwise the enemy would stay slow after
    // the frost is gone.
    EXPECT_NEAR(enemy->Slowed(1.0f), 1.0f, 1e-5f);
}
