#pragma once
// The scenes of the one-room mini-games: the Christmas arena "900006_MerryXMas" (a snowy yard
// with a ring of 24 snowman shooters, a 10 x 10 grid of target points, 24 set-aside points, six
// box points, the boss snowman and the hit and clock labels) and the hit-box arena "900009_HitBox"
// (box points, three doors, a spawner and area 1's enemies); the cut-grass meadow
// "900010_CutGrass" (a spawner of eight points round the hero) and the plants-versus-zombies
// lawn "900011_PlantsVsZombies" (five lanes, each with its spawning point and its model, a fixed
// side camera that a drag slides, and the card list of a wall, a tower and a spike trap).
namespace arena_scenes {

inline constexpr const char* kChristmasScene = "900006_MerryXMas";
inline constexpr const char* kHitBoxScene = "900009_HitBox";
inline constexpr const char* kCutGrassScene = "900010_CutGrass";
inline constexpr const char* kPlantsVsZombiesScene = "900011_PlantsVsZombies";
inline constexpr int kCutGrassPoints = 8;
inline constexpr int kLanes = 5;
// The models of the card list, in its order: their names' text ids and their icons.
struct BuildModelRow {
    int nameId;
    const char* sprite;
};
inline constexpr BuildModelRow kBuildModels[] = {
    {255000, "Sprites/BuildMode/Wall"},
    {255001, "Sprites/BuildMode/Tower"},
    {255002, "Sprites/BuildMode/SpikeTrap"},
};
inline constexpr int kShooters = 24;
inline constexpr int kBoxPoints = 6;
// The shooters' kind (a mini-boss with a single shot) and the boss snowman's.
inline constexpr int kShooterEnemy = 61207;
inline constexpr int kBossSnowMan = 61202;

// Registers the arenas' scenes once per program.
void Register();

}  // namespace arena_scenes
