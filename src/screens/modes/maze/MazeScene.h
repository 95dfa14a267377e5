#pragma once
// The maze's content: the room stage "900003_Maze" (the map root, the four doors up, down, left
// and right, the maze handler), the room models "Maze/MazeMap/MazeCommon/<door code>/<variant>"
// of the fifteen door codes in two variants each, the plain room "Maze/MazeMap/9900001" and the
// floor's day, dawn and night environments.
#include <string>

namespace maze_scene {

inline constexpr const char* kSceneName = "900003_Maze";
inline constexpr int kVariants = 2;
// The codes of the doors a room can have (one to four sides).
inline constexpr int kDoorCodes[] = {11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 41};
// Half the side of a room: its doors stand this far from its middle.
inline constexpr float kRoomHalf = 9.0f;

std::string RoomModelPath(int code, int variant);
// Registers the scene and every template above once per program.
void RegisterMazeScene();

}  // namespace maze_scene
