/*
 * Makes, edits and stores a maze floor as a grid held in data, row by row and Hor_Num cells wide.
 * A grid comes from map text, a stored floor or RandomMap; RandDoorAndOtherThings then walks from
 * the start towards the exit, opening doors, and spreads bosses, keys, boxes and locks. Contents
 * lie first in lists of (cell, value) pairs; FinalRefresh copies them into the cells, from which
 * SaveFloorData builds the stored floor. Doors must be set before ChangeMazePrefabID, which picks
 * a model by them. Work that can fail is checked first or done on a copy, so a failure leaves the
 * grid as it was.
 */
#include "screens/modes/maze/authoring/QV_MazeCreator.h"

#include <algorithm>
#include <cmath>

#include "data/maze/StaticMazeData.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

constexpr int kPathStepLimit = 1000;
constexpr int kGradeLevels = 9;
constexpr float kExitWeight = 10;

// Keeps one entry per room as (room, count): adding room 5 twice gives (5, 2). FinalRefresh
// assigns the count and does not add, so a second entry for a room would replace the first.
void AddCount(std::vector<eng::Vector2>& list, int room) {
    for (eng::Vector2& entry : list) {
        if (static_cast<int>(entry.x) == room) {
            entry.y += 1;
            return;
        }
    }
    list.emplace_back(static_cast<float>(room), 1.0f);
}

}  // namespace

// --- a cell ----------------------------------------------------------------------------------

void QV_MazeSingleForFloor::SetupData(const SingleMazeData& single) {
    _mazeData = FloorSingleMazeData{};
    _mazeData.MazeId = single.MazeId;
    MazeId = single.MazeId;
    mapStyleId = 0;
}

int QV_MazeSingleForFloor::GetOpenedDoor() const {
    int open = 0;
    for (MazeDoorType door : {UpDoor, DownDoor, LeftDoor, RightDoor})
        if (door != MazeDoorType::None) ++open;
    return open;
}

// The template, the model and the weight survive; doors, contents and the start and exit marks go.
void QV_MazeSingleForFloor::ResetData() {
    UpDoor = DownDoor = LeftDoor = RightDoor = MazeDoorType::None;
    BossId = TreasureBox = DoorKey = BossKey = 0;
    isStart = isExit = false;
}

// _mazeData holds a copy of the id and the doors, not a view of them, so this has to run again
// after a door changes.
void QV_MazeSingleForFloor::GenClass() {
    _mazeData = FloorSingleMazeData{};
    _mazeData.MazeId = MazeId;
    _mazeData.UpDoor = UpDoor;
    _mazeData.DownDoor = DownDoor;
    _mazeData.LeftDoor = LeftDoor;
    _mazeData.RightDoor = RightDoor;
}

int QV_MazeSingleForFloor::BackgroundAlpha() const {
    // Weight 1 gives 75. From 8.2 upwards the value is held at 255, so the exit's weight of 10 is
    // fully opaque.
    return static_cast<int>(std::min(DifficultScaler * 25.0f + 50.0f, 255.0f));
}

std::vector<QV_MazeSingleForFloor::Icon> QV_MazeSingleForFloor::DoorIcons() const {
    std::vector<Icon> icons;
    if (MazeId == 0) return icons;
    const std::pair<MazeDoorType, eng::Vector3> sides[] = {
        {UpDoor, {0, 100, 0}}, {DownDoor, {0, -100, 0}}, {LeftDoor, {-100, 0, 0}}, {RightDoor, {100, 0, 0}}};
    for (const auto& [door, at] : sides) {
        if (door == MazeDoorType::NoLock) icons.push_back({"Maze/Door", at});
        if (door == MazeDoorType::NormalDoorLocked) icons.push_back({"Maze/DoorWithLock", at});
        if (door == MazeDoorType::BossDoorLocked) icons.push_back({"Maze/DoorWithBossLock", at});
    }
    return icons;
}

