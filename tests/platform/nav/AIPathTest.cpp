/*
 * Walks AIPath agents over navigation meshes built from small rooms and checks where they go, what
 * they report and how they keep clear of each other. The fixture owns a fresh world and its
 * NavigationSystem; its tests build a mesh, place agents, give them a target or a destination,
 * then step frames and read positions and flags back. Agents share one crowd inside the
 * NavigationSystem, so neighbours affect each other's steering. The NavigationAvoidance tests need
 * no world: they call the static quality rules directly, and one hands the resulting sampling
 * pattern to Detour's sampler.
 */
#include "platform/nav/AIPath.h"

#include <DetourObstacleAvoidance.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "NavTestRoom.h"
#include "platform/nav/NavigationSystem.h"
#include "support/TestWorld.h"

using namespace eng;
using namespace navtest;
using testing_support::TestWorld;

namespace {

// A controller built on the agent, as the enemies' are: it can skip the agent's own step.
class Controller final : public AIPath {
public:
    // While set, the base step is not run at all, so nothing in AIPath's own Update can react to
    // the pause.
    bool frozen = false;

protected:
    void Update() override {
        if (frozen) return;
        AIPath::Update();
    }
};

// A fixed step of 0.02 s turns frame counts into time: 50 frames are one second, and a limit of
// 1500 frames is 30 seconds.
testing_support::TestWorldOptions FiftyFramesASecond() {
    testing_support::TestWorldOptions options;
    options.frameTime = 0.02f;
    return options;
}

class AIPathTest : public ::testing::Test {
protected:
    // Must stay above `nav`: members are initialised in declaration order, and `nav` is looked up
    // in the current world, which has to exist by then.
    TestWorld tw{FiftyFramesASecond()};
    NavigationSystem& nav = World::Get().GetSystem<NavigationSystem>();

    // The position is set before the component is added, so the agent never exists at the origin
    // first. T lets a test place a subclass such as Controller.
    template <class T = AIPath>
    T* MakeAgent(Vector3 at, const char* name = "agent") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
    Transform* MakeMarker(Vector3 at) {
        GameObject* go = GameObject::Create("marker");
        go->transform()->SetPosition(at);
        return go->transform();
    }
};

}  // namespace

TEST_F(AIPathTest, WalksAroundAWallToItsTargetAndReportsReachingIt) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    AIPath* agent = MakeAgent({0, 0, -5});
    agent->target = MakeMarker({0, 0, 5});
    bool enteredWall = false, passedAnEnd = false;
    float lowest = 0, highest = 0;
    // The flags and extremes are gathered inside the condition, so they cover the whole walk and
    // not just its end.
    const bool reached = tw.RunUntil(
        [&] {
            Vector3 p = agent->transform()->position();
            enteredWall |= InsideFootprint(p, kWallCenter, kWallHalf);
            // Beyond 4 m to either side while within 1 m of the wall's line means the agent went
            // round an end. Without this, an agent that got across in some other way could still
            // satisfy the footprint check.
            passedAnEnd |= std::fabs(p.x) > kWallHalf.x && std::fabs(p.z) < 1.0f;
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            return agent->reachedEndOfPath;
        },
        1500);
    ASSERT_TRUE(reached);
    EXPECT_FALSE(enteredWall);
    EXPECT_TRUE(passedAnEnd);
    EXPECT_GT(lowest, -0.15f) << "kept on the floor";
    EXPECT_LT(highest, 0.15f);
    EXPECT_TRUE(agent->TargetReached());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 0.3f);
    // once there it stands
    Vector3 there = agent->transform()->position();
    // A further 0.6 s shows that arriving is a resting state: no drift, and a velocity of exactly
    // zero.
    tw.RunFrames(30);
    EXPECT_LT(Flat(agent->transform()->position(), there), 0.01f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_F(AIPathTest, RemainingDistanceFollowsThePathAroundTheWall) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    AIPath* agent = MakeAgent({0, 0, -5});
    EXPECT_EQ(agent->remainingDistance(), 0.0f) << "nowhere to go";
    agent->SetDestination({0, 0, 5});
    // The request is only queued at this point. The path exists a few frames later, which is why
    // the distance is read after three of them.
    EXPECT_TRUE(agent->pathPending());
    tw.RunFrames(3);
    EXPECT_TRUE(agent->hasPath());
    const float straight = Flat(agent->transform()->position(), {0, 0, 5});
    // The straight line is about 10 m. Even hugging the wall's corners, 4 m out, the way is about
    // 6.2 + 0.5 + 6.2 = 12.9 m, so 2 m extra separates a real path length from a direct distance.
    EXPECT_GT(agent->remainingDistance(), straight + 2.0f) << "around the wall, not through it";
    EXPECT_NEAR(agent->remainingDistance(), nav.FindPath(agent->transform()->position(), {0, 0, 5}).length(), 1.0f);
}

