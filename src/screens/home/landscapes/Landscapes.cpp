/*
 * Builds the little landscape of each area out of primitives and lights, in a normal and a dark
 * mode, and registers them for later use. RegisterLandscapes stores one template per area and
 * mode; when a template is instantiated, BuildLandscape looks up the area's row and palette and
 * adds the shared room, the obstacles, the scenery and the lights under the given root. The studio
 * scenes instantiate the same templates before a fixed camera, so both views come from one
 * builder. The data is a constant table whose order is checked at compile time. Colours pass
 * through Palette, which settles most of the difference between the two modes.
 */
#include "screens/home/landscapes/Landscapes.h"

#include <algorithm>
#include <iterator>

#include "battle/session/maps/AreaLooks.h"
#include "battle/session/maps/RoomRows.h"
#include "battle/session/maps/UILoadingManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vector3;
using room_rows::RoomStyle;

namespace landscapes {
namespace {

// What stands on an area's plate besides the room pieces every area shares.
enum class Scenery { Meadow, Dunes, Woods, Frost, Forge, Dusk, Jungle, Lake, Temple, Swamp, Lava, Arcane, Thorns, Citadel };

// One area's landscape: its scenery, the obstacles of its rooms, its sky and how high its sun stands.
struct LandscapeRow {
    // Read by the order check alone; lookups go by position in the table.
    int area;
    // Picks the case in BuildScenery.
    Scenery scenery;
    // Picks the obstacle shape in BuildProps.
    RoomStyle props;
    // The normal mode's colour; SkyOf derives the dark one from it.
    Color sky;
    // The key light's angle about the x axis in degrees, from 25 to 52 in this table.
    float sunPitch;
};
// clang-format off
constexpr LandscapeRow kLandscapeRows[] = {
    {1,  Scenery::Meadow,  RoomStyle::Hedges,  {0.58f, 0.76f, 0.92f}, 40},
    {2,  Scenery::Dunes,   RoomStyle::Rocks,   {0.90f, 0.78f, 0.55f}, 50},
    {3,  Scenery::Woods,   RoomStyle::Crates,  {0.55f, 0.72f, 0.80f}, 38},
    {4,  Scenery::Frost,   RoomStyle::Pillars, {0.78f, 0.86f, 0.95f}, 30},
    {5,  Scenery::Forge,   RoomStyle::Crates,  {0.45f, 0.32f, 0.28f}, 42},
    {6,  Scenery::Dusk,    RoomStyle::Ruins,   {0.62f, 0.42f, 0.52f}, 25},
    {7,  Scenery::Jungle,  RoomStyle::Hedges,  {0.50f, 0.72f, 0.62f}, 45},
    {8,  Scenery::Lake,    RoomStyle::Pillars, {0.50f, 0.68f, 0.90f}, 38},
    {9,  Scenery::Temple,  RoomStyle::Ruins,   {0.92f, 0.82f, 0.62f}, 52},
    {10, Scenery::Swamp,   RoomStyle::Hedges,  {0.45f, 0.55f, 0.45f}, 35},
    {11, Scenery::Lava,    RoomStyle::Rocks,   {0.35f, 0.18f, 0.14f}, 40},
    {12, Scenery::Arcane,  RoomStyle::Pillars, {0.30f, 0.28f, 0.55f}, 36},
    {13, Scenery::Thorns,  RoomStyle::Hedges,  {0.38f, 0.48f, 0.36f}, 34},
    {14, Scenery::Citadel, RoomStyle::Ruins,   {0.30f, 0.22f, 0.34f}, 28},
};
// clang-format on
static_assert(std::size(kLandscapeRows) == kNormalCount, "one landscape per area");

// RowOf indexes the table instead of searching it, so a swapped or misnumbered row would give an
// area another one's look. This turns such a slip into a build error.
constexpr bool RowsInOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kLandscapeRows)); ++i)
        if (kLandscapeRows[i].area != i + 1) return false;
    return true;
}
static_assert(RowsInOrder(), "the landscape of area N is row N - 1");

// Out-of-range areas are clamped, so 0 reads row 1 and 99 reads row 14, and the index stays inside
// the table. Use HasLandscape to learn whether an area really exists.
const LandscapeRow& RowOf(int area) { return kLandscapeRows[std::clamp(area, 1, kNormalCount) - 1]; }

// The colour that Darkened pulls towards.
constexpr Color kBlood{0.50f, 0.08f, 0.10f};
// The bright red of the dark mode, for things that glow: the portal, the lava, the embers and
// cracks, and the pull on the accent.
constexpr Color kEmber{1.00f, 0.22f, 0.12f};

Color Shade(Color c, float f) { return Color(std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a); }

// The same place in the dark mode: dimmer and drawn towards blood red.
Color Darkened(Color c) { return Color::Lerp(Shade(c, 0.62f), kBlood, 0.3f); }

