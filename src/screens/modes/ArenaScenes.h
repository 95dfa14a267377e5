#pragma once
// The scenes of the one-room mini-games: the Christmas arena "900006_MerryXMas" (a snowy yard
// with a ring of 24 snowman shooters, a 10 x 10 grid of target points, 24 set-aside points, six
// box points, the boss snowman and the hit and clock labels) and the hit-box arena "900009_HitBox"
// (box points, three doors, a spawner and area 1's enemies).
namespace arena_scenes {

inline constexpr const char* kChristmasScene = "900006_MerryXMas";
inline constexpr const char* kHitBoxScene = "900009_HitBox";
inline constexpr int kShooters = 24;
inline constexpr int kBoxPoints = 6;
// The shooters' kind (a mini-boss with a single shot) and the boss snowman's.
inline constexpr int kShooterEnemy = 61207;
inline constexpr int kBossSnowMan = 61202;

// Registers both scenes once per program.
void Register();

}  // namespace arena_scenes
