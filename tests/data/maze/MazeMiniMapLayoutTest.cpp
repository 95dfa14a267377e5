/*
 * Checks how a maze floor becomes the drawing plan of its mini map. Build turns the floor's cells
 * into strips that alternate between a row of rooms and the vertical roads below it, and RoadFor
 * turns one door into the road piece to draw. A small floor of three columns and two rows goes
 * through Build. Single doors and the scroll positions are checked by separate calls.
 */
#include "data/maze/MazeMiniMapLayout.h"

#include <gtest/gtest.h>

namespace {

using D = MazeDoorType;

// The ids in singleMazeData repeat the map text cell by cell in reading order. Each passage is
// entered on both of its sides, for example down from cell 0 and up from cell 3.
BattleMazeFloorData ThreeByTwo() {
    BattleMazeFloorData floor;
    floor.MapWithString = "5,0,7,\n3,3,0,\n";
    floor.hor_Num = 3;
    const int ids[] = {5, 0, 7, 3, 3, 0};
    for (int i = 0; i < 6; ++i) floor.singleMazeData[i].MazeId = ids[i];
    floor.singleMazeData[0].DownDoor = D::NoLock;
    floor.singleMazeData[3].UpDoor = D::NoLock;
    floor.singleMazeData[3].RightDoor = D::NormalDoorLocked;
    floor.singleMazeData[4].LeftDoor = D::NormalDoorLocked;
    floor.singleMazeData[2].RightDoor = D::BossDoorUnlocked;  // would lead nowhere: no road is drawn past the row
    return floor;
}

// Two row strips and two strips of vertical roads (the last below the last row), a road between
// neighbouring cells only, and the rooms counted without the empty cells.
TEST(MazeMiniMapLayout, TheThreeByTwoMapHasItsStripsAndArea) {
    const maze_minimap::Layout layout = maze_minimap::Build(ThreeByTwo());
    // Of the six cells 5, 0, 7, 3, 3, 0 two are empty, which leaves 4 rooms.
    EXPECT_EQ(layout.totalArea, 4);
    ASSERT_EQ(layout.strips.size(), 4u);
    EXPECT_FALSE(layout.strips[0].vertical);
    EXPECT_TRUE(layout.strips[1].vertical);
    EXPECT_EQ(layout.strips[0].cells, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(layout.strips[2].cells, (std::vector<int>{3, 4, 5}));
    // A row of three cells has two gaps between them, while the vertical strip has one road slot
    // for each of the three columns.
    ASSERT_EQ(layout.strips[0].roads.size(), 2u);
    ASSERT_EQ(layout.strips[1].roads.size(), 3u);
    EXPECT_EQ(layout.strips[1].roads[0].kind, RoadDirectionType::Vert);
    // Cell 1 has no down door, yet its slot stays in the strip as an empty piece, so the roads
    // after it keep their column.
    EXPECT_EQ(layout.strips[1].roads[1].kind, RoadDirectionType::VertNone);
    EXPECT_TRUE(layout.strips[2].roads[0].normalLock);
    for (const maze_minimap::Road& road : layout.strips[3].roads) EXPECT_EQ(road.kind, RoadDirectionType::VertNone);
    // building twice gives the same map
    EXPECT_EQ(maze_minimap::Build(ThreeByTwo()).totalArea, layout.totalArea);
}

// A vertical road has the slot and bar sizes of a horizontal one with x and y swapped. A missing
// door keeps its slot but has a bar of size zero, and an unlocked boss door draws like an open
// road without a lock.
TEST(MazeMiniMapLayout, RoadsShowTheirDoorState) {
    struct Case {
        bool vertical;
        D door;
        RoadDirectionType kind;
        eng::Vector2 slot, bar;
        bool normalLock, bossLock;
    };
    const Case cases[] = {
        {false, D::None, RoadDirectionType::HorNone, {50, 100}, {0, 0}, false, false},
        {false, D::NoLock, RoadDirectionType::Hor, {50, 100}, {50, 20}, false, false},
        {true, D::NormalDoorLocked, RoadDirectionType::Vert, {100, 50}, {20, 50}, true, false},
        {true, D::BossDoorLocked, RoadDirectionType::Vert, {100, 50}, {20, 50}, false, true},
        {true, D::None, RoadDirectionType::VertNone, {100, 50}, {0, 0}, false, false},
        {false, D::BossDoorUnlocked, RoadDirectionType::Hor, {50, 100}, {50, 20}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.door));
        const maze_minimap::Road road = maze_minimap::RoadFor(c.vertical, c.door);
        EXPECT_EQ(road.kind, c.kind);
        EXPECT_EQ(road.slot.x, c.slot.x);
        EXPECT_EQ(road.slot.y, c.slot.y);
        EXPECT_EQ(road.bar.x, c.bar.x);
        EXPECT_EQ(road.bar.y, c.bar.y);
        EXPECT_EQ(road.normalLock, c.normalLock);
        EXPECT_EQ(road.bossLock, c.bossLock);
    }
}

TEST(MazeMiniMapLayout, TheHerosRoomIsCentredAndTheFullViewSized) {
    // With three columns, index 7 is column 1 of row 2. The expected offset of -150 and 300 fits
    // 150 for each cell, with x moving against the column.
    const eng::Vector2 centre = maze_minimap::CentreOn(7, 3);
    EXPECT_EQ(centre.x, -150.0f);
    EXPECT_EQ(centre.y, 300.0f);
    EXPECT_EQ(maze_minimap::FullViewContent({450, 1000}).y, 1150.0f);
    // A view height of 1000 gives 1150, which is 150 more. A height of 600 would give 750 by that
    // sum but must give 900, so low views are raised further.
    EXPECT_EQ(maze_minimap::FullViewContent({450, 600}).y, 900.0f);
    EXPECT_EQ(maze_minimap::FullViewContent({450, 600}).x, 600.0f);
}

}  // namespace
