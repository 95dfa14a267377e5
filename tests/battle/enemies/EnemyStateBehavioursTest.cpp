// The enemies' state behaviours: the entrance switching the AI on, the reset after an action,
// the hit reaction's stop and speed, the look-at turns, the shooting flag, layer weights and the
// turning speed.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyRoom.h"
#include "battle/enemies/EnemyStateBehaviours.h"
#include "platform/core/Time.h"

using namespace enemy_testing;
using eng::Vector3;

namespace {

// Heading in degrees about the vertical axis, measured from +z towards +x: a forward of (0, 0, 1)
// gives 0 and (1, 0, 0) gives 90. The result runs from -180 to 180, so facing straight back can
// come out with either sign; a check that expects 180 has to compare the absolute value.
float Yaw(eng::Quaternion q) {
    Vector3 f = q * Vector3::forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// No FoundedTarget call is made here, so the hero has to be picked up by the code that runs as the
// entrance ends. The checks made during the entrance matter as much as the later ones: they show
// that the AI was still off and the target empty before the state was left.
TEST(EnemyAfterAppearBehavior, LeavingTheEntranceSwitchesTheAiOnAgainstThePlayer) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 8});
    auto* enemy = room.Enemy({0, 0, 0});
    enemy->isOverrideAnimation = true;  // the entrance plays on through the first return to idle
    EnemyRoom::PlayNow(*enemy, enemy_animators::kAppearState);
    room.tw.RunFrames(2);
    EXPECT_FALSE(enemy->onAI);
    EXPECT_EQ(enemy->targetDetector(), nullptr);
    // Waiting for the state rather than for a fixed time keeps the test independent of the length
    // of the entrance clip.
    ASSERT_TRUE(room.tw.RunUntil([&] { return EnemyRoom::HandlerOf(*enemy).IsPlaying("Idle"); }, 200));
    EXPECT_TRUE(enemy->onAI);
    EXPECT_EQ(enemy->targetDetector(), hero);
    EXPECT_EQ(enemy->status(), AIStatus::Chase);
}