// The colours are already adjusted for the mode, so builders use them as they are or through
// Shade. Darkening them again would apply the dark mode twice.
struct Palette {
    Color floor, wall, obstacle, accent, light;
    // Kept for the choices that a colour change cannot express, such as lamp strength or another
    // colour for the water.
    bool dark = false;
};

// Starts from the area's own look, so the landscape shares its floor, wall, obstacle and accent
// colours.
Palette PaletteOf(int area, bool dark) {
    const map_content::AreaLookRow& look = map_content::AreaLookOf(area);
    Palette p{look.floor, look.wall, look.obstacle, look.accent, Color(1.0f, 0.96f, 0.88f), dark};
    if (dark) {
        p.floor = Darkened(p.floor);
        p.wall = Darkened(p.wall);
        p.obstacle = Darkened(p.obstacle);
        // The accent colours the lamps and other glowing pieces, so it is drawn towards ember
        // rather than dimmed: a red of 0.2 becomes 0.2 + 0.75 * 0.8 = 0.8.
        p.accent = Color::Lerp(p.accent, kEmber, 0.75f);
        p.light = Color(1.0f, 0.55f, 0.5f);
    }
    return p;
}

// The pieces of one diorama, all drawn only and placed in the root's own space.
class Diorama {
public:
    // The palette is copied, but the root is borrowed and must outlive this helper. The pieces
    // hang under the root and stay when the helper goes.
    Diorama(Transform* root, const Palette& palette) : root_(root), p_(palette) {}

    const Palette& palette() const { return p_; }

    // The position is the piece's centre, in the root's space. Upright cylinders in this code have
    // a centre height equal to their y size, and cubes standing on the ground have half of it;
    // keep that ratio when resizing, or the foot leaves the ground.
    GameObject* Piece(PrimitiveType type, const char* name, Vector3 at, Vector3 size, Color color, Vector3 euler = {}) {
        GameObject* go = eng::CreatePrimitive(type, name, root_, at, size, color);
        if (euler.x != 0 || euler.y != 0 || euler.z != 0) go->transform()->SetLocalEulerAngles(euler);
        return go;
    }
    // Lamps, portals and lava light themselves: their colour is drawn as it is.
    GameObject* Glow(PrimitiveType type, const char* name, Vector3 at, Vector3 size, Color color) {
        // A glowing piece casts no light on its neighbours. Where the surroundings should be lit
        // as well, a Lamp is placed beside it, as with the furnace and the lava.
        GameObject* go = Piece(type, name, at, size, color);
        go->GetComponent<eng::MeshRenderer>()->material()->SetShader("Unlit/Color");
        return go;
    }
    // A point light with no mesh; what the player sees as its source is a separate piece.
    void Lamp(const char* name, Vector3 at, Color color, float intensity, float range) {
        GameObject* go = GameObject::Create(name, root_);
        go->transform()->SetLocalPosition(at);
        auto* light = go->AddComponent<eng::Light>();
        light->type = eng::LightType::Point;
        light->color = color;
        light->intensity = intensity;
        light->range = range;
    }

    // The position is the foot of the tree. Scale multiplies both sizes and heights, so the crown
    // stays on the trunk at any scale. The trunk darkens itself here, while the crown's colour
    // must come already toned from the caller.
    void Tree(Vector3 at, float scale, Color crown) {
        Piece(PrimitiveType::Cylinder, "Trunk", at + Vector3(0, 0.8f * scale, 0), Vector3(0.35f, 0.8f, 0.35f) * scale,
              p_.dark ? Darkened(Color(0.42f, 0.30f, 0.20f)) : Color(0.42f, 0.30f, 0.20f));
        Piece(PrimitiveType::Sphere, "Crown", at + Vector3(0, 2.2f * scale, 0), Vector3(1.9f, 1.7f, 1.9f) * scale, crown);
    }
    // The centre sits at 0.45 of the height instead of half, which sinks the foot: at height 2.6
    // the centre is at 1.17 and the lower end 0.13 below the given point. A tilted spike thus
    // shows no gap beneath it.
    void Spike(const char* name, Vector3 at, float height, Color color, float tilt) {
        Piece(PrimitiveType::Cube, name, at + Vector3(0, height * 0.45f, 0), {0.45f, height, 0.45f}, color, {tilt, 45, tilt * 0.6f});
    }
    // A flat oval: radius 2 gives a width of 4 and a depth of 2.8. It is raised by 0.02 because
    // the ground's upper face lies at height 0, and two faces at one height would flicker.
    void Pool(const char* name, Vector3 at, float radius, Color color, bool glows) {
        const Vector3 size(radius * 2, 0.03f, radius * 1.4f);
        const Vector3 where = at + Vector3(0, 0.02f, 0);
        if (glows) Glow(PrimitiveType::Cylinder, name, where, size, color);
        else Piece(PrimitiveType::Cylinder, name, where, size, color);
    }

private:
    Transform* root_;
    Palette p_;
};