// Both start on the same line and swap ends, so each stands exactly in the other's way and one at
// least has to give way.
TEST_F(AIPathTest, TwoAgentsCrossingHeadOnDoNotOverlap) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    AIPath* a = MakeAgent({-6, 0, 0}, "a");
    AIPath* b = MakeAgent({6, 0, 0}, "b");
    a->maxSpeed = b->maxSpeed = 5.0f;
    a->SetDestination({6, 0, 0});
    b->SetDestination({-6, 0, 0});
    // Starts larger than any distance possible in the 20 m room, so the first sample replaces it.
    float closest = 100.0f;
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
            return a->reachedEndOfPath && b->reachedEndOfPath;
        },
        1500));
    // Centres closer than the two radii together would mean overlapping bodies; 0.1 m of contact
    // is tolerated.
    EXPECT_GE(closest, a->radius + b->radius - 0.1f);
}

TEST_F(AIPathTest, APackConvergingOnOnePointDoesNotPileUp) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    Transform* target = MakeMarker({5, 0, 0});
    std::vector<AIPath*> pack;
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five rows, 1.2 m apart, from (-9, -9) to (-0.6, -4.2), so the pack
        // starts without overlaps.
        AIPath* a = MakeAgent({-9.0f + (i % 8) * 1.2f, 0, -9.0f + (i / 8) * 1.2f});
        a->target = target;
        pack.push_back(a);
    }
    float closest = 100.0f;
    for (int frame = 0; frame < 600; ++frame) {
        tw.RunFrames(1);
        // Compares the 780 pairs on frames 19, 39, 59 and so on, 30 times in all, which keeps the
        // quadratic loop cheap.
        if (frame % 20 != 19) continue;
        for (size_t i = 0; i < pack.size(); ++i) {
            for (size_t j = i + 1; j < pack.size(); ++j) {
                closest = std::min(closest, Flat(pack[i]->transform()->position(), pack[j]->transform()->position()));
            }
        }
    }
    // pressed together they may dent each other a little, never share a spot
    EXPECT_GT(closest, 0.6f);
    // Forty bodies cannot all stand on the marker, so arriving is judged by a generous radius
    // around it.
    EXPECT_LT(Flat(pack[0]->transform()->position(), target->position()), 6.0f) << "the pack got there";
}

TEST_F(AIPathTest, FollowsAMovingTargetAndRepathsAtTheInterval) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    AIPath* agent = MakeAgent({-8, 0, -8});
    agent->repathRate = 0.5f;
    agent->maxSpeed = 5.0f;
    Transform* target = MakeMarker({-4, 0, 0});
    agent->target = target;
    std::vector<float> repaths;
    float last = agent->lastRepath;
    for (int frame = 0; frame < 300; ++frame) {  // 6 seconds
        // The target slides along x at 1.5 m/s, 0.03 m a frame. It is moved before the frame runs,
        // so a repath in that frame should pick up this very position; the 0.05 m allowed below is
        // little more than one such step.
        target->SetPosition({-4 + frame * 0.02f * 1.5f, 0, 0});
        tw.RunFrames(1);
        // A changed time stamp is the sign that the agent asked for a new path during this frame.
        if (agent->lastRepath != last) {
            last = agent->lastRepath;
            repaths.push_back(last);
            EXPECT_LT(Flat(agent->destination(), target->position()), 0.05f) << "sent to where the target is";
        }
    }
    // Six seconds at one repath per half second give about 12; ten leaves room for the start and
    // for rounding.
    ASSERT_GE(repaths.size(), 10u);
    // A repath can only happen on a frame, so a gap may be off by one frame of 0.02 s, plus a
    // little rounding.
    for (size_t i = 1; i < repaths.size(); ++i) EXPECT_NEAR(repaths[i] - repaths[i - 1], 0.5f, 0.021f);
    EXPECT_LT(Flat(agent->transform()->position(), target->position()), 1.0f) << "it kept up";
}

