/*
 * Drives the hero's steering with a scripted stick and checks the Run flag, the IsMove flag and
 * the direction the hero faces. A test builds a HeroRig, sets the stick or the flags of the unit,
 * then runs frames or calls a steering method directly and reads the result. The run speed and
 * sprint skills are static values of BattleSkillManager, so they are set on the class and not on
 * the rig.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"
#include "battle/skills/BattleSkillManager.h"

using namespace eng;
using hero_test::HeroRig;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

}  // namespace

TEST(CharacterJoystickHandler, DeadZoneIsStrictlyAboveFiveHundredths) {
    struct Case {
        const char* name;
        Vector2 stick;
        bool runs;
    };
    // One axis is enough to start a run, in either direction: 0.051 and -0.06 pass, while exactly
    // 0.05 does not, even on both axes at once.
    for (Case c : {Case{"both at 0.05", {0.05f, 0.05f}, false}, Case{"right past it", {0.051f, 0.0f}, true},
                   Case{"back past it", {0.0f, -0.06f}, true}, Case{"left at it", {-0.05f, 0.0f}, false}}) {
        SCOPED_TRACE(c.name);
        HeroRig rig;
        rig.steering->stick = c.stick;
        rig.tw.RunFrames(1);
        EXPECT_EQ(rig.anim->GetBoolAnimationParameter("Run"), c.runs);
        EXPECT_EQ(rig.steering->IsMove, c.runs);
        // The camera object is not turned here, so stick x maps to world x and stick y to world z:
        // (0, -0.06) must face (0, 0, -1).
        if (c.runs)
            ExpectNear(rig.Facing(), Vector3(c.stick.x, 0, c.stick.y).normalized());
        else
            ExpectNear(rig.Facing(), Vector3::forward());
    }
}

TEST(CharacterJoystickHandler, FullDiagonalIsShortenedBeforeTurningWithTheCamera) {
    HeroRig rig;
    rig.cameraObject->transform()->SetEulerAngles({0, 90, 0});
    rig.steering->stick = {1, 1};
    Vector3 input = rig.steering->GetInput();
    // (1, 1) has length 1.414 and comes back as about 0.707 on each axis, so a diagonal is no
    // faster than a straight push.
    EXPECT_NEAR(input.magnitude(), 1.0f, 1e-5f);
    ExpectNear(rig.steering->saveLastInput, input);
    // the camera looks along +x: stick up runs along +x, stick right along -z
    Vector3 ground = rig.steering->RotateWithView(input);
    ExpectNear(ground, Vector3(1, 0, -1).normalized());
}

TEST(CharacterJoystickHandler, CheckCanRotateTruthTable) {
    struct Row {
        bool isMove, sprint, canRotate, skill, expected;
    };
    // The rows amount to canRotate && (skill || (isMove && !sprint)): a skill lifts the need to
    // move and the sprint block, but it never overrides canRotate.
    const Row rows[] = {
        {true, false, true, false, true},  {true, true, true, false, false}, {true, false, false, false, false},
        {false, false, true, false, false}, {false, true, true, true, true}, {false, false, false, true, false},
        {true, true, true, true, true},
    };
    HeroRig rig;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.isMove << r.sprint << r.canRotate << r.skill);
        rig.steering->IsMove = r.isMove;
        rig.unit->isSprintAttack = r.sprint;
        rig.unit->canRotate = r.canRotate;
        rig.unit->isUsingSkill = r.skill;
        EXPECT_EQ(rig.steering->CheckCanRotate(), r.expected);
    }
}

TEST(CharacterJoystickHandler, DuringASkillTheHeroTurnsWithoutRunningAndKeepsTheLastDirection) {
    HeroRig rig;
    rig.unit->isUsingSkill = true;
    rig.steering->stick = {1, 0};
    rig.tw.RunFrames(1);
    EXPECT_FALSE(rig.anim->GetBoolAnimationParameter("Run"));
    ExpectNear(rig.Facing(), Vector3::right());
    // Undoing the turn makes the last check count: with the stick centred, only the remembered
    // direction can bring the hero back to the right.
    rig.hero->transform()->SetRotation(Quaternion::identity());
    rig.steering->stick = {};
    rig.tw.RunFrames(1);
    ExpectNear(rig.Facing(), Vector3::right());
}

TEST(CharacterJoystickHandler, PauseAndSprintAttackForceRestAndKeepTheFacing) {
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "sprint attack");
        HeroRig rig;
        rig.steering->stick = {0, 1};
        rig.tw.RunFrames(2);
        // Without a run to begin with, the later false would prove nothing.
        ASSERT_TRUE(rig.anim->GetBoolAnimationParameter("Run"));
        rig.battle.paused = paused;
        if (!paused) rig.steering->SetSprintAttackTrue();
        rig.steering->stick = {1, 0};
        rig.tw.RunFrames(1);
        EXPECT_FALSE(rig.anim->GetBoolAnimationParameter("Run"));
        ExpectNear(rig.Facing(), Vector3::forward());
    }
}

TEST(CharacterJoystickHandler, ReleasedStickKeepsTheFacing) {
    HeroRig rig;
    rig.steering->stick = {-1, 0};
    rig.tw.RunFrames(1);
    rig.steering->stick = {};
    rig.tw.RunFrames(3);
    EXPECT_FALSE(rig.steering->IsMove);
    ExpectNear(rig.Facing(), Vector3::left());
}

TEST(CharacterJoystickHandler, ReEnablingAppliesTheRunSpeedSkillAtOnce) {
    HeroRig rig;
    rig.tw.RunFrames(1);
    BattleSkillManager::runSpeedRate = 0.5f;
    BattleSkillManager::CanJumpAttack = true;
    rig.steering->set_enabled(false);
    // No frame runs between this call and the checks, so enabling itself has to write the animator
    // values: 1 + 0.5 gives a multiplier of 1.5.
    rig.steering->set_enabled(true);
    EXPECT_FLOAT_EQ(rig.anim->GetFloatAnimationParameter("RunMultiplier"), 1.5f);
    EXPECT_TRUE(rig.anim->GetBoolAnimationParameter("CanSprint"));
}

TEST(CharacterJoystickHandler, ShooterSwitchedOffLetsTheHeroTurnAgain) {
    HeroRig rig;
    auto* body = rig.hero->AddComponent<BodyNode>();
    // Despite its name, this call clears canRotate; the body's DisableProjectile sets it again.
    rig.steering->SetCannotMoveFalse();
    EXPECT_FALSE(rig.unit->canRotate);
    body->DisableProjectile();
    EXPECT_TRUE(rig.unit->canRotate);
}
