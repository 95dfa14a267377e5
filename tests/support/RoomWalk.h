#pragma once
// The walk check of a built room: from the hero's start, a complete path to every spawning
// point, the treasure-box point and the floor before the exit door. A spawning point inside an
// obstacle or behind a closed line of obstacles fails here. The room must have been built and its
// navigation mesh baked (a couple of frames after it was made).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/maps/RoomBuilder.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/Engine.h"

namespace testing_support {

// The spawning points' count, or -1 when the room has no spawner; failures are reported as
// test failures at the caller's trace.
inline int ExpectRoomWalkable(eng::World& world, eng::GameObject& room) {
    auto& nav = world.GetSystem<eng::NavigationSystem>();
    EXPECT_TRUE(nav.hasMesh());
    auto* mesh = room.GetComponentInChildren<RoomNavMesh>();
    EXPECT_TRUE(mesh && mesh->built());
    eng::Transform* holder = room.transform()->Find("BattleEnemySpawningHandler");
    auto* spawner = holder ? holder->GetComponent<BattleEnemySpawningHandler>() : nullptr;
    EXPECT_NE(spawner, nullptr) << "the room has no spawner";
    eng::Transform* box = room.transform()->Find("TreasureBoxPoint");
    eng::Transform* door = room.transform()->Find("ExitDoor");
    EXPECT_TRUE(box && door) << "the room lacks its treasure-box point or exit door";
    if (!spawner || !box || !door || !nav.hasMesh()) return -1;

    std::vector<eng::Vector3> goals;
    for (auto& point : spawner->spawningPoints) goals.push_back(point->position());
    goals.push_back(box->position());
    goals.push_back(door->position() - eng::Vector3(0, 0, 1.0f));

    const eng::Vector3 start = map_content::HeroStart();
    EXPECT_TRUE(nav.SamplePosition(start, 0.2f).has_value()) << "the hero's start is not walkable";
    for (const eng::Vector3& goal : goals) {
        SCOPED_TRACE(eng::Format("goal ({0}, {1})", goal.x, goal.z));
        EXPECT_TRUE(nav.SamplePosition(goal, 0.3f).has_value()) << "off the walkable floor";
        eng::NavPath path = nav.FindPath(start, goal);
        EXPECT_EQ(path.status, eng::NavPathStatus::Complete);
        if (path.corners.empty()) continue;
        const float dx = path.corners.back().x - goal.x, dz = path.corners.back().z - goal.z;
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 0.35f);
    }
    return static_cast<int>(spawner->spawningPoints.size());
}

}  // namespace testing_support