TEST_F(AIPathTest, ADestroyedTargetStopsTheAgent) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    // The target goes either directly or along with its parent. The agent has to notice both,
    // though in the second case nobody names the target itself.
    for (bool destroyParent : {false, true}) {
        SCOPED_TRACE(destroyParent ? "its parent destroyed" : "it destroyed");
        AIPath* agent = MakeAgent({-8, 0, 0});
        Transform* holder = MakeMarker({8, 0, 0});
        GameObject* point = GameObject::Create("point", holder);
        agent->target = point->transform();
        tw.RunFrames(30);
        ASSERT_GT(agent->transform()->position().x, -7.5f) << "under way";
        Object::Destroy(destroyParent ? holder->gameObject() : point);
        // One frame for the agent to notice the loss; from the position it has then, it may not
        // move on.
        tw.RunFrames(1);
        Vector3 stopped = agent->transform()->position();
        tw.RunFrames(30);
        EXPECT_FALSE(agent->target);
        EXPECT_FALSE(agent->hasDestination());
        EXPECT_LT(Flat(agent->transform()->position(), stopped), 0.01f);
        // Stopping for lack of a target must not count as having arrived, or callers waiting for
        // arrival would act on it.
        EXPECT_FALSE(agent->TargetReached());
        Object::Destroy(agent->gameObject());
        // In the other round the holder is already destroyed, and this raw pointer may no longer
        // be used.
        if (!destroyParent) Object::Destroy(holder->gameObject());
        tw.RunFrames(1);
    }
}

// The counterpart of a destroyed target: clearing the field by hand keeps the destination already
// set.
TEST_F(AIPathTest, AClearedTargetLeavesTheAgentGoingToItsLastPoint) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    AIPath* agent = MakeAgent({-8, 0, 0});
    Transform* target = MakeMarker({0, 0, 0});
    agent->target = target;
    tw.RunFrames(5);
    agent->target = nullptr;
    // Moving and destroying the marker after the field is cleared shows that the agent uses its
    // stored point and no longer reads the transform.
    target->SetPosition({8, 0, 8});
    Object::Destroy(target->gameObject());
    ASSERT_TRUE(tw.RunUntil([&] { return agent->reachedEndOfPath; }, 600));
    EXPECT_LT(Flat(agent->transform()->position(), {0, 0, 0}), 0.3f);
}

TEST_F(AIPathTest, HoldsStillWhileItMayNotMoveAndGoesOnAfterwards) {
    // One way of pausing an agent and its undoing. Both take a Controller, since `frozen` exists
    // only there; the time scale pair ignores the agent and acts on the whole world.
    struct Case {
        const char* name;
        std::function<void(Controller&)> hold;
        std::function<void(Controller&)> release;
    };
    const Case cases[] = {
        {"canMove false", [](Controller& c) { c.canMove = false; }, [](Controller& c) { c.canMove = true; }},
        {"isStopped", [](Controller& c) { c.isStopped = true; }, [](Controller& c) { c.isStopped = false; }},
        {"maxSpeed 0", [](Controller& c) { c.maxSpeed = 0; }, [](Controller& c) { c.maxSpeed = 3.5f; }},
        {"own step skipped", [](Controller& c) { c.frozen = true; }, [](Controller& c) { c.frozen = false; }},
        {"time scale 0", [](Controller&) { Time::SetTimeScale(0); }, [](Controller&) { Time::SetTimeScale(1); }},
    };
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller* agent = MakeAgent<Controller>({-8, 0, 0});
        agent->SetDestination({8, 0, 0});
        tw.RunFrames(20);
        c.hold(*agent);
        // Lets the pause take effect before the reference position is taken, so only movement
        // after that frame counts.
        tw.RunFrames(1);
        Vector3 held = agent->transform()->position();
        tw.RunFrames(40);
        EXPECT_LT(Flat(agent->transform()->position(), held), 0.001f);
        EXPECT_TRUE(agent->hasDestination());
        c.release(*agent);
        // The destination was never set again, so arriving proves that the pause kept it. At a
        // speed of 3.5 the 16 m take roughly 230 frames, far below the limit.
        EXPECT_TRUE(tw.RunUntil([&] { return agent->reachedEndOfPath; }, 1000));
        Object::Destroy(agent->gameObject());
        tw.RunFrames(1);
    }
}

