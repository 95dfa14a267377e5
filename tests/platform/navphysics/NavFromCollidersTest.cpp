/*
 * Checks that a navigation mesh can be made from the physics colliders in the world. Boxes are
 * placed on a floor layer or on another one, and a filter of two layer masks decides which become
 * walkable floor and which become obstacles. The collected geometry is examined directly in one
 * test and built into a mesh for an agent to walk on in another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/AIPath.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {
constexpr int kFloor = 8;

// Takes the full size, not half extents, centred on the position: the wall, 2 m high at y = 1,
// stands on y = 0. The default layer 0 makes a box an obstacle.
GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->set_size(size);
    go->set_layer(layer);
    return go;
}

// The masks complement each other, so every layer is either floor or obstacle and none is both.
NavColliderFilter Filter() { return {.floorLayers = 1 << kFloor, .obstacleLayers = ~(1 << kFloor)}; }
}  // namespace

TEST(NavFromColliders, MapCollidersBecomeFloorAndObstaclesButTriggersAndMoversDoNot) {
    testing_support::TestWorld tw;
    // 1 m thick and centred at y = -0.5, so its top is the ground at y = 0.
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, kFloor);
    Box("wall", {0, 1, 0}, {8, 2, 0.5f});
    GameObject* pickup = Box("pickup", {5, 0.5f, 5}, {1, 1, 1});
    pickup->GetComponent<BoxCollider>()->set_isTrigger(true);
    GameObject* crate = Box("crate", {-5, 0.5f, -5}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    tw.RunFrames(1);
    NavGeometry g = CollectNavGeometry(Filter());
    EXPECT_FALSE(g.triangles.empty());
    // The pickup is a trigger and the crate has a rigidbody, which keeps both out although their
    // layer is an obstacle layer.
    ASSERT_EQ(g.boxes.size(), 1u) << "only the wall blocks";
    // Half of the wall's 8 m length.
    EXPECT_NEAR(g.boxes[0].halfExtents.x, 4.0f, 1e-4f);
}

TEST(NavFromColliders, AgentWalksAroundAColliderWall) {
    testing_support::TestWorld tw({.frameTime = 0.02f});
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, kFloor);
    Box("wall", {0, 1, 0}, {8, 2, 0.5f});
    GameObject* goal = GameObject::Create("goal");
    goal->transform()->SetPosition({0, 0, 6});
    GameObject* walker = GameObject::Create("walker");
    walker->transform()->SetPosition({0, 0, -6});
    auto* agent = walker->AddComponent<AIPath>();
    agent->target = goal->transform();
    tw.RunFrames(1);
    // The agent has already run a frame without a mesh; it has to pick this one up by itself.
    ASSERT_TRUE(BuildNavMeshFromColliders(Filter()));
    bool crossedWall = false;
    bool arrived = tw.RunUntil([&] {
        Vector3 p = walker->transform()->position();
        // Half the wall's size, 8 by 0.5 m; the position is sampled whenever the condition is
        // evaluated.
        crossedWall |= std::fabs(p.x) < 4.0f && std::fabs(p.z) < 0.25f;
        return agent->reachedEndOfPath;
    }, 1500);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), goal->transform()->position()), 1.0f);
}

// The wall's layer is outside the floor mask, so it can't stand in for the missing floor.
TEST(NavFromColliders, NoFloorIsAClearError) {
    testing_support::TestWorld tw;
    Box("wall", {0, 1, 0}, {8, 2, 0.5f});
    tw.RunFrames(1);
    EXPECT_FALSE(BuildNavMeshFromColliders(Filter()));
    EXPECT_TRUE(tw.log().Contains("no floor collider", LogLevel::Error));
}