std::vector<QV_MazeSingleForFloor::Icon> QV_MazeSingleForFloor::ItemIcons() const {
    std::vector<Icon> icons;
    if (MazeId == 0) return icons;
    if (TreasureBox > 0) icons.push_back({"Maze/TreasureBox", {}, TreasureBox});
    if (DoorKey > 0) icons.push_back({"Maze/NormalDoorKey", {}, DoorKey});
    if (BossKey > 0) icons.push_back({"Maze/BossKey", {}, BossKey});
    if (isStart) icons.push_back({"Maze/StartPoint", {}});
    if (isExit) icons.push_back({"Maze/ExitPoint", {}});
    if (BossId > 0) icons.push_back({"Maze/BossIcon", {}});
    return icons;
}

// --- the grid --------------------------------------------------------------------------------

int QV_MazeCreator::Draw(int min, int maxInclusive) {
    // Range leaves out its integer upper end, hence the + 1: Draw(1, 2) can give 1 or 2. The
    // creator's own generator is used when it is set, otherwise the shared one.
    return random ? eng::Random::Range(*random, min, maxInclusive + 1) : eng::Random::Range(min, maxInclusive + 1);
}

float QV_MazeCreator::Draw(float min, float max) {
    return random ? eng::Random::Range(*random, min, max) : eng::Random::Range(min, max);
}

std::vector<int> QV_MazeCreator::CellNumbers() const {
    std::vector<int> cells;
    for (const QV_MazeSingleForFloor& cell : data) cells.push_back(cell.MazeId);
    return cells;
}

std::vector<SingleMazeData> QV_MazeCreator::SortedMazeDataList() {
    std::vector<SingleMazeData> list;
    for (const auto& [id, single] : StaticMazeData::GetAllMazeData().AllSingleMazeData) list.push_back(single);
    return list;  // the set's map is ordered by id
}

bool QV_MazeCreator::Map_StringToList() {
    const AllMazeData set = StaticMazeData::GetAllMazeData();
    const std::vector<int> numbers = GetAllNumWithMapString(MapWithString);
    std::vector<QV_MazeSingleForFloor> cells;
    // Each id, 0 included, has to be in the set. The cells are built aside, so one unknown id
    // leaves data, Hor_Num and allNum untouched. The text gives ids alone; doors and contents are
    // not read from it.
    for (int id : numbers) {
        auto single = set.AllSingleMazeData.find(id);
        if (single == set.AllSingleMazeData.end()) {
            eng::Log::ErrorF("the map text names template {0}, which the maze set lacks; the grid is left as it was", id);
            return false;
        }
        QV_MazeSingleForFloor cell;
        cell.SetupData(single->second);
        cell.SetIndex(static_cast<int>(cells.size()));
        cells.push_back(std::move(cell));
    }
    data = std::move(cells);
    Hor_Num = RowWidth(MapWithString);
    allNum = numbers;
    return true;
}

bool QV_MazeCreator::Map_ListToString() {
    // the cells of the grid are read back as they stand; none is destroyed
    if (Hor_Num <= 0) {
        eng::Log::ErrorF("the grid's row width is {0}; the grid is left as it was", Hor_Num);
        return false;
    }
    for (std::size_t k = 0; k < data.size(); ++k) data[k].SetIndex(static_cast<int>(k));
    allNum = CellNumbers();
    MapWithString = CellsToMapText(allNum, Hor_Num);
    // Models are drawn anew here, so mapPrefabId can change at a call even if the doors did not.
    ChangeMazePrefabID();
    FinalRefresh();
    return true;
}

// StartId and ExitId are left alone, and PossibleIndex becomes the list of non-empty cells. Since
// the content lists are emptied, callers fill them after this call, not before.
void QV_MazeCreator::ResetData() {
    TreasureBox.clear();
    NormalDoorKey.clear();
    BossDoorKey.clear();
    BossId.clear();
    PossibleIndex.clear();
    for (std::size_t k = 0; k < data.size(); ++k) {
        data[k].ResetData();
        data[k].SetIndex(static_cast<int>(k));
        if (data[k].MazeId != 0) PossibleIndex.push_back(static_cast<int>(k));
    }
}

