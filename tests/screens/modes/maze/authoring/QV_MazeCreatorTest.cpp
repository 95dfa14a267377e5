/*
 * Maze floors are edited here as a grid of cells, then parsed, saved, loaded and generated to see
 * what becomes of the grid. Text becomes cells through Map_StringToList, doors and contents are
 * written into them, FinalRefresh settles the result, and SaveFloorData crops it into the shared
 * set that LoadFloorData reads from. Most tests start from one hand-made ring of six rooms, whose
 * cell numbers change when a save crops the grid. Tests that save, load or read the log make a
 * ProfileWorld before the creator. Refused calls are checked both by their logged error and by the
 * grid they leave behind.
 */
#include "screens/modes/maze/authoring/QV_MazeCreator.h"

#include <gtest/gtest.h>

#include <set>

#include "data/maze/StaticMazeData.h"
#include "support/ProfileWorld.h"

namespace {

using D = MazeDoorType;
using testing_support::ProfileWorld;

// A grid 5 wide and 4 high whose rooms lie in columns 1..3 of rows 1..2, joined in a ring.
QV_MazeCreator RingGrid() {
    // Cells are numbered row by row, so with five columns cell 6 is row 1, column 1 and cell 13 is
    // row 2, column 3.
    QV_MazeCreator creator;
    creator.FloorId = 7;
    creator.MapWithString = "0,0,0,0,0,\n0,1,1,1,0,\n0,1,1,1,0,\n0,0,0,0,0,\n";
    EXPECT_TRUE(creator.Map_StringToList());
    creator.ResetData();
    // Writes both halves of a door, since each cell holds its own side. Anything but the next cell
    // is taken as the cell below, so b must be a + 1 or a + 5.
    auto link = [&](int a, int b) {
        if (b == a + 1) {
            creator.data[a].RightDoor = D::NoLock;
            creator.data[b].LeftDoor = D::NoLock;
        } else {
            creator.data[a].DownDoor = D::NoLock;
            creator.data[b].UpDoor = D::NoLock;
        }
    };
    // The ring runs 6, 7, 8 along the top and 11, 12, 13 along the bottom, closed by 6 to 11 and 8
    // to 13. Cells 7 and 12 are neighbours with no door between them.
    link(6, 7);
    link(7, 8);
    link(11, 12);
    link(12, 13);
    link(6, 11);
    link(8, 13);
    creator.StartId = 6;
    creator.ExitId = 13;
    creator.TreasureBox = {{12, 2}};
    creator.data[7].DifficultScaler = 1.5f;
    creator.FinalRefresh();
    return creator;
}

// Dropping the empty border leaves columns 1 to 3 of rows 1 and 2, so 20 cells become 6 and each
// number is worked out anew as (row - 1) x 3 + (column - 1). Start 6 becomes 0, exit 13 becomes 5,
// the box at 12 moves to 4 and the weighted room 7 to 1.
TEST(QVMazeCreator, SavingCropsTheGridToItsRooms) {
    ProfileWorld world;
    QV_MazeCreator creator = RingGrid();
    ASSERT_TRUE(creator.SaveFloorData());
    EXPECT_EQ(creator.Hor_Num, 3);
    EXPECT_EQ(creator.data.size(), 6u) << "the dropped cells are gone";
    const AllMazeData set = StaticMazeData::GetAllMazeData();
    const MazeFloorData& floor = set.AllMazeFloorData.at(7);
    EXPECT_EQ(floor.MapWithString, "1,1,1,\n1,1,1,\n");
    EXPECT_EQ(floor.StartIndex, 0);
    EXPECT_EQ(floor.ExitIndex, 5);
    ASSERT_EQ(floor.treasureBox.size(), 1u);
    EXPECT_EQ(floor.treasureBox[0].x, 4.0f);
    EXPECT_EQ(floor.treasureBox[0].y, 2.0f);
    EXPECT_EQ(floor.singleMazeData.at(0).RightDoor, D::NoLock);
    EXPECT_EQ(floor.singleMazeData.at(0).DownDoor, D::NoLock);
    EXPECT_EQ(floor.singleMazeData.at(1).DifficultScaler, 1.5f);
    // the other floors stay, and saving the same floor again replaces it
    EXPECT_EQ(set.AllMazeFloorData.count(1), 1u);
    // The box is held by its cell as well as by the list, so both are emptied before saving again.
    // Cell 4 is the cropped number of the old 12.
    creator.data[4].TreasureBox = 0;
    creator.TreasureBox.clear();
    ASSERT_TRUE(creator.SaveFloorData());
    EXPECT_TRUE(StaticMazeData::GetAllMazeData().AllMazeFloorData.at(7).treasureBox.empty());
    EXPECT_EQ(StaticMazeData::GetAllMazeData().AllMazeFloorData.count(1), 1u);
}

// A room without doors is saved as an empty cell; the first row, holding none, is not saved.
TEST(QVMazeCreator, ARoomWithoutDoorsIsSavedEmpty) {
    ProfileWorld world;
    QV_MazeCreator creator = RingGrid();
    // If the corner were kept, the crop would have to start at row 0, column 0 and the text would
    // be four cells wide and three rows high.
    creator.data[0].MazeId = 1;  // a room in the corner with no door
    ASSERT_TRUE(creator.SaveFloorData());
    EXPECT_EQ(StaticMazeData::GetAllMazeData().AllMazeFloorData.at(7).MapWithString, "1,1,1,\n1,1,1,\n");
}

// Every door is opened first, and the comparisons work both ways: edge doors must be shut and
// inner ones must stay. Cell 4 of this 3 by 2 grid loses only its down door, as 4 + 3 = 7 is past
// the last cell.
TEST(QVMazeCreator, TheFinalRefreshShutsTheEdgeDoors) {
    ProfileWorld world;
    QV_MazeCreator creator;
    creator.MapWithString = "1,1,1,\n1,1,1,\n";
    ASSERT_TRUE(creator.Map_StringToList());
    for (QV_MazeSingleForFloor& cell : creator.data) cell.UpDoor = cell.DownDoor = cell.LeftDoor = cell.RightDoor = D::NoLock;
    creator.FinalRefresh();
    const int w = creator.Hor_Num;
    for (int i = 0; i < static_cast<int>(creator.data.size()); ++i) {
        SCOPED_TRACE(i);
        const QV_MazeSingleForFloor& cell = creator.data[i];
        EXPECT_EQ(cell.UpDoor == D::None, i < w);
        EXPECT_EQ(cell.DownDoor == D::None, i + w >= 6);
        EXPECT_EQ(cell.LeftDoor == D::None, i % w == 0);
        EXPECT_EQ(cell.RightDoor == D::None, (i + 1) % w == 0);
    }
}

TEST(QVMazeCreator, ACellsBackgroundShowsItsWeight) {
    struct Case {
        float weight;
        int alpha;
    };
    for (Case c : {Case{0, 50}, Case{1, 75}, Case{1.5f, 87}, Case{10, 255}, Case{40, 255}}) {
        SCOPED_TRACE(c.weight);
        QV_MazeSingleForFloor cell;
        cell.DifficultScaler = c.weight;
        EXPECT_EQ(cell.BackgroundAlpha(), c.alpha);
    }
}

// The grid's cells are read back as they stand, and a floor loads back into the grid.
TEST(QVMazeCreator, TheGridTurnsToTextAndAFloorLoadsBack) {
    ProfileWorld world;
    QV_MazeCreator creator = RingGrid();
    ASSERT_TRUE(creator.Map_ListToString());
    // Turning the grid to text keeps the empty border; it is the save further down that crops it.
    EXPECT_EQ(creator.data.size(), 20u);
    EXPECT_EQ(creator.MapWithString, "0,0,0,0,0,\n0,1,1,1,0,\n0,1,1,1,0,\n0,0,0,0,0,\n");
    EXPECT_EQ(creator.data[6].RightDoor, D::NoLock);
    ASSERT_TRUE(creator.SaveFloorData());
    QV_MazeCreator loaded;
    loaded.FloorId = 7;
    ASSERT_TRUE(loaded.LoadFloorData());
    EXPECT_EQ(loaded.Hor_Num, 3);
    ASSERT_EQ(loaded.data.size(), 6u);
    EXPECT_TRUE(loaded.data[0].isStart);
    EXPECT_TRUE(loaded.data[5].isExit);
    EXPECT_EQ(loaded.data[4].TreasureBox, 2);
    // Cell 3 is the old 11, whose up door leads to the start room.
    EXPECT_EQ(loaded.data[3].UpDoor, D::NoLock);
    EXPECT_EQ(loaded.data[0].ItemIcons().front().path, "Maze/StartPoint");
    EXPECT_EQ(loaded.data[0].DoorIcons().size(), 2u);
}

TEST(QVMazeCreator, MissingFloorsAndTemplatesLeaveTheGridAsItWas) {
    ProfileWorld world;
    QV_MazeCreator creator = RingGrid();
    creator.FloorId = 99;
    EXPECT_FALSE(creator.LoadFloorData());
    EXPECT_EQ(creator.data.size(), 20u);
    EXPECT_TRUE(world.tw.log().Contains("holds no floor 99", eng::LogLevel::Error));
    // Template 77 is unknown, so the parse must fail before it replaces any cells: the 20 old ones
    // stay although the text has already changed.
    creator.MapWithString = "1,77,\n";
    EXPECT_FALSE(creator.Map_StringToList());
    EXPECT_EQ(creator.data.size(), 20u);
    EXPECT_TRUE(world.tw.log().Contains("template 77", eng::LogLevel::Error));
}

// Floors drawn from fixed seeds: the isolated cells removed, start and exit different rooms
// joined by a path of doors, one key and one lock per boss, the exit boss-locked, the weights
// graded by distance.
TEST(QVMazeCreator, GeneratedFloorsKeepTheirRules) {
    // Fixed seeds make a failing floor come back the same, with the seed in the trace.
    for (uint32_t seed : {1u, 2u, 3u, 7u, 11u, 42u, 99u, 1234u}) {
        SCOPED_TRACE(seed);
        ProfileWorld world;
        eng::DefaultRandom source(seed);
        QV_MazeCreator creator;
        // The creator holds only a pointer, so the source is declared before it and outlives it.
        creator.random = &source;
        creator.Hor_Num = 6;
        creator.RandNum = 30;
        creator.genMazeIdList = {1, 9};
        ASSERT_TRUE(creator.RandomMap());
        const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(creator.MapWithString);
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            if (cells[i] == 0) continue;
            EXPECT_EQ(cells[i], 1) << "only the template asked for";
            bool linked = false;
            for (DirectionType side : kMazeSides) linked = linked || QV_MazeCreator::CheckDirHaveObj(i, side, cells, 6);
            EXPECT_TRUE(linked) << i;
        }
        // A drawn map may offer no floor that can be filled. The refusal must then be logged, and
        // the rules below do not apply to that seed.
        if (!creator.RandDoorAndOtherThings()) {
            EXPECT_TRUE(world.tw.log().Contains("nothing is filled", eng::LogLevel::Error));
            continue;
        }
        EXPECT_NE(creator.StartId, creator.ExitId);
        EXPECT_NE(cells[creator.StartId], 0);
        EXPECT_NE(cells[creator.ExitId], 0);
        // a path of doors, locks included, from the start to the exit
        std::set<int> seen{creator.StartId};
        // Rooms still to be visited. A room is pushed only when first seen, so the walk ends even
        // where doors form a loop.
        std::vector<int> open{creator.StartId};
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            for (DirectionType side : kMazeSides) {
                if (*DoorOf(creator.data[at], side) == D::None) continue;
                const int n = MazeMapRules::FoundDirIndex(at, side, cells, 6);
                // A door leading off the grid or into an empty cell must stop the test here,
                // before n is used as an index.
                ASSERT_GE(n, 0);
                EXPECT_NE(*DoorOf(creator.data[n], OppositeDirection(side)), D::None) << "a door without its match";
                if (seen.insert(n).second) open.push_back(n);
            }
        }
        EXPECT_EQ(seen.count(creator.ExitId), 1u);
        int keys = 0;
        // A key's y is the number of keys in that room, so the values are summed rather than the
        // entries counted.
        for (const eng::Vector2& key : creator.BossDoorKey) keys += static_cast<int>(key.y);
        EXPECT_EQ(keys, static_cast<int>(creator.BossId.size()));
        ASSERT_FALSE(creator.BossId.empty());
        EXPECT_EQ(static_cast<int>(creator.BossId[0].x), creator.ExitId);
        for (const eng::Vector2& boss : creator.BossId) {
            const int room = static_cast<int>(boss.x);
            for (DirectionType side : kMazeSides) {
                const D door = *DoorOf(creator.data[room], side);
                // Every door of a boss room carries the boss lock, so no side lets the hero in
                // without a key.
                EXPECT_TRUE(door == D::None || door == D::BossDoorLocked) << room;
            }
        }
        EXPECT_EQ(creator.data[creator.StartId].DifficultScaler, 1.0f);
        EXPECT_EQ(creator.data[creator.ExitId].DifficultScaler, 10.0f);
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            if (i == creator.StartId || i == creator.ExitId) continue;
            // Steps by rows and columns from the start, walls ignored. With the start at 0, cell 8
            // is row 1, column 2, so g is 3 and its weight must lie between 2.25 and 3.75. Start
            // and exit are left out because their weights are fixed at 1 and 10.
            const int g = std::abs(i / 6 - creator.StartId / 6) + std::abs(i % 6 - creator.StartId % 6);
            const float w = creator.data[i].DifficultScaler;
            EXPECT_GE(w, 0.75f * g - 1e-4f) << i;
            EXPECT_LE(w, 1.25f * g + 1e-4f) << i;
        }
    }
}

// Fewer than two rooms, or a path that cannot step on: a clear message and the grid untouched.
TEST(QVMazeCreator, AGridThatCannotBeFilledIsLeftAsItWas) {
    struct Case {
        const char* map;
        const char* logged;
    };
    // The first map has one room, so no second one can be the exit. The second has two rooms, but
    // the empty cell between them leaves neither a neighbour to step to.
    for (Case c : {Case{"1,0,0,\n", "needs a start and a different exit"}, Case{"1,0,1,\n", "has no room beside it"}}) {
        SCOPED_TRACE(c.map);
        ProfileWorld world;
        QV_MazeCreator creator;
        creator.MapWithString = c.map;
        ASSERT_TRUE(creator.Map_StringToList());
        // Set by hand so that a refused call that had already chosen a start would show.
        creator.StartId = 2;
        const std::vector<QV_MazeSingleForFloor> before = creator.data;
        EXPECT_FALSE(creator.RandDoorAndOtherThings());
        EXPECT_TRUE(world.tw.log().Contains(c.logged, eng::LogLevel::Error));
        EXPECT_EQ(creator.StartId, 2);
        ASSERT_EQ(creator.data.size(), before.size());
        EXPECT_TRUE(creator.BossId.empty());
    }
}

}  // namespace