// One row of the reset test. With a target the pause lies within half a second of idleMax, so 4
// gives 3.5 to 4; without one it is a flat 3 whatever idleMax says.
struct ResetCase {
    const char* name;
    RoleType role;
    bool hasTarget;
    float idleMax;
    float low, high;  // the pause until the next decision
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class BehaviourResetEnemyCases : public testing::TestWithParam<ResetCase> {};

// Calls the behaviour directly instead of playing an action to its end, so what is checked is the
// work of a single OnStateEnter.
TEST_P(BehaviourResetEnemyCases, EndsTheActionAndPlansTheNextDecision) {
    const ResetCase& c = GetParam();
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 8});
    auto* enemy = room.Enemy({0, 0, 0}, c.role, c.role == RoleType::Enemy_Boss ? EnemyAnimFamily::Boss : EnemyAnimFamily::Brute);
    // One frame runs before the fields are set, so nothing the components do on their first frame
    // can overwrite the values the test depends on.
    room.tw.RunFrames(1);
    if (c.hasTarget) enemy->FoundedTarget(hero);
    enemy->_idleMaxTime = c.idleMax;
    // Each of these starts at the opposite of what the reset should leave, otherwise the checks
    // would pass without the reset doing anything.
    enemy->isAttacking = true;
    enemy->lockHold = true;
    enemy->bb = false;
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);
    for (const char* flag : {"GetHit", "HalfHpSkill", "HalfHpSkill2"}) animator.SetBool(flag, true);
    // Only the boss rows set and check this trigger; the other rows run on the brute family's
    // animator.
    if (c.role == RoleType::Enemy_Boss) animator.SetTrigger("Shooting");
    BehaviourResetEnemy reset;
    // nextActionTime is a point on the game clock, not a duration. The clock is read before the
    // call and no frame runs in between, so the difference further down is exactly the planned
    // pause.
    float now = eng::Time::time();
    reset.OnStateEnter(animator, {}, 0);
    EXPECT_FALSE(enemy->isAttacking);
    EXPECT_TRUE(enemy->_backToIdle());
    EXPECT_EQ(enemy->lockHold, c.role == RoleType::Enemy_Boss) << "bosses keep their hold";
    for (const char* flag : {"GetHit", "HalfHpSkill", "HalfHpSkill2"}) EXPECT_FALSE(animator.GetBool(flag)) << flag;
    if (c.role == RoleType::Enemy_Boss) { EXPECT_FALSE(animator.GetBool("Shooting")); }
    float pause = enemy->nextActionTime - now;
    // Taking min and max lets a row give its two bounds in either order, and the small margin
    // absorbs the rounding of subtracting two clock values.
    EXPECT_GE(pause, std::min(c.low, c.high) - 1e-4f);
    EXPECT_LE(pause, std::max(c.low, c.high) + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BehaviourResetEnemy, BehaviourResetEnemyCases,
                         testing::ValuesIn(std::vector<ResetCase>{
                             {"NoTargetWaitsThreeSeconds", RoleType::Enemy_MiniBoss, false, 1, 3, 3},
                             {"WithTarget", RoleType::Enemy_MiniBoss, true, 1, 0.5f, 1},
                             {"LongIdle", RoleType::Enemy_Normal, true, 4, 3.5f, 4},
                             {"NoCooldown", RoleType::Enemy_MiniBoss, true, 0, 0, 0.5f},
                             {"Boss", RoleType::Enemy_Boss, true, 1, 0.5f, 1},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter and exit are called by hand with a layer index, first 1 and then 0, to separate what
// happens on every tested layer (the flag is cleared) from what belongs to layer 0 alone (the stop
// and the return of the speed).
TEST(BehaviourResetGetHit, StopsTheEnemyAndGivesBackItsSlowedSpeedOnLayerZeroOnly) {
    EnemyRoom room;
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);
    BehaviourResetGetHit hit;

    // 2.5 differs from the room's walkSpeed of 3, so a speed wrongly restored on layer 1 would
    // show up.
    enemy->maxSpeed = 2.5f;
    animator.SetBool("GetHit", true);
    hit.OnStateEnter(animator, {}, 1);
    EXPECT_FALSE(animator.GetBool("GetHit"));
    EXPECT_EQ(enemy->maxSpeed, 2.5f) << "another layer leaves the speed alone";
    hit.OnStateExit(animator, {}, 1);
    EXPECT_EQ(enemy->maxSpeed, 2.5f);

    // The slow is applied before the hit. On leaving, the speed comes back as 3 * 0.5 = 1.5: the
    // walking speed with the slow still in force, neither the full 3 nor the 2.5 set by hand
    // above.
    enemy->Slow(0.5f);
    hit.OnStateEnter(animator, {}, 0);
    EXPECT_EQ(enemy->maxSpeed, 0);
    hit.OnStateExit(animator, {}, 0);
    EXPECT_NEAR(enemy->maxSpeed, 1.5f, 1e-5f) << "the frost outlasts the hit reaction";
}

// The same reaction driven by the animator itself: the flag alone has to start the state, and the
// return to idle has to clear the busy mark and restore the speed without the test calling any
// behaviour.
TEST(BehaviourResetGetHit, AHitReactionPlaysThroughToTheResetAndBackToIdle) {
    EnemyRoom room;
    auto* enemy = room.Enemy({0, 0, 0});
    enemy->onAI = true;  // with the AI off the enemy would go straight back to idle
    room.tw.RunFrames(1);
    enemy->isAttacking = true;  // the hit marks the enemy busy
    EnemyRoom::AnimatorOf(*enemy).SetBool("GetHit", true);
    ASSERT_TRUE(room.tw.RunUntil([&] { return EnemyRoom::HandlerOf(*enemy).IsPlaying("GetHit"); }, 20));
    EXPECT_EQ(enemy->maxSpeed, 0);
    ASSERT_TRUE(room.tw.RunUntil([&] { return EnemyRoom::HandlerOf(*enemy).IsPlaying("Idle"); }, 100));
    EXPECT_FALSE(enemy->isAttacking);
    EXPECT_EQ(enemy->maxSpeed, 3) << "the walking speed is back";
}

TEST(BehaviourLookAt, FacesTheFollowTargetOnEnteringAndTheSavedTargetOnlyOnce) {
    EnemyRoom room;
    // Seen from the enemy at the origin the hero stands on +x, which is a yaw of 90.
    DetectorHandler* hero = room.Hero({5, 0, 0});
    auto* enemy = room.Enemy({0, 0, 0});
    room.tw.RunFrames(1);
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);
    DetectorHandler& unit = EnemyRoom::UnitOf(*enemy);

    BehaviourLookAt plain;
    plain.OnStateEnter(animator, {}, 0);
    EXPECT_NEAR(Yaw(animator.rootRotation()), 0, 0.5f) << "nothing to follow yet";
    enemy->FoundedTarget(hero);
    plain.OnStateEnter(animator, {}, 0);
    EXPECT_NEAR(Yaw(animator.rootRotation()), 90, 0.5f);

    eng::GameObject* mark = eng::GameObject::Create("LookHere");
    // Straight behind the origin, so turning to the mark gives 180 and can't be confused with the
    // 90 of the hero.
    mark->transform()->SetPosition({0, 0, -5});
    struct Case {
        const char* name;
        bool oneTime;
        float yaw;
    };
    // Both rows use the saved target. The one-time row expects 90, meaning the updates leave the
    // rotation alone; the other expects the turn to the mark.
    for (const Case& c : {Case{"one time", true, 90}, Case{"saved", false, 180}}) {
        SCOPED_TRACE(c.name);
        // Every round starts again from 90 with a new behaviour object, and the saved target is
        // set again because leaving the state clears it on the unit.
        animator.set_rootRotation(eng::Quaternion::Euler(0, 90, 0));
        unit.savedLookatTarget = mark->transform();
        BehaviourLookAt saved;
        saved.isSavedLookTarget = true;
        saved.isOneTime = c.oneTime;
        saved.OnStateEnter(animator, {}, 0);
        EXPECT_NEAR(Yaw(animator.rootRotation()), 90, 0.5f) << "saved mode skips the follow target";
        eng::AnimatorStateInfo late;
        late.normalizedTime = 0.6f;
        // The late update comes first on purpose: it must neither turn the enemy nor use up the
        // saved target, because the early update after it still has to find the target. The time
        // limit lies somewhere between 0.3 and 0.6 of the state.
        saved.OnStateUpdate(animator, late, 0);
        EXPECT_NEAR(Yaw(animator.rootRotation()), 90, 0.5f) << "too late in the state";
        eng::AnimatorStateInfo early;
        early.normalizedTime = 0.3f;
        saved.OnStateUpdate(animator, early, 0);
        EXPECT_NEAR(std::fabs(Yaw(animator.rootRotation())), c.yaw, 0.5f);
        saved.OnStateExit(animator, {}, 0);
        EXPECT_FALSE(unit.savedLookatTarget) << "used once";
    }
}

TEST(BehaviourSuperOrlenLookAt, TurnsAFifthOfTheWayEachFrameWhileTheLookFlagIsOn) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({5, 0, 0});
    auto* enemy = room.Enemy({0, 0, 0}, RoleType::Enemy_Boss, EnemyAnimFamily::Boss);
    room.tw.RunFrames(1);
    enemy->FoundedTarget(hero);
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);
    DetectorHandler& unit = EnemyRoom::UnitOf(*enemy);
    BehaviourSuperOrlenLookAt look;
    look.OnStateUpdate(animator, {}, 0);  // fills its cache
    look.OnStateUpdate(animator, {}, 0);
    EXPECT_NEAR(Yaw(animator.rootRotation()), 0, 0.5f) << "flag off";
    // Starting from Chase makes the later Attack status evidence that the updates set it.
    enemy->set_status(AIStatus::Chase);
    enemy->gameObject()->SendMessage("SuperLookAtOn");
    ASSERT_TRUE(unit.SuperLookAt);
    // a fifth of the angle left: 18 of the 90 degrees, then 18 + 14.4 (a straight blend of the
    // two rotations would turn 17.1 and then 30.9)
    look.OnStateUpdate(animator, {}, 0);
    EXPECT_NEAR(Yaw(animator.rootRotation()), 18, 0.1f);
    look.OnStateUpdate(animator, {}, 0);
    EXPECT_NEAR(Yaw(animator.rootRotation()), 32.4f, 0.1f);
    EXPECT_EQ(enemy->status(), AIStatus::Attack);
    // This needs the second update: the status before the latest assignment is Attack only if
    // Attack was assigned twice in a row.
    EXPECT_EQ(enemy->_preStatus, AIStatus::Attack) << "set again every frame";
    enemy->gameObject()->SendMessage("SuperLookAtOff");
    // The angle is sampled after the flag goes off, then one more update must leave it there,
    // although 57.6 degrees to the hero remain.
    float yaw = Yaw(animator.rootRotation());
    look.OnStateUpdate(animator, {}, 0);
    EXPECT_NEAR(Yaw(animator.rootRotation()), yaw, 0.01f);
}

