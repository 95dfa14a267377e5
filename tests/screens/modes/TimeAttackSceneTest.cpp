// The time-attack rooms as the room routine loads them: each area's eight rooms and its boss
// room, every one with four or more spawning points, all reachable from where the hero walks in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screens/modes/QV_TimeAttackMode.h"
#include "support/RoomWalk.h"
#include "support/TestWorld.h"

namespace {

// Every room path of the four areas' ten rooms; rooms 5 and 10 share the boss room.
std::vector<std::string> RoomPaths() {
    std::set<std::string> paths;
    for (int area = 1; area <= 4; ++area)
        for (int session = 1; session <= QV_TimeAttackMode::kLastRoom; ++session)
            paths.insert(QV_TimeAttackMode::RoomPath(area, session));
    return {paths.begin(), paths.end()};
}

TEST(TimeAttackRooms, ThirtySixRoomsAreLoadedByTheTenRoomsOfFourAreas) {
    const std::vector<std::string> paths = RoomPaths();
    EXPECT_EQ(paths.size(), 36u);
    EXPECT_TRUE(std::set<std::string>(paths.begin(), paths.end()).contains("TimeAttackMap/400004/40400"));
}

class TimeAttackRoomWalk : public testing::TestWithParam<std::string> {};

TEST_P(TimeAttackRoomWalk, HeroStartReachesFourOrMoreSpawningPointsAndTheDoor) {
    testing_support::TestWorld tw;
    time_attack_scene::Register();
    eng::Prefab prefab = eng::Resources::LoadTemplate(GetParam());
    ASSERT_TRUE(prefab.valid()) << "no room is registered under the path";
    eng::GameObject* room = prefab.Instantiate();
    ASSERT_NE(room, nullptr);
    tw.RunFrames(2);
    EXPECT_GE(testing_support::ExpectRoomWalkable(tw.world(), *room), 4);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, TimeAttackRoomWalk, testing::ValuesIn(RoomPaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return "Room" + info.param.substr(info.param.rfind('/') + 1);
                         });

}  // namespace