TEST_F(AIPathTest, AStandingAgentIsNotPushedAsideByOthers) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    AIPath* standing = MakeAgent({0, 0, 0}, "standing");
    // The line passes 0.1 m beside the standing agent's centre, well inside its body, so the
    // walker has to steer round it.
    AIPath* walker = MakeAgent({-6, 0, 0.1f}, "walker");
    walker->SetDestination({6, 0, 0.1f});
    // The position is taken after one frame, so any adjustment on joining the crowd is already in
    // it and the exact comparison at the end is fair.
    tw.RunFrames(1);
    Vector3 at = standing->transform()->position();
    float closest = 100.0f;
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            closest = std::min(closest, Flat(standing->transform()->position(), walker->transform()->position()));
            return walker->reachedEndOfPath;
        },
        1500));
    EXPECT_EQ(standing->transform()->position(), at);
    EXPECT_GE(closest, standing->radius + walker->radius - 0.1f);
}

TEST_F(AIPathTest, TurnsTowardsItsMovementAtItsTurningSpeed) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    AIPath* agent = MakeAgent({0, 0, 0});
    agent->rotationSpeed = 90.0f;
    agent->SetDestination({8, 0, 0});  // facing +z, going +x
    float previous = 0.0f;
    for (int i = 0; i < 60; ++i) {
        tw.RunFrames(1);
        float yaw = agent->transform()->eulerAngles().y;
        // At 90 degrees a second a frame may add at most 1.8 degrees. The full quarter turn needs
        // 50 frames, so 60 are enough to finish it.
        EXPECT_LE(yaw - previous, 90.0f * 0.02f + 0.01f) << "frame " << i;
        previous = yaw;
    }
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 2.0f);
    EXPECT_NEAR(agent->transform()->forward().x, 1.0f, 0.01f);
}

TEST_F(AIPathTest, AMovedTransformIsPickedUpAndWarpSnapsToTheMesh) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    AIPath* agent = MakeAgent({-8, 0, -8});
    agent->SetDestination({8, 0, -8});
    tw.RunFrames(10);
    // moved by someone else (a tween, a teleport): the agent walks on from there
    agent->transform()->SetPosition({-8, 0, 8});
    tw.RunFrames(1);
    // Had the agent's own simulated position won, the transform would be back near z = -8.
    EXPECT_GT(agent->transform()->position().z, 7.0f);
    // warped into the wall: put beside it, still going where it was going
    EXPECT_TRUE(agent->Warp({0, 1, 0}));
    // Warp was given a point in the middle of the wall, 1 m up, so both the footprint and the
    // height show the snap to the mesh.
    EXPECT_FALSE(InsideFootprint(agent->transform()->position(), kWallCenter, kWallHalf));
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);
    ASSERT_TRUE(tw.RunUntil([&] { return agent->reachedEndOfPath; }, 1500));
    EXPECT_LT(Flat(agent->transform()->position(), {8, 0, -8}), 0.3f);
}

