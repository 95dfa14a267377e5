#pragma once
// The layout of the maze minimap: one strip per row of cells (cells with the horizontal roads
// between them) and one strip of vertical roads below each row; a cell slot is 100 x 100 and a
// road 50 wide, so neighbouring cells lie 150 apart. The HUD draws what this lays out.
#include <string>
#include <vector>

#include "data/maze/MazeSet.h"
#include "platform/core/Math.h"

enum class RoadDirectionType { Hor = 0, Vert = 1, HorNone = 2, VertNone = 3 };

namespace maze_minimap {

inline constexpr float kCellSpacing = 150;
inline constexpr float kFullViewMinHeight = 900;

struct Road {
    RoadDirectionType kind = RoadDirectionType::HorNone;
    MazeDoorType door = MazeDoorType::None;
    eng::Vector2 slot;  // the road's slot
    eng::Vector2 bar;   // its bar, zero when hidden
    bool barShown = false, normalLock = false, bossLock = false;
};

struct Strip {
    bool vertical = false;           // a strip of vertical roads
    std::vector<int> cells;          // the room index of each cell (row strips)
    std::vector<Road> roads;         // between the cells, or below each cell
};

struct Layout {
    std::vector<Strip> strips;
    int totalArea = 0;  // cells not holding 0
};

// A road drawn from the door state of the side it stands for: the unlocked states keep the
// template's look (an open bar).
Road RoadFor(bool vertical, MazeDoorType door);
Layout Build(const BattleMazeFloorData& floor);
// The local position of the moving group that puts room `room` in the middle.
eng::Vector2 CentreOn(int room, int width);
// The full-screen view's content size for a map of that size.
eng::Vector2 FullViewContent(eng::Vector2 mapSize);

}  // namespace maze_minimap