// Closes the doors on the grid's rim and copies the lists into the cells. It sets contents and
// marks but clears none; ResetData does that. With width 4 and 10 cells, cell 3 loses its right
// door, cell 4 its left, cells 6 to 9 their lower ones, and cell 9, the end of a short row, its
// right one.
void QV_MazeCreator::FinalRefresh() {
    const int w = Hor_Num;
    const int count = static_cast<int>(data.size());
    for (int i = 0; i < count && w > 0; ++i) {
        QV_MazeSingleForFloor& cell = data[i];
        if (i % w == 0) cell.LeftDoor = MazeDoorType::None;
        if ((i + 1) % w == 0) cell.RightDoor = MazeDoorType::None;
        if (i < w) cell.UpDoor = MazeDoorType::None;
        if (i + w >= count) cell.DownDoor = MazeDoorType::None;
        if (i == count - 1) cell.RightDoor = MazeDoorType::None;
        if (i == StartId) cell.isStart = true;
        if (i == ExitId) cell.isExit = true;
        for (const eng::Vector2& e : TreasureBox)
            if (static_cast<int>(e.x) == i) cell.TreasureBox = static_cast<int>(e.y);
        for (const eng::Vector2& e : NormalDoorKey)
            if (static_cast<int>(e.x) == i) cell.DoorKey = static_cast<int>(e.y);
        for (const eng::Vector2& e : BossDoorKey)
            if (static_cast<int>(e.x) == i) cell.BossKey = static_cast<int>(e.y);
        for (const eng::Vector2& e : BossId)
            if (static_cast<int>(e.x) == i) cell.BossId = static_cast<int>(e.y);
    }
    for (QV_MazeSingleForFloor& cell : data) cell.GenClass();
}

int QV_MazeCreator::VariantCount(int doorCode) {
    return static_cast<int>(eng::Resources::LoadAllTemplates("Maze/MazeMap/MazeCommon/" + std::to_string(doorCode)).size());
}

void QV_MazeCreator::ChangeMazePrefabID() {
    for (QV_MazeSingleForFloor& cell : data) {
        if (cell.MazeId <= 0) continue;
        // The folder is named by the door code, so the count belongs to the doors the cell has
        // now. The number is drawn from 1 to n; with no model in the folder it is 1.
        const int n = VariantCount(ReturnIDByDoor(cell.UpDoor, cell.DownDoor, cell.LeftDoor, cell.RightDoor));
        cell.mapPrefabId = n > 0 ? Draw(1, n) : 1;
    }
}