// Three ways out are covered: the object deactivated, the component disabled and the object
// destroyed. The first two are counted without running a frame in between.
TEST_F(AIPathTest, AgentsOnDisabledOrDestroyedObjectsLeaveTheCrowdAtOnce) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    AIPath* a = MakeAgent({-2, 0, 0}, "a");
    AIPath* b = MakeAgent({2, 0, 0}, "b");
    AIPath* c = MakeAgent({0, 0, 2}, "c");
    tw.RunFrames(1);
    ASSERT_EQ(nav.crowdAgentCount(), 3);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(nav.crowdAgentCount(), 2);
    EXPECT_FALSE(a->inCrowd());
    b->set_enabled(false);
    EXPECT_EQ(nav.crowdAgentCount(), 1);
    // destroyed during the frame: gone from the crowd before the frame's navigation step
    Object::Destroy(c->gameObject());
    // Steps navigation alone, not a whole frame, so the count is read before the rest of the frame
    // can tidy up after the destruction.
    nav.Update();
    EXPECT_EQ(nav.crowdAgentCount(), 0);
    tw.RunFrames(1);
    EXPECT_EQ(nav.crowdAgentCount(), 0);
    a->gameObject()->SetActive(true);
    tw.RunFrames(1);
    // Only `a` returns: `b` is still disabled and `c` is gone.
    EXPECT_EQ(nav.crowdAgentCount(), 1) << "back when enabled again";
}

TEST_F(AIPathTest, AnAgentMadeBeforeTheMeshWaitsAndJoinsWhenItIsBuilt) {
    AIPath* agent = MakeAgent({-5, 0, 0});
    agent->target = MakeMarker({5, 0, 0});
    tw.RunFrames(20);
    EXPECT_FALSE(agent->inCrowd());
    // Exact equality: without a mesh the agent must not touch its transform, even with a target
    // set.
    EXPECT_EQ(agent->transform()->position(), Vector3(-5, 0, 0));
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    tw.RunFrames(1);
    EXPECT_TRUE(agent->inCrowd());
    EXPECT_TRUE(tw.RunUntil([&] { return agent->TargetReached(); }, 600));
}

TEST_F(AIPathTest, ManyAgentsGrowTheCrowd) {
    NavBuildSettings small;
    // Room for fewer agents than the ten that follow, so the crowd must grow while agents are
    // joining it.
    small.maxAgents = 4;
    ASSERT_TRUE(nav.Build(EmptyRoom(), small));
    std::vector<AIPath*> agents;
    for (int i = 0; i < 10; ++i) agents.push_back(MakeAgent({-8.0f + i * 1.5f, 0, -6}));
    // Each goes 12 m straight ahead in its own lane, 1.5 m from the next, so arrival does not
    // depend on sorting out a jam.
    for (AIPath* a : agents) a->SetDestination(a->transform()->position() + Vector3(0, 0, 12));
    ASSERT_TRUE(tw.RunUntil(
        [&] { return std::all_of(agents.begin(), agents.end(), [](AIPath* a) { return a->reachedEndOfPath; }); },
        1500));
    EXPECT_EQ(nav.crowdAgentCount(), 10);
}

TEST(NavigationAvoidance, FinestNearTheDestinationAmongFewOrInASmallCrowdCoarserFarOffAndPacked) {
    struct Row {
        float fromDestination;
        int neighbours;
        int crowd;
        int quality;
    };
    // The rows straddle each threshold. Up to 4 m, up to 2 neighbours or a crowd below 80 gives 3.
    // Otherwise it starts at 2 and loses one beyond 10 m and one from 6 neighbours: 4.5 m with 3
    // neighbours gives 2, 10.5 m with 3 gives 1, and 10.5 m with 6 gives 0. A NaN distance must
    // come out finest.
    const Row rows[] = {
        {0.0f, 20, 120, 3},  {4.0f, 20, 120, 3},  {4.5f, 0, 120, 3},  {30.0f, 2, 120, 3}, {4.5f, 3, 120, 2},
        {10.0f, 5, 120, 2},  {4.5f, 6, 120, 1},   {10.5f, 3, 120, 1}, {10.5f, 6, 80, 0},  {50.0f, 32, 120, 0},
        {NAN, 32, 120, 3},   {50.0f, 20, 79, 3},  {10.5f, 6, 10, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.fromDestination << " m off, " << r.neighbours << " neighbours, a crowd of "
                                        << r.crowd);
        EXPECT_EQ(NavigationSystem::AvoidanceQuality(r.fromDestination, r.neighbours, r.crowd), r.quality);
    }
}

