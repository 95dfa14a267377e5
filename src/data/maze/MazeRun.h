#pragma once
// The rules of a maze run on the run's copy of a floor: copying the floor out of the set, where
// the hero stands after a door, the day, dawn and night cycle of the room entries, the room
// model of a room, which rooms fight and with whom, the explored share, and opening locks with
// keys. The mode handler and the minimap apply them; nothing here needs a scene.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/maze/MazeSet.h"
#include "data/types/QV_MazeSaveClass.h"

namespace maze_run {

inline constexpr int kMissionBase = 1000000;
inline constexpr const char* kFallbackRoomModel = "Maze/MazeMap/9900001";
// Texts of the keys and locks.
inline constexpr int kTextKey = 210007;
inline constexpr int kTextBossKey = 210008;
inline constexpr int kTextLockOpened = 210009;
inline constexpr int kTextFound = 210010;
inline constexpr int kTextYouNeed = 210011;

// The run's copy of the floor, or nothing when the set holds no such floor. Every cell's
// template is looked up; a cell whose template is missing gets no enemies (logged).
std::optional<BattleMazeFloorData> LoadFloor(const AllMazeData& set, int floor);

// The index into the stage's doors (up 0, down 1, left 2, right 3) where the hero enters the
// next room after passing a door towards `passed`: the door opposite.
int EntryDoorIndex(DirectionType passed);
// The side of the stage's door of that index (0..3), None outside.
DirectionType DoorSide(int index);

// Counts one more room entry (dayTime 0..29 kept between entries) and names the environment of
// it: "Day" for entries 1..9, "Dawn" 10..19, "Night" 20..29, and the thirtieth by day again with
// the counter back at 0.
std::string NextEnvironment(int& dayTime);
std::string EnvironmentPath(int floor, const std::string& time);
std::string RoomModelPath(const BattleSingleMazeData& room);

// Whole numbers of the floor's list for that room (y truncated), in list order.
std::vector<int> ValuesForRoom(const std::vector<eng::Vector2>& list, int room);

// Who fights in a room entered: nothing for the start room and a room cleared in this run; the
// template's own list for a boss room; otherwise the wave table's list of the floor's map.
enum class RoomFight { None, Boss, Wave };
RoomFight FightOf(const BattleMazeFloorData& floor, int room);

// The rooms of a map text (cells not holding 0).
int RoomCount(const std::string& mapText);
// Adds the room to the floor's record of entered rooms (made when missing), once.
void RecordEntered(std::map<int, QV_MazeSaveClass>& progress, int floor, int room);
// "Map Explore : 12.5%": the share of the floor's rooms entered, one decimal.
std::string ExploredText(const QV_MazeSaveClass& record, int totalRooms);

// A lock tried with the keys held.
struct UnlockOutcome {
    bool opened = false;
    // the notice: the lead-in text id and the key's name text id
    int leadText = 0;
    int keyText = 0;
};
// Opens the side `dir` of room `room` when the matching key is held (one is spent): a normal
// lock opens both sides of its passage; a boss lock opens every side of the room beyond and the
// sides facing it. A side that is no lock opens without a key. Without the key nothing changes.
UnlockOutcome UnlockSide(BattleMazeFloorData& floor, int room, DirectionType dir, int& normalKeys, int& bossKeys);

}  // namespace maze_run
