#pragma once
// The object templates of traps, breakables, chests and pickups, and the effects they name, made
// in code from primitives and particle systems of our own.
namespace trap_templates {

// the five pickups the battle hub drops
inline constexpr const char* kCoins = "Prefabs/Drop/Coins";
inline constexpr const char* kHearts = "Prefabs/Drop/Hearts";
inline constexpr const char* kItems = "Prefabs/Drop/Items";
inline constexpr const char* kMazeNormalDoorKey = "Prefabs/Drop/Maze_NormalDoorKey";
inline constexpr const char* kMazeBossDoorKey = "Prefabs/Drop/Maze_BossDoorKey";

inline constexpr const char* kSpikeTrap = "Prefabs/Trap/SpikeTrap";
inline constexpr const char* kFlameTrap = "Prefabs/Trap/FlameTrap";
inline constexpr const char* kSteamTrap = "Prefabs/Trap/SteamTrap";
inline constexpr const char* kPushCrate = "Prefabs/Trap/WoodBox";
// the box a box point of the hit-box game and the Christmas arena raises
inline constexpr const char* kRisingBox = "Prefabs/Item/BreakableItem_BoxDownToUp";
inline constexpr const char* kBomb = "Prefabs/Trap/Bomb";
inline constexpr const char* kBombBox = "Prefabs/Trap/BombBox";
inline constexpr const char* kCrate = "Prefabs/Breakable/Crate";
// the chest the enemy spawning places
inline constexpr const char* kTreasureBox = "QVProject/Battle/QV_TreasureBox";
inline constexpr const char* kStagedTreasureBox = "Prefabs/Breakable/TreasureBox_Staged";

// The seconds a pickup's drop animation takes to land.
inline constexpr float kDropSeconds = 0.5f;

// Registers every template above and the effects (idempotent), and hands effect owners to traps.
void RegisterTemplates();

}  // namespace trap_templates