constexpr float kWallHeight = 2.6f;
// The line of the back wall; the door mat, lamps, temple columns and towers are placed relative to
// it.
constexpr float kWallZ = 5.5f;
// Taken from the battle rooms' door width, so the opening follows when that changes.
constexpr float kDoorHalf = room_rows::kDoorWidth / 2;

// The plate, the path to the exit door and the back wall with its door and lamps: the room every
// area shares, in its area's colours.
void BuildRoomPieces(Diorama& d) {
    const Palette& p = d.palette();
    const float halfW = kPlateWidth / 2;
    // Centre -0.2 with thickness 0.4 puts the upper face at height 0, the level on which props and
    // scenery stand. The base below starts at -0.4, where the ground ends.
    d.Piece(PrimitiveType::Cube, "Ground", {0, -0.2f, 0}, {kPlateWidth, 0.4f, kPlateDepth}, p.floor);
    d.Piece(PrimitiveType::Cube, "Base", {0, -0.65f, 0}, {kPlateWidth + 0.6f, 0.5f, kPlateDepth + 0.6f}, Shade(p.wall, 0.55f));
    // Runs from the plate's front edge to 1.2 short of its back edge. Its top is at 0.02 and the
    // door mat's at 0.03, so the mat shows where the two overlap.
    d.Piece(PrimitiveType::Cube, "Path", {0, 0.01f, -0.6f}, {3, 0.02f, kPlateDepth - 1.2f}, Shade(p.floor, 1.15f));
    d.Piece(PrimitiveType::Cube, "DoorMat", {0, 0.02f, kWallZ - 1.5f}, {3, 0.02f, 2}, Shade(p.accent, 0.9f));

    // Each wall half fills the space from the door to the plate's edge. With a half width of 10
    // and a half door of 2, say, the piece would be 8 long and centred at 6, reaching from 2 to
    // 10.
    const float pieceLen = halfW - kDoorHalf;
    const float pieceX = kDoorHalf + pieceLen / 2;
    // Both sides are built alike with the sign of x flipped, so the room needs no mirroring
    // between odd and even areas.
    for (float side : {-1.0f, 1.0f}) {
        d.Piece(PrimitiveType::Cube, side < 0 ? "WallLeft" : "WallRight", {side * pieceX, kWallHeight / 2, kWallZ},
                {pieceLen, kWallHeight, 0.5f}, p.wall);
        d.Piece(PrimitiveType::Cube, side < 0 ? "CopingLeft" : "CopingRight", {side * pieceX, kWallHeight + 0.1f, kWallZ},
                {pieceLen, 0.2f, 0.7f}, Shade(p.wall, 0.75f));
        // The centre lies 0.3 beyond the door's edge and the post is 0.6 wide, so its inner face
        // is flush with the opening.
        d.Piece(PrimitiveType::Cube, side < 0 ? "PostLeft" : "PostRight", {side * (kDoorHalf + 0.3f), 1.6f, kWallZ},
                {0.6f, 3.2f, 0.9f}, Shade(p.wall, 0.7f));
        // the lamps by the door, lit in the accent of the area's lamp pillars
        d.Piece(PrimitiveType::Cylinder, "LampPost", {side * 2.9f, 1.0f, kWallZ - 1.0f}, {0.18f, 1.0f, 0.18f},
                Shade(p.wall, 0.6f));
        d.Glow(PrimitiveType::Sphere, "LampGlow", {side * 2.9f, 2.2f, kWallZ - 1.0f}, {0.45f, 0.45f, 0.45f}, p.accent);
        // Set 0.6 further from the wall than the glowing sphere. It is stronger in the dark mode,
        // where the key light is weaker.
        d.Lamp("Lamp", {side * 2.9f, 2.4f, kWallZ - 1.6f}, p.accent, p.dark ? 1.4f : 0.9f, 7.0f);
    }
    // Wider than the door by 1.2, which covers both posts. It starts at height 3.1 while the posts
    // end at 3.2, so the joint has no gap.
    d.Piece(PrimitiveType::Cube, "Lintel", {0, 3.35f, kWallZ}, {room_rows::kDoorWidth + 1.2f, 0.5f, 0.9f}, Shade(p.wall, 0.7f));
    // the open portal: the way to the next stage
    d.Glow(PrimitiveType::Cube, "Portal", {0, 1.4f, kWallZ + 0.05f}, {room_rows::kDoorWidth, 2.8f, 0.1f},
           p.dark ? kEmber : Color::Lerp(p.accent, Color::white(), 0.15f));
}

