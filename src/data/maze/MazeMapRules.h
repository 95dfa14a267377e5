#pragma once
// The rules every maze reader shares: the map text of a floor (the decimal template id of each
// cell followed by ",", a line break after every row), room indices (row x width + column), the
// neighbour of a room on each side, and the door-combination code that names a room model's
// folder. The authoring tools and the run use the same operations.
#include <string>
#include <vector>

#include "data/maze/MazeSet.h"

struct MazeMapRules {
    // The cell numbers in index order; a part that is no whole number reads as 0 (and is logged).
    static std::vector<int> GetAllNumWithMapString(const std::string& mapText);
    // The row width: the parts of the first row less the trailing empty one.
    static int RowWidth(const std::string& mapText);
    // The neighbour of room i on that side, or -1 (outside the grid, a negative i, another
    // direction or no width). Positions only: the neighbour may be an empty cell.
    static int FoundDirIndex(int i, DirectionType dir, const std::vector<int>& cells, int width);
    // 11..41 by the sides present (a side counts when it is not None); no door at all gives 41.
    static int ReturnIDByDoor(MazeDoorType up, MazeDoorType down, MazeDoorType left, MazeDoorType right);
    // The map text of those cells, `width` to a row (a last row may be short).
    static std::string CellsToMapText(const std::vector<int>& cells, int width);
};