namespace {

// Leaves `value` in the stack below the caller, where the locals of its next call will lie.
__attribute__((noinline)) void FillStackBelow(float value) {
    // Volatile keeps the stores, which nothing reads, from being optimised away. 8192 floats cover
    // 32 KiB of stack.
    volatile float junk[8192];
    for (volatile float& f : junk) f = value;
}

// The velocity an agent alone chooses at one avoidance setting, on a stack left full of `fill`.
__attribute__((noinline)) Vector3 AvoidAfterFilling(float fill, int quality) {
    // Created on the first call and reused, so the runs differ only in the fill and the quality.
    static dtObstacleAvoidanceQuery* query = [] {
        dtObstacleAvoidanceQuery* q = dtAllocObstacleAvoidanceQuery();
        q->init(6, 8);
        return q;
    }();
    const NavigationSystem::AvoidanceSampling sampling = NavigationSystem::AvoidanceSamplingOf(quality);
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = sampling.divs;
    params.adaptiveRings = sampling.rings;
    params.adaptiveDepth = sampling.depth;
    // alone in the open, so that the best sample is the one nearest the wanted velocity
    query->reset();
    const float pos[3] = {0, 0, 0}, vel[3] = {0.5f, 0, 0.5f}, want[3] = {1.0f, 0, 1.0f};
    float chosen[3] = {0, 0, 0};
    // Has to come directly before the sampling call: any call in between would overwrite part of
    // the filled stack. That is why the parameters and the query are prepared first.
    FillStackBelow(fill);
    query->sampleVelocityAdaptive(pos, 0.5f, 2.0f, vel, want, chosen, &params, nullptr);
    return {chosen[0], chosen[1], chosen[2]};
}

}  // namespace

// The crowd's sampler weighs every sample of its pattern: one it never wrote would let stale
// stack contents (pointers that move from run to run) steer the agent.
TEST(NavigationAvoidance, EverySettingChoosesTheSameWhateverTheStackHeld) {
    for (int quality = 0; quality <= NavigationSystem::kFinestAvoidance; ++quality) {
        SCOPED_TRACE(testing::Message() << "quality " << quality);
        const Vector3 clean = AvoidAfterFilling(0.0f, quality);
        // Values in the range of real velocities could pass as plausible samples, and a huge one
        // would distort the choice; either would show as a difference from the zero-filled run.
        for (float fill : {0.5f, -0.5f, 0.25f, 1e6f}) {
            const Vector3 dirty = AvoidAfterFilling(fill, quality);
            // Compared exactly, since the same inputs must give the same arithmetic.
            EXPECT_EQ(dirty.x, clean.x) << "stack held " << fill;
            EXPECT_EQ(dirty.z, clean.z) << "stack held " << fill;
        }
    }
}

TEST_F(AIPathTest, APackFarFromItsTargetIsSteeredCoarserThanTheOnesThatArrive) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    Transform* target = MakeMarker({8, 0, 8});
    std::vector<AIPath*> pack;
    // Nine by nine, 0.9 m apart. Together with the lone agent that makes 82, above the 80 from
    // which quality may drop.
    for (int i = 0; i < 81; ++i) {  // a crowd large enough to be steered coarser
        AIPath* a = MakeAgent({-9.0f + (i % 9) * 0.9f, 0, -9.0f + (i / 9) * 0.9f});
        a->target = target;
        pack.push_back(a);
    }
    AIPath* alone = MakeAgent({8, 0, -9}, "alone");
    alone->target = target;
    tw.RunFrames(3);
    // the middle of the pack sees many neighbours 15 m from its target; the lone one none
    EXPECT_LT(nav.avoidanceQuality(*pack[40]), NavigationSystem::kFinestAvoidance);
    // It is 17 m from the target, so distance alone does not coarsen the steering; it takes
    // neighbours as well.
    EXPECT_EQ(nav.avoidanceQuality(*alone), NavigationSystem::kFinestAvoidance);
    for (int frame = 0; frame < 1200; ++frame) tw.RunFrames(1);
    int near = 0;
    for (AIPath* a : pack) {
        // 3.5 m lies within the 4 m in which the finest setting applies whatever the crowding.
        if (Flat(a->transform()->position(), target->position()) > 3.5f) continue;
        ++near;
        EXPECT_EQ(nav.avoidanceQuality(*a), NavigationSystem::kFinestAvoidance) << "around its target";
    }
    // Keeps the loop above from passing without having checked anyone.
    EXPECT_GT(near, 3) << "some of the pack got there";
}