// The four obstacles of the area's rooms, in the rooms' own style.
void BuildProps(Diorama& d, RoomStyle style, float mirror) {
    const Palette& p = d.palette();
    struct Spot {
        float x, z, size;
    };
    // The spots keep clear of the path, which reaches 1.5 to each side. The closest case is the
    // hedge at x 4.8 with size 1.2: half its width is 1.44, so it ends at 3.36.
    constexpr Spot kSpots[] = {{-7.0f, -3.0f, 1.3f}, {6.8f, -2.4f, 1.1f}, {-4.6f, 1.6f, 1.0f}, {4.8f, 2.2f, 1.2f}};
    for (const Spot& s : kSpots) {
        // Mirroring flips x alone: the first prop stands at -7.0 in odd areas and at 7.0 in even
        // ones, at the same depth.
        const Vector3 at(s.x * mirror, 0, s.z);
        const float k = s.size;
        // A style without a case here would leave the four spots empty.
        switch (style) {
            case RoomStyle::Crates:
                // The turn comes from the spot's x, which varies the crates without randomness: x
                // 4.8 gives 72 degrees. The band below must use the same angle to stay aligned
                // with its crate.
                d.Piece(PrimitiveType::Cube, "Crate", at + Vector3(0, 0.6f * k, 0), Vector3(1.2f, 1.2f, 1.2f) * k, p.obstacle,
                        {0, 15 * s.x, 0});
                // Slightly wider than the crate, 1.24 against 1.2, so that it stands out from the
                // faces instead of coinciding with them.
                d.Piece(PrimitiveType::Cube, "Band", at + Vector3(0, 0.66f * k, 0), Vector3(1.24f, 0.12f, 1.24f) * k,
                        Shade(p.obstacle, 0.6f), {0, 15 * s.x, 0});
                break;
            case RoomStyle::Pillars:
                d.Piece(PrimitiveType::Cylinder, "Column", at + Vector3(0, 1.4f * k, 0), Vector3(0.7f, 1.4f, 0.7f) * k, p.wall);
                // A glowing sphere without a Lamp, so the four columns add no point lights to the
                // scene.
                d.Glow(PrimitiveType::Sphere, "ColumnLight", at + Vector3(0, 3.0f * k, 0), Vector3(0.45f, 0.45f, 0.45f) * k,
                       p.accent);
                break;
            case RoomStyle::Rocks:
                // Turned by the spot's depth: z -3.0 gives -75 degrees.
                d.Piece(PrimitiveType::Cube, "Rock", at + Vector3(0, 0.55f * k, 0), Vector3(1.8f, 1.1f, 1.4f) * k,
                        Shade(p.wall, 0.85f), {0, 25 * s.z, 0});
                // The offsets grow with the size like the rock does. The boulder's centre lies at
                // the rock's top, 1.1 times the size, so it sits half sunk at any scale.
                d.Piece(PrimitiveType::Sphere, "Boulder", at + Vector3(0.4f * k, 1.1f * k, -0.2f * k),
                        Vector3(1.1f, 0.8f, 1.0f) * k, Shade(p.wall, 0.7f));
                break;
            case RoomStyle::Hedges:
                d.Piece(PrimitiveType::Cube, "Hedge", at + Vector3(0, 0.5f * k, 0), Vector3(2.4f, 1.0f, 0.9f) * k, p.accent);
                // Starts at 0.99 of the size while the hedge ends at 1.0, so the two overlap
                // slightly and leave no slit.
                d.Piece(PrimitiveType::Cube, "HedgeTop", at + Vector3(0, 1.08f * k, 0), Vector3(2.2f, 0.18f, 0.8f) * k,
                        Shade(p.accent, 1.2f));
                break;
            case RoomStyle::Ruins:
                d.Piece(PrimitiveType::Cube, "Ruin", at + Vector3(0, 0.9f * k, 0), Vector3(0.8f, 1.8f, 1.8f) * k,
                        Shade(p.wall, 0.9f));
                d.Piece(PrimitiveType::Cube, "Broken", at + Vector3(0.2f * k, 2.0f * k, 0.3f * k), Vector3(0.8f, 0.5f, 0.9f) * k,
                        Shade(p.wall, 0.75f), {0, 0, 12});
                break;
        }
    }
}

