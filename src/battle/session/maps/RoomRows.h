#pragma once
// The layout of every room the main mode loads, one row per room variant: its size, where its
// exit door sits in the far wall, its obstacles, its enemy spawning points and its chest point.
// Every room shares one frame so that the map's walk-in point fits them all: the near wall runs
// along z = kRoomNearZ and the hero walks in at kHeroStart; the room reaches `depth` metres north
// from the near wall, and the exit door is in the far wall at x = doorX.
#include <array>

namespace room_rows {

inline constexpr float kRoomNearZ = -17.0f;
inline constexpr float kHeroStartX = 0.0f;
inline constexpr float kHeroStartZ = -14.0f;
inline constexpr float kDoorWidth = 3.0f;

// How the obstacles of a room look; the shapes themselves come from the row.
enum class RoomStyle { Crates, Pillars, Rocks, Hedges, Ruins };

// An obstacle: centre on the floor, footprint and height, in metres.
struct RoomBox {
    float x = 0, z = 0, w = 0, d = 0, h = 0;
};
struct RoomSpot {
    float x = 0, z = 0;
};

inline constexpr int kMaxObstacles = 9;
inline constexpr int kMaxSpawns = 8;

// Lists end at the first obstacle of width 0 and at the first spot at (0, 0): the room's centre
// line at z = 0 is where the hero crosses, so no spawning point sits exactly there.
struct RoomRow {
    int variant;
    float width;
    float depth;
    float doorX;
    RoomStyle style;
    std::array<RoomBox, kMaxObstacles> obstacles;
    std::array<RoomSpot, kMaxSpawns> spawns;
    RoomSpot chest;
};

// Variants: the tutorial steps -11..-1, the boss room 0, the fight rooms 1..42 that the stage
// table names, and the fall-back room 100.
inline constexpr int kBossVariant = 0;
inline constexpr int kFallbackVariant = 100;

using S = RoomStyle;
// clang-format off
inline constexpr RoomRow kRoomRows[] = {
    {-11, 16, 24, 0,  S::Hedges,  {{{-5, -4, 3, 1, 1}, {5, -4, 3, 1, 1}}}, {{{0, 3}}}, {4, 2}},
    {-10, 16, 26, 0,  S::Hedges,  {{{-3, -3, 6, 1, 1}}}, {{{0, 5}}}, {-5, 6}},
    {-9,  18, 26, 4,  S::Hedges,  {{{-4, -2, 1, 6, 1}, {4, 2, 1, 6, 1}}}, {{{-5, 5}, {5, -5}}}, {6, 6}},
    {-8,  18, 28, -4, S::Crates,  {{{0, -4, 8, 1, 1.2f}, {-5, 4, 2, 2, 1.2f}}}, {{{4, 3}, {-4, 8}}}, {6, 8}},
    {-7,  20, 28, 0,  S::Crates,  {{{-6, -2, 2, 2, 1.2f}, {6, -2, 2, 2, 1.2f}, {0, 5, 4, 1, 1.2f}}}, {{{-6, 4}, {6, 4}, {0, 8}}}, {-7, 8}},
    {-6,  20, 30, 0,  S::Pillars, {{{-5, -5, 1, 1, 3}, {5, -5, 1, 1, 3}, {-5, 5, 1, 1, 3}, {5, 5, 1, 1, 3}}}, {{{0, 3}, {-7, 8}, {7, 8}}}, {0, 10}},
    {-5,  20, 30, 5,  S::Rocks,   {{{-4, 0, 5, 2, 1.5f}, {5, 6, 3, 3, 1.5f}}}, {{{-6, 6}, {2, 9}, {7, -3}}}, {-7, 10}},
    {-4,  22, 30, 0,  S::Ruins,   {{{-7, -3, 1, 8, 2}, {7, -3, 1, 8, 2}, {0, 6, 8, 1, 2}}}, {{{-4, 2}, {4, 2}, {0, 9}}}, {8, 10}},
    {-3,  22, 32, -5, S::Crates,  {{{-3, -4, 2, 2, 1.2f}, {3, -1, 2, 2, 1.2f}, {-3, 5, 2, 2, 1.2f}, {4, 8, 2, 2, 1.2f}}}, {{{-7, 1}, {7, 4}, {0, 10}, {-6, 10}}}, {8, 12}},
    {-2,  22, 32, 0,  S::Pillars, {{{-6, 0, 2, 2, 3}, {6, 0, 2, 2, 3}, {0, 8, 2, 2, 3}}}, {{{-3, 5}, {3, 5}, {-7, 10}, {7, 10}}}, {0, 4}},
    {-1,  24, 34, 0,  S::Ruins,   {{{-5, -3, 6, 1, 2}, {5, 4, 6, 1, 2}, {-8, 9, 2, 2, 2}}}, {{{0, 1}, {-6, 6}, {7, 9}, {0, 12}}}, {9, -6}},
    {kBossVariant, 30, 36, 0, S::Pillars, {{{-9, -6, 2, 2, 4}, {9, -6, 2, 2, 4}, {-9, 8, 2, 2, 4}, {9, 8, 2, 2, 4}}}, {{{0, 6}, {-6, 10}, {6, 10}}}, {12, 15}},
    {1,  24, 34, 0,  S::Crates,  {{{-5, -5, 2, 2, 1.2f}, {5, -5, 2, 2, 1.2f}, {-5, 6, 2, 2, 1.2f}, {5, 6, 2, 2, 1.2f}}}, {{{0, 3}, {-8, 1}, {8, 1}, {0, 10}}}, {-9, 12}},
    {2,  20, 36, -5, S::Hedges,  {{{-3, -6, 10, 1, 1}, {3, 2, 10, 1, 1}, {-3, 10, 10, 1, 1}}}, {{{6, -3}, {-6, 5}, {6, 7}, {-6, 14}}}, {7, 14}},
    {6,  26, 32, 6,  S::Rocks,   {{{-7, -4, 4, 3, 1.5f}, {6, -2, 3, 4, 1.5f}, {-2, 5, 5, 2, 1.5f}, {8, 9, 3, 2, 1.5f}}}, {{{-8, 3}, {2, 0}, {-7, 10}, {3, 11}, {0, -7}}}, {-10, 12}},
    {7,  22, 38, 0,  S::Pillars, {{{-5, -6, 1, 1, 3}, {5, -6, 1, 1, 3}, {-5, 2, 1, 1, 3}, {5, 2, 1, 1, 3}, {-5, 10, 1, 1, 3}, {5, 10, 1, 1, 3}}}, {{{0, -2}, {0, 6}, {-8, 14}, {8, 14}, {0, 16}}}, {-8, -4}},
    {11, 28, 30, -8, S::Ruins,   {{{-9, -3, 1, 8, 2}, {0, 0, 8, 1, 2}, {9, 4, 1, 8, 2}}}, {{{-5, -6}, {5, 4}, {-4, 6}, {10, -6}, {-10, 8}}}, {11, 10}},
    {12, 24, 34, 0,  S::Crates,  {{{-8, -6, 3, 2, 1.2f}, {-3, -1, 2, 2, 1.2f}, {4, 2, 3, 2, 1.2f}, {8, 8, 2, 3, 1.2f}, {-6, 10, 2, 2, 1.2f}}}, {{{6, -5}, {-8, 3}, {0, 6}, {2, 12}, {-3, 14}, {9, 13}}}, {-9, -1}},
    {16, 30, 28, 10, S::Hedges,  {{{-8, -6, 1, 6, 1}, {-2, 0, 1, 8, 1}, {4, -4, 1, 6, 1}, {10, 2, 1, 6, 1}}}, {{{-11, -2}, {-5, 6}, {1, -6}, {7, 5}, {12, -4}}}, {-12, 8}},
    {17, 24, 36, -6, S::Rocks,   {{{0, -5, 6, 3, 1.5f}, {-6, 5, 3, 3, 1.5f}, {6, 7, 4, 2, 1.5f}, {0, 13, 3, 2, 1.5f}}}, {{{-7, -4}, {7, -3}, {0, 4}, {-8, 12}, {8, 14}, {4, 16}}}, {9, 1}},
    {21, 26, 34, 0,  S::Pillars, {{{-7, -3, 2, 2, 3}, {0, -3, 2, 2, 3}, {7, -3, 2, 2, 3}, {-7, 6, 2, 2, 3}, {0, 6, 2, 2, 3}, {7, 6, 2, 2, 3}}}, {{{-3.5f, 1}, {3.5f, 1}, {-10, 10}, {10, 10}, {0, 12}}}, {-10, -8}},
    {26, 28, 36, 8,  S::Ruins,   {{{-6, -5, 10, 1, 2}, {6, 3, 10, 1, 2}, {-6, 11, 10, 1, 2}}}, {{{8, -4}, {-9, 0}, {0, 7}, {9, 8}, {-8, 15}, {2, 15}}}, {-11, 6}},
    {27, 22, 40, 0,  S::Crates,  {{{-4, -5, 2, 2, 1.2f}, {4, -2, 2, 2, 1.2f}, {-5, 4, 2, 2, 1.2f}, {3, 8, 2, 2, 1.2f}, {-3, 13, 2, 2, 1.2f}, {6, 16, 2, 2, 1.2f}}}, {{{0, 1}, {-8, 8}, {8, 4}, {0, 11}, {-7, 18}, {5, 20}}}, {8, -8}},
    {31, 30, 32, -10, S::Rocks,  {{{-8, -4, 4, 4, 1.5f}, {8, -4, 4, 4, 1.5f}, {0, 4, 6, 3, 1.5f}, {-9, 8, 3, 3, 1.5f}, {9, 9, 3, 3, 1.5f}}}, {{{0, -6}, {-12, 2}, {12, 2}, {-4, 11}, {5, 12}, {0, 9}}}, {13, -12}},
    {32, 24, 38, 4,  S::Hedges,  {{{-4, -6, 14, 1, 1}, {4, 1, 14, 1, 1}, {-4, 8, 14, 1, 1}, {4, 15, 14, 1, 1}}}, {{{7, -3}, {-7, 4}, {7, 11}, {-7, 18}, {0, 19}}}, {-9, -3}},
    {36, 28, 34, -6, S::Pillars, {{{-10, 0, 1, 1, 3}, {-5, 3, 1, 1, 3}, {0, 6, 1, 1, 3}, {5, 9, 1, 1, 3}, {10, 12, 1, 1, 3}, {-8, 10, 2, 2, 3}, {6, -4, 2, 2, 3}}}, {{{-6, -4}, {2, -1}, {9, 3}, {-3, 9}, {3, 14}, {-10, 14}}}, {11, -6}},
    {37, 26, 36, 0,  S::Ruins,   {{{-8, -4, 1, 7, 2}, {8, -4, 1, 7, 2}, {-4, 5, 7, 1, 2}, {5, 9, 7, 1, 2}, {0, 14, 1, 4, 2}}}, {{{0, -3}, {-10, 2}, {10, 2}, {-6, 11}, {7, 13}, {-4, 16}, {4, 17}}}, {-11, 16}},
    {41, 30, 38, 9,  S::Crates,  {{{-10, -5, 3, 3, 1.2f}, {-3, -3, 2, 2, 1.2f}, {6, -5, 3, 2, 1.2f}, {-7, 5, 2, 3, 1.2f}, {2, 6, 3, 3, 1.2f}, {10, 8, 2, 2, 1.2f}, {-4, 14, 3, 2, 1.2f}, {6, 15, 2, 2, 1.2f}}}, {{{-12, 0}, {1, 0}, {11, -2}, {-2, 10}, {7, 11}, {-10, 12}, {1, 18}, {11, 17}}}, {-12, 18}},
    {42, 30, 40, -9, S::Rocks,   {{{-6, -5, 5, 3, 1.5f}, {7, -3, 4, 4, 1.5f}, {-1, 5, 4, 3, 1.5f}, {-10, 9, 3, 4, 1.5f}, {9, 10, 4, 3, 1.5f}, {1, 15, 5, 2, 1.5f}}}, {{{0, -3}, {-12, 2}, {12, 4}, {-5, 11}, {5, 13}, {-8, 19}, {10, 19}, {0, 20}}}, {12, -10}},
    {kFallbackVariant, 24, 34, 0, S::Crates, {{{-7, -2, 2, 2, 1.2f}, {7, -2, 2, 2, 1.2f}, {0, 8, 4, 1, 1.2f}}}, {{{-5, 4}, {5, 4}, {0, 12}}}, {9, 12}},
};
// clang-format on

constexpr bool IsSortedByVariant() {
    for (size_t i = 1; i < std::size(kRoomRows); ++i)
        if (kRoomRows[i - 1].variant >= kRoomRows[i].variant) return false;
    return true;
}
static_assert(IsSortedByVariant(), "lookups binary-search by variant");

// The row of a variant, or null.
const RoomRow* FindRoomRow(int variant);
int ObstacleCount(const RoomRow& row);
int SpawnCount(const RoomRow& row);

}  // namespace room_rows
