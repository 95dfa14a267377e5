#pragma once
// What each area's rooms are made of and stand among: the surface of the ground, the walls, the
// land around and each style of obstacle, the props that fit the area (trees, rocks, pillars,
// barrels, torches, crystals), and the tint its sky, fog and sunlight take. Props are drawn
// only: they carry no collider, so the rooms play as their layout rows say.
#include "platform/Engine.h"
// after the engine, which brings what the rows' header takes for granted
#include "battle/session/maps/RoomRows.h"
#include "battle/session/maps/SurfaceTextures.h"

namespace map_content {

enum class Prop { Tree, Rock, Pillar, Barrel, Torch, Crystal };
inline constexpr int kPropKinds = 3;  // kinds an area draws from

struct AreaDressRow {
    int area;
    Surface ground;
    Surface wall;
    Surface land;  // beyond the walls, out to the fog
    Prop props[kPropKinds];
    eng::Color sky;    // the tint of the sky and fog over the time of day's own
    eng::Color light;  // the tint of the sunlight
    eng::Color glow;   // torch flames and crystals
};
const AreaDressRow& AreaDressOf(int area);

// The surface an obstacle of a style is made of in an area.
Surface ObstacleSurface(room_rows::RoomStyle style, int area);

// Puts the area's surfaces on the floor, walls, obstacles and door frame of a built room.
void DressSurfaces(eng::Transform* room, const room_rows::RoomRow& row, int area);
// The props around a room and along its walls, placed by the row's variant.
void AddProps(eng::Transform* looks, const room_rows::RoomRow& row, int area);
// The land the map's rooms stand on, in the area's surface, reaching out to the fog.
void DressLand(eng::GameObject& land, int area, bool dark);

}  // namespace map_content