// What makes the area itself: trees, dunes, ice, a forge, water or lava, towers.
void BuildScenery(Diorama& d, Scenery scenery, float mirror) {
    const Palette& p = d.palette();
    // Positions are written for odd areas, and this flips x for even ones.
    auto M = [mirror](float x, float y, float z) { return Vector3(x * mirror, y, z); };
    // For the fixed colours written below. Palette colours must not pass through it, as they are
    // already darkened.
    auto tone = [&p](Color c) { return p.dark ? Darkened(c) : c; };
    switch (scenery) {
        case Scenery::Meadow:
            d.Tree(M(-8.4f, 0, 3.8f), 1.0f, tone({0.35f, 0.62f, 0.28f}));
            d.Tree(M(8.5f, 0, 4.2f), 0.85f, tone({0.40f, 0.66f, 0.30f}));
            // The flower on the positive side stands half a unit deeper, at -4.1 instead of -4.6,
            // so the row is not straight.
            for (float x : {-2.8f, 2.6f, -8.6f})
                d.Piece(PrimitiveType::Sphere, "Flower", M(x, 0.15f, -4.6f + (x > 0 ? 0.5f : 0)), {0.3f, 0.3f, 0.3f},
                        tone({0.98f, 0.88f, 0.35f}));
            break;
        case Scenery::Dunes:
            // Centred at ground level, so the lower half is hidden: a sphere 1.8 high shows as a
            // mound of 0.9. The snow mounds work the same way.
            d.Piece(PrimitiveType::Sphere, "Dune", M(-7.0f, 0, 4.4f), {5.6f, 1.8f, 3.2f}, Shade(p.floor, 1.08f));
            d.Piece(PrimitiveType::Sphere, "Dune", M(7.4f, 0, 4.6f), {4.8f, 1.3f, 2.8f}, Shade(p.floor, 0.95f));
            d.Piece(PrimitiveType::Cylinder, "Cactus", M(-2.9f, 1.0f, -4.4f), {0.4f, 1.0f, 0.4f}, tone({0.35f, 0.55f, 0.30f}));
            // The tilt is multiplied by mirror as well, because flipping x alone would leave the
            // arm leaning the wrong way in a mirrored area.
            d.Piece(PrimitiveType::Cylinder, "CactusArm", M(-2.55f, 1.3f, -4.4f), {0.25f, 0.45f, 0.25f},
                    tone({0.35f, 0.55f, 0.30f}), {0, 0, -35 * mirror});
            break;
        case Scenery::Woods:
            // The two trees at the front, where z is negative, are smaller, 0.8 and 0.6, and so
            // cover less of the room behind them.
            d.Tree(M(-8.6f, 0, 4.1f), 1.1f, tone({0.22f, 0.42f, 0.18f}));
            d.Tree(M(-8.2f, 0, -4.6f), 0.8f, tone({0.26f, 0.46f, 0.20f}));
            d.Tree(M(8.7f, 0, 3.9f), 1.0f, tone({0.20f, 0.40f, 0.17f}));
            d.Tree(M(2.9f, 0, -4.8f), 0.6f, tone({0.24f, 0.44f, 0.19f}));
            break;
        case Scenery::Frost:
            d.Piece(PrimitiveType::Sphere, "SnowMound", M(-7.8f, 0, 4.4f), {5, 1.4f, 3}, tone({0.94f, 0.96f, 1.0f}));
            d.Piece(PrimitiveType::Sphere, "SnowMound", M(3.2f, 0, -4.8f), {2.6f, 0.6f, 1.6f}, tone({0.92f, 0.95f, 1.0f}));
            d.Spike("Ice", M(8.3f, 0, 4.0f), 2.6f, p.accent, 8);
            d.Spike("Ice", M(7.4f, 0, 4.6f), 1.7f, Shade(p.accent, 1.1f), -10);
            d.Spike("Ice", M(-3.0f, 0, -4.4f), 1.2f, p.accent, 14);
            break;
        case Scenery::Forge:
            d.Piece(PrimitiveType::Cube, "Furnace", M(-8.0f, 1.1f, 3.8f), {2.4f, 2.2f, 2.0f}, Shade(p.wall, 0.7f));
            // The furnace's front face is at 3.8 - 1.0 = 2.8. The fire is centred at 2.78 and 0.05
            // thick, so it shows just in front of that face.
            d.Glow(PrimitiveType::Cube, "FurnaceFire", M(-8.0f, 0.8f, 2.78f), {1.2f, 0.8f, 0.05f}, p.accent);
            // Placed 0.8 before the furnace's face, where it can light the ground; inside the
            // block it could not light the front.
            d.Lamp("FurnaceLight", M(-8.0f, 1.0f, 2.0f), p.accent, 1.3f, 6.0f);
            d.Piece(PrimitiveType::Cube, "Anvil", M(8.2f, 0.35f, 3.6f), {0.8f, 0.7f, 0.6f}, Shade(p.obstacle, 0.5f));
            d.Piece(PrimitiveType::Cube, "AnvilTop", M(8.2f, 0.8f, 3.6f), {1.4f, 0.25f, 0.6f}, tone({0.30f, 0.30f, 0.33f}));
            d.Pool("Embers", M(3.0f, 0, -4.6f), 0.9f, Shade(p.accent, 0.9f), true);
            break;
        case Scenery::Dusk:
            d.Piece(PrimitiveType::Cylinder, "DeadTree", M(-8.4f, 1.4f, 4.0f), {0.3f, 1.4f, 0.3f}, tone({0.28f, 0.22f, 0.22f}),
                    {0, 0, 8 * mirror});
            d.Piece(PrimitiveType::Cylinder, "DeadBranch", M(-7.9f, 2.3f, 4.0f), {0.15f, 0.7f, 0.15f},
                    tone({0.28f, 0.22f, 0.22f}), {0, 0, -50 * mirror});
            // The tests read x before mirroring, so each stone keeps its depth and lean in both
            // layouts: the one at 8.4 leans by 8 degrees, the other two by -5.
            for (float x : {7.2f, 8.4f, -2.9f})
                d.Piece(PrimitiveType::Cube, "Gravestone", M(x, 0.45f, x > 0 ? 4.2f : -4.5f), {0.7f, 0.9f, 0.2f},
                        tone({0.55f, 0.52f, 0.58f}), {0, 0, x > 8 ? 8.0f : -5.0f});
            break;
        case Scenery::Jungle:
            // The lean follows x, so the palms tilt in opposite directions: -8.6 gives about -6.9
            // degrees and 8.4 about 6.7.
            for (float x : {-8.6f, 8.4f}) {
                d.Piece(PrimitiveType::Cylinder, "PalmTrunk", M(x, 1.7f, 4.0f), {0.3f, 1.7f, 0.3f}, tone({0.50f, 0.38f, 0.24f}),
                        {0, 0, x * 0.8f});
                d.Piece(PrimitiveType::Sphere, "PalmLeaves", M(x + x * 0.03f, 3.5f, 4.0f), {3.0f, 0.7f, 2.6f},
                        tone({0.18f, 0.55f, 0.22f}));
            }
            d.Piece(PrimitiveType::Sphere, "Fern", M(-2.9f, 0.3f, -4.6f), {1.6f, 0.7f, 1.2f}, tone({0.25f, 0.60f, 0.25f}));
            d.Piece(PrimitiveType::Sphere, "Fern", M(3.1f, 0.25f, -4.8f), {1.3f, 0.55f, 1.0f}, tone({0.22f, 0.56f, 0.24f}));
            break;
        case Scenery::Lake:
            // The water has a dark colour of its own, because Darkened would turn this blue into
            // about (0.28, 0.26, 0.40), still bluish rather than red.
            d.Pool("Water", M(-7.6f, 0, 0.6f), 2.0f, p.dark ? Color(0.35f, 0.08f, 0.12f) : Color(0.30f, 0.55f, 0.85f), false);
            d.Spike("Crystal", M(8.4f, 0, 4.2f), 2.2f, p.accent, 10);
            d.Spike("Crystal", M(7.6f, 0, 4.7f), 1.4f, Shade(p.accent, 0.85f), -12);
            d.Piece(PrimitiveType::Sphere, "ShoreStone", M(-2.9f, 0.2f, -4.6f), {1.0f, 0.5f, 0.8f}, Shade(p.wall, 0.8f));
            break;
        case Scenery::Temple:
            // The columns stand on both sides at equal distance, so mirroring would change nothing
            // and M is not used.
            for (float x : {-3.9f, 3.9f}) {
                d.Piece(PrimitiveType::Cylinder, "TempleColumn", {x, 2.3f, kWallZ - 0.6f}, {0.7f, 2.3f, 0.7f}, Shade(p.wall, 1.08f));
                d.Piece(PrimitiveType::Cube, "Capital", {x, 4.7f, kWallZ - 0.6f}, {1.1f, 0.3f, 1.1f}, Shade(p.wall, 0.9f));
            }
            // The altar is stacked by height: the step fills 0 to 0.6, the block 0.6 to 1.2, and
            // the flame starts at 1.15 so that it touches the block. Changing one height means
            // moving those above it.
            d.Piece(PrimitiveType::Cube, "AltarStep", M(-8.0f, 0.3f, 3.8f), {2.8f, 0.6f, 2.4f}, Shade(p.wall, 0.85f));
            d.Piece(PrimitiveType::Cube, "Altar", M(-8.0f, 0.9f, 3.8f), {1.6f, 0.6f, 1.4f}, Shade(p.wall, 0.95f));
            d.Glow(PrimitiveType::Sphere, "AltarFlame", M(-8.0f, 1.45f, 3.8f), {0.5f, 0.6f, 0.5f}, p.accent);
            break;
        case Scenery::Swamp:
            d.Pool("Bog", M(-7.6f, 0, 0.6f), 2.1f, tone({0.25f, 0.32f, 0.20f}), false);
            // The two reeds with negative x stand by the bog's far rim and the third on the other
            // side. The lean is 1.5 times x, so -6.4 gives -9.6 degrees and 8.6 gives 12.9.
            for (float x : {-8.9f, -6.4f, 8.6f})
                d.Piece(PrimitiveType::Cylinder, "Reed", M(x, 0.7f, x > 0 ? 4.3f : 2.0f), {0.1f, 0.7f, 0.1f},
                        tone({0.45f, 0.55f, 0.25f}), {0, 0, x * 1.5f});
            d.Piece(PrimitiveType::Cylinder, "MushroomStem", M(7.6f, 0.45f, 4.2f), {0.3f, 0.45f, 0.3f}, tone({0.85f, 0.82f, 0.70f}));
            d.Glow(PrimitiveType::Sphere, "MushroomCap", M(7.6f, 1.0f, 4.2f), {1.2f, 0.5f, 1.2f}, p.accent);
            break;
        case Scenery::Lava:
            d.Pool("LavaPool", M(-7.6f, 0, 0.6f), 2.0f, p.dark ? kEmber : Color(1.0f, 0.45f, 0.08f), true);
            // The pool glows but lights nothing, so this lamp above it throws the light on the
            // rocks and ground.
            d.Lamp("LavaLight", M(-7.6f, 0.8f, 0.6f), p.accent, 1.5f, 6.5f);
            d.Piece(PrimitiveType::Sphere, "BlackRock", M(8.3f, 0.5f, 4.0f), {2.0f, 1.4f, 1.6f}, tone({0.16f, 0.14f, 0.14f}));
            d.Piece(PrimitiveType::Sphere, "BlackRock", M(-2.9f, 0.3f, -4.6f), {1.1f, 0.7f, 0.9f}, tone({0.18f, 0.15f, 0.15f}));
            break;
        case Scenery::Arcane:
            // The nested choices give three places: x -8.2 is at height 2.4 and depth 3.8, x -2.8
            // at height 2.4 and depth -4.2, and x 8.2 at height 3.2 and depth 4.0.
            for (float x : {-8.2f, -2.8f, 8.2f})
                d.Glow(PrimitiveType::Sphere, "Orb", M(x, x > 0 ? 3.2f : 2.4f, x < -5 ? 3.8f : (x > 0 ? 4.0f : -4.2f)),
                       {0.6f, 0.6f, 0.6f}, p.accent);
            d.Spike("Crystal", M(8.6f, 0, 4.6f), 1.8f, Shade(p.accent, 0.8f), 12);
            d.Spike("Crystal", M(-8.8f, 0, 4.4f), 2.4f, Shade(p.accent, 0.7f), -8);
            // Of the three orbs just the one at x 8.2 gets a real light, set a little below and
            // before it.
            d.Lamp("OrbLight", M(8.2f, 3.0f, 3.5f), p.accent, 1.0f, 6.0f);
            break;
        case Scenery::Thorns:
            for (float x : {-8.3f, 8.4f}) {
                d.Piece(PrimitiveType::Sphere, "Bramble", M(x, 0.7f, 4.0f), {2.4f, 1.5f, 1.8f}, tone({0.20f, 0.30f, 0.16f}));
                // The spikes start at heights 0.8 and 0.9, inside the bramble, so their lower ends
                // are hidden in it and the tips stick out to both sides.
                d.Spike("Thorn", M(x - 0.6f, 0.8f, 3.4f), 1.2f, Shade(p.accent, 0.8f), 30);
                d.Spike("Thorn", M(x + 0.7f, 0.9f, 3.5f), 1.0f, Shade(p.accent, 0.8f), -28);
            }
            break;
        case Scenery::Citadel:
            // Symmetric like the temple's columns, so the positions are given without M.
            for (float x : {-7.8f, 7.8f}) {
                d.Piece(PrimitiveType::Cylinder, "Tower", {x, 2.5f, kWallZ - 0.1f}, {1.8f, 2.5f, 1.8f}, Shade(p.wall, 0.9f));
                d.Piece(PrimitiveType::Sphere, "TowerRoof", {x, 5.2f, kWallZ - 0.1f}, {2.0f, 1.4f, 2.0f}, Shade(p.obstacle, 0.9f));
                // At 0.55 of the tower's x, about 4.3, the banner hangs on the wall between door
                // and tower. The wall's face is at kWallZ - 0.25 and the banner's back at kWallZ -
                // 0.255, just clear of it.
                d.Piece(PrimitiveType::Cube, "Banner", {x * 0.55f, 1.6f, kWallZ - 0.28f}, {0.8f, 1.6f, 0.05f}, p.accent);
            }
            break;
    }
}

