/*
 * Adds scenery to rooms that are already built and sets the light, fog and shadow colours they are
 * seen in. DressRoom gathers a room's scenery under one child named "Looks", while
 * PlaceEnvironment and PlaceMapLook put an environment component on an object by way of ApplyLook.
 * The two sides meet in RoomMaterials: the decals and fog banks draw with the same two material
 * objects the environment receives, so recolouring those reaches the rooms that use them. The
 * materials are made on first use, so either side may run first.
 */
#include "battle/session/maps/RoomLooks.h"

#include <cmath>

#include "battle/effects/SuperChangeEnvironment.h"
#include "battle/session/maps/AreaLooks.h"
#include "battle/session/maps/RoomDressing.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace map_content {

namespace {

SharedRoomMaterials gMaterials;
// Emptying the pair makes the next RoomMaterials call build fresh materials, so no colours from an
// earlier run carry over.
const bool kReset = eng::StaticReset::Add([] { gMaterials = {}; });

// Alpha is kept and nothing is clamped: a factor above 1 can push a channel past 1, which the
// caller must handle before making bytes of it.
Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Position and scale are in the parent's frame. A Plane is ten metres across at scale 1, so
// callers divide metres by 10 for it, while a Quad takes metres directly.
GameObject* Flat(eng::PrimitiveType type, const char* name, Transform* parent, Vector3 at, Vector3 scale,
                 std::shared_ptr<eng::Material> material) {
    GameObject* go = eng::CreatePrimitive(type, name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    // drawn only: the looks never stop the hero nor catch a ray
    go->GetComponent<eng::MeshRenderer>()->set_sharedMaterial(std::move(material));
    go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
    return go;
}

// Soft ripples: bands of lighter and darker blue that tile.
std::shared_ptr<eng::Texture> RippleTexture(Color base) {
    const int n = 16;
    auto texture = std::make_shared<eng::Texture>(n, n);
    texture->name = "ripples";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The wave runs 0..1, which makes the shade factor 0.85..1.15. At x = 4, y = 0 the
            // sine is 1, so that texel gets the full 1.15.
            const float wave = 0.5f + 0.5f * std::sin((x + y * 0.5f) * 2 * 3.14159265f / n);
            const Color c = Shade(base, 0.85f + 0.3f * wave);
            // The clamp matters for bright bases: the caustic's blue of 1.0 reaches 1.15, and 1.15
            // * 255 would not fit in a byte.
            texture->SetPixel(x, y, eng::Color32(static_cast<uint8_t>(std::min(1.0f, c.r) * 255),
                                                 static_cast<uint8_t>(std::min(1.0f, c.g) * 255),
                                                 static_cast<uint8_t>(std::min(1.0f, c.b) * 255), 255));
        }
    return texture;
}

// One colour baked into a tiny texture, for materials that draw their texture tinted.
std::shared_ptr<eng::Texture> Swatch(Color c) {
    // Channels must already lie in 0..1, since they go to bytes unclamped.
    auto texture = std::make_shared<eng::Texture>(2, 2);
    texture->name = "swatch";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, eng::Color32(static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                                                 static_cast<uint8_t>(c.b * 255), 255));
    return texture;
}

// Each decal is 0.8 m larger than its obstacle and shifted 0.25 m east and towards the near wall,
// so it shows 0.65 m on those two sides and 0.15 m on the others. A box 2 m wide gives a scale of
// 0.28.
void AddShadowDecals(Transform* looks, const room_rows::RoomRow& row) {
    SharedRoomMaterials& shared = RoomMaterials();
    GameObject* decals = GameObject::Create("ShadowDecals", looks);
    for (int i = 0; i < room_rows::ObstacleCount(row); ++i) {
        const room_rows::RoomBox& box = row.obstacles[i];
        // a little wider than the obstacle, lying just over the floor
        Flat(eng::PrimitiveType::Plane, "ShadowDecal", decals->transform(), {box.x + 0.25f, 0.015f, box.z - 0.25f},
             {(box.w + 0.8f) / 10, 1, (box.d + 0.8f) / 10}, shared.shadowDecal);
    }
}

