// The room models of the maze: every model the shipped floor asks for exists, and in each one the
// hero can walk from every opening to every spawning point and the treasure-box point.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/maze/MazeRun.h"
#include "data/maze/StaticMazeData.h"
#include "platform/nav/NavigationSystem.h"
#include "screens/modes/maze/MazeScene.h"
#include "support/ProfileWorld.h"

namespace {

// The first digit of a room code is how many sides are open and the second tells which ones. Code
// 25 is listed under Up and Down only, 31 under Up, Down and Right, and 41 under all four. A code
// found in no list opens nowhere, so the walk below would try no way through that room.
bool Opens(int code, DirectionType side) {
    switch (side) {
        case DirectionType::Up: return std::set<int>{11, 21, 24, 25, 31, 33, 34, 41}.count(code) > 0;
        case DirectionType::Down: return std::set<int>{13, 22, 23, 25, 31, 32, 33, 41}.count(code) > 0;
        case DirectionType::Left: return std::set<int>{14, 23, 24, 26, 32, 33, 34, 41}.count(code) > 0;
        case DirectionType::Right: return std::set<int>{12, 21, 22, 26, 31, 32, 34, 41}.count(code) > 0;
        default: return false;
    }
}

// A standing place 1.5 units inside the wall on that side, at the middle of the opening. Up is +z
// and Right is +x; Right is reached through the default branch.
eng::Vector3 Entry(DirectionType side) {
    const float d = maze_scene::kRoomHalf - 1.5f;
    switch (side) {
        case DirectionType::Up: return {0, 0, d};
        case DirectionType::Down: return {0, 0, -d};
        case DirectionType::Left: return {-d, 0, 0};
        default: return {d, 0, 0};
    }
}

TEST(MazeRoomModels, EveryModelOfTheShippedFloorExistsAndIsWalkable) {
    testing_support::ProfileWorld pw;
    maze_scene::RegisterMazeScene();
    std::optional<AllMazeData> shipped = StaticMazeData::ShippedSet();
    ASSERT_TRUE(shipped);
    const std::optional<BattleMazeFloorData> floor = maze_run::LoadFloor(*shipped, 1);
    ASSERT_TRUE(floor);
    std::set<std::string> paths;
    // Cells with MazeId 0 are empty and have no model. The set keeps each path once, so a model
    // shared by several rooms is walked a single time.
    for (const auto& [index, room] : floor->singleMazeData)
        if (room.MazeId != 0) paths.insert(maze_run::RoomModelPath(room));
    paths.insert(maze_run::kFallbackRoomModel);
    EXPECT_GE(paths.size(), 8u);
    int ways = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(eng::Resources::LoadTemplate(path)) << "no such room model";
        eng::GameObject* room = eng::Resources::Instantiate(path, {}, eng::Quaternion::identity());
        pw.tw.RunFrames(2);
        auto& nav = pw.tw.world().GetSystem<eng::NavigationSystem>();
        ASSERT_TRUE(room->GetComponentInChildren<RoomNavMesh>()->built());
        auto* spawner = room->transform()->Find("BattleEnemySpawningHandler")->GetComponent<BattleEnemySpawningHandler>();
        ASSERT_GE(spawner->spawningPoints.size(), 4u);
        std::vector<eng::Vector3> goals;
        for (auto& point : spawner->spawningPoints) goals.push_back(point->position());
        goals.push_back(spawner->treasureBoxPoint->position());
        // the plain room stands in for any room: it is open on every side
        const std::size_t folder = path.find("MazeCommon/");
        // The 11 is the length of "MazeCommon/", so the two characters after it are read as the
        // code: "MazeCommon/25" gives 25. They must be digits, or std::stoi throws.
        const int code = folder == std::string::npos ? 41 : std::stoi(path.substr(folder + 11, 2));
        for (DirectionType side : kMazeSides) {
            if (!Opens(code, side)) continue;
            SCOPED_TRACE(DirectionName(side));
            const eng::Vector3 start = Entry(side);
            // Checked apart from the paths, so that a blocked opening is told from an unreachable
            // point.
            ASSERT_TRUE(nav.SamplePosition(start, 0.3f).has_value()) << "the opening is not walkable";
            for (const eng::Vector3& goal : goals) {
                eng::NavPath way = nav.FindPath(start, goal);
                ASSERT_EQ(way.status, eng::NavPathStatus::Complete) << goal.x << " " << goal.z;
                ++ways;
            }
        }
        // Each model is placed at the same origin, so the old room is destroyed and a frame run
        // before the next one is loaded and searched.
        eng::Object::Destroy(room);
        pw.tw.RunFrames(1);
    }
    // A floor under the count keeps the loops from passing without work. Each open side adds at
    // least five ways: four spawning points and the treasure-box point.
    EXPECT_GT(ways, 100) << "every opening of every model to every point";
}

}  // namespace
