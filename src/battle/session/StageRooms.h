#pragma once
// Which room and environment templates a stage of the main mode loads: fight rooms by the
// room-variant table, boss rooms, the tutorial's own rooms and the area's fall-back room.
#include <string>

struct StageRoomChoice {
    std::string room;         // empty: the fall-back room is loaded
    std::string environment;  // empty: none is loaded
    bool setsPrefabId = false;
    int prefabId = 0;         // the room variant kept as the hub's missionPrefabId when set
};

class StageRooms {
public:
    // The fixed room variant of a stage; 1 below stage 2 and above stage 40.
    static int RoomVariant(int stage);
    // The map folder of an area: "Maps/8000AA"; dark areas share it.
    static std::string MapFolder(int area);
    static std::string FallbackRoom(int area);
    // The tutorial room of step -11..-1, empty for any other step.
    static std::string TutorialRoom(int step);
    static std::string EnvironmentOf(int area, int stage, bool dark);
    // The room set-up's choice for the stage number the routine settled on.
    static StageRoomChoice Choose(int area, int stage, int introStep, bool dark);
};