// The dark mode's mark on the place: embers drifting over it and glowing cracks in the ground.
void BuildDarkMarks(Diorama& d, float mirror) {
    for (Vector3 at : {Vector3(-5.6f, 2.6f, 0.5f), Vector3(3.6f, 3.2f, -1.0f), Vector3(6.4f, 2.2f, 3.6f)})
        d.Glow(PrimitiveType::Sphere, "Ember", Vector3(at.x * mirror, at.y, at.z), {0.22f, 0.22f, 0.22f}, kEmber);
    // Spans heights 0.02 to 0.04. This crack reaches over the path, whose top is at 0.02, so a
    // lower one would vanish into it.
    d.Glow(PrimitiveType::Cube, "Crack", {-2.4f * mirror, 0.03f, -1.8f}, {2.6f, 0.02f, 0.14f}, Shade(kEmber, 0.85f));
    d.Glow(PrimitiveType::Cube, "Crack", {2.2f * mirror, 0.03f, 0.9f}, {0.14f, 0.02f, 2.2f}, Shade(kEmber, 0.85f));
}

}  // namespace

// Forwards to the loading manager, so that the templates are registered under the very paths it
// hands out.
std::string LandscapePath(int area, bool dark) { return UILoadingManager::LandscapePath(area, dark); }

