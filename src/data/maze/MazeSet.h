#pragma once
// The maze set: the room templates and the authored floors the maze mode plays, and the run's
// own copies of a floor, which only the run changes.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// One side of a room. The set holds 0..3; the unlocked states exist only in a run.
enum class MazeDoorType {
    None = 0,
    NoLock = 1,
    NormalDoorLocked = 2,
    BossDoorLocked = 3,
    NormalDoorUnlocked = 4,
    BossDoorUnlocked = 5,
};

enum class DirectionType { None = -1, Up = 4, Down = 5, Left = 6, Right = 7, Must = 8 };

// A room template; template 0 is the template of empty cells.
struct SingleMazeData {
    int MazeId = 0;
    int mapPrefabId = 0;
    std::vector<int> EnemyId;
};

// A cell of an authored floor.
struct FloorSingleMazeData {
    int MazeId = 0;
    int mapStyleId = 0;
    int mapPrefabId = 0;
    MazeDoorType UpDoor = MazeDoorType::None;
    MazeDoorType DownDoor = MazeDoorType::None;
    MazeDoorType LeftDoor = MazeDoorType::None;
    MazeDoorType RightDoor = MazeDoorType::None;
    float DifficultScaler = 0;
};

// An authored floor. In the four lists x is a room index and y a count (or a boss id).
struct MazeFloorData {
    int floor = 0;
    std::vector<eng::Vector2> treasureBox;
    std::vector<eng::Vector2> doorKey;
    std::vector<eng::Vector2> bossKey;
    std::vector<eng::Vector2> bossId;
    int StartIndex = 0;
    int ExitIndex = 0;
    std::string MapWithString;
    std::map<int, FloorSingleMazeData> singleMazeData;
};

struct AllMazeData {
    std::map<int, SingleMazeData> AllSingleMazeData;
    std::map<int, MazeFloorData> AllMazeFloorData;
};

// A room of the floor in play.
struct BattleSingleMazeData {
    int MazeId = 0;
    int prefabId = 0;
    MazeDoorType UpDoor = MazeDoorType::None;
    MazeDoorType DownDoor = MazeDoorType::None;
    MazeDoorType LeftDoor = MazeDoorType::None;
    MazeDoorType RightDoor = MazeDoorType::None;
    float DifficultScaler = 0;
    std::vector<int> EnemyId;
    bool isClear = false;
};

// The floor in play: the run's copy, changed as doors open, keys drop and boxes break.
struct BattleMazeFloorData {
    int floor = 0;
    std::vector<eng::Vector2> treasureBox;
    std::vector<eng::Vector2> doorKey;
    std::vector<eng::Vector2> bossKey;
    std::vector<eng::Vector2> bossId;
    int StartIndex = 0;
    int ExitIndex = 0;
    int hor_Num = 0;
    std::string MapWithString;
    std::map<int, BattleSingleMazeData> singleMazeData;
};

// The four sides of a room record by direction; null for any other direction.
template <class Room>
MazeDoorType* DoorOf(Room& room, DirectionType dir) {
    switch (dir) {
        case DirectionType::Up: return &room.UpDoor;
        case DirectionType::Down: return &room.DownDoor;
        case DirectionType::Left: return &room.LeftDoor;
        case DirectionType::Right: return &room.RightDoor;
        default: return nullptr;
    }
}

inline constexpr DirectionType kMazeSides[4] = {DirectionType::Up, DirectionType::Down, DirectionType::Left,
                                                DirectionType::Right};

// The side a door on `dir` opens onto in the neighbouring room.
DirectionType OppositeDirection(DirectionType dir);
const char* DirectionName(DirectionType dir);