// Several small behaviours share one boss. Each block builds its own behaviour object and checks
// only the field it changes, so the order of the blocks doesn't matter.
TEST(EnemyStateBehaviours, SmallSwitchesSetTheirFlagsWeightsAndSpeeds) {
    EnemyRoom room;
    auto* enemy = room.Enemy({0, 0, 0}, RoleType::Enemy_Boss, EnemyAnimFamily::Boss);
    room.tw.RunFrames(1);
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);

    BehaviourShooting shooting;
    shooting.OnStateEnter(animator, {}, 0);
    EXPECT_TRUE(enemy->startShooting);
    shooting.OnStateExit(animator, {}, 0);
    EXPECT_FALSE(enemy->startShooting);

    BehaviourCounterBossBreak breakLayers;
    breakLayers.OnStateUpdate(animator, {}, 0);
    EXPECT_EQ(animator.GetLayerWeight(1), 0);

    SetRotationSpeed turn;
    turn.NewRotationSpeedHere = 95;
    turn.OnStateEnter(animator, {}, 0);
    EXPECT_EQ(enemy->rotationSpeed, 95);

    eng::GameObject* turrets = eng::GameObject::Create("Boss_62038_Skill1");
    // The field is static and so outlives this room; the test sets it itself instead of relying on
    // a skill having been played.
    BehaviourHalfHpSkill::turretSkill = turrets;
    animator.SetBool("HalfHpSkill", true);
    BehaviourHalfHpSkill halfHp;
    halfHp.OnStateEnter(animator, {}, 0);
    EXPECT_FALSE(animator.GetBool("HalfHpSkill"));
    // One frame passes before the check, so a removal that is carried out at the end of the frame
    // counts too.
    room.tw.RunFrames(1);
    EXPECT_FALSE(BehaviourHalfHpSkill::turretSkill) << "the turret skill ends with the boss's half-hp move";
}

