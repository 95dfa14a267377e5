/*
 * Checks the rules of a run through the maze: where the hero enters a room, which surroundings and
 * enemies it gets, what has been explored, and how keys open doors. LoadFloor makes a playable
 * floor from a stored set, and the other functions then read or change that floor. The caller owns
 * the run's state, that is the day counter, the progress map and the key counts, and passes it in
 * to be updated. Most floor tests share one small set with a normal lock and a boss lock.
 */
#include "data/maze/MazeRun.h"

#include <gtest/gtest.h>

#include "data/stages/StaticWaveData.h"
#include "support/ProfileWorld.h"

namespace {

using D = MazeDoorType;
using testing_support::ProfileWorld;

// Leaving through the up side means arriving at the down door, which has index 1. The indices run
// up 0, down 1, left 2, right 3, and the loop checks that DoorSide reads them back the same way.
TEST(MazeRun, TheHeroEntersAtTheDoorOppositeTheOnePassed) {
    EXPECT_EQ(maze_run::EntryDoorIndex(DirectionType::Up), 1);
    EXPECT_EQ(maze_run::EntryDoorIndex(DirectionType::Down), 0);
    EXPECT_EQ(maze_run::EntryDoorIndex(DirectionType::Left), 3);
    EXPECT_EQ(maze_run::EntryDoorIndex(DirectionType::Right), 2);
    for (DirectionType side : kMazeSides)
        EXPECT_EQ(maze_run::DoorSide(maze_run::EntryDoorIndex(side)), OppositeDirection(side));
}

TEST(MazeRun, RoomEntriesCycleThroughDayDawnAndNight) {
    int dayTime = 0;
    std::vector<std::string> seen;
    // The counter is passed by reference and moves on with each call, so the order of the calls is
    // the order of the rooms entered.
    for (int entry = 1; entry <= 31; ++entry) seen.push_back(maze_run::NextEnvironment(dayTime));
    for (int entry = 1; entry <= 31; ++entry) {
        SCOPED_TRACE(entry);
        const char* want = entry <= 9 ? "Day" : entry <= 19 ? "Dawn" : entry <= 29 ? "Night" : "Day";
        EXPECT_EQ(seen[entry - 1], want);
    }
    // The thirtieth entry puts the counter at 0 and already counts as Day, and the thirty-first
    // raises it to 1. That makes the first Day nine entries long, while Dawn and Night last ten.
    EXPECT_EQ(dayTime, 1) << "the thirtieth entry sets the counter back";
    EXPECT_EQ(maze_run::EnvironmentPath(1, "Dawn"), "Maze/MazeMap/1/MAZEMap_Env_Dawn");
}

// A room's enemies come from the wave table of map 800000 + floor, weather min(room / 10, 3),
// room 90000 + floor x 100 + room.
TEST(MazeRun, RoomsTakeTheirWaveByWeatherAndRoomKey) {
    ProfileWorld world;
    struct Case {
        int room, weather, key;
    };
    // Room 27 gives weather 27 / 10 = 2 and key 90000 + 100 + 27 = 90127. Room 45 would give
    // weather 4 and is held at 3.
    for (Case c : {Case{27, 2, 90127}, Case{5, 0, 90105}, Case{45, 3, 90145}}) {
        SCOPED_TRACE(c.room);
        const WaveRow* row = StaticWaveData::FindWaveRow(800001, c.weather, c.key);
        ASSERT_NE(row, nullptr);
        std::vector<int> want;
        // Zeros in a wave row are empty places and not enemies, so they must not reach the room's
        // list.
        for (int id : *row)
            if (id != 0) want.push_back(id);
        // Without this, two empty lists would compare equal and the check below would prove
        // nothing.
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(StaticWaveData::MazeRoomEnemies(1, c.room), want);
    }
}

// The cells lie as 0 1 2 above 3 4 5, so the cell below an index is that index plus 3. Every
// passage is entered from both rooms with the same lock, for instance right from 1 and left from
// 2. Cell 4 has id 0 and is empty.
AllMazeData ThreeRoomSet() {
    // 0 start, 1 a fight room, 2 a boss room behind a boss lock; 3 a room below 0 behind a normal lock
    AllMazeData set;
    set.AllSingleMazeData[0] = {};
    set.AllSingleMazeData[1] = {1, 0, {}};
    set.AllSingleMazeData[2] = {2, 0, {62001}};
    MazeFloorData floor;
    floor.floor = 1;
    floor.MapWithString = "1,1,2,\n1,0,1,\n";
    floor.StartIndex = 0;
    floor.ExitIndex = 2;
    floor.bossId = {{2, 62001}};
    auto room = [&](int index, int id, D up, D down, D left, D right) {
        FloorSingleMazeData r;
        r.MazeId = id;
        r.mapPrefabId = 1;
        r.UpDoor = up;
        r.DownDoor = down;
        r.LeftDoor = left;
        r.RightDoor = right;
        floor.singleMazeData[index] = r;
    };
    room(0, 1, D::None, D::NormalDoorLocked, D::None, D::NoLock);
    room(1, 1, D::None, D::None, D::NoLock, D::BossDoorLocked);
    room(2, 2, D::None, D::BossDoorLocked, D::BossDoorLocked, D::None);
    room(3, 1, D::NormalDoorLocked, D::None, D::None, D::None);
    room(4, 0, D::None, D::None, D::None, D::None);
    room(5, 1, D::BossDoorLocked, D::None, D::None, D::None);
    set.AllMazeFloorData[1] = floor;
    return set;
}

TEST(MazeRun, TheStartAndClearedRoomsAreQuietAndABossRoomKeepsItsList) {
    std::optional<BattleMazeFloorData> floor = maze_run::LoadFloor(ThreeRoomSet(), 1);
    ASSERT_TRUE(floor);
    // The width is not stored in the set; it comes from the first line of the map text, "1,1,2,",
    // which has three cells.
    EXPECT_EQ(floor->hor_Num, 3);
    // Room 0 uses the same template as room 1, so it is quiet because it is the start and not
    // because of its id.
    EXPECT_EQ(maze_run::FightOf(*floor, 0), maze_run::RoomFight::None);
    EXPECT_EQ(maze_run::FightOf(*floor, 1), maze_run::RoomFight::Wave);
    EXPECT_EQ(maze_run::FightOf(*floor, 2), maze_run::RoomFight::Boss);
    EXPECT_EQ(floor->singleMazeData.at(2).EnemyId, (std::vector<int>{62001}));
    floor->singleMazeData.at(1).isClear = true;
    EXPECT_EQ(maze_run::FightOf(*floor, 1), maze_run::RoomFight::None);
    // Room 1 has doors on the left and right, which is door code 26, and its mapPrefabId of 1 ends
    // the path. The lock on its right door makes no difference.
    EXPECT_EQ(maze_run::RoomModelPath(floor->singleMazeData.at(1)), "Maze/MazeMap/MazeCommon/26/1");
    EXPECT_FALSE(maze_run::LoadFloor(ThreeRoomSet(), 2)) << "no such floor";
}

TEST(MazeRun, TheExploredShareCountsEachRoomOnceAcrossRuns) {
    std::map<int, QV_MazeSaveClass> progress;
    // Rooms are walked through again and again, so an index already in the list is not added a
    // second time. The list keeps the order of first entry.
    for (int room : {0, 1, 0, 1, 1}) maze_run::RecordEntered(progress, 1, room);
    // a later run
    for (int room : {0, 3, 0}) maze_run::RecordEntered(progress, 1, room);
    EXPECT_EQ(progress.at(1).openedIndex, (std::vector<int>{0, 1, 3}));
    // Three of eight rooms are 3 / 8 = 37.5 percent, shown with one decimal.
    EXPECT_EQ(maze_run::ExploredText(progress.at(1), 8), "Map Explore : 37.5%");
    EXPECT_EQ(maze_run::ExploredText(QV_MazeSaveClass{{0}, 0, false}, 8), "Map Explore : 12.5%");
    EXPECT_EQ(maze_run::RoomCount("5,0,7,\n3,3,0,\n"), 4);
}

TEST(MazeRun, ANormalLockOpensItsPassageOnly) {
    BattleMazeFloorData floor = *maze_run::LoadFloor(ThreeRoomSet(), 1);
    int normal = 1, boss = 0;
    // The key counts go in by reference, and the fitting one is lowered when the lock opens, here
    // from 1 to 0.
    const maze_run::UnlockOutcome outcome = maze_run::UnlockSide(floor, 0, DirectionType::Down, normal, boss);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.leadText, maze_run::kTextLockOpened);
    EXPECT_EQ(outcome.keyText, maze_run::kTextKey);
    EXPECT_EQ(normal, 0);
    EXPECT_EQ(floor.singleMazeData.at(0).DownDoor, D::NormalDoorUnlocked);
    // The far side of the passage has to change too, or the hero could go down but would find the
    // way back locked.
    EXPECT_EQ(floor.singleMazeData.at(3).UpDoor, D::NormalDoorUnlocked);
    EXPECT_EQ(floor.singleMazeData.at(1).RightDoor, D::BossDoorLocked);
}

