/*
 * Checks the navigation system's queries and builds against rooms whose measures are known, so
 * that paths, nearest points and ray hits can be compared with the wall's own box. The system
 * holds one mesh at a time: a successful build replaces it, and a failed one drops it, after which
 * queries answer with a failure or nothing. The last tests put an agent in the world to show that
 * it stands while there is no mesh, loses its place in the crowd on a rebuild, and walks on by
 * itself afterwards.
 */
#include "platform/nav/NavigationSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestRoom.h"
#include "platform/nav/AIPath.h"
#include "support/TestWorld.h"

using namespace eng;
using namespace navtest;
using testing_support::TestWorld;

namespace {

// Uses the test world's default frame time, so frame counts here don't convert to seconds as they
// do in the agent tests.
class NavigationSystemTest : public ::testing::Test {
protected:
    TestWorld tw;
    NavigationSystem& nav = World::Get().GetSystem<NavigationSystem>();
};

}  // namespace

TEST_F(NavigationSystemTest, PathAroundAWallTurnsBesideItsEnd) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    const Vector3 from{0, 0, -5}, to{0, 0, 5};
    NavPath path = nav.FindPath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start, at least one turn, and end.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(Flat(path.corners.back(), to), 0.1f);
    EXPECT_NEAR(path.corners.back().y, 0.0f, 0.15f);
    // some corner sits past an end of the wall, kept a radius away from it
    bool besideEnd = false;
    for (Vector3 c : path.corners) {
        // The margin grows the box to 4.45 by 0.7 m. A corner at (4.3, 0.3) would cut too close
        // and fail, one at (4.6, 0.3) passes.
        EXPECT_FALSE(InsideFootprint(c, kWallCenter, kWallHalf, 0.45f)) << c.x << ", " << c.z;
        besideEnd |= std::fabs(c.x) > kWallHalf.x && std::fabs(c.z) < 1.5f;
    }
    EXPECT_TRUE(besideEnd);
    // and no leg of the path cuts through the wall
    for (size_t i = 1; i < path.corners.size(); ++i) {
        // 21 samples a leg: one of 6.4 m is looked at every 0.32 m, closer than the wall's 0.5 m
        // thickness, so it can't cross unnoticed.
        for (int s = 0; s <= 20; ++s) {
            Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], s / 20.0f);
            EXPECT_FALSE(InsideFootprint(p, kWallCenter, kWallHalf)) << "leg " << i;
        }
    }
    // The straight distance is 10 m, so a detour must be longer.
    EXPECT_GT(path.length(), 10.0f);
}

// An unreachable goal is not a failure: the path leads as near as it can, and the Partial status
// tells the caller that it stops short.
TEST_F(NavigationSystemTest, PathToAPointInsideAnObstacleEndsOutsideItAsPartial) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    NavPath path = nav.FindPath({0, 0, -5}, {0, 1, 0});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_FALSE(InsideFootprint(path.corners.back(), kWallCenter, kWallHalf));
}

TEST_F(NavigationSystemTest, NearestWalkablePointOfAPointInsideAnObstacleIsOnTheFloorOutsideIt) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    // The middle of the wall, a spot close to one end and one near its top, so both the sideways
    // and the downward search are tried.
    for (Vector3 inside : {Vector3(0, 1, 0), Vector3(3.9f, 0.1f, 0.1f), Vector3(-2, 1.9f, -0.2f)}) {
        SCOPED_TRACE(testing::Message() << inside.x << ", " << inside.y << ", " << inside.z);
        std::optional<Vector3> p = nav.SamplePosition(inside, 3.0f);
        ASSERT_TRUE(p.has_value());
        EXPECT_FALSE(InsideFootprint(*p, kWallCenter, kWallHalf));
        EXPECT_NEAR(p->y, 0.0f, 0.15f);
        EXPECT_LT(Flat(*p, inside), 1.5f) << "the nearest point, not any point";
        // The unbounded counterpart: it takes no reach and returns a point directly, where
        // SamplePosition can come back empty.
        Vector3 anywhere = nav.NearestPoint(inside);
        EXPECT_FALSE(InsideFootprint(anywhere, kWallCenter, kWallHalf));
    }
    EXPECT_FALSE(nav.SamplePosition({0, 1, 0}, 0.3f).has_value()) << "the floor is further than that";
    // far off the map the nearest point is the room's edge
    Vector3 edge = nav.NearestPoint({100, 0, 0});
    // The floor ends at x = 10, and the mesh may stop up to 1 m short of that edge.
    EXPECT_GT(edge.x, 9.0f);
    EXPECT_LE(edge.x, 10.0f);
}