// The two modes have separate counts, so a normal landscape does not imply a dark one.
bool HasLandscape(int area, bool dark) { return area >= 1 && area <= (dark ? kDarkCount : kNormalCount); }

// The dark sky is pulled further than Darkened would: area 1's (0.58, 0.76, 0.92) is first cut to
// 0.3 of its strength, then blended to about (0.24, 0.12, 0.15).
Color SkyOf(int area, bool dark) {
    const Color sky = RowOf(area).sky;
    return dark ? Color::Lerp(Shade(sky, 0.3f), Color(0.30f, 0.04f, 0.05f), 0.55f) : sky;
}

// The body of each template. Whatever it creates hangs under root, so it moves and goes away with
// it.
void BuildLandscape(GameObject& root, int area, bool dark) {
    const LandscapeRow& row = RowOf(area);
    Diorama d(root.transform(), PaletteOf(area, dark));
    // odd areas keep their props left-handed, even ones mirror them, so neighbours differ
    const float mirror = area % 2 == 1 ? 1.0f : -1.0f;
    BuildRoomPieces(d);
    BuildProps(d, row.props, mirror);
    BuildScenery(d, row.scenery, mirror);
    if (dark) BuildDarkMarks(d, mirror);

    GameObject* sun = GameObject::Create("KeyLight", root.transform());
    // The light swings with the mirrored props: area 1 gets a pitch of 40 and a yaw of -30, area 2
    // a pitch of 50 and a yaw of 30.
    sun->transform()->SetLocalEulerAngles({row.sunPitch, -30.0f * mirror, 0});
    auto* light = sun->AddComponent<eng::Light>();
    light->color = d.palette().light;
    light->intensity = dark ? 0.6f : 0.8f;
    // a soft light from the viewer's side, so that the faces turned to the camera read
    GameObject* fill = GameObject::Create("FillLight", root.transform());
    // Turned to the opposite side from the key light and under half as strong in both modes, so it
    // softens the shadows without cancelling them.
    fill->transform()->SetLocalEulerAngles({20.0f, 15.0f * mirror, 0});
    auto* fillLight = fill->AddComponent<eng::Light>();
    fillLight->color = d.palette().light;
    fillLight->intensity = dark ? 0.25f : 0.35f;
}