bool QV_MazeCreator::SaveFloorData() {
    const int w = Hor_Num;
    if (w <= 0 || data.empty()) {
        eng::Log::Error("the grid is empty; no floor is saved");
        return false;
    }
    const int count = static_cast<int>(data.size());
    const int rows = count / w;
    std::vector<QV_MazeSingleForFloor> cells = data;
    for (QV_MazeSingleForFloor& cell : cells) {
        // A room without a door cannot be entered, so it is dropped. This happens on copies, and
        // data stays untouched until the set has been written.
        if (cell.GetOpenedDoor() == 0) cell.MazeId = 0;
        cell.GenClass();
    }
    int left = w, right = 0, top = std::max(rows - 1, 0), bottom = 0;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (cells[i].MazeId == 0) continue;
        const int col = i % w, row = i / w;
        if (!any) top = row;
        any = true;
        left = std::min(left, col);
        right = std::max(right, col);
        bottom = std::max(bottom, row);
    }
    if (!any) {
        eng::Log::Error("the grid holds no room with a door; no floor is saved");
        return false;
    }
    // the dropped cells go with the crop: only the bounding box of the rooms stays
    std::vector<QV_MazeSingleForFloor> kept;
    // On a grid 5 wide with rooms in columns 1 to 3 and rows 1 to 2, six cells stay: old cell 7
    // becomes 1 and old cell 11 becomes 3.
    for (int i = 0; i < count; ++i) {
        const int col = i % w;
        if (i >= (bottom + 1) * w || col < left || i < top * w || col > right) continue;
        kept.push_back(cells[i]);
    }
    const int width = right - left + 1;
    std::vector<int> numbers;
    for (const QV_MazeSingleForFloor& cell : kept) numbers.push_back(cell.MazeId);
    MazeFloorData floor;
    floor.floor = FloorId;
    // Cropping renumbers the cells, so the lists, the start and the exit are built again from the
    // cells' own values under the new number d. The old lists would point at the wrong cells.
    for (int d = 0; d < static_cast<int>(kept.size()); ++d) {
        const QV_MazeSingleForFloor& cell = kept[d];
        const float at = static_cast<float>(d);
        if (cell.TreasureBox > 0) floor.treasureBox.emplace_back(at, static_cast<float>(cell.TreasureBox));
        if (cell.DoorKey > 0) floor.doorKey.emplace_back(at, static_cast<float>(cell.DoorKey));
        if (cell.BossKey > 0) floor.bossKey.emplace_back(at, static_cast<float>(cell.BossKey));
        if (cell.BossId > 0) floor.bossId.emplace_back(at, static_cast<float>(cell.BossId));
        if (cell.isStart) floor.StartIndex = d;
        if (cell.isExit) floor.ExitIndex = d;
        FloorSingleMazeData room;
        room.MazeId = cell.MazeId;
        room.mapStyleId = 0;
        room.mapPrefabId = cell.mapPrefabId;
        room.UpDoor = cell.UpDoor;
        room.DownDoor = cell.DownDoor;
        room.LeftDoor = cell.LeftDoor;
        room.RightDoor = cell.RightDoor;
        room.DifficultScaler = cell.DifficultScaler;
        floor.singleMazeData[d] = room;
    }
    floor.MapWithString = CellsToMapText(numbers, width);
    // Only this floor's entry is replaced in the set. The grid takes over the cropped form after
    // the write has succeeded, so that it matches what is stored.
    AllMazeData set = StaticMazeData::GetAllMazeData();
    set.AllMazeFloorData[FloorId] = floor;
    if (!StaticMazeData::WriteAllMazeData(set)) return false;
    data = std::move(kept);
    for (std::size_t k = 0; k < data.size(); ++k) data[k].SetIndex(static_cast<int>(k));
    Hor_Num = width;
    MapWithString = floor.MapWithString;
    allNum = numbers;
    TreasureBox = floor.treasureBox;
    NormalDoorKey = floor.doorKey;
    BossDoorKey = floor.bossKey;
    BossId = floor.bossId;
    StartId = floor.StartIndex;
    ExitId = floor.ExitIndex;
    return true;
}