TEST_F(NavigationSystemTest, RaycastStopsAtTheWall) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    NavRaycastHit hit = nav.Raycast({0, 0, -5}, {0, 0, 5});
    ASSERT_TRUE(hit.hit);
    // The ray comes from negative z, so it must end before the near face at z = -0.25 and no more
    // than 1 m before it.
    EXPECT_LT(hit.position.z, -kWallHalf.z);
    EXPECT_GT(hit.position.z, -kWallHalf.z - 1.0f);
    EXPECT_FALSE(nav.Raycast({-8, 0, -5}, {-8, 0, 5}).hit) << "past the wall's end the way is open";
}

// Each row breaks one thing and names a piece of the message it must cause, so a build failing for
// some other reason does not pass.
TEST_F(NavigationSystemTest, BadInputFailsTheBuildWithALoggedErrorAndNoMesh) {
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* says;
    };
    NavGeometry badIndex = EmptyRoom();
    // The two valid indices that follow complete the triangle, leaving the 999 as its only fault.
    badIndex.triangles.push_back(999);
    badIndex.triangles.push_back(0);
    badIndex.triangles.push_back(1);
    NavGeometry notFinite = EmptyRoom();
    notFinite.vertices[0].x = std::numeric_limits<float>::quiet_NaN();
    NavGeometry covered = EmptyRoom();
    // Reaches 1 m past the floor on every side, so there are walkable triangles but nothing is
    // left to stand on.
    covered.AddObstacle({0, 1, 0}, {11, 1, 11});
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0;
    NavBuildSettings hugeArea;
    // 20 m / 0.005 m is 4000 cells a side, 16 million in all.
    hugeArea.cellSize = 0.005f;
    const Case cases[] = {
        {"empty", NavGeometry{}, {}, "no walkable triangles"},
        {"index out of range", badIndex, {}, "outside the"},
        {"NaN vertex", notFinite, {}, "not a finite point"},
        {"floor covered by an obstacle", covered, {}, "no walkable area"},
        {"zero cell size", EmptyRoom(), zeroCell, "cell size"},
        {"too many cells", EmptyRoom(), hugeArea, "larger cell size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good mesh comes first in every round; otherwise hasMesh would be false anyway and
        // prove nothing about the failed build.
        ASSERT_TRUE(nav.Build(EmptyRoom()));
        // Keeps a message from an earlier row or build from satisfying the checks below.
        tw.log().Clear();
        EXPECT_FALSE(nav.Build(c.geometry, c.settings));
        EXPECT_FALSE(nav.hasMesh()) << "a failed build drops the old mesh too";
        EXPECT_TRUE(tw.log().Contains("nav mesh could not be built", LogLevel::Error));
        EXPECT_TRUE(tw.log().Contains(c.says, LogLevel::Error));
        EXPECT_EQ(nav.FindPath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Failed);
        EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 5).has_value());
    }
}

TEST_F(NavigationSystemTest, AgentsStandWhileTheBuildHasFailedAndWalkOnceItWorks) {
    GameObject* go = GameObject::Create("walker");
    auto* agent = go->AddComponent<AIPath>();
    go->transform()->SetPosition({-5, 0, -5});
    agent->SetDestination({5, 0, 5});
    EXPECT_FALSE(nav.Build(NavGeometry{}));
    tw.RunFrames(30);
    EXPECT_EQ(go->transform()->position(), Vector3(-5, 0, -5));
    EXPECT_FALSE(agent->inCrowd());
    // It has a destination but no way to measure the route there, which is reported as infinite
    // and not as 0, the value for having nowhere to go.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));

    ASSERT_TRUE(nav.Build(EmptyRoom()));
    EXPECT_TRUE(tw.RunUntil([&] { return agent->reachedEndOfPath; }, 600));
    EXPECT_LT(Flat(go->transform()->position(), {5, 0, 5}), 0.3f);
}

TEST_F(NavigationSystemTest, RebuildUsesTheLastGeometryAndAgentsWalkOn) {
    // There is no geometry to repeat yet, so this must fail with an error of its own.
    EXPECT_FALSE(nav.Rebuild());
    EXPECT_TRUE(tw.log().Contains("before it was ever built", LogLevel::Error));
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    const int polygons = nav.polygonCount();
    GameObject* go = GameObject::Create("walker");
    go->transform()->SetPosition({0, 0, -5});
    auto* agent = go->AddComponent<AIPath>();
    agent->SetDestination({0, 0, 5});
    tw.RunFrames(30);
    ASSERT_TRUE(nav.Rebuild());
    // The same polygon count shows that the wall was built in again.
    EXPECT_EQ(nav.polygonCount(), polygons);
    // Read before any frame has run. The agent joins the new crowd in the frames below and still
    // has its destination.
    EXPECT_FALSE(agent->inCrowd()) << "the old crowd went with the old mesh";
    ASSERT_TRUE(tw.RunUntil([&] { return agent->reachedEndOfPath; }, 1500));
    EXPECT_LT(Flat(go->transform()->position(), {0, 0, 5}), 0.3f);
}
