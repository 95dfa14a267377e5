/*
 * Copies an authored floor into the run's own record and then answers the run's questions from
 * that copy: the door the hero comes in by, the look of a room, who fights there, the share
 * explored and what a key opens. LoadFloor has to come first, because UnlockSide steps from room
 * to room with the row width it works out. Locks change in the copy alone, as the set comes in
 * const, so a fresh load starts with the locks as authored.
 */
#include "data/maze/MazeRun.h"

#include <cstdio>

#include "data/maze/MazeMapRules.h"
#include "platform/core/Log.h"

namespace maze_run {

std::optional<BattleMazeFloorData> LoadFloor(const AllMazeData& set, int floorNumber) {
    auto found = set.AllMazeFloorData.find(floorNumber);
    if (found == set.AllMazeFloorData.end()) return std::nullopt;
    const MazeFloorData& floor = found->second;
    BattleMazeFloorData run;
    run.floor = floor.floor;
    run.treasureBox = floor.treasureBox;
    run.doorKey = floor.doorKey;
    run.bossKey = floor.bossKey;
    run.bossId = floor.bossId;
    run.StartIndex = floor.StartIndex;
    run.ExitIndex = floor.ExitIndex;
    run.MapWithString = floor.MapWithString;
    // The authored floor carries no width, so it is taken from the map text here; UnlockSide hands
    // it to FoundDirIndex to find neighbours.
    run.hor_Num = MazeMapRules::RowWidth(floor.MapWithString);
    for (const auto& [index, cell] : floor.singleMazeData) {
        BattleSingleMazeData room;
        room.MazeId = cell.MazeId;
        room.prefabId = cell.mapPrefabId;
        room.UpDoor = cell.UpDoor;
        room.DownDoor = cell.DownDoor;
        room.LeftDoor = cell.LeftDoor;
        room.RightDoor = cell.RightDoor;
        room.DifficultScaler = cell.DifficultScaler;
        // Looked up by the cell's MazeId, not by its index. A cell without a template still
        // becomes a room, so its doors keep working.
        if (auto t = set.AllSingleMazeData.find(cell.MazeId); t != set.AllSingleMazeData.end()) {
            room.EnemyId = t->second.EnemyId;
        } else {
            eng::Log::ErrorF("maze floor {0}: room {1} uses template {2}, which the set lacks; it gets no enemies",
                             floorNumber, index, cell.MazeId);
        }
        // isClear is still false at this point, so FightOf reports a fight for the room until
        // something sets it.
        run.singleMazeData[index] = std::move(room);
    }
    return run;
}

// The result is an index in the order of kMazeSides: passing Up gives 1, which DoorSide turns back
// into Down.
int EntryDoorIndex(DirectionType passed) {
    switch (passed) {
        case DirectionType::Up: return 1;
        case DirectionType::Down: return 0;
        case DirectionType::Left: return 3;
        case DirectionType::Right: return 2;
        default: return 0;
    }
}

DirectionType DoorSide(int index) {
    return index >= 0 && index < 4 ? kMazeSides[index] : DirectionType::None;
}

// The counter goes up before it is compared: a stored 9 becomes 10 and gives "Dawn", a stored 29
// becomes 30, wraps to 0 and gives "Day".
std::string NextEnvironment(int& dayTime) {
    dayTime += 1;
    if (dayTime >= 30) {
        dayTime = 0;
        return "Day";
    }
    if (dayTime <= 9) return "Day";
    if (dayTime <= 19) return "Dawn";
    return "Night";
}

std::string EnvironmentPath(int floor, const std::string& time) {
    return "Maze/MazeMap/" + std::to_string(floor) + "/MAZEMap_Env_" + time;
}

std::string RoomModelPath(const BattleSingleMazeData& room) {
    return "Maze/MazeMap/MazeCommon/" +
           std::to_string(MazeMapRules::ReturnIDByDoor(room.UpDoor, room.DownDoor, room.LeftDoor, room.RightDoor)) +
           "/" + std::to_string(room.prefabId);
}

std::vector<int> ValuesForRoom(const std::vector<eng::Vector2>& list, int room) {
    std::vector<int> values;
    // The index is compared as a float, so an entry whose x is 3.5 belongs to no room.
    for (const eng::Vector2& entry : list)
        if (entry.x == static_cast<float>(room)) values.push_back(static_cast<int>(entry.y));
    return values;
}

// The cleared test comes before the boss list, so a beaten boss room stays quiet when entered
// again.
RoomFight FightOf(const BattleMazeFloorData& floor, int room) {
    auto found = floor.singleMazeData.find(room);
    if (room == floor.StartIndex || (found != floor.singleMazeData.end() && found->second.isClear)) return RoomFight::None;
    if (!ValuesForRoom(floor.bossId, room).empty()) return RoomFight::Boss;
    return RoomFight::Wave;
}

int RoomCount(const std::string& mapText) {
    int rooms = 0;
    for (int cell : MazeMapRules::GetAllNumWithMapString(mapText))
        if (cell != 0) ++rooms;
    return rooms;
}

// ExploredText counts the entries of openedIndex, so a room listed twice would raise the share.
void RecordEntered(std::map<int, QV_MazeSaveClass>& progress, int floor, int room) {
    std::vector<int>& opened = progress[floor].openedIndex;
    for (int entered : opened)
        if (entered == room) return;
    opened.push_back(room);
}

std::string ExploredText(const QV_MazeSaveClass& record, int totalRooms) {
    // A floor without rooms gives 0.0% instead of a division by zero; 1 room of 8 gives 12.5%.
    const double share = totalRooms > 0 ? static_cast<double>(record.openedIndex.size()) / totalRooms : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return std::string("Map Explore : ") + text;
}

UnlockOutcome UnlockSide(BattleMazeFloorData& floor, int room, DirectionType dir, int& normalKeys, int& bossKeys) {
    UnlockOutcome outcome;
    auto here = floor.singleMazeData.find(room);
    MazeDoorType* side = here == floor.singleMazeData.end() ? nullptr : DoorOf(here->second, dir);
    // An unknown room, or a direction that is none of the four sides, counts as open, with no
    // notice and no key spent.
    if (side == nullptr) {
        outcome.opened = true;
        return outcome;
    }
    const bool boss = *side == MazeDoorType::BossDoorLocked;
    const bool normal = *side == MazeDoorType::NormalDoorLocked;
    // Keys are checked before anything is written, so a refusal leaves both the doors and the key
    // counts as they were.
    if ((boss && bossKeys < 1) || (normal && normalKeys < 1)) {
        outcome.leadText = kTextYouNeed;
        outcome.keyText = boss ? kTextBossKey : kTextKey;
        return outcome;
    }
    outcome.opened = true;
    // A side unlocked earlier leaves here too, so passing it again costs no key.
    if (!boss && !normal) return outcome;
    const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(floor.MapWithString);
    const int beyond = MazeMapRules::FoundDirIndex(room, dir, cells, floor.hor_Num);
    auto at = [&floor](int index) -> BattleSingleMazeData* {
        auto it = floor.singleMazeData.find(index);
        return it == floor.singleMazeData.end() ? nullptr : &it->second;
    };
    if (boss) {
        *side = MazeDoorType::BossDoorUnlocked;
        if (BattleSingleMazeData* bossRoom = at(beyond)) {
            // One of these sides faces back to the room the hero stands in. Sides holding None
            // stay None, so no passage appears in a wall, while other states, normal locks
            // included, become BossDoorUnlocked and ask for no further key.
            for (DirectionType s : kMazeSides) {
                MazeDoorType* d = DoorOf(*bossRoom, s);
                if (*d != MazeDoorType::None) *d = MazeDoorType::BossDoorUnlocked;
                if (BattleSingleMazeData* m = at(MazeMapRules::FoundDirIndex(beyond, s, cells, floor.hor_Num))) {
                    MazeDoorType* facing = DoorOf(*m, OppositeDirection(s));
                    if (*facing != MazeDoorType::None) *facing = MazeDoorType::BossDoorUnlocked;
                }
            }
        }
        bossKeys -= 1;
        outcome.keyText = kTextBossKey;
    } else {
        *side = MazeDoorType::NormalDoorUnlocked;
        // Each room keeps its own state for a shared door; without this write the way back would
        // still be locked.
        if (BattleSingleMazeData* other = at(beyond)) *DoorOf(*other, OppositeDirection(dir)) = MazeDoorType::NormalDoorUnlocked;
        normalKeys -= 1;
        outcome.keyText = kTextKey;
    }
    outcome.leadText = kTextLockOpened;
    return outcome;
}

}  // namespace maze_run