void AddWater(Transform* looks, const room_rows::RoomRow& row, const AreaLookRow& look) {
    // Rooms start at the shared near wall, not at their middle: a depth of 34 puts the centre at z
    // = 0, a depth of 40 at z = 3.
    const float midZ = room_rows::kRoomNearZ + row.depth / 2;
    const Color sea = Color::Lerp(look.accent, Color(0.15f, 0.4f, 0.65f), 0.6f);
    auto water = std::make_shared<eng::Material>("Standard");
    water->name = "Water";
    water->set_mainTexture(RippleTexture(sea));
    // The sheet is 200 m across, so six repeats make each ripple tile about 33 m wide.
    water->SetTextureScale("_MainTex", {6, 6});
    // the water lies under the floor's edge, over the map's land, and reaches out of sight
    GameObject* sheet = Flat(eng::PrimitiveType::Plane, "Water", looks, {0, -0.2f, midZ}, {20, 1, 20}, water);
    sheet->AddComponent<MovingTexture>()->uvAnimationRate = {0.02f, 0.01f};
    sheet->AddComponent<MovingTexture_NormalMap>()->uvAnimationRate = {0.01f, -0.05f};

    // the light the water throws over the floor, drawn faintly and swaying
    auto caustic = std::make_shared<eng::Material>("Unlit/Transparent");
    caustic->name = "SeaCaustic";
    caustic->set_mainTexture(RippleTexture(Color(0.8f, 0.95f, 1.0f)));
    caustic->SetTextureScale("_MainTex", {4, 4});
    caustic->set_color(Color(1, 1, 1, 0.12f));
    // It covers the floor exactly and lies at 0.02, just above the shadow decals at 0.015, so the
    // two sheets do not fight over the same depth.
    GameObject* light = Flat(eng::PrimitiveType::Plane, "SeaCaustic", looks, {0, 0.02f, midZ},
                             {row.width / 10, 1, row.depth / 10}, caustic);
    auto* sway = light->AddComponent<MovingTexture_Sine>();
    sway->xRange = sway->yRange = 0.1f;
    sway->xTime = sway->yTime = 0.5f;
    sway->xRange2 = -0.2f;
    sway->yRange2 = 0.2f;
    sway->xTime2 = sway->yTime2 = 0.2f;

    // foam along the foot of the walls, in the environment's second shadow colour
    auto foam = std::make_shared<eng::Material>("Unlit/Transparent");
    foam->name = "Foam";
    // The strips run along the west and east sides only. Each is 0.8 m wide and centred 1 m
    // outside the room's half width, so a room 24 wide has them at x = -13 and 13, a hair above
    // the water at -0.2.
    const float halfW = row.width / 2 + 0.6f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* edge = Flat(eng::PrimitiveType::Plane, side < 0 ? "FoamWest" : "FoamEast", looks,
                                {side * (halfW + 0.4f), -0.18f, midZ}, {0.08f, 1, row.depth / 10}, foam);
        edge->AddComponent<SuperChangeShadowColor2>();
    }
}

// Two upright sheets stand 2 m and 5 m beyond the far wall. The nearer is 5 m high and the farther
// 7 m, and their centres at 2.5 and 3.5 put both bottom edges at floor level. The extra 12 m of
// width carries them 6 m past each side of the room.
void AddFogBank(Transform* looks, const room_rows::RoomRow& row) {
    SharedRoomMaterials& shared = RoomMaterials();
    const float farZ = room_rows::kRoomNearZ + row.depth;
    for (int layer = 0; layer < 2; ++layer) {
        GameObject* bank = Flat(eng::PrimitiveType::Quad, layer == 0 ? "FogBankNear" : "FogBankFar", looks,
                                {0, 2.5f + layer, farZ + 2.0f + layer * 3.0f}, {row.width + 12, 5 + layer * 2.0f, 1},
                                shared.fogBank);
        bank->AddComponent<SuperChangeFakeFog>();
    }
}

void AddHills(Transform* looks, const room_rows::RoomRow& row, const AreaLookRow& look) {
    // the map shader draws its texture tinted; on phones it is dimmed, which the hills show
    auto hills = std::make_shared<eng::Material>("UNOShader/Map");
    hills->name = "Hills";
    hills->set_mainTexture(Swatch(Shade(look.obstacle, 0.9f)));
    const float farZ = room_rows::kRoomNearZ + row.depth;
    GameObject* ridge = GameObject::Create("Hills", looks);
    // Per hill: x, distance beyond the far wall, and size.
    const float spots[][3] = {{-14, 12, 6}, {-4, 16, 8}, {9, 14, 7}, {18, 10, 5}};
    for (const auto& s : spots) {
        GameObject* hill = eng::CreatePrimitive(eng::PrimitiveType::Sphere, "Hill");
        hill->transform()->SetParent(ridge->transform(), false);
        // The centre is sunk by 0.35 of the size while the sphere's half height is 0.5 of it, so
        // only a low cap of 0.15 shows: size 8 rises 1.2 m above the floor. Even the closest hill
        // begins 6 m past the far wall, behind both fog banks; keep that gap when moving one.
        hill->transform()->SetLocalPosition({s[0], -s[2] * 0.35f, farZ + s[1]});
        hill->transform()->SetLocalScale({s[2] * 2.2f, s[2], s[2] * 1.6f});
        hill->GetComponent<eng::MeshRenderer>()->set_sharedMaterial(hills);
        hill->AddComponent<RefreshMapMaterial>();
    }
}

}  // namespace

// No area is in both this list and the fog list, so a room gets water, fog banks or neither.
bool AreaHasWater(int area) { return area == 4 || area == 8; }

bool AreaHasFog(int area) { return area == 3 || area == 7 || area == 10 || area == 13; }

