// The maze set the game ships: floor 1 as the maze mode plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/maze/MazeMapRules.h"
#include "data/maze/StaticMazeData.h"
#include "data/stages/StaticWaveData.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// Only the two locked states count. An unlocked door returns false, so the walk below can pass
// through anything that is neither None nor a lock.
bool IsLock(MazeDoorType door) { return door == MazeDoorType::NormalDoorLocked || door == MazeDoorType::BossDoorLocked; }

// Each entry carries a room index in x and an amount in y. Repeated entries add up: (3,1) and
// (3,2) give 3 for room 3, and a room without an entry gives 0.
int CountIn(const std::vector<eng::Vector2>& list, int room) {
    int n = 0;
    for (const eng::Vector2& entry : list)
        if (static_cast<int>(entry.x) == room) n += static_cast<int>(entry.y);
    return n;
}

class ShippedMazeSet : public testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests can rely on floor 1
    // being loaded.
    void SetUp() override {
        std::optional<AllMazeData> shipped = StaticMazeData::ShippedSet();
        ASSERT_TRUE(shipped);
        set = std::move(*shipped);
        ASSERT_EQ(set.AllMazeFloorData.count(1), 1u);
        floor = set.AllMazeFloorData.at(1);
        // The map becomes one flat list: cell i lies in row i / width and column i % width. The
        // same index is the key into floor.singleMazeData.
        cells = MazeMapRules::GetAllNumWithMapString(floor.MapWithString);
        width = MazeMapRules::RowWidth(floor.MapWithString);
    }
    ProfileWorld world;
    AllMazeData set;
    MazeFloorData floor;
    std::vector<int> cells;
    int width = 0;
};

TEST_F(ShippedMazeSet, EveryCellHasATemplateAndEveryDoorItsMatch) {
    EXPECT_EQ(width, 6);
    // Fatal, because later checks index cells directly; 30 cells at width 6 make 5 rows.
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(floor.floor, 1);
    int rooms = 0;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(set.AllSingleMazeData.count(cells[i]), 1u);
        ASSERT_EQ(floor.singleMazeData.count(i), 1u);
        const FloorSingleMazeData& room = floor.singleMazeData.at(i);
        EXPECT_EQ(room.MazeId, cells[i]);
        if (cells[i] != 0) {
            ++rooms;
            EXPECT_TRUE(room.mapPrefabId == 1 || room.mapPrefabId == 2);
        }
        for (DirectionType side : kMazeSides) {
            SCOPED_TRACE(DirectionName(side));
            // DoorOf hands out a door that can be written through, so it gets a local copy and the
            // const room stays untouched.
            FloorSingleMazeData copy = room;
            const MazeDoorType door = *DoorOf(copy, side);
            const int n = MazeMapRules::FoundDirIndex(i, side, cells, width);
            // A negative index means the grid ends on that side, so no door may be there.
            if (n < 0) {
                EXPECT_EQ(door, MazeDoorType::None);
                continue;
            }
            FloorSingleMazeData other = floor.singleMazeData.at(n);
            // Two neighbours each store their shared door. Both records must hold the same state,
            // or a lock would exist from one side only.
            EXPECT_EQ(*DoorOf(other, OppositeDirection(side)), door);
            if (door != MazeDoorType::None) {
                EXPECT_NE(cells[n], 0) << "a door into an empty cell";
            }
        }
    }
    EXPECT_GE(rooms, 18);
    EXPECT_LE(rooms, 22);
    EXPECT_EQ(floor.StartIndex, 0);
    // Index 29 is the last cell, row 4 and column 5, the corner opposite the start.
    EXPECT_EQ(floor.ExitIndex, 29);
    EXPECT_NE(cells[floor.StartIndex], 0);
    EXPECT_NE(cells[floor.ExitIndex], 0);
}