bool QV_MazeCreator::LoadFloorData() {
    const AllMazeData set = StaticMazeData::GetAllMazeData();
    auto found = set.AllMazeFloorData.find(FloorId);
    if (found == set.AllMazeFloorData.end()) {
        eng::Log::ErrorF("the maze set holds no floor {0}; the grid is left as it was", FloorId);
        return false;
    }
    // The copy carries over settings the floor does not hold, such as RandNum.
    QV_MazeCreator loaded = *this;
    const MazeFloorData& floor = found->second;
    loaded.FloorId = floor.floor;
    loaded.MapWithString = floor.MapWithString;
    if (!loaded.Map_StringToList()) return false;
    // The order matters: the text creates the cells, ResetData then empties lists and doors, and
    // only after that can the floor's own values go in.
    loaded.ResetData();
    loaded.StartId = floor.StartIndex;
    loaded.ExitId = floor.ExitIndex;
    loaded.TreasureBox = floor.treasureBox;
    loaded.NormalDoorKey = floor.doorKey;
    loaded.BossDoorKey = floor.bossKey;
    loaded.BossId = floor.bossId;
    for (std::size_t k = 0; k < loaded.data.size(); ++k) {
        auto room = floor.singleMazeData.find(static_cast<int>(k));
        if (room == floor.singleMazeData.end()) continue;
        QV_MazeSingleForFloor& cell = loaded.data[k];
        cell.UpDoor = room->second.UpDoor;
        cell.DownDoor = room->second.DownDoor;
        cell.LeftDoor = room->second.LeftDoor;
        cell.RightDoor = room->second.RightDoor;
        cell.mapStyleId = room->second.mapStyleId;
        cell.mapPrefabId = room->second.mapPrefabId;
        cell.DifficultScaler = room->second.DifficultScaler;
    }
    loaded.FinalRefresh();
    loaded.allNum = GetAllNumWithMapString(loaded.MapWithString);
    *this = std::move(loaded);
    return true;
}

// --- the generator ---------------------------------------------------------------------------

std::vector<int> QV_MazeCreator::GetAllNumByRandMapString() {
    const std::vector<SingleMazeData> templates = SortedMazeDataList();
    std::vector<int> candidates;
    // An empty genMazeIdList allows every template. Otherwise ids the set lacks are skipped and
    // repeated ids are kept, so the list 3, 3, 5 makes 3 twice as likely as 5.
    if (genMazeIdList.empty()) {
        for (const SingleMazeData& t : templates) candidates.push_back(t.MazeId);
    } else {
        for (int id : genMazeIdList)
            for (const SingleMazeData& t : templates)
                if (t.MazeId == id) {
                    candidates.push_back(id);
                    break;
                }
    }
    std::vector<int> numbers;
    if (candidates.empty() || RandNum <= 0) return numbers;
    for (int k = 0; k < RandNum; ++k) {
        const int id = candidates[static_cast<std::size_t>(Draw(0, static_cast<int>(candidates.size()) - 1))];
        // One value in four empties the cell, so about three quarters keep their template; a drawn
        // id of 0 is empty as well.
        numbers.push_back(Draw(0, 3) != 0 ? id : 0);
    }
    return numbers;
}

bool QV_MazeCreator::CheckDirHaveObj(int index, DirectionType dir, const std::vector<int>& cells, int width) {
    const int n = FoundDirIndex(index, dir, cells, width);
    return n >= 0 && cells[static_cast<std::size_t>(n)] != 0;
}

// A dir of -1 asks for the cell itself. Whether a neighbour is empty is read from cells, not from
// data, so both must have the same order. The pointer leads into data and is no longer valid once
// data is replaced or grows.
QV_MazeSingleForFloor* QV_MazeCreator::FoundDirMaze(int index, int dir, const std::vector<int>& cells) {
    if (dir == -1) return index >= 0 && index < static_cast<int>(data.size()) ? &data[index] : nullptr;
    const int n = FoundDirIndex(index, static_cast<DirectionType>(dir), cells, Hor_Num);
    if (n < 0 || n >= static_cast<int>(data.size()) || cells[static_cast<std::size_t>(n)] == 0) return nullptr;
    return &data[n];
}

// Tells on which side of target the cell mine lies, so the answer is the reverse of the step: with
// mine 5 and target 6 in one row it is Left. Cells that do not touch give -1.
int QV_MazeCreator::CheckDirFromTarget(int mine, int target) const {
    const std::vector<int> cells = CellNumbers();
    if (FoundDirIndex(mine, DirectionType::Right, cells, Hor_Num) == target) return static_cast<int>(DirectionType::Left);
    if (FoundDirIndex(mine, DirectionType::Left, cells, Hor_Num) == target) return static_cast<int>(DirectionType::Right);
    if (FoundDirIndex(mine, DirectionType::Up, cells, Hor_Num) == target) return static_cast<int>(DirectionType::Down);
    if (FoundDirIndex(mine, DirectionType::Down, cells, Hor_Num) == target) return static_cast<int>(DirectionType::Up);
    return -1;
}