// The starting shadow colour equals the one ApplyLook sets for a light stage, so decals made
// before any environment already match it.
SharedRoomMaterials& RoomMaterials() {
    if (!gMaterials.shadowDecal) {
        gMaterials.shadowDecal = std::make_shared<eng::Material>("Unlit/Transparent");
        gMaterials.shadowDecal->name = "ShadowDecal";
        gMaterials.shadowDecal->set_color(Color(0.05f, 0.04f, 0.08f, 0.35f));
    }
    if (!gMaterials.fogBank) {
        gMaterials.fogBank = std::make_shared<eng::Material>("Unlit/Transparent");
        gMaterials.fogBank->name = "FogBank";
        gMaterials.fogBank->set_color(Color(0.6f, 0.7f, 0.8f, 0.55f));
    }
    return gMaterials;
}

namespace {
// Any class with these fields and a DoThis method fits. On an active object the component wakes
// inside AddComponent, before the fields below are set, hence the DoThis call at the end. On an
// inactive one waking waits for activation, and PlaceMapLook relies on that.
template <class Look>
Look* ApplyLook(GameObject& root, eng::Light* sun, Color ambient, Color fog, float fogEnd, bool dark) {
    SharedRoomMaterials& shared = RoomMaterials();
    auto* environment = root.AddComponent<Look>();
    environment->ambientColor = ambient;
    // the fog banks take the fog's colour, half see-through
    environment->fogColor = Color(fog.r, fog.g, fog.b, 0.55f);
    // Fog thickens over the last 60 percent of the range: an end of 140 starts at 56, an end of 70
    // at 28.
    environment->fogStartDistance = fogEnd * 0.4f;
    environment->fogEndDistance = fogEnd;
    environment->light = sun;
    environment->shadowDistance = dark ? 30.0f : 40.0f;
    // shadows under things: deeper in the dark areas
    environment->shadowColor = Color(0.05f, 0.04f, 0.08f, dark ? 0.5f : 0.35f);
    environment->shadowColor2 = Color(0.92f, 0.97f, 1.0f, 0.55f);  // foam
    environment->shadowColorMat1 = shared.shadowDecal;
    environment->fogColorMat1 = shared.fogBank;
    // built on a live object, it has already applied its defaults: apply the settings now
    if (root.activeInHierarchy()) environment->DoThis();
    return environment;
}
}  // namespace

// Only the component class differs between the kinds. Every call adds a component to the root, and
// nothing here removes an earlier one.
void PlaceEnvironment(GameObject& root, eng::Light* sun, Color ambient, Color fog, float fogEnd, bool dark,
                      EnvironmentKind kind) {
    if (kind == EnvironmentKind::Tutorial)
        ApplyLook<SuperChangeEnvironment_DeleteOthers>(root, sun, ambient, fog, fogEnd, dark);
    else
        ApplyLook<SuperChangeEnvironment>(root, sun, ambient, fog, fogEnd, dark);
}

void PlaceMapLook(GameObject& root, eng::Light* sun, int area, bool dark) {
    const AreaLookRow& look = AreaLookOf(area);
    GameObject* holder = GameObject::Create("MapLook", root.transform());
    // The holder stays off while ApplyLook fills in the component, so it wakes with its final
    // settings instead of first applying its defaults.
    holder->SetActive(false);
    // A light map takes its sky from the area's wall colour, pulled 60 percent towards pale blue;
    // dark maps share one fixed violet whatever the area.
    const Color sky = dark ? Color(0.12f, 0.1f, 0.18f) : Color::Lerp(look.wall, Color(0.55f, 0.72f, 0.9f), 0.6f);
    const Color ambient = dark ? Color(0.2f, 0.17f, 0.26f) : Color(0.32f, 0.33f, 0.36f);
    ApplyLook<SuperChangeEnvironment_NoInstance>(*holder, sun, ambient, sky, dark ? 70.0f : 140.0f, dark);
    holder->SetActive(true);
}

// The floor, walls and obstacles must exist already, because DressSurfaces works on the room
// itself. The rest hangs under "Looks" in the room's own coordinates and so moves and goes with
// the room.
void DressRoom(Transform* room, const room_rows::RoomRow& row, int area) {
    const AreaLookRow& look = AreaLookOf(area);
    GameObject* looks = GameObject::Create("Looks", room);
    DressSurfaces(room, row, area);
    AddProps(looks->transform(), row, area);
    AddShadowDecals(looks->transform(), row);
    if (AreaHasWater(area)) AddWater(looks->transform(), row, look);
    // dark stages stand in the same rooms, their banks coloured by the dark fog
    if (AreaHasFog(area)) AddFogBank(looks->transform(), row);
    AddHills(looks->transform(), row, look);
    if (row.variant == room_rows::kBossVariant) {
        // the boss's room glows ember red over the stage's own light
        auto* tint = GameObject::Create("BossTint", looks->transform())->AddComponent<SuperChangeAmbientFogColor>();
        // The blend goes 45 percent of the way to ember, giving about (0.42, 0.26, 0.25). It
        // starts from the light map's ambient colour in dark stages too, as the room is not told
        // which it is in.
        tint->ambientColor = Color::Lerp(Color(0.32f, 0.33f, 0.36f), Color(0.55f, 0.18f, 0.12f), 0.45f);
        tint->fogColor = Color(0.35f, 0.12f, 0.1f, 0.55f);
    }
}

}  // namespace map_content
