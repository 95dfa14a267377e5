/*
 * Checks how rigid bodies move, collide and own colliders, by running small scenes and comparing
 * poses, velocities and event logs with values worked out by hand. A test creates a TestWorld
 * first, then its objects, then advances with RunFrames, one physics step a frame, and reads
 * results back through the transform, the body or a raycast. Contact tests attach a Listener that
 * appends lines such as "crate hit floor" to a journal, so touches can be counted and their order
 * compared. Constraints and force modes are run as tables of parameterized cases. The last tests
 * cover which body a collider belongs to as bodies and parents change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"

using namespace physics_test;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// The expected values are computed from this constant, but it is never passed to a world. It has
// to equal the step that OneStepFrames() gives by default, or the sums below stop matching the
// simulation.
constexpr float kStep = 0.02f;

// where a body starting at rest is after n steps of the engine's (semi-implicit) integration
float FallAfter(int steps, float g = 9.81f) { return g * kStep * kStep * steps * (steps + 1) * 0.5f; }

}  // namespace

TEST(Rigidbody, FallsUnderGravityAndWritesItsPoseToTheTransform) {
    TestWorld tw(OneStepFrames());
    GameObject* ball = Ball("ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = Body(ball, false, true);
    tw.RunFrames(25);
    // The engine updates the speed before the position, so step k falls k * g * kStep * kStep. For
    // 25 steps that is 0.003924 * 325 = 1.275, leaving the ball near 8.725. The textbook g*t*t/2
    // gives 1.226, which is far outside the tolerance.
    EXPECT_NEAR(ball->transform()->position().y, 10.0f - FallAfter(25), 1e-3f);
    EXPECT_NEAR(body->velocity().y, -9.81f * kStep * 25, 1e-3f);
    EXPECT_NEAR(body->position().y, ball->transform()->position().y, 1e-5f);

    Physics::set_gravity(Vector3(0, 0, 0));
    // Taken after gravity is switched off but before another step, so it holds the roughly -4.9
    // gained so far. Five steps of leftover gravity would add almost another -1.
    Vector3 v = body->velocity();
    tw.RunFrames(5);
    EXPECT_NEAR(body->velocity().y, v.y, 1e-4f) << "no gravity: the speed holds";
}

TEST(Rigidbody, TransformEditTeleportsADynamicBodyAndKeepsItsVelocity) {
    TestWorld tw(OneStepFrames());
    GameObject* ball = Ball("ball", Vector3(0, 0, 0), 0.5f);
    Rigidbody* body = Body(ball, false);
    body->set_velocity(Vector3(1, 0, 0));
    tw.RunFrames(1);
    // The edit lands between two steps, so the next step starts from x = 50 and adds one step of
    // the kept velocity, 1 * 0.02. Landing on exactly 50 would mean the velocity was lost; landing
    // near 0.04 would mean the edit was overwritten.
    ball->transform()->SetPosition(Vector3(50, 3, 0));
    tw.RunFrames(1);
    EXPECT_NEAR(ball->transform()->position().x, 50.0f + kStep, 1e-4f);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndMovePositionGivesItSpeed) {
    TestWorld tw(OneStepFrames());
    GameObject* mover = Box("mover", Vector3(0, 0, 0), Vector3(1, 1, 1));
    Rigidbody* body = Body(mover, true, true);
    tw.RunFrames(5);
    EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0)) << "gravity does not move a kinematic body";

    mover->transform()->SetPosition(Vector3(3, 0, 0));
    tw.RunFrames(1);
    EXPECT_NEAR(body->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 1e-4f) << "a transform edit is a jump, not a motion";

    // Unlike the edit above, this is a motion spread over one step: 0.1 of distance in 0.02 s
    // reads back as a speed of 5. The wider tolerance on the velocity is needed because dividing
    // by the small step magnifies rounding in the positions.
    body->MovePosition(Vector3(3.1f, 0, 0));
    tw.RunFrames(1);
    EXPECT_NEAR(mover->transform()->position().x, 3.1f, 1e-5f);
    EXPECT_NEAR(body->velocity().x, 0.1f / kStep, 1e-2f);
}

TEST(Rigidbody, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    TestWorld tw(OneStepFrames());
    GameObject* pusher = Box("pusher", Vector3(0, 0, 0), Vector3(1, 1, 1));
    Rigidbody* push = Body(pusher, true);
    GameObject* crate = Box("crate", Vector3(1.2f, 0, 0), Vector3(1, 1, 1));
    Body(crate, false);
    // The unit boxes start with a gap of 0.2, so the pusher makes contact around i = 4 and ends at
    // x = 1.5. A new target is given before each step because one MovePosition covers one step
    // only.
    for (int i = 1; i <= 30; ++i) {
        push->MovePosition(Vector3(0.05f * i, 0, 0));
        tw.RunFrames(1);
    }
    EXPECT_GT(crate->transform()->position().x, 1.5f) << "the crate was pushed along";
    // Unit boxes that just touch have centres 1 apart, so 0.95 allows 5 cm of solver overlap and
    // no more.
    EXPECT_GE(crate->transform()->position().x - pusher->transform()->position().x, 0.95f) << "not through";
}

// One row of the constraint table. Movement is judged axis by axis, while turning is a single yes
// or no for the whole body.
struct ConstraintCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vector3 velocity;
    Vector3 angularVelocity;
    bool gravity;
    Vector3 expectMoved;   // 1 on each axis that must move
    bool expectTurned;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as the struct. Without it a failing case is printed as raw bytes instead of its name.
inline void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyConstraintsTest : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(RigidbodyConstraintsTest, FrozenAxesHold) {
    const ConstraintCase& c = GetParam();
    TestWorld tw(OneStepFrames());
    GameObject* go = Box("body", Vector3(0, 5, 0), Vector3(1, 1, 1));
    Rigidbody* body = Body(go, false, c.gravity);
    body->set_angularDrag(0);
    // Constraints are set before the velocities and the torque, so the frozen axes have to resist
    // motion that is asked for afterwards as well as gravity.
    body->set_constraints(c.constraints);
    body->set_velocity(c.velocity);
    body->set_angularVelocity(c.angularVelocity);
    // Every row gets this kick about z. It makes the rows with no starting spin turn when rotation
    // is free, and gives the rotation-frozen rows a second thing to resist besides their set
    // angular velocity.
    body->AddTorque(Vector3(0, 0, 50), ForceMode::Impulse);
    // Twenty steps are 0.4 s: a speed of 1 covers 0.4 and the fall is 0.003924 * 210 = 0.82, both
    // well above the 0.1 that counts as moved.
    tw.RunFrames(20);
    Vector3 moved = go->transform()->position() - Vector3(0, 5, 0);
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        if (c.expectMoved[axis] > 0) {
            EXPECT_GT(std::fabs(moved[axis]), 0.1f);
        } else {
            EXPECT_NEAR(moved[axis], 0.0f, 1e-5f);
        }
    }
    bool turned = Quaternion::Angle(go->transform()->rotation(), Quaternion::identity()) > 1.0f;
    EXPECT_EQ(turned, c.expectTurned);
}

// Each frozen axis has something pushing on it, otherwise its zero would prove nothing: x and z
// get a speed of 1, and y gets gravity, plus an upward speed of 2 in FreezeAll. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, RigidbodyConstraintsTest,
    ::testing::ValuesIn(std::vector<ConstraintCase>{
        {"None", RigidbodyConstraints::None, {1, 0, 1}, {}, true, {1, 1, 1}, true},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {}, true, {1, 0, 1}, true},
        {"FreezePositionXZ", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
         {1, 0, 1}, {}, true, {0, 1, 0}, true},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation, {1, 0, 1}, {0, 3, 0}, true, {1, 1, 1}, false},
        {"FreezeAll", RigidbodyConstraints::FreezeAll, {1, 2, 1}, {0, 3, 0}, true, {0, 0, 0}, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// A bullet freezes where it hits while it still touches what it hit; the freeze must neither
// end that touch (an exit, then a second enter) nor let the body drift on the frozen axes.
TEST(Rigidbody, ConstraintsChangedWhileTouchingHoldAndKeepTheTouch) {
    // Declared before the world on purpose: locals are destroyed in reverse order, so the journal
    // outlives the listener that keeps a pointer to it.
    std::vector<std::string> journal;
    TestWorld tw(OneStepFrames());
    Box("floor", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
    GameObject* crate = Box("crate", Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    crate->AddComponent<Listener>(&journal);
    PhysicsMaterial ice;
    ice.dynamicFriction = ice.staticFriction = 0.0f;
    // With Minimum the crate's zero wins whatever the floor's friction is, so the crate keeps its
    // speed and a stop can only come from the constraints.
    ice.frictionCombine = PhysicMaterialCombine::Minimum;
    crate->GetComponent<Collider>()->set_material(ice);
    Rigidbody* body = Body(crate, false, true);
    body->set_constraints(RigidbodyConstraints::FreezeRotation);
    body->set_velocity(Vector3(3, 0, 3));
    tw.RunFrames(10);
    ASSERT_EQ(Count(journal, "crate hit floor"), 1);
    const Vector3 frozenAt = crate->transform()->position();
    // The new value replaces the old set rather than adding to it, so FreezeRotation has to be
    // repeated here to stay in force.
    body->set_constraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    tw.RunFrames(10);
    const Vector3 now = crate->transform()->position();
    EXPECT_NEAR(now.x, frozenAt.x, 1e-4f) << "held on the frozen axis";
    // Ten steps at a speed of 3 cover 0.6, so 0.4 leaves room for some loss but fails if z was
    // frozen along with x.
    EXPECT_GT(now.z - frozenAt.z, 0.4f) << "still sliding on the free one";
    EXPECT_EQ(Count(journal, "crate hit floor"), 1) << "the touch went on";
    EXPECT_EQ(Count(journal, "crate part floor"), 0);
    body->set_constraints(RigidbodyConstraints::FreezeAll);
    tw.RunFrames(5);
    // Measured from the pose just before the full freeze. Sliding on at 3 along z for five steps
    // would cover 0.3, so the 0.2 limit tells a stopped crate from one still moving.
    EXPECT_NEAR(Vector3::Distance(crate->transform()->position(), now), 0.0f, 0.2f) << "it stops where it is";
    EXPECT_EQ(Count(journal, "crate part floor"), 0);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step of a 2 kg body pushed by 10 along x
};

inline void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyForceTest : public ::testing::TestWithParam<ForceCase> {};

// The force is added once, before the first step, and the second step runs without a new one. If
// the first force were still stored, the Force case would read 0.2 on the second check instead of
// 0.1.
TEST_P(RigidbodyForceTest, ModesScaleByStepAndMass) {
    TestWorld tw(OneStepFrames());
    Rigidbody* body = Body(Ball("ball", Vector3(), 0.5f), false);
    body->set_mass(2);
    body->AddForce(Vector3(10, 0, 0), GetParam().mode);
    tw.RunFrames(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
    tw.RunFrames(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f) << "a force lasts one step";
}

// For a push of 10 on 2 kg the speeds are 0.1 for Force (step and mass), 0.2 for Acceleration
// (step only), 5 for Impulse (mass only) and 10 for VelocityChange (neither). All four differ, so
// mixing up two modes fails at least one row.
INSTANTIATE_TEST_SUITE_P(Rigidbody, RigidbodyForceTest,
                         ::testing::ValuesIn(std::vector<ForceCase>{
                             {"Force", ForceMode::Force, 10.0f / 2.0f * kStep},
                             {"Acceleration", ForceMode::Acceleration, 10.0f * kStep},
                             {"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                             {"VelocityChange", ForceMode::VelocityChange, 10.0f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, DragTakesStepTimesDragOfTheSpeed) {
    TestWorld tw(OneStepFrames());
    Rigidbody* body = Body(Ball("ball", Vector3(), 0.5f), false);
    body->set_drag(5);
    body->set_velocity(Vector3(10, 0, 0));
    tw.RunFrames(1);
    // Drag is applied as a linear factor: 10 * (1 - 0.02 * 5) = 9. Exponential decay would give
    // about 9.05, which the tolerance rejects.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - kStep * 5), 1e-3f);
}

TEST(Rigidbody, FastBodyHittingAWallReportsThePointAndNormalOfTheContact) {
    Lines journal;
    // Frame length and physics step are shortened together, so a frame is still one step. At 40
    // the bullet then advances 0.08 a step instead of 0.8, which keeps the contact point close to
    // the wall's face without continuous detection.
    TestWorld tw(OneStepFrames(0.002f));
    UseFixedStep(tw, 0.002f);
    GameObject* wall = Box("wall", Vector3(5, 0, 0), Vector3(1, 4, 4));
    auto* wallListener = wall->AddComponent<Listener>(&journal);
    GameObject* bullet = Ball("bullet", Vector3(0, 0.3f, 0), 0.1f);
    auto* bulletListener = bullet->AddComponent<Listener>(&journal);
    Rigidbody* body = Body(bullet, false);
    body->set_velocity(Vector3(40, 0, 0));
    // The bullet's centre has 4.4 to go before its radius of 0.1 reaches the face at 4.5, which
    // takes 55 steps. The rest of the run checks that the contact is neither reported again nor
    // ended.
    tw.RunFrames(100);

    ASSERT_EQ(bulletListener->hits.size(), 1u);
    const Collision& hit = bulletListener->hits[0];
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].point.x, 4.5f, 0.02f) << "on the wall's face";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.3f, 0.02f);
    EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-3f) << "from the wall toward the bullet";
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    // The wall has no body of its own, so the bullet's side gets null here, while the wall's side
    // below gets the bullet's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.relativeVelocity.x, -40.0f, 1e-3f) << "the wall's velocity minus the bullet's";
    EXPECT_EQ(hit.contacts[0].thisCollider, bullet->GetComponent<Collider>());

    ASSERT_EQ(wallListener->hits.size(), 1u);
    // Each side sees the normal from its own point of view, so the wall's is the reverse of the
    // bullet's.
    EXPECT_NEAR(wallListener->hits[0].contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(wallListener->hits[0].rigidbody, body);

    EXPECT_EQ(journal, (Lines{"wall hit bullet", "bullet hit wall"})) << "it rests against the wall";
    journal.clear();
    bullet->transform()->SetPosition(Vector3(0, 0, 0));
    // The bullet is stopped as well as moved, so no leftover speed can carry it back to the wall
    // before the exits are counted.
    body->set_velocity(Vector3());
    tw.RunFrames(2);
    EXPECT_EQ(journal, (Lines{"wall part bullet", "bullet part wall"}));
}

TEST(Rigidbody, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(mode == CollisionDetectionMode::Discrete ? "discrete" : "continuous");
        Lines journal;
        TestWorld tw(OneStepFrames());
        // The wall spans 5.075 to 5.125 and the steps put the bullet's centre at 2, 4 and 6. At 4
        // it reaches 4.1 and at 6 it begins at 5.9, so no step ends in an overlap and only a sweep
        // between the poses can find the wall. Moving the wall or changing the speed can break
        // this.
        Box("wall", Vector3(5.1f, 0, 0), Vector3(0.05f, 4, 4));
        GameObject* bullet = Ball("bullet", Vector3(0, 0, 0), 0.1f);
        bullet->AddComponent<Listener>(&journal);
        Rigidbody* body = Body(bullet, false);
        body->set_collisionDetectionMode(mode);
        body->set_velocity(Vector3(100, 0, 0));  // two metres a step
        tw.RunFrames(10);
        bool stopped = bullet->transform()->position().x < 5.1f;
        // The discrete run must miss the wall. That shows the scene really needs continuous
        // detection, so the other run's stop means something.
        EXPECT_EQ(stopped, mode == CollisionDetectionMode::Continuous);
        EXPECT_EQ(Count(journal, "bullet hit wall"), stopped ? 1 : 0);
    }
}

// A shot leaves from inside its shooter's body: the sweep must not hold it there, and it must
// still stop at the wall beyond.
TEST(Rigidbody, ContinuousBodyStartingInsideAnotherBodyLeavesItAndStillStopsAtAWall) {
    struct Case {
        const char* name;
        Vector3 velocity;
    };
    for (const Case& c : {Case{"along x", {20, 0, 0}}, Case{"slanted", {14, 0, 14}}}) {
        SCOPED_TRACE(c.name);
        Lines journal;
        TestWorld tw(OneStepFrames());
        GameObject* shooter = Box("shooter", Vector3(0, 0, 0), Vector3(1, 2, 1));
        Body(shooter, true);
        // The wall is 40 long in z because the slanted bullet also travels sideways, up to 0.28 *
        // 43 = 12 over the whole run, and must not slip round the end.
        Box("wall", Vector3(6, 0, 0), Vector3(0.05f, 4, 40));
        GameObject* bullet = Ball("bullet", Vector3(0, 0, 0), 0.1f);
        bullet->AddComponent<Listener>(&journal);
        Rigidbody* body = Body(bullet, false);
        body->set_collisionDetectionMode(CollisionDetectionMode::Continuous);
        body->set_velocity(c.velocity);
        tw.RunFrames(3);
        // 0.6 is the shooter's half width plus the bullet's radius, the point where the two
        // separate. Three free steps reach 1.2 along x and 0.84 on the slant.
        EXPECT_GT(bullet->transform()->position().x, 0.6f) << "held inside the shooter";
        tw.RunFrames(40);
        EXPECT_LT(bullet->transform()->position().x, 6.0f) << "passed through the wall";
        EXPECT_EQ(Count(journal, "bullet hit wall"), 1);
    }
}

TEST(Rigidbody, RestingOnAFloorTouchesOnceUntilLifted) {
    Lines journal;
    TestWorld tw(OneStepFrames());
    Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* crate = Box("crate", Vector3(0, 1, 0), Vector3(1, 1, 1));
    crate->AddComponent<Listener>(&journal);
    Body(crate, false, true);
    // The crate drops 0.5 and then has most of the 4 seconds to settle, long enough to expose a
    // contact that drops out and comes back at rest.
    tw.RunFrames(200);
    EXPECT_EQ(journal, (Lines{"crate hit floor"})) << "no flicker while it rests (and sleeps)";
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);

    // The lift is a transform edit, so a single step is enough for the touch to end, and it must
    // end with exactly one exit.
    crate->transform()->SetPosition(Vector3(0, 5, 0));
    tw.RunFrames(1);
    EXPECT_EQ(journal, (Lines{"crate hit floor", "crate part floor"}));
}

TEST(Rigidbody, BouncinessComesFromBothMaterialsAndCanBeSwapped) {
    TestWorld tw(OneStepFrames());
    GameObject* floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    PhysicsMaterial bouncy;
    bouncy.bounciness = 1.0f;
    floor->GetComponent<Collider>()->set_material(bouncy);
    GameObject* lively = Ball("lively", Vector3(-2, 2, 0), 0.5f);
    lively->GetComponent<Collider>()->set_material(bouncy);
    Rigidbody* livelyBody = Body(lively, false, true);
    GameObject* dull = Ball("dull", Vector3(2, 2, 0), 0.5f);
    PhysicsMaterial dead;
    dead.bounciness = 0.0f;
    dead.bounceCombine = PhysicMaterialCombine::Minimum;  // wins over the floor's average
    dull->GetComponent<Collider>()->set_material(dead);
    Rigidbody* dullBody = Body(dull, false, true);

    // The rebound falls somewhere inside the run, so the highest upward speed is kept rather than
    // the last one. A drop of 1.5 lands at about 5.4 after some 28 steps; a full bounce returns
    // most of that, and 60 steps leave time to see it.
    float livelyUp = 0, dullUp = 0;
    for (int i = 0; i < 60; ++i) {
        tw.RunFrames(1);
        livelyUp = std::max(livelyUp, livelyBody->velocity().y);
        dullUp = std::max(dullUp, dullBody->velocity().y);
    }
    EXPECT_GT(livelyUp, 3.0f);
    EXPECT_LT(dullUp, 0.5f);
}

TEST(Rigidbody, CollidersStandStillOnceTheirBodyIsRemoved) {
    TestWorld tw(OneStepFrames());
    GameObject* ball = Ball("ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = Body(ball, false, true);
    tw.RunFrames(5);
    // Destroy is deferred, so the body can still fall during the next frame. The resting height is
    // therefore read after that frame, and from then on it must not change at all.
    Object::Destroy(body);
    tw.RunFrames(1);
    float y = ball->transform()->position().y;
    tw.RunFrames(10);
    EXPECT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(ball->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    // The ray comes from above and should meet the top of the ball, one radius over its centre.
    // This shows that the collider stayed in the world at the ball's last pose.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f) << "still there as a static collider";
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Rigidbody, KinematicSwitchAndSleep) {
    TestWorld tw(OneStepFrames());
    GameObject* ball = Ball("ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody* body = Body(ball, true, true);
    tw.RunFrames(5);
    EXPECT_EQ(ball->transform()->position().y, 10.0f);
    // Gravity was enabled from the start but had no effect while the body was kinematic; the
    // switch alone must make the body fall.
    body->set_isKinematic(false);
    tw.RunFrames(5);
    EXPECT_LT(ball->transform()->position().y, 10.0f);

    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    float y = ball->transform()->position().y;
    tw.RunFrames(1);
    // Compared exactly, because a sleeping body is skipped by gravity and should not change by
    // even a rounding error.
    EXPECT_EQ(ball->transform()->position().y, y) << "a sleeping body stays put";
    body->AddForce(Vector3(0, 1, 0), ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping()) << "a force wakes it";
}

TEST(Rigidbody, WithoutCollisionDetectionItFallsThroughTheFloor) {
    Lines journal;
    TestWorld tw(OneStepFrames());
    Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    // A trigger placed below the floor in the ball's path. In 60 steps the ball falls about 7.2,
    // to around -6.2, so it passes right through both boxes and either one would show up if
    // collisions were still detected.
    Box("zone", Vector3(0, -3, 0), Vector3(20, 1, 20), true)->AddComponent<Listener>(&journal);
    GameObject* ball = Ball("ball", Vector3(0, 1, 0), 0.5f);
    Rigidbody* body = Body(ball, false, true);
    body->set_detectCollisions(false);
    tw.RunFrames(60);
    EXPECT_LT(ball->transform()->position().y, -3.0f);
    EXPECT_TRUE(journal.empty()) << "nor does it trigger anything";
}

TEST(Rigidbody, KinematicAgainstStaticGivesNoSolidContact) {
    Lines journal;
    TestWorld tw(OneStepFrames());
    Box("wall", Vector3(0, 0, 0), Vector3(1, 1, 1))->AddComponent<Listener>(&journal);
    // Both kinematic boxes overlap the wall by half their width and meet each other face to face
    // at x = 0, so kinematic against kinematic is covered along with kinematic against static.
    GameObject* mover = Box("mover", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
    mover->AddComponent<Listener>(&journal);
    Body(mover, true);
    GameObject* other = Box("other", Vector3(-0.5f, 0, 0), Vector3(1, 1, 1));
    Body(other, true);
    tw.RunFrames(3);
    EXPECT_TRUE(journal.empty());
}

TEST(Rigidbody, PartsKeepTheirOffsetFromTheBody) {
    TestWorld tw(OneStepFrames());
    Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* fighter = GameObject::Create("fighter");
    fighter->transform()->SetPosition(Vector3(0, 3, 0));
    auto* capsule = fighter->AddComponent<CapsuleCollider>();
    // The collider sits one unit above its object. If the body dropped this offset the object
    // would come to rest at y = 1 instead of 0; the check on the bounds also catches a collider
    // that drifts apart from its transform.
    capsule->set_center(Vector3(0, 1, 0));  // feet at the object's origin
    Rigidbody* body = Body(fighter, false, true);
    body->set_constraints(RigidbodyConstraints::FreezeRotation);
    tw.RunFrames(150);
    EXPECT_NEAR(fighter->transform()->position().y, 0.0f, 0.03f) << "stands on its feet";
    EXPECT_NEAR(capsule->bounds().min().y, 0.0f, 0.03f);
}

TEST(Rigidbody, ReparentingUnderABodyMakesAColliderOneOfItsParts) {
    TestWorld tw(OneStepFrames());
    GameObject* cart = GameObject::Create("cart");
    Rigidbody* body = Body(cart, true);
    GameObject* crate = Box("crate", Vector3(4, 0, 0), Vector3(1, 1, 1));
    RaycastHit hit;
    // No frame is run in this test, so each raycast must already see the parent or pose change
    // made just before it.
    ASSERT_TRUE(Physics::Raycast(Vector3(4, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    crate->transform()->SetParent(cart->transform());
    ASSERT_TRUE(Physics::Raycast(Vector3(4, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, body);
    cart->transform()->SetPosition(Vector3(0, 0, 10));
    EXPECT_TRUE(Physics::Raycast(Vector3(4, 5, 10), Vector3::down(), hit)) << "it rides along";
    // Leaving the parent keeps the world pose, so the crate is still found at z = 10, where the
    // cart carried it.
    crate->transform()->SetParent(nullptr);
    ASSERT_TRUE(Physics::Raycast(Vector3(4, 5, 10), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr) << "static again once it leaves";
}

TEST(Rigidbody, ATriggerRidingOneBodyAndHandedToAnotherAnswersForTheNewOne) {
    TestWorld tw(OneStepFrames());
    GameObject* left = GameObject::Create("left");
    Rigidbody* leftBody = Body(left, true);
    GameObject* right = GameObject::Create("right");
    right->transform()->SetPosition(Vector3(10, 0, 0));
    Rigidbody* rightBody = Body(right, true);
    // The lamp is a trigger, and the raycasts below still count on hitting it.
    GameObject* lamp = Ball("lamp", Vector3(0, 0, 0), 0.5f, true);
    lamp->transform()->SetParent(left->transform());
    RaycastHit hit;
    for (int step = 1; step <= 3; ++step) {
        // it rides along a few steps, so that its own pose changes while its parents stay
        left->transform()->SetPosition(Vector3(0, 0, static_cast<float>(step)));
        tw.RunFrames(1);
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, static_cast<float>(step)), Vector3::down(), hit));
        EXPECT_EQ(hit.rigidbody, leftBody);
    }
    // Passing false keeps the local pose, which is zero, so the lamp jumps to the new parent at x
    // = 10. Keeping the world pose would leave it at z = 3 and the next ray would miss.
    lamp->transform()->SetParent(right->transform(), false);
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, rightBody);
    tw.RunFrames(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, rightBody) << "and keeps it while it stands still";
}

TEST(Rigidbody, FrictionOfBothSurfacesSlowsASlidingCrate) {
    TestWorld tw(OneStepFrames());
    Box("floor", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
    PhysicsMaterial ice;
    ice.dynamicFriction = ice.staticFriction = 0.0f;
    ice.frictionCombine = PhysicMaterialCombine::Minimum;
    // Drops one crate at the given z, with the default material when the pointer is null, and
    // returns its body. Rotation is frozen so that friction slows the crate instead of tipping it
    // over.
    auto slide = [&](const char* name, float z, const PhysicsMaterial* material) {
        GameObject* crate = Box(name, Vector3(0, 0.5f, z), Vector3(1, 1, 1));
        if (material) crate->GetComponent<Collider>()->set_material(*material);
        Rigidbody* body = Body(crate, false, true);
        body->set_constraints(RigidbodyConstraints::FreezeRotation);
        body->set_velocity(Vector3(5, 0, 0));
        return body;
    };
    Rigidbody* rough = slide("rough", 0, nullptr);
    Rigidbody* slick = slide("slick", 5, &ice);
    // Friction of 0.6 slows the crate by 0.6 * 9.81 = 5.9 per second, so a speed of 5 is gone
    // after about 0.85 s; 50 steps make one second.
    tw.RunFrames(50);
    EXPECT_LT(rough->velocity().x, 0.5f) << "0.6 friction stops it within a second";
    EXPECT_GT(slick->velocity().x, 4.9f);
}

TEST(Rigidbody, ASecondBodyOnOneObjectIsRefused) {
    TestWorld tw(OneStepFrames());
    GameObject* go = Ball("ball", Vector3(0, 0, 0), 0.5f);
    Rigidbody* first = Body(go, false);
    // The refusal shows in three places: an error in the log, a collider still attached to the
    // first body, and a world that counts one body.
    Body(go, false);
    EXPECT_TRUE(tw.log().Contains("second Rigidbody", LogLevel::Error));
    EXPECT_EQ(go->GetComponent<Collider>()->attachedRigidbody(), first);
    EXPECT_EQ(tw.world().GetSystem<PhysicsWorld>().bodyCount(), 1);
}

// A body put on or taken off an object in the middle of a scene moves exactly the colliders at
// and under that object to it or away from it; the rest keep their bodies.
TEST(Rigidbody, ABodyAddedOrRemovedTakesOverOnlyTheCollidersUnderIt) {
    TestWorld tw(OneStepFrames());
    GameObject* cart = GameObject::Create("cart");
    Rigidbody* cartBody = Body(cart, true);
    GameObject* crate = Box("crate", Vector3(0, 0, 0), Vector3(1, 1, 1));
    crate->transform()->SetParent(cart->transform());
    // The three boxes stand 3 apart along x, so a vertical ray at 0, 3 or 6 meets just one of
    // them. Reparenting keeps their world positions, so those x values hold for the whole test.
    GameObject* lid = Box("lid", Vector3(3, 0, 0), Vector3(1, 1, 1));  // on a holder under the crate
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetParent(crate->transform());
    lid->transform()->SetParent(holder->transform());
    Box("post", Vector3(6, 0, 0), Vector3(1, 1, 1));
    tw.RunFrames(2);

    auto bodyAt = [](float x) -> const Rigidbody* {
        RaycastHit hit;
        // A miss returns a marker instead of null, since null already means a static collider.
        // Otherwise a collider lost from the world would pass as one without a body. The marker is
        // only compared, never dereferenced.
        if (!Physics::Raycast(Vector3(x, 5, 0), Vector3::down(), hit)) return reinterpret_cast<const Rigidbody*>(-1);
        return hit.rigidbody;
    };
    // The expected bodies are functions because most of them do not exist when the table is built.
    // They capture the variables by reference and read them after the row's change has run.
    struct Expect {
        const char* when;
        std::function<void()> change;
        std::function<const Rigidbody*()> crate, lid, post;
    };
    Rigidbody* crateBody = nullptr;
    Rigidbody* holderBody = nullptr;
    auto none = [] { return static_cast<const Rigidbody*>(nullptr); };
    // Each row builds on the one before, so the order matters. A collider belongs to the nearest
    // body at or above it: when the crate's body goes, the crate falls back to the cart while the
    // lid stays with the holder. The post is outside the cart and must stay static throughout.
    const Expect steps[] = {
        {"at the start", [] {}, [&] { return cartBody; }, [&] { return cartBody; }, none},
        {"the crate gets a body", [&] { crateBody = Body(crate, true); }, [&] { return crateBody; },
         [&] { return crateBody; }, none},
        {"the holder gets one too", [&] { holderBody = Body(holder, true); }, [&] { return crateBody; },
         [&] { return holderBody; }, none},
        {"the crate's goes", [&] { Object::DestroyImmediate(crateBody); }, [&] { return cartBody; },
         [&] { return holderBody; }, none},
        {"the holder's goes", [&] { Object::DestroyImmediate(holderBody); }, [&] { return cartBody; },
         [&] { return cartBody; }, none},
        {"the cart's goes", [&] { Object::DestroyImmediate(cartBody); }, none, none, none},
    };
    // The removals use DestroyImmediate because the first pass asks before any frame has run, when
    // a deferred Destroy would not have taken effect yet.
    for (const Expect& step : steps) {
        SCOPED_TRACE(step.when);
        step.change();
        // asked at once, before any step, and again after one
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(bodyAt(0), step.crate());
            EXPECT_EQ(bodyAt(3), step.lid());
            EXPECT_EQ(bodyAt(6), step.post());
            tw.RunFrames(1);
        }
    }
}