// The object has an animator and a unit but no controller, and the world has no battle hub. Most
// of the test is that these calls return at all; the flag check at the end shows that the steps
// needing only the animator still run.
TEST(EnemyStateBehaviours, UnitsWithoutAControllerSkipTheControllerSteps) {
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Statue");
    go->AddComponent<eng::Animator>(enemy_animators::Controller(EnemyAnimFamily::Melee));
    go->AddComponent<DetectorHandler>()->roleType_ = RoleType::Enemy_Normal;
    eng::Animator& animator = *go->GetComponent<eng::Animator>();
    animator.SetBool("GetHit", true);
    BehaviourResetEnemy reset;
    reset.OnStateEnter(animator, {}, 0);
    BehaviourResetGetHit hit;
    hit.OnStateEnter(animator, {}, 0);
    hit.OnStateExit(animator, {}, 0);
    BehaviourLookAt look;
    look.OnStateEnter(animator, {}, 0);
    EnemyAfterAppearBehavior appear;
    appear.OnStateExit(animator, {}, 0);
    EXPECT_FALSE(animator.GetBool("GetHit"));
}

}  // namespace

namespace {

// Follows a boss's hit on layer 1 from start to finish: the flag is raised, the state plays there,
// and on its way to Empty the flag is cleared while the body's speed stays untouched.
TEST(EnemyStateBehaviours, AHitPlayedOnAHitLayerClearsTheFlagAndLeavesTheBodyMoving) {
    EnemyRoom room;
    room.BuildNav();
    auto* enemy = room.Enemy({0, 0, 0}, RoleType::Enemy_Boss, EnemyAnimFamily::Boss);
    enemy->onAI = true;
    room.tw.RunFrames(1);
    // 2 is neither 0 nor the walkSpeed of 3, so both a stop and a restore to walking speed would
    // be noticed.
    enemy->maxSpeed = 2;
    AnimatorHandler& handler = EnemyRoom::HandlerOf(*enemy);
    // what the hit pipeline does to a boss
    handler.SetAnimatorParameter("GetHit", true);
    handler.Play("GetHit", 1, 0.1f);
    room.tw.RunFrames(2);
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("GetHit"));
    EXPECT_EQ(enemy->maxSpeed, 2) << "a boss has no full-body reaction";
    ASSERT_TRUE(room.tw.RunUntil([&] { return animator.GetCurrentAnimatorStateInfo(1).IsName("Empty"); }, 100));
    EXPECT_FALSE(animator.GetBool("GetHit"));
}

}  // namespace