bool QV_MazeCreator::RandomMap() {
    if (Hor_Num <= 0) {
        eng::Log::ErrorF("the grid's row width is {0}; no map is drawn", Hor_Num);
        return false;
    }
    const std::vector<int> drawn = GetAllNumByRandMapString();
    std::vector<int> kept = drawn;
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
        bool linked = false;
        // A room with no room beside it could get no door, so it becomes 0. On a width of 3, the
        // draw 2 0 1 0 0 1 loses cell 0, while cells 2 and 5 lie one above the other and stay.
        for (DirectionType side : kMazeSides) linked = linked || CheckDirHaveObj(i, side, drawn, Hor_Num);
        if (!linked) kept[i] = 0;
    }
    const std::string before = MapWithString;
    MapWithString = CellsToMapText(kept, Hor_Num);
    if (!Map_StringToList()) {
        MapWithString = before;
        return false;
    }
    // allNum keeps the draw with its lone rooms; the text and the cells hold it without them.
    allNum = drawn;
    return true;
}

bool QV_MazeCreator::RandDoorAndOtherThings() {
    // the work is done on a copy, so a grid that cannot be filled stays as it was
    QV_MazeCreator work = *this;
    if (!work.Fill()) return false;
    *this = std::move(work);
    return true;
}

bool QV_MazeCreator::Fill() {
    ResetData();
    if (PossibleIndex.size() < 2) {
        eng::Log::ErrorF("the grid holds {0} room(s); a floor needs a start and a different exit, so nothing is filled",
                         PossibleIndex.size());
        return false;
    }
    auto takeRandom = [this](std::vector<int>& from) {
        const std::size_t at = static_cast<std::size_t>(Draw(0, static_cast<int>(from.size()) - 1));
        const int value = from[at];
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
        return value;
    };
    auto pickRandom = [this](const std::vector<int>& from) {
        return from[static_cast<std::size_t>(Draw(0, static_cast<int>(from.size()) - 1))];
    };
    // takeRandom removes what it returns, so the exit differs from the start, and neither can come
    // up in later draws from PossibleIndex, such as those for boxes or the second boss.
    StartId = takeRandom(PossibleIndex);
    ExitId = takeRandom(PossibleIndex);
    ChangeMazePrefabID();
    FinalRefresh();

    const std::vector<int> cells = CellNumbers();
    int cur = StartId;
    for (int step = 0; step < kPathStepLimit && cur != ExitId; ++step) {
        std::vector<int> next;
        for (DirectionType side : kMazeSides) {
            const int n = FoundDirIndex(cur, side, cells, Hor_Num);
            if (FoundDirMaze(cur, static_cast<int>(side), cells) != nullptr) next.push_back(n);
        }
        if (next.empty()) {
            eng::Log::ErrorF("the path stops at cell {0}, which has no room beside it; nothing is filled", cur);
            return false;
        }
        // Four neighbours are cut to three and then, by the next line, to two, so the step is
        // chosen from two at most.
        if (next.size() == 4) takeRandom(next);
        if (next.size() == 3) takeRandom(next);
        const int to = pickRandom(next);
        QV_MazeSingleForFloor& a = data[cur];
        QV_MazeSingleForFloor& b = data[to];
        // The case names where cur lies seen from the next cell: Left means the step went right,
        // so cur opens its right door and the next cell its left. Both are set together, as a door
        // belongs to two cells.
        switch (static_cast<DirectionType>(CheckDirFromTarget(cur, to))) {
            case DirectionType::Up: a.DownDoor = b.UpDoor = MazeDoorType::NoLock; break;
            case DirectionType::Down: a.UpDoor = b.DownDoor = MazeDoorType::NoLock; break;
            case DirectionType::Left: a.RightDoor = b.LeftDoor = MazeDoorType::NoLock; break;
            case DirectionType::Right: a.LeftDoor = b.RightDoor = MazeDoorType::NoLock; break;
            default: break;
        }
        a.GenClass();
        b.GenClass();
        cur = to;
    }
    // Rooms the path did not touch have no door and leave the list, so boxes and keys land on the
    // path. Going backwards keeps the remaining positions right while erasing.
    for (int k = static_cast<int>(PossibleIndex.size()) - 1; k >= 0; --k)
        if (data[PossibleIndex[k]].GetOpenedDoor() == 0) PossibleIndex.erase(PossibleIndex.begin() + k);

    const int bosses = Draw(1, 2);
    // The exit gets a boss in every filled grid. A second comes in half the draws, in a room that
    // is neither start nor exit, if the path has such a room.
    BossId.emplace_back(static_cast<float>(ExitId), static_cast<float>(kGeneratedBossId));
    if (bosses == 2 && !PossibleIndex.empty())
        BossId.emplace_back(static_cast<float>(pickRandom(PossibleIndex)), static_cast<float>(kGeneratedBossId));
    if (!PossibleIndex.empty()) {
        for (int k = Draw(0, 2); k > 0; --k) AddCount(TreasureBox, pickRandom(PossibleIndex));
        for (int k = Draw(0, 2); k > 0; --k) AddCount(NormalDoorKey, pickRandom(PossibleIndex));
    }
    // one boss key per boss, the second boss's too; on a path of the start and the exit alone
    // the key lies in the start room
    for (std::size_t k = 0; k < BossId.size(); ++k)
        AddCount(BossDoorKey, PossibleIndex.empty() ? StartId : pickRandom(PossibleIndex));
    // one lock per boss: every side of its room and the facing sides
    for (const eng::Vector2& boss : BossId) {
        const int room = static_cast<int>(boss.x);
        for (DirectionType side : kMazeSides) {
            MazeDoorType* door = DoorOf(data[room], side);
            if (*door == MazeDoorType::None) continue;
            *door = MazeDoorType::BossDoorLocked;
            const int n = FoundDirIndex(room, side, cells, Hor_Num);
            // The facing side must get the same lock, or the door would be locked from one room
            // and open from the other.
            if (n >= 0) *DoorOf(data[n], OppositeDirection(side)) = MazeDoorType::BossDoorLocked;
        }
    }
    // Weights spread from the start in rings of neighbours, without looking at doors. A weight of
    // 0 marks a cell not yet reached, so the first ring to touch a cell decides. Ring 2 gives 1.5
    // to 2.5, and cells more than 9 steps away keep 0.
    for (QV_MazeSingleForFloor& cell : data) cell.DifficultScaler = 0;
    data[StartId].DifficultScaler = 1;
    std::vector<int> level{StartId};
    for (int g = 1; g <= kGradeLevels; ++g) {
        std::vector<int> reached;
        for (int at : level) {
            for (DirectionType side : kMazeSides) {
                const int n = FoundDirIndex(at, side, cells, Hor_Num);
                if (n < 0 || data[n].DifficultScaler != 0) continue;
                data[n].DifficultScaler = Draw(0.75f, 1.25f) * static_cast<float>(g);
                data[n].mapStyleId = 0;
                reached.push_back(n);
            }
        }
        level = std::move(reached);
    }
    // The exit is set last: an earlier value would count as reached and stop the spread there.
    data[ExitId].DifficultScaler = kExitWeight;
    // The doors are final only now, so the models are drawn a second time; FinalRefresh then
    // copies the new lists into the cells.
    ChangeMazePrefabID();
    FinalRefresh();
    return true;
}
