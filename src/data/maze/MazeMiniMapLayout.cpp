/*
 * Computes what the mini map draws for a floor, without drawing it. Build alternates a strip of
 * rooms and the roads between them with a strip of roads leading down, and RoadFor describes each
 * road from its door. The last two functions place and size the map's content.
 */
#include "data/maze/MazeMiniMapLayout.h"

#include <algorithm>

#include "data/maze/MazeMapRules.h"

namespace maze_minimap {

Road RoadFor(bool vertical, MazeDoorType door) {
    Road road;
    road.door = door;
    const bool none = door == MazeDoorType::None;
    road.kind = vertical ? (none ? RoadDirectionType::VertNone : RoadDirectionType::Vert)
                         : (none ? RoadDirectionType::HorNone : RoadDirectionType::Hor);
    road.slot = vertical ? eng::Vector2(100, 50) : eng::Vector2(50, 100);
    // A road without a door keeps its slot size but shows no bar, so the spacing stays even.
    road.barShown = !none;
    road.normalLock = door == MazeDoorType::NormalDoorLocked;
    road.bossLock = door == MazeDoorType::BossDoorLocked;
    if (road.barShown) road.bar = vertical ? eng::Vector2(20, 50) : eng::Vector2(50, 20);
    return road;
}

Layout Build(const BattleMazeFloorData& floor) {
    Layout layout;
    const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(floor.MapWithString);
    const int width = MazeMapRules::RowWidth(floor.MapWithString);
    auto door = [&floor](int room, DirectionType side) {
        auto it = floor.singleMazeData.find(room);
        // A room with no stored data counts as having no door.
        if (it == floor.singleMazeData.end()) return MazeDoorType::None;
        // DoorOf works on a local copy, so the const floor stays untouched; the door is returned
        // by value before the copy goes.
        BattleSingleMazeData copy = it->second;
        return *DoorOf(copy, side);
    };
    // A step of 0 would keep the loop below from ending.
    if (width <= 0) return layout;
    for (int first = 0; first < static_cast<int>(cells.size()); first += width) {
        Strip row;
        Strip below;
        below.vertical = true;
        const int last = std::min(first + width, static_cast<int>(cells.size()));
        for (int k = first; k < last; ++k) {
            row.cells.push_back(k);
            // Empty cells stay in the strip to hold their place but are not counted.
            if (cells[k] != 0) ++layout.totalArea;
            if (k + 1 < first + width) row.roads.push_back(RoadFor(false, door(k, DirectionType::Right)));
            below.roads.push_back(RoadFor(true, door(k, DirectionType::Down)));
        }
        layout.strips.push_back(std::move(row));
        layout.strips.push_back(std::move(below));
    }
    return layout;
}

// Column and row move the content in opposite signs: room 5 at width 3 gives -2 spacings in x and
// +1 in y.
eng::Vector2 CentreOn(int room, int width) {
    if (width <= 0 || room < 0) return {};
    return {-kCellSpacing * static_cast<float>(room % width), kCellSpacing * static_cast<float>(room / width)};
}

// Only the height has a minimum.
eng::Vector2 FullViewContent(eng::Vector2 mapSize) {
    return {mapSize.x + kCellSpacing, std::max(mapSize.y + kCellSpacing, kFullViewMinHeight)};
}

}  // namespace maze_minimap
