/*
 * Gives a finished room its textures and scenery. Each entry point looks up the area's row in the
 * dress table, turns a surface and an area colour into a painted texture, and puts that on the
 * room's existing parts or on new props. Props draw their materials from one shared cache, while
 * room parts and the land change a material of their own. Placement comes from a hash of variant,
 * area and a running index, so the same room comes out the same each time. The room's parts must
 * already stand under their expected names before they are dressed.
 */
#include "battle/session/maps/RoomDressing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "battle/session/maps/AreaLooks.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using room_rows::RoomRow;
using room_rows::RoomStyle;

namespace map_content {

namespace {

using P = Prop;
using S = Surface;
// clang-format off
constexpr AreaDressRow kAreaDress[] = {
    // area ground           wall            land            props                              sky                     light                  glow
    {1,  S::Grass,      S::StoneTiles, S::Grass,      {P::Tree, P::Rock, P::Barrel},       {0.55f, 0.75f, 0.95f}, {1.0f, 0.97f, 0.9f},  {1.0f, 0.75f, 0.3f}},
    {2,  S::Sand,       S::Bricks,     S::Sand,       {P::Rock, P::Pillar, P::Barrel},     {0.92f, 0.8f, 0.6f},   {1.0f, 0.9f, 0.7f},   {1.0f, 0.7f, 0.3f}},
    {3,  S::Grass,      S::Planks,     S::Grass,      {P::Tree, P::Rock, P::Torch},        {0.6f, 0.75f, 0.7f},   {0.95f, 1.0f, 0.9f},  {1.0f, 0.7f, 0.3f}},
    {4,  S::Snow,       S::StoneTiles, S::Snow,       {P::Crystal, P::Rock, P::Tree},      {0.75f, 0.85f, 1.0f},  {0.9f, 0.95f, 1.0f},  {0.6f, 0.85f, 1.0f}},
    {5,  S::LavaCracks, S::Rock,       S::LavaCracks, {P::Rock, P::Torch, P::Crystal},     {0.7f, 0.4f, 0.3f},    {1.0f, 0.7f, 0.5f},   {1.0f, 0.5f, 0.15f}},
    {6,  S::StoneTiles, S::Bricks,     S::Rock,       {P::Pillar, P::Torch, P::Barrel},    {0.6f, 0.5f, 0.65f},   {1.0f, 0.8f, 0.7f},   {1.0f, 0.6f, 0.2f}},
    {7,  S::Grass,      S::Planks,     S::Leaves,     {P::Tree, P::Torch, P::Rock},        {0.55f, 0.7f, 0.5f},   {0.95f, 1.0f, 0.85f}, {1.0f, 0.7f, 0.3f}},
    {8,  S::Snow,       S::StoneTiles, S::Snow,       {P::Crystal, P::Pillar, P::Rock},    {0.6f, 0.75f, 1.0f},   {0.85f, 0.9f, 1.0f},  {0.55f, 0.8f, 1.0f}},
    {9,  S::StoneTiles, S::Bricks,     S::Sand,       {P::Pillar, P::Torch, P::Barrel},    {0.95f, 0.85f, 0.65f}, {1.0f, 0.92f, 0.75f}, {1.0f, 0.8f, 0.4f}},
    {10, S::Grass,      S::Planks,     S::Grass,      {P::Tree, P::Rock, P::Torch},        {0.5f, 0.65f, 0.5f},   {0.9f, 1.0f, 0.85f},  {0.8f, 1.0f, 0.4f}},
    {11, S::LavaCracks, S::Bricks,     S::LavaCracks, {P::Torch, P::Rock, P::Pillar},      {0.6f, 0.3f, 0.2f},    {1.0f, 0.6f, 0.4f},   {1.0f, 0.4f, 0.1f}},
    {12, S::StoneTiles, S::Rock,       S::Rock,       {P::Crystal, P::Pillar, P::Torch},   {0.5f, 0.5f, 0.8f},    {0.85f, 0.8f, 1.0f},  {0.7f, 0.55f, 1.0f}},
    {13, S::Grass,      S::Planks,     S::Grass,      {P::Tree, P::Barrel, P::Rock},       {0.55f, 0.65f, 0.55f}, {0.95f, 1.0f, 0.85f}, {0.7f, 1.0f, 0.4f}},
    {14, S::LavaCracks, S::Bricks,     S::Rock,       {P::Crystal, P::Pillar, P::Torch},   {0.55f, 0.35f, 0.5f},  {1.0f, 0.65f, 0.75f}, {1.0f, 0.3f, 0.45f}},
};
// clang-format on
static_assert(std::size(kAreaDress) == 14, "one dress per area");

// Brightens or darkens a colour and leaves its alpha alone. Channels stop at 1, so 0.95 scaled by
// 1.1 gives 1 and not 1.045.
Color Scale(Color c, float f) { return Color(std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a); }

// The colour a surface is painted in for an area: its own shade of the area's colour.
Color SurfaceBase(Surface kind, Color areaColour) {
    // The last number of each blend is the share of the surface's typical colour. Snow takes 65%
    // of its near-white, so a red channel of 0.2 becomes 0.2 + 0.65 * 0.75 = 0.69, while grass at
    // 35% stays closer to the area. Stone tiles, bricks and rock have no typical colour and are
    // just the area's own, a tenth brighter.
    switch (kind) {
        case S::Snow: return Color::Lerp(areaColour, Color(0.95f, 0.97f, 1.0f), 0.65f);
        case S::Grass: return Color::Lerp(areaColour, Color(0.35f, 0.6f, 0.25f), 0.35f);
        case S::Sand: return Color::Lerp(areaColour, Color(0.86f, 0.76f, 0.55f), 0.4f);
        case S::Planks: return Color::Lerp(areaColour, Color(0.55f, 0.38f, 0.22f), 0.5f);
        case S::LavaCracks: return Scale(areaColour, 0.6f);
        case S::Leaves: return Color::Lerp(areaColour, Color(0.25f, 0.5f, 0.2f), 0.5f);
        default: return Scale(areaColour, 1.1f);
    }
}

// Materials shared by every prop of one surface and colour, and the flames and crystals by
// colour: the rooms' static batching joins what shares a material.
std::map<std::tuple<int, int, int, int>, std::shared_ptr<eng::Material>> gProps;
// Empties the cache when the static resets run, so later props build their materials afresh.
const bool kReset = eng::StaticReset::Add([] { gProps.clear(); });


// Finds or makes the material for a surface in a colour. The colour is painted into the texture
// and the material's own tint is left untouched.
std::shared_ptr<eng::Material> PropMaterial(Surface kind, Color base) {
    // Colours that fall into the same steps share one entry, and the first one asked for decides
    // the shade. The lookup itself creates an empty slot, which is what the null test below fills.
    auto& slot = gProps[{static_cast<int>(kind), ColourStep(base.r), ColourStep(base.g), ColourStep(base.b)}];
    if (!slot) {
        slot = std::make_shared<eng::Material>("Standard");
        slot->name = "Prop";
        slot->set_mainTexture(SurfaceTexture(kind, base));
    }
    return slot;
}

// Flames, crystals and pillar lamps use an unlit material, so they keep their full colour in dark
// rooms.
std::shared_ptr<eng::Material> GlowMaterial(Color glow) {
    // The -1 stands where a surface would, which keeps glow entries apart from textured ones of
    // the same colour in the shared map.
    auto& slot = gProps[{-1, ColourStep(glow.r), ColourStep(glow.g), ColourStep(glow.b)}];
    if (!slot) {
        slot = std::make_shared<eng::Material>("Unlit/Color");
        slot->name = "Glow";
        slot->set_color(glow);
    }
    return slot;
}

// 0..1, fixed for a room, a prop and a purpose
float Roll(int variant, int area, int index, int purpose) {
    // The factors spread the four inputs apart before the bits are mixed. A new purpose number
    // gives an independent roll for the same prop. Changing a factor rearranges the props of
    // existing rooms.
    const uint32_t h = MixBits(static_cast<uint32_t>(variant * 7919 + area * 104729 + index * 31 + purpose * 1000003));
    // The low 16 bits are divided by their largest value, so both 0 and exactly 1 can come out.
    // Callers that turn a roll into an index have to allow for the 1.
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Props are low-poly, faceted as the game's style is, and cheap to draw by the dozen: rounder
// primitives with fewer sides than the engine's own.
std::shared_ptr<eng::Mesh> PropMesh(eng::PrimitiveType type) {
    // One sphere and one cylinder are made on first use and then shared by the pieces. Other
    // primitive types use the engine's mesh.
    static std::shared_ptr<eng::Mesh> sphere, cylinder;
    if (type == eng::PrimitiveType::Sphere) return sphere ? sphere : (sphere = eng::Mesh::Sphere(0.5f, 9, 6));
    if (type == eng::PrimitiveType::Cylinder) return cylinder ? cylinder : (cylinder = eng::Mesh::Cylinder(0.5f, 2.0f, 8));
    return eng::Mesh::Primitive(type);
}

// Makes one part of a prop. Position, scale and angles are relative to the parent, and the new
// object is returned so that the caller can adjust it further.
GameObject* Piece(eng::PrimitiveType type, const char* name, Transform* parent, Vector3 at, Vector3 scale,
                  const std::shared_ptr<eng::Material>& material, Vector3 euler = {}) {
    GameObject* go = eng::CreatePrimitive(type, name);
    go->GetComponent<eng::MeshFilter>()->set_sharedMesh(PropMesh(type));
    // Parenting comes first, without keeping the world position, so the local values set next are
    // measured from the prop.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    // The shared material is assigned as it is; a copy for each part would stop the batching from
    // joining them.
    go->GetComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
    return go;
}

// Builds a prop from primitives around a foot point: the height in its position is the ground it
// stands on. Barrels and torches have one fixed size and ignore the size passed in.
void BuildProp(Prop kind, Transform* parent, Vector3 at, float size, float yaw, const AreaLookRow& look,
               const AreaDressRow& dress) {
    // Indexed by the value of the prop kind, so the names must stay in the order of the enum.
    static const char* kNames[] = {"Tree", "Rock", "Pillar", "Barrel", "Torch", "Crystal"};
    GameObject* prop = GameObject::Create(kNames[static_cast<int>(kind)], parent);
    prop->transform()->SetLocalPosition(at);
    prop->transform()->SetLocalEulerAngles({0, yaw, 0});
    Transform* t = prop->transform();
    switch (kind) {
        case Prop::Tree: {
            const auto bark = PropMaterial(S::Planks, Color(0.42f, 0.3f, 0.2f));
            const bool snowy = dress.ground == S::Snow;
            const auto leaves = PropMaterial(S::Leaves, snowy ? Color(0.75f, 0.85f, 0.85f) : SurfaceBase(S::Leaves, look.accent));
            // Cylinders are 2 m high before scaling, so a part's y scale is half its height. At
            // size 1 the trunk has scale 1.1 and centre 1.1 and stands from 0 to 2.2 m. The crown
            // reaches down to 1.9 m and hides the trunk's top.
            const float h = 2.2f * size;
            Piece(eng::PrimitiveType::Cylinder, "Trunk", t, {0, h / 2, 0}, {0.35f * size, h / 2, 0.35f * size}, bark);
            Piece(eng::PrimitiveType::Sphere, "Crown", t, {0, h + 0.6f * size, 0}, {2.2f * size, 1.8f * size, 2.2f * size}, leaves);
            Piece(eng::PrimitiveType::Sphere, "CrownTop", t, {0.3f * size, h + 1.6f * size, -0.2f * size},
                  {1.4f * size, 1.2f * size, 1.4f * size}, leaves);
            break;
        }
        case Prop::Rock: {
            const auto rock = PropMaterial(S::Rock, SurfaceBase(S::Rock, look.wall));
            // At size 1 the stone is 1 m high with its centre at 0.25 m, so a quarter of it is
            // sunk into the ground and no rounded underside shows.
            Piece(eng::PrimitiveType::Sphere, "Stone", t, {0, 0.25f * size, 0}, {1.6f * size, 1.0f * size, 1.2f * size}, rock);
            Piece(eng::PrimitiveType::Sphere, "Pebble", t, {0.9f * size, 0.1f * size, 0.4f * size},
                  {0.7f * size, 0.45f * size, 0.6f * size}, rock, {10, 30, 0});
            break;
        }
        case Prop::Pillar: {
            const auto stone = PropMaterial(S::StoneTiles, SurfaceBase(S::StoneTiles, look.wall));
            // The shaft grows with the size, but plinth and capital keep their thickness. At size
            // 0.8 the shaft is 2.56 m high and the capital sits across its end, from 2.41 to 2.71
            // m.
            const float h = 3.2f * size;
            Piece(eng::PrimitiveType::Cube, "Plinth", t, {0, 0.2f, 0}, {1.1f * size, 0.4f, 1.1f * size}, stone);
            Piece(eng::PrimitiveType::Cylinder, "Shaft", t, {0, h / 2, 0}, {0.7f * size, h / 2, 0.7f * size}, stone);
            Piece(eng::PrimitiveType::Cube, "Capital", t, {0, h, 0}, {1.0f * size, 0.3f, 1.0f * size}, stone);
            break;
        }
        case Prop::Barrel: {
            const auto wood = PropMaterial(S::Planks, Color(0.55f, 0.38f, 0.22f));
            const auto hoop = PropMaterial(S::Rock, Color(0.3f, 0.3f, 0.32f));
            Piece(eng::PrimitiveType::Cylinder, "Staves", t, {0, 0.45f, 0}, {0.7f, 0.45f, 0.7f}, wood);
            // The hoops are 3 cm wider than the staves, so they stand out as bands and their sides
            // do not coincide with the wood.
            Piece(eng::PrimitiveType::Cylinder, "HoopLow", t, {0, 0.2f, 0}, {0.73f, 0.03f, 0.73f}, hoop);
            Piece(eng::PrimitiveType::Cylinder, "HoopHigh", t, {0, 0.7f, 0}, {0.73f, 0.03f, 0.73f}, hoop);
            break;
        }
        case Prop::Torch: {
            const auto wood = PropMaterial(S::Planks, Color(0.4f, 0.28f, 0.18f));
            Piece(eng::PrimitiveType::Cylinder, "Pole", t, {0, 0.9f, 0}, {0.12f, 0.9f, 0.12f}, wood);
            Piece(eng::PrimitiveType::Cylinder, "Bowl", t, {0, 1.85f, 0}, {0.3f, 0.08f, 0.3f},
                  PropMaterial(S::Rock, Color(0.3f, 0.28f, 0.26f)));
            // The flame spans 1.85 to 2.35 m and starts inside the bowl, which leaves no gap. It
            // casts no shadow because it stands for a source of light.
            Piece(eng::PrimitiveType::Sphere, "Flame", t, {0, 2.1f, 0}, {0.32f, 0.5f, 0.32f}, GlowMaterial(dress.glow))
                ->GetComponent<eng::MeshRenderer>()
                ->shadowCastingMode = eng::ShadowCastingMode::Off;
            break;
        }
        case Prop::Crystal: {
            // The shards glow at nine tenths of the area's glow colour. The base is a lit rock
            // surface at half of it, so it reads as the darker root of the same crystal.
            const auto glow = GlowMaterial(Scale(dress.glow, 0.9f));
            const auto deep = PropMaterial(S::Rock, Scale(dress.glow, 0.5f));
            Piece(eng::PrimitiveType::Cube, "Shard", t, {0, 0.8f * size, 0}, {0.45f * size, 1.6f * size, 0.45f * size}, glow,
                  {8, 45, 12});
            Piece(eng::PrimitiveType::Cube, "ShardSmall", t, {0.45f * size, 0.4f * size, 0.2f * size},
                  {0.3f * size, 0.9f * size, 0.3f * size}, glow, {-20, 30, -25});
            Piece(eng::PrimitiveType::Sphere, "Base", t, {0, 0.05f, 0}, {1.0f * size, 0.35f * size, 0.9f * size}, deep);
            break;
        }
    }
}

// A textured copy of a part's own material: the surface in the part's own colour, repeated by
// its size.
void Retexture(Transform* part, Surface kind, float repeatX, float repeatY) {
    // A missing part, or one without a renderer, is skipped, so callers can pass on what they find
    // without testing it.
    if (!part) return;
    auto* renderer = part->gameObject()->GetComponent<eng::MeshRenderer>();
    if (!renderer) return;
    eng::Material* m = renderer->material();
    // The part's colour is read before it is overwritten, as it decides the shade of the texture.
    // After this call the tint is white, so a second call on the same part would paint it from
    // white and lose its colour.
    const Color own = m->color();
    m->set_mainTexture(SurfaceTexture(kind, SurfaceBase(kind, own)));
    // The colour is now in the texture; leaving the tint as well would multiply it in twice. The
    // alpha is kept.
    m->set_color(Color(1, 1, 1, own.a));
    // Whole repeats end the pattern cleanly at the part's edges, and small parts still show it
    // once: 7.4 becomes 7 and 0.3 becomes 1.
    m->SetTextureScale("_MainTex", {std::max(1.0f, std::round(repeatX)), std::max(1.0f, std::round(repeatY))});
}

// The repeats along a box part's longer side and its height.
void RetextureBox(Transform* part, Surface kind) {
    if (!part) return;
    const Vector3 s = part->localScale();
    const float metres = SurfaceRepeatMetres(kind);
    // The local scale is taken as the size in metres, and the pattern runs twice as densely
    // upwards as along. With a repeat of 2 m, a wall 12 m long and 3 m high gets 6 repeats along
    // and 3 up.
    Retexture(part, kind, std::max(s.x, s.z) / metres, s.y / metres * 2.0f);
}

}  // namespace

const AreaDressRow& AreaDressOf(int area) {
    // Areas outside the table use the nearest row: 0 gives area 1 and 20 gives area 14. The rows
    // are found by position, so they must stay in area order.
    const int index = std::clamp(area, 1, static_cast<int>(std::size(kAreaDress))) - 1;
    return kAreaDress[index];
}

Surface ObstacleSurface(RoomStyle style, int area) {
    const AreaDressRow& dress = AreaDressOf(area);
    switch (style) {
        case RoomStyle::Crates: return S::Planks;
        case RoomStyle::Pillars: return S::StoneTiles;
        case RoomStyle::Rocks: return S::Rock;
        // hedges do not grow on lava: there the low walls are rock
        case RoomStyle::Hedges: return dress.ground == S::LavaCracks ? S::Rock : S::Leaves;
        case RoomStyle::Ruins: return S::Bricks;
    }
    // Reached only by a style value outside the cases above.
    return S::Rock;
}

// Works by child names and skips what a room lacks. It should run once for a room, since the
// parts' original colours are used up by it.
void DressSurfaces(Transform* room, const RoomRow& row, int area) {
    const AreaDressRow& dress = AreaDressOf(area);
    if (Transform* floor = room->Find("Floor")) {
        const float metres = SurfaceRepeatMetres(dress.ground);
        // The floor's repeats come from the row's width and depth, where the box parts use their
        // own scale.
        Retexture(floor, dress.ground, row.width / metres, row.depth / metres);
        // nothing lies under the floor for it to shade: it only takes the shadows
        floor->gameObject()->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
    }
    if (Transform* walls = room->Find("Walls"))
        for (int i = 0; i < walls->childCount(); ++i) RetextureBox(walls->GetChild(i), dress.wall);
    // The door's surround takes the wall's surface so that it blends in with the walls; the leaf
    // is wooden in all areas.
    if (Transform* model = room->Find("ExitDoor/DoorModel"))
        for (int i = 0; i < model->childCount(); ++i) RetextureBox(model->GetChild(i), dress.wall);
    if (Transform* leaf = room->Find("ExitDoor/DoorNormal")) Retexture(leaf, S::Planks, 1, 1);
    const Surface obstacle = ObstacleSurface(row.style, area);
    if (Transform* obstacles = room->Find("Obstacles"))
        for (int i = 0; i < obstacles->childCount(); ++i) {
            Transform* holder = obstacles->GetChild(i);
            // Obstacles lie one level deeper than walls: each holder groups the parts of one
            // obstacle.
            for (int j = 0; j < holder->childCount(); ++j) {
                Transform* part = holder->GetChild(j);
                // the lamps on the pillars glow in the area's colour instead
                if (part->gameObject()->name() == "Light") {
                    part->gameObject()->GetComponent<eng::MeshRenderer>()->set_sharedMaterial(GlowMaterial(dress.glow));
                    continue;
                }
                RetextureBox(part, obstacle);
            }
        }
}

// Adds the scenery in two passes: a ring outside the walls, then torches and corner pieces inside.
void AddProps(Transform* looks, const RoomRow& row, int area) {
    const AreaLookRow& look = AreaLookOf(area);
    const AreaDressRow& dress = AreaDressOf(area);
    GameObject* props = GameObject::Create("Props", looks);
    Transform* t = props->transform();
    const float nearZ = room_rows::kRoomNearZ;
    const float farZ = nearZ + row.depth;
    const float halfW = row.width / 2;
    // Counts the props placed so far and feeds the rolls. Adding or dropping a prop early on
    // shifts the rolls of those after it.
    int index = 0;
    // a ring of props beyond the walls, a few metres out, spaced and sized by the variant
    auto ringProp = [&](Vector3 at) {
        const int n = index++;
        // A roll of exactly 1 would point one past the last prop; the remainder brings it back to
        // the first.
        const Prop kind = dress.props[static_cast<int>(Roll(row.variant, area, n, 1) * kPropKinds) % kPropKinds];
        // barrels and torches stand by the walls; out in the land they would look lost
        const Prop placed = kind == Prop::Barrel || kind == Prop::Torch ? dress.props[0] : kind;
        // Sizes run from 0.8 to 1.4.
        const float size = 0.8f + 0.6f * Roll(row.variant, area, n, 2);
        BuildProp(placed, t, at, size, Roll(row.variant, area, n, 3) * 360.0f, look, dress);
    };
    const float spacing = 4.5f;
    // The row starts and ends 3 m outside the side walls to cover the corners. A room 18 m wide
    // runs from -12 to 12 in steps of 4.5, which gives 6 places and so 12 props, near and far.
    for (float x = -halfW - 3.0f; x <= halfW + 3.0f; x += spacing) {
        // Up to 1 m either way. The far prop takes the opposite shift, so the two rows do not line
        // up.
        const float jitter = (Roll(row.variant, area, index, 4) - 0.5f) * 2.0f;
        // the camera looks over the near wall: the props there stand back so the wall shows
        ringProp({x + jitter, 0, nearZ - 6.0f - 3.0f * Roll(row.variant, area, index, 5)});
        // The index has moved on since the near prop, so this distance is a fresh roll: 4 to 7 m
        // behind the far wall.
        ringProp({x - jitter, 0, farZ + 4.0f + 3.0f * Roll(row.variant, area, index, 5)});
    }
    for (float z = nearZ; z <= farZ; z += spacing) {
        const float jitter = (Roll(row.variant, area, index, 6) - 0.5f) * 2.0f;
        // Side props stand 3 to 5.5 m outside the wall line.
        ringProp({-halfW - 3.0f - 2.5f * Roll(row.variant, area, index, 7), 0, z + jitter});
        ringProp({halfW + 3.0f + 2.5f * Roll(row.variant, area, index, 7), 0, z - jitter});
    }
    // by the walls inside: torches along the side walls and what the area keeps in its corners,
    // within half a metre of the wall where nobody fights
    const bool torches = std::find(std::begin(dress.props), std::end(dress.props), Prop::Torch) != std::end(dress.props);
    // Torches come in facing pairs every 8 m, starting 4 m from the near wall and ending more than
    // 2 m before the far one. A room 20 m deep gets pairs at 4 and 12 m; one 6 m deep gets none.
    if (torches)
        for (float z = nearZ + 4.0f; z < farZ - 2.0f; z += 8.0f)
            for (float side : {-1.0f, 1.0f}) BuildProp(Prop::Torch, t, {side * (halfW - 0.35f), 0, z}, 1, 0, look, dress);
    const bool barrels = std::find(std::begin(dress.props), std::end(dress.props), Prop::Barrel) != std::end(dress.props);
    const bool pillars = std::find(std::begin(dress.props), std::end(dress.props), Prop::Pillar) != std::end(dress.props);
    // The four corners, 0.6 m in from both edges. Pillars win where an area has both pillars and
    // barrels; with neither, the corners stay empty.
    for (float sx : {-1.0f, 1.0f})
        for (float z : {nearZ + 0.6f, farZ - 0.6f}) {
            const Vector3 corner{sx * (halfW - 0.6f), 0, z};
            // At size 0.8 the plinth reaches 0.44 m from its centre, so it fits within the 0.6 m.
            if (pillars) BuildProp(Prop::Pillar, t, corner, 0.8f, 0, look, dress);
            else if (barrels) BuildProp(Prop::Barrel, t, corner, 1, Roll(row.variant, area, index++, 8) * 90, look, dress);
        }
}

// Paints the ground around the rooms from the area's floor colour, whatever colour its material
// had before. An object without a renderer is left as it is.
void DressLand(GameObject& land, int area, bool dark) {
    const AreaDressRow& dress = AreaDressOf(area);
    const AreaLookRow& look = AreaLookOf(area);
    auto* renderer = land.GetComponent<eng::MeshRenderer>();
    if (!renderer) return;
    // the land reaches past the fog's end, so the rooms stand in a country rather than on a slab
    const Vector3 scale = land.transform()->localScale();
    // The land's mesh is taken as 10 m wide at scale 1, so a scale of 30 means 300 m. The longer
    // side sets the repeats in both directions.
    const float metres = 10.0f * std::max(scale.x, scale.z);
    renderer->shadowCastingMode = eng::ShadowCastingMode::Off;
    eng::Material* m = renderer->material();
    // By day the land is slightly darker than its plain surface shade, and in the dark form it
    // keeps about a third of it.
    const Color base = dark ? Scale(SurfaceBase(dress.land, look.floor), 0.35f) : Scale(SurfaceBase(dress.land, look.floor), 0.85f);
    m->set_mainTexture(SurfaceTexture(dress.land, base));
    m->set_color(Color::white());
    // The pattern is stretched to one and a half times its usual size, which makes the repetition
    // less obvious over a wide plain. With a 2 m repeat, 300 m gives 100 repeats.
    const float repeats = std::round(metres / (SurfaceRepeatMetres(dress.land) * 1.5f));
    m->SetTextureScale("_MainTex", {repeats, repeats});
}

}  // namespace map_content
