#pragma once
// The scene of the unlimited tower, "900007_UnlimitedTower", with what it loads: the tower's map
// model (an entry yard for floor 0 and the big area the floors' rooms stand in), its environment
// and its 45 rooms "Maps/800098/99800".."99844", 99800 the boss arena.
#include <string>

#include "platform/Engine.h"

namespace tower_scene {

inline constexpr const char* kScene = "900007_UnlimitedTower";
inline constexpr int kFirstRoom = 99800;
inline constexpr int kRooms = 45;

// The room row a tower room is built from (the boss arena and the fight rooms of the main
// mode's set, each with four or more spawning points).
int RowVariantOf(int roomId);
// Registers the scene and its templates once per program.
void Register();

}  // namespace tower_scene