// A boss lock opens every door of the boss room and every door leading into it.
TEST(MazeRun, ABossLockOpensTheWholeBossRoom) {
    BattleMazeFloorData floor = *maze_run::LoadFloor(ThreeRoomSet(), 1);
    int normal = 0, boss = 1;
    const maze_run::UnlockOutcome outcome = maze_run::UnlockSide(floor, 1, DirectionType::Right, normal, boss);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.keyText, maze_run::kTextBossKey);
    EXPECT_EQ(boss, 0);
    EXPECT_EQ(floor.singleMazeData.at(1).RightDoor, D::BossDoorUnlocked);
    EXPECT_EQ(floor.singleMazeData.at(2).LeftDoor, D::BossDoorUnlocked);
    EXPECT_EQ(floor.singleMazeData.at(2).DownDoor, D::BossDoorUnlocked);
    EXPECT_EQ(floor.singleMazeData.at(5).UpDoor, D::BossDoorUnlocked);
    EXPECT_EQ(floor.singleMazeData.at(2).UpDoor, D::None);
    EXPECT_EQ(floor.singleMazeData.at(0).DownDoor, D::NormalDoorLocked) << "other locks stay";
}

// The wrong kind of key, or none, says what is needed and changes nothing.
TEST(MazeRun, AMissingKeyIsNamedAndChangesNothing) {
    struct Case {
        int room;
        DirectionType dir;
        int normal, boss;
        int keyText;
    };
    // Each case holds plenty of the other kind of key, three boss keys and then two normal ones,
    // to show that neither kind stands in for the other.
    for (Case c : {Case{0, DirectionType::Down, 0, 3, maze_run::kTextKey},
                   Case{1, DirectionType::Right, 2, 0, maze_run::kTextBossKey}}) {
        SCOPED_TRACE(c.room);
        BattleMazeFloorData floor = *maze_run::LoadFloor(ThreeRoomSet(), 1);
        // This must be a full copy taken before the call; a reference would compare the changed
        // floor with itself.
        const BattleMazeFloorData before = floor;
        int normal = c.normal, boss = c.boss;
        const maze_run::UnlockOutcome outcome = maze_run::UnlockSide(floor, c.room, c.dir, normal, boss);
        EXPECT_FALSE(outcome.opened);
        EXPECT_EQ(outcome.leadText, maze_run::kTextYouNeed);
        EXPECT_EQ(outcome.keyText, c.keyText);
        EXPECT_EQ(normal, c.normal);
        EXPECT_EQ(boss, c.boss);
        for (const auto& [index, room] : floor.singleMazeData) {
            const BattleSingleMazeData& was = before.singleMazeData.at(index);
            EXPECT_EQ(room.UpDoor, was.UpDoor);
            EXPECT_EQ(room.DownDoor, was.DownDoor);
            EXPECT_EQ(room.LeftDoor, was.LeftDoor);
            EXPECT_EQ(room.RightDoor, was.RightDoor);
        }
    }
}

}  // namespace