// Area 3 gives "LandscapeStudio_800003", and "LandscapeStudio_Dark_800003" in the dark mode.
// Registration and IsStudioScene both rely on this one format.
std::string StudioSceneName(int area, bool dark) {
    return eng::Format("LandscapeStudio_{0}{1}", dark ? "Dark_" : "", 800000 + area);
}

// Compares against each name that can be registered instead of taking the text apart, so a name
// with an area outside the range is refused.
bool IsStudioScene(const std::string& name) {
    for (bool dark : {false, true})
        for (int area = 1; area <= (dark ? kDarkCount : kNormalCount); ++area)
            if (name == StudioSceneName(area, dark)) return true;
    return false;
}

namespace {

// One diorama before the studio camera, under the scene-wide light the home screen leaves as it
// is, so that the picture looks like the backdrop.
void BuildStudio(int area, bool dark) {
    // The template must exist before Instantiate below; when the set is already registered this
    // call returns at once.
    RegisterLandscapes();
    // Resets the scene-wide settings to their defaults, so that nothing set by an earlier scene
    // tints the picture.
    eng::RenderSettings::Current() = eng::RenderSettingsData{};
    GameObject* cameraObject = GameObject::Create("Studio Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->SetPosition(kStudioCameraPosition);
    // Must come after SetPosition, since the direction is worked out from where the camera stands.
    cameraObject->transform()->LookAt(kStudioCameraTarget);
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = SkyOf(area, dark);
    camera->set_fieldOfView(kStudioFieldOfView);
    // Without a template the scene still opens, showing the sky colour alone, and the log names
    // the path.
    if (!eng::Resources::Instantiate(LandscapePath(area, dark), Vector3::zero(), eng::Quaternion::identity()))
        eng::Log::ErrorF("The landscape {0} has no template", LandscapePath(area, dark));
}

}  // namespace

}  // namespace landscapes

// Can be called repeatedly: the last normal area stands for the whole set, and if its template
// exists nothing is registered again. The builders capture area and mode by copy, because they run
// long after the loops have ended.
void RegisterLandscapes() {
    using namespace landscapes;
    if (eng::Resources::LoadTemplate(LandscapePath(kNormalCount, false)).valid()) return;
    for (bool dark : {false, true})
        for (int area = 1; area <= (dark ? kDarkCount : kNormalCount); ++area)
            eng::Resources::RegisterTemplate(LandscapePath(area, dark),
                                             [area, dark](GameObject& root) { BuildLandscape(root, area, dark); });
}

// Registers the templates first, as each studio scene instantiates one. The first normal studio
// marks the set as done, so a second call adds nothing.
void RegisterLandscapeStudios() {
    using namespace landscapes;
    RegisterLandscapes();
    if (eng::SceneManager::IsRegistered(StudioSceneName(1, false))) return;
    for (bool dark : {false, true})
        for (int area = 1; area <= (dark ? kDarkCount : kNormalCount); ++area)
            eng::SceneManager::Register(StudioSceneName(area, dark), [area, dark] { BuildStudio(area, dark); });
}