// The exit lies behind a boss lock on every side; each boss room keeps one boss of map 800001's
// list; some rooms are quiet because the wave table has no row for them; the weights grow with
// the distance from the start up to 10 at the exit.
TEST_F(ShippedMazeSet, TheExitIsBossLockedAndTheRoomsAreGraded) {
    const FloorSingleMazeData& exit = floor.singleMazeData.at(floor.ExitIndex);
    for (DirectionType side : kMazeSides) {
        FloorSingleMazeData copy = exit;
        const MazeDoorType door = *DoorOf(copy, side);
        // None has to pass too: the exit sits in a corner, where some sides have no neighbour.
        EXPECT_TRUE(door == MazeDoorType::None || door == MazeDoorType::BossDoorLocked) << DirectionName(side);
    }
    EXPECT_EQ(floor.bossId.size(), 2u);
    const bossWave* bosses = StaticWaveData::GetBossData(800001);
    ASSERT_NE(bosses, nullptr);
    for (const eng::Vector2& boss : floor.bossId) {
        const int room = static_cast<int>(boss.x);
        // The room index is first turned into the cell's number, which is the key of the template
        // table.
        const std::vector<int>& list = set.AllSingleMazeData.at(cells[room]).EnemyId;
        ASSERT_EQ(list.size(), 1u) << room;
        EXPECT_NE(std::find(std::begin(bosses->randBoss), std::end(bosses->randBoss), list[0]), std::end(bosses->randBoss));
    }
    int quiet = 0;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // Only cells numbered 1 are candidates, and the start is left out so that it cannot
        // satisfy the check by itself.
        if (cells[i] == 1 && i != floor.StartIndex && StaticWaveData::MazeRoomEnemies(1, i).empty()) ++quiet;
    }
    EXPECT_GE(quiet, 1);
    EXPECT_EQ(floor.singleMazeData.at(floor.StartIndex).DifficultScaler, 1.0f);
    EXPECT_EQ(floor.singleMazeData.at(floor.ExitIndex).DifficultScaler, 10.0f);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // The start has distance 0, so the band below would cap it at 0.01 while its weight is 1.
        // Both ends are checked exactly above.
        if (i == floor.StartIndex || i == floor.ExitIndex) continue;
        // Rows plus columns from cell 0, ignoring walls. Cell 14 is in row 2, column 2, so its
        // distance is 4 and its weight must lie between 2.99 and 5.01.
        const int distance = i / width + i % width;
        const float w = floor.singleMazeData.at(i).DifficultScaler;
        EXPECT_GE(w, 0.75f * distance - 0.01f) << i;
        EXPECT_LE(w, 1.25f * distance + 0.01f) << i;
    }
}

// A walk over rooms, doors and keys: the hero clears every room it can reach, picks up the keys
// they drop and spends one on a lock only when it holds one of its kind; it reaches the exit, and
// every key it needs has dropped before its lock.
TEST_F(ShippedMazeSet, TheExitIsReachedWithEveryLockOpenedAfterItsKey) {
    // The walk opens doors in its own copy; the fixture's floor keeps its locks.
    std::map<int, FloorSingleMazeData> rooms = floor.singleMazeData;
    std::set<int> cleared;
    int normalKeys = 0, bossKeys = 0, locksOpened = 0;
    // A flood fill from the start through passable doors. seen is new on each call, while cleared
    // lasts across rounds, so a room is walked again but its keys are counted once.
    auto enterReachable = [&] {
        std::vector<int> open{floor.StartIndex};
        std::set<int> seen{floor.StartIndex};
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            if (cleared.insert(at).second) {
                normalKeys += CountIn(floor.doorKey, at);
                bossKeys += CountIn(floor.bossKey, at);
            }
            for (DirectionType side : kMazeSides) {
                const MazeDoorType door = *DoorOf(rooms[at], side);
                if (door == MazeDoorType::None || IsLock(door)) continue;
                const int n = MazeMapRules::FoundDirIndex(at, side, cells, width);
                ASSERT_GE(n, 0);
                if (seen.insert(n).second) open.push_back(n);
            }
        }
    };
    // Each round floods first and then opens at most one lock, so the keys behind that lock are
    // collected before the next choice.
    for (int round = 0; round < 20 && !cleared.count(floor.ExitIndex); ++round) {
        enterReachable();
        bool opened = false;
        for (int at : std::set<int>(cleared)) {
            for (DirectionType side : kMazeSides) {
                MazeDoorType& door = *DoorOf(rooms[at], side);
                const bool boss = door == MazeDoorType::BossDoorLocked;
                // Once opened is set, the remaining doors of this round are skipped.
                if (!IsLock(door) || (boss ? bossKeys : normalKeys) < 1 || opened) continue;
                (boss ? bossKeys : normalKeys) -= 1;
                const int n = MazeMapRules::FoundDirIndex(at, side, cells, width);
                // The door is a reference into rooms, and the neighbour's record is changed with
                // it. Otherwise the far side would still show a lock and could cost a second key.
                door = boss ? MazeDoorType::BossDoorUnlocked : MazeDoorType::NormalDoorUnlocked;
                *DoorOf(rooms[n], OppositeDirection(side)) = door;
                // One boss key opens every door of the room behind the lock, again on both sides,
                // so further boss locks around the exit cost nothing.
                if (boss) {
                    for (DirectionType s : kMazeSides) {
                        MazeDoorType& d = *DoorOf(rooms[n], s);
                        if (d == MazeDoorType::None) continue;
                        d = MazeDoorType::BossDoorUnlocked;
                        *DoorOf(rooms[MazeMapRules::FoundDirIndex(n, s, cells, width)], OppositeDirection(s)) = d;
                    }
                }
                ++locksOpened;
                opened = true;
            }
        }
        // With no lock opened, another flood would find the same rooms and keys.
        if (!opened) break;
    }
    EXPECT_EQ(cleared.count(floor.ExitIndex), 1u) << "the exit cannot be reached";
    // A boss room counts as one opened lock, however many doors it releases.
    EXPECT_EQ(locksOpened, 3) << "two side branches and the exit";
    // every room of the floor is reached in the end
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (cells[i] != 0) {
            // The walk stops once the exit is cleared, so a room still locked away at that moment
            // fails here.
            EXPECT_EQ(cleared.count(i), 1u) << i;
        }
}

}  // namespace
