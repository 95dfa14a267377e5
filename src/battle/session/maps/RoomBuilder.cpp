/*
 * Turns rows of the room table into playable rooms and makes the light and sky around them.
 * RegisterRoomTemplates binds resource paths to closures; when one is instantiated it looks up its
 * row and BuildRoom assembles floor, walls, obstacles, spawn points, exit door and dressing under
 * the given root. Two components finish the work at run time: RoomDoor hands the new door to the
 * running mode handler as it wakes, and RoomNavMesh scans the finished colliders in a later
 * Update. Tutorial rooms go through the same BuildRoom first and are then extended. Floor and wall
 * placement share one frame: the walkable top is y 0 and the room runs from kRoomNearZ towards
 * larger z.
 */
#include "battle/session/maps/RoomBuilder.h"

#include <algorithm>
#include <array>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/StageRooms.h"
#include "battle/session/maps/AreaLooks.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/RoomDressing.h"
#include "battle/session/maps/RoomLooks.h"
#include "platform/anim/AnimationClip.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatching.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using room_rows::RoomBox;
using room_rows::RoomRow;
using room_rows::RoomStyle;

namespace room_rows {

// Binary search, so kRoomRows must stay sorted by rising variant, with the negative tutorial steps
// first; a row out of order may not be found. Returns null for an unknown variant, otherwise a
// pointer into the table itself.
const RoomRow* FindRoomRow(int variant) {
    auto it = std::lower_bound(std::begin(kRoomRows), std::end(kRoomRows), variant,
                               [](const RoomRow& row, int v) { return row.variant < v; });
    return it != std::end(kRoomRows) && it->variant == variant ? &*it : nullptr;
}

// The list ends at the first box without a positive width or at the array's end, so entries after
// a gap are ignored.
int ObstacleCount(const RoomRow& row) {
    int n = 0;
    while (n < kMaxObstacles && row.obstacles[n].w > 0) ++n;
    return n;
}

// A point at exactly (0, 0) marks the end and can't be used as a spawn. For example (3, 5), (0,
// 4), (0, 0) counts as two, since one non-zero coordinate is enough.
int SpawnCount(const RoomRow& row) {
    int n = 0;
    while (n < kMaxSpawns && (row.spawns[n].x != 0 || row.spawns[n].z != 0)) ++n;
    return n;
}

}  // namespace room_rows

namespace {

constexpr float kWallHeight = 2.6f;
// Walls stand outside the room's width and depth, so this value shifts wall centres by half and
// widens floor and end walls by twice its amount.
constexpr float kWallThickness = 0.5f;
constexpr float kFloorThickness = 0.5f;

using map_content::AreaLookRow;
static_assert(std::size(map_content::kAreaLooks) == map_content::kAreaCount, "one look per area");

const AreaLookRow& LookOf(int area) { return map_content::AreaLookOf(area); }

Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Adds no collider, so the shape is for the eye alone; Block is the solid counterpart.
GameObject* Shape(eng::PrimitiveType type, const char* name, Transform* parent, Vector3 at, Vector3 size, Color color) {
    return eng::CreatePrimitive(type, name, parent, at, size, color);
}

// A solid block: drawn and, unscaled-box collider scaled with it, on the obstacle layer.
GameObject* Block(const char* name, Transform* parent, Vector3 at, Vector3 size, Color color) {
    GameObject* go = Shape(eng::PrimitiveType::Cube, name, parent, at, size, color);
    go->AddComponent<eng::BoxCollider>();
    return go;
}

// The obstacle of a row in the room's style. The collider is always the row's box, so the
// nav mesh and the walls the hero bumps into are what the row says.
void BuildObstacle(Transform* parent, const RoomBox& box, RoomStyle style, const AreaLookRow& look, int index) {
    const std::string name = eng::Format("Obstacle_{0}", index);
    // The holder stays unscaled, so the collider takes its size in plain units and the decorative
    // children are not stretched by the box.
    GameObject* holder = GameObject::Create(name, parent);
    holder->transform()->SetLocalPosition({box.x, 0, box.z});
    auto* collider = holder->AddComponent<eng::BoxCollider>();
    collider->set_size({box.w, box.h, box.d});
    // The holder sits on the floor, so the box is lifted by half its height: a height of 2 gives a
    // centre at 1 and a span from 0 to 2.
    collider->set_center({0, box.h / 2, 0});
    Transform* t = holder->transform();
    // Each case adds drawn shapes alone. They may stick out of the box or leave part of it empty
    // without changing where anyone can walk.
    switch (style) {
        case RoomStyle::Crates: {
            Shape(eng::PrimitiveType::Cube, "Crate", t, {0, box.h / 2, 0}, {box.w, box.h, box.d}, look.obstacle);
            // The band is 0.04 larger than the crate, 0.02 on each side, which keeps its faces
            // from flickering against the crate's.
            Shape(eng::PrimitiveType::Cube, "Band", t, {0, box.h * 0.55f, 0}, {box.w + 0.04f, 0.12f, box.d + 0.04f},
                  Shade(look.obstacle, 0.6f));
            break;
        }
        case RoomStyle::Pillars: {
            // The column is round, so it follows the shorter side: a box of 2 by 1 gets a column
            // 0.8 across on a base that still shows the full 2 by 1. Its vertical scale is half
            // the height, as for a cylinder primitive two units tall.
            const float r = std::min(box.w, box.d);
            Shape(eng::PrimitiveType::Cube, "Base", t, {0, 0.15f, 0}, {box.w, 0.3f, box.d}, Shade(look.wall, 0.8f));
            Shape(eng::PrimitiveType::Cylinder, "Column", t, {0, box.h / 2, 0}, {r * 0.8f, box.h / 2, r * 0.8f}, look.wall);
            Shape(eng::PrimitiveType::Sphere, "Light", t, {0, box.h + 0.2f, 0}, {0.4f, 0.4f, 0.4f}, look.accent);
            break;
        }
        case RoomStyle::Rocks: {
            Shape(eng::PrimitiveType::Cube, "Rock", t, {0, box.h / 2, 0}, {box.w, box.h, box.d}, Shade(look.wall, 0.85f));
            // Centred on the rock's top edge, so about half of the boulder shows: on a rock 2 high
            // it rises to 2.6, while the collider still ends at 2.
            Shape(eng::PrimitiveType::Sphere, "Boulder", t, {box.w * 0.2f, box.h, -box.d * 0.1f},
                  {box.w * 0.6f, box.h * 0.6f, box.d * 0.6f}, Shade(look.wall, 0.7f));
            break;
        }
        case RoomStyle::Hedges: {
            Shape(eng::PrimitiveType::Cube, "Hedge", t, {0, box.h / 2, 0}, {box.w, box.h, box.d}, look.accent);
            Shape(eng::PrimitiveType::Cube, "Top", t, {0, box.h + 0.1f, 0}, {box.w * 0.9f, 0.2f, box.d * 0.9f},
                  Shade(look.accent, 1.2f));
            break;
        }
        case RoomStyle::Ruins: {
            Shape(eng::PrimitiveType::Cube, "Ruin", t, {0, box.h / 2, 0}, {box.w, box.h, box.d}, Shade(look.wall, 0.9f));
            // The broken piece stands on the box, from 0.05 to 0.45 of the width right of the
            // middle, so it stays within the outline seen from above.
            Shape(eng::PrimitiveType::Cube, "Broken", t, {box.w * 0.25f, box.h + 0.3f, 0},
                  {box.w * 0.4f, 0.6f, box.d}, Shade(look.wall, 0.75f));
            break;
        }
    }
}

// The event sits at 0.5, the clip's full length, so the leaf changes when the movement is over.
// The event name must match a message that RoomDoor registers.
std::shared_ptr<eng::AnimationClipData> DoorClip(const char* name, const char* leafEvent) {
    auto clip = eng::AnimationClipData::Make(name, 0.5f);
    clip->AddEvent(0.5f, leafEvent);
    return clip;
}

// The exit door in the far wall: a frame, a leaf, the number of the next stage above it and the
// portal (trigger and the blocker that closes the gap until the portal is shown).
GameObject* BuildDoor(Transform* room, const RoomRow& row, const AreaLookRow& look, Transform* graph) {
    const float farZ = room_rows::kRoomNearZ + row.depth;
    GameObject* door = GameObject::Create("ExitDoor", room);
    door->transform()->SetLocalPosition({row.doorX, 0, farZ});
    Transform* t = door->transform();
    const float half = room_rows::kDoorWidth / 2;

    // The frame is a branch of its own because BuildRoom lists "ExitDoor/DoorModel" for joined
    // drawing. The leaf must stay outside it, as it is switched on and off.
    GameObject* model = GameObject::Create("DoorModel", t);
    // Each post is 0.6 wide and centred 0.3 beyond the opening, so its inner face is flush with
    // the gap and the full door width stays free.
    Shape(eng::PrimitiveType::Cube, "PostLeft", model->transform(), {-half - 0.3f, 1.6f, 0}, {0.6f, 3.2f, 0.9f},
          Shade(look.wall, 0.7f));
    Shape(eng::PrimitiveType::Cube, "PostRight", model->transform(), {half + 0.3f, 1.6f, 0}, {0.6f, 3.2f, 0.9f},
          Shade(look.wall, 0.7f));
    Shape(eng::PrimitiveType::Cube, "Lintel", model->transform(), {0, 3.35f, 0}, {room_rows::kDoorWidth + 1.2f, 0.5f, 0.9f},
          Shade(look.wall, 0.7f));

    // The leaf has no collider; passage is held by the portal's blocker, so hiding the leaf alone
    // doesn't open the way.
    GameObject* leaf = Shape(eng::PrimitiveType::Cube, "DoorNormal", t, {0, 1.4f, 0}, {room_rows::kDoorWidth, 2.8f, 0.2f},
                             look.obstacle);

    // Hangs above the lintel, half a unit into the room and turned round. No text is set here; the
    // component is passed on through door_small_number.
    GameObject* label = GameObject::Create("DoorNumber", t);
    label->transform()->SetLocalPosition({0, 4.1f, -0.5f});
    label->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* number = label->AddComponent<eng::TextMesh>();
    number->anchor = eng::TextAnchor::MiddleCenter;
    number->alignment = eng::TextAlignment::Center;
    number->characterSize = 0.25f;
    number->color = look.accent;

    GameObject* portal = GameObject::Create("Portal", t);
    // Reaches 1.2 into the room, while the blocker's face is 0.25 in, so the hero meets the
    // trigger first. It stays disabled until the portal is opened.
    auto* trigger = portal->AddComponent<eng::BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({room_rows::kDoorWidth, 2.5f, 1.6f});
    trigger->set_center({0, 1.25f, -0.4f});
    trigger->set_enabled(false);
    GameObject* blocker = GameObject::Create("Blocker", portal->transform());
    auto* wall = blocker->AddComponent<eng::BoxCollider>();
    wall->set_size({room_rows::kDoorWidth, kWallHeight, kWallThickness});
    wall->set_center({0, kWallHeight / 2, 0});
    auto* teleport = portal->AddComponent<QV_Teleport>();
    teleport->blocker = blocker;
    teleport->triggerBox = trigger;

    auto* animation = door->AddComponent<eng::Animation>();
    animation->set_playAutomatically(false);
    animation->AddClip(DoorClip("OpenDoor", "OpenDoorLeaf"));
    animation->AddClip(DoorClip("CloseDoor", "CloseDoorLeaf"));

    // Filled completely before RoomDoor is added below, since that component's Awake reads these
    // fields and passes them to the mode handler.
    auto* ref = door->AddComponent<QV_SmallMapRef>();
    ref->teleportDoor_Small = teleport;
    ref->door_small_number = number;
    ref->door_small_normal = leaf;
    ref->door_small_animation = animation;
    ref->doorModel = model;
    ref->astar = graph->gameObject();
    door->AddComponent<RoomDoor>();
    return door;
}

void BuildWalls(Transform* room, const RoomRow& row, const AreaLookRow& look) {
    GameObject* walls = GameObject::Create("Walls", room);
    Transform* t = walls->transform();
    const float nearZ = room_rows::kRoomNearZ;
    const float farZ = nearZ + row.depth;
    const float midZ = (nearZ + farZ) / 2;
    const float halfW = row.width / 2;
    const float y = kWallHeight / 2;
    // Longer by one wall thickness at each end to fill the corners, because the side walls are
    // only as long as the room is deep.
    Block("WallSouth", t, {0, y, nearZ - kWallThickness / 2}, {row.width + 2 * kWallThickness, kWallHeight, kWallThickness},
          look.wall);
    Block("WallWest", t, {-halfW - kWallThickness / 2, y, midZ}, {kWallThickness, kWallHeight, row.depth}, look.wall);
    Block("WallEast", t, {halfW + kWallThickness / 2, y, midZ}, {kWallThickness, kWallHeight, row.depth}, look.wall);
    // the far wall in two pieces around the door gap
    const float gapLeft = row.doorX - room_rows::kDoorWidth / 2;
    const float gapRight = row.doorX + room_rows::kDoorWidth / 2;
    // Both lengths run from the gap to the outer face of the side wall. With a width of 20, doorX
    // 2 and a door 4 wide, the left piece is 10.5 and the right one 6.5; with the gap that makes
    // 21, the width plus two walls.
    const float leftLen = gapLeft + halfW + kWallThickness;
    const float rightLen = halfW + kWallThickness - gapRight;
    const float wallZ = farZ + kWallThickness / 2;
    // A door in a corner leaves no wall on that side; skipping the piece avoids a block of zero or
    // negative size.
    if (leftLen > 0)
        Block("WallNorthLeft", t, {gapLeft - leftLen / 2, y, wallZ}, {leftLen, kWallHeight, kWallThickness}, look.wall);
    if (rightLen > 0)
        Block("WallNorthRight", t, {gapRight + rightLen / 2, y, wallZ}, {rightLen, kWallHeight, kWallThickness}, look.wall);
    // coping along the top, drawn only
    Shape(eng::PrimitiveType::Cube, "CopingWest", t, {-halfW - kWallThickness / 2, kWallHeight + 0.1f, midZ},
          {kWallThickness + 0.2f, 0.2f, row.depth}, Shade(look.wall, 0.75f));
    Shape(eng::PrimitiveType::Cube, "CopingEast", t, {halfW + kWallThickness / 2, kWallHeight + 0.1f, midZ},
          {kWallThickness + 0.2f, 0.2f, row.depth}, Shade(look.wall, 0.75f));
}

void BuildFloor(Transform* room, const RoomRow& row, const AreaLookRow& look) {
    const float midZ = room_rows::kRoomNearZ + row.depth / 2;
    // Sunk by half its thickness to put the top at y 0, and widened to run under the walls so that
    // no gap shows at their feet.
    GameObject* floor = Block("Floor", room, {0, -kFloorThickness / 2, midZ},
                              {row.width + 2 * kWallThickness, kFloorThickness, row.depth + 2 * kWallThickness}, look.floor);
    // RoomNavMesh takes walkable ground from this layer alone; on another layer the floor would
    // count as an obstacle.
    floor->set_layer(map_content::GroundLayer());
    // a lighter path from the entry to the door, drawn only
    GameObject* decor = GameObject::Create("Decor", room);
    const float farZ = room_rows::kRoomNearZ + row.depth;
    // The mats are 0.02 high and centred at 0.01, so they rest on the floor with a top just above
    // it and do not flicker against it. The one at the door is 3 deep and ends exactly at the far
    // wall.
    Shape(eng::PrimitiveType::Cube, "EntryMat", decor->transform(), {0, 0.01f, room_rows::kHeroStartZ},
          {3, 0.02f, 3}, Shade(look.floor, 1.15f));
    Shape(eng::PrimitiveType::Cube, "DoorMat", decor->transform(), {row.doorX, 0.01f, farZ - 1.5f}, {3, 0.02f, 3},
          Shade(look.accent, 0.9f));
}

// Turns the row's spawn entries into marker objects and lists them in the handler in the row's
// order, so an index there is the index in the row.
BattleEnemySpawningHandler* BuildSpawner(Transform* room, const RoomRow& row) {
    GameObject* points = GameObject::Create("SpawnPoints", room);
    GameObject* spawnerObject = GameObject::Create("BattleEnemySpawningHandler", room);
    auto* spawner = spawnerObject->AddComponent<BattleEnemySpawningHandler>();
    const int count = room_rows::SpawnCount(row);
    for (int i = 0; i < count; ++i) {
        GameObject* point = GameObject::Create(eng::Format("SpawnPoint_{0}", i), points->transform());
        point->transform()->SetLocalPosition({row.spawns[i].x, 0, row.spawns[i].z});
        // spawned enemies first face the way the hero comes in
        point->transform()->SetLocalEulerAngles({0, 180, 0});
        point->AddComponent<BattleEnemySpawningPoint>();
        spawner->spawningPoints.emplace_back(point->transform());
    }
    return spawner;
}

}  // namespace

// Cells are 0.25 wide, so a wall 0.5 thick spans two of them; much thinner walls would be at risk
// of slipping between samples.
eng::NavBuildSettings RoomNavMesh::Settings() {
    eng::NavBuildSettings settings;
    settings.cellSize = 0.25f;
    settings.cellHeight = 0.1f;
    return settings;
}

void RoomNavMesh::Update() {
    // One build per request. Waiting for Update matters: BuildRoom adds this component before the
    // door and the dressing exist, and a tutorial room moves its south wall later still, so an
    // immediate scan would miss them.
    if (!pending_) return;
    pending_ = false;
    const int ground = 1 << map_content::GroundLayer();
    // The units standing in the room as it is built are not part of it: the hero's own body
    // would leave a hole in the floor where it walked in, which the crowd then steers around
    // for the whole stage.
    int units = 0;
    // Names without a layer give -1 and are skipped, and so is layer 0: this file leaves walls and
    // obstacles on that default layer, and masking it out would drop them from the mesh.
    for (const char* name : {"Player", "Enemy", "Weapon"})
        if (const int layer = eng::LayerMask::NameToLayer(name); layer > 0) units |= 1 << layer;
    // Whatever is neither ground nor a unit blocks the way. With Ground on layer 8 and the units
    // on 9, 10 and 11, bits 8 to 11 are cleared from the obstacle mask and the rest stay set.
    built_ = eng::BuildNavMeshFromColliders({.floorLayers = ground, .obstacleLayers = ~(ground | units)}, Settings());
}

void RoomDoor::Awake() {
    // The door clips raise these messages at their end. The reference is looked up when the
    // message arrives, so a missing leaf is passed over quietly.
    RegisterMessage("OpenDoorLeaf", [this](const eng::MessageArg&) {
        if (auto* ref = GetComponent<QV_SmallMapRef>(); ref && ref->door_small_normal) ref->door_small_normal->SetActive(false);
    });
    RegisterMessage("CloseDoorLeaf", [this](const eng::MessageArg&) {
        if (auto* ref = GetComponent<QV_SmallMapRef>(); ref && ref->door_small_normal) ref->door_small_normal->SetActive(true);
    });
    auto* mode = dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance);
    auto* ref = GetComponent<QV_SmallMapRef>();
    // In another battle mode the door keeps its two messages but is handed to nobody.
    if (!mode || !ref) return;
    // Every new room overwrites the handler's door, so it holds the one from the room that woke
    // last. The small-named parts of the reference fill the big arena's fields here.
    mode->teleportDoor = ref->teleportDoor_Small;
    mode->door_big_normal = ref->door_small_normal;
    mode->door_big_animation = ref->door_small_animation;
}

// Runs on each enabling, so switching environments also switches the background. The colour shows
// if the main camera clears to a solid colour; without a main camera nothing happens.
void MapEnvironment::OnEnable() {
    // the light, fog and shadows are the stage's environment's; the sky behind is the camera's
    if (eng::Camera* camera = eng::Camera::main()) camera->backgroundColor = sky;
}

namespace map_content {

// Finds a layer or defines it on first use, so callers need no set-up order and repeated calls
// give the same number.
int NamedLayer(const std::string& name) {
    int layer = eng::LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    // The search starts at 8, above the numbers usually reserved for the engine, and ends at 31
    // because a layer mask has 32 bits.
    for (int candidate = 8; candidate < 32; ++candidate) {
        if (eng::LayerMask::LayerToName(candidate).empty()) {
            eng::LayerMask::Define(candidate, name);
            return candidate;
        }
    }
    eng::Log::ErrorF("No free layer is left for \"{0}\"", name);
    // With no slot left the name falls back to the default layer and shares it with everything
    // unassigned; for Ground that would make walls count as floor.
    return 0;
}

int GroundLayer() { return NamedLayer("Ground"); }

// Names are defined in this order, so with slots 8 to 11 free they receive exactly those numbers
// in turn.
void DefineBattleLayers() {
    for (const char* name : {"Ground", "Player", "Enemy", "Weapon"}) NamedLayer(name);
}

Vector3 HeroStart() { return {room_rows::kHeroStartX, 0, room_rows::kHeroStartZ}; }

// Builds a room in an order the parts depend on: the spawner before the chest point it is given,
// the nav mesh object before the door that refers to it, the dressing after the solid parts. The
// child names matter too, because the batching list at the end and BuildForecourt find objects by
// path.
void BuildRoom(GameObject& root, const RoomRow& row, int area) {
    const AreaLookRow& look = LookOf(area);
    Transform* t = root.transform();
    BuildFloor(t, row, look);
    BuildWalls(t, row, look);
    GameObject* obstacles = GameObject::Create("Obstacles", t);
    for (int i = 0; i < room_rows::ObstacleCount(row); ++i)
        BuildObstacle(obstacles->transform(), row.obstacles[i], row.style, look, i);
    BattleEnemySpawningHandler* spawner = BuildSpawner(t, row);
    GameObject* chest = GameObject::Create("TreasureBoxPoint", t);
    chest->transform()->SetLocalPosition({row.chest.x, 0, row.chest.z});
    spawner->treasureBoxPoint = chest->transform();
    GameObject* start = GameObject::Create("PlayerStart", t);
    start->transform()->SetLocalPosition(HeroStart());
    // Created ahead of the door, whose reference stores it. The mesh itself is not computed yet;
    // that waits for the component's Update.
    GameObject* graph = GameObject::Create("AStar", t);
    graph->AddComponent<RoomNavMesh>();
    BuildDoor(t, row, look, graph->transform());
    DressRoom(t, row, area);
    // what never moves is drawn as a few joined meshes from the room's first frame on
    root.AddComponent<eng::StaticBatchRoot>()->branches = {"Floor", "Walls", "Obstacles", "Decor", "Looks/Props",
                                                           "ExitDoor/DoorModel", "Forecourt"};
}

namespace {

// The opening rooms stage the hero behind their entry: their floor and walls reach that far south.
void BuildForecourt(Transform* room, const RoomRow& row, const AreaLookRow& look) {
    const float nearZ = room_rows::kRoomNearZ;
    // The forecourt runs from the room's near edge southwards by its depth, directly against the
    // room's floor so that the hero can walk across.
    const float southZ = nearZ - kForecourtDepth;
    const float midZ = (nearZ + southZ) / 2;
    const float half = kForecourtHalfWidth;
    const float roomHalf = row.width / 2;
    const float y = kWallHeight / 2;
    // the room's south wall closes the forecourt instead
    if (Transform* south = room->Find("Walls/WallSouth")) {
        // The wall is moved and widened instead of rebuilt; left in place it would cut the
        // forecourt off from the room. A block's scale is its size, so the collider follows both
        // changes.
        south->SetLocalPosition({0, y, southZ - kWallThickness / 2});
        south->SetLocalScale({2 * half + 2 * kWallThickness, kWallHeight, kWallThickness});
    }
    GameObject* court = GameObject::Create("Forecourt", room);
    Transform* t = court->transform();
    GameObject* floor = Block("ForecourtFloor", t, {0, -kFloorThickness / 2, midZ},
                              {2 * half + 2 * kWallThickness, kFloorThickness, kForecourtDepth}, look.floor);
    floor->set_layer(map_content::GroundLayer());
    // The same code makes both sides, with side as the sign of x.
    for (float side : {-1.0f, 1.0f}) {
        Block(side < 0 ? "ForecourtWest" : "ForecourtEast", t, {side * (half + kWallThickness / 2), y, midZ},
              {kWallThickness, kWallHeight, kForecourtDepth}, look.wall);
        // the forecourt is wider than the room: its shoulders close on the room's side walls
        const float shoulder = half - roomHalf;
        // With a half width of 12 against a room of 9, the shoulder is 3: the block is 3.5 long
        // and runs from 9 to 12.5, the outer face of the forecourt's side wall. A room as wide as
        // the forecourt needs none.
        if (shoulder > 0)
            Block(side < 0 ? "ForecourtShoulderWest" : "ForecourtShoulderEast", t,
                  {side * (roomHalf + shoulder / 2 + kWallThickness / 2), y, nearZ + kWallThickness / 2},
                  {shoulder + kWallThickness, kWallHeight, kWallThickness}, look.wall);
    }
}

// Two cameras above the room's entry that the opening glides into the follow camera's view.
void BuildCinematicCameras(Transform* room) {
    GameObject* holder = GameObject::Create("TutorialCameras", room);
    struct Shot {
        const char* name;
        Vector3 at;
        Vector3 euler;
        float fieldOfView;
    };
    // Positions are local to the room: both look down and inwards from behind the entry, the
    // second lower, to the right and turned 18 degrees back to the left.
    const Shot shots[] = {
        {"CinematicCamera1", {0, 16, -34}, {32, 0, 0}, 38},
        {"CinematicCamera2", {9, 11, -30}, {28, -18, 0}, 48},
    };
    for (const Shot& shot : shots) {
        GameObject* go = GameObject::Create(shot.name, holder->transform());
        go->transform()->SetLocalPosition(shot.at);
        go->transform()->SetLocalEulerAngles(shot.euler);
        auto* camera = go->AddComponent<eng::Camera>();
        camera->clearFlags = eng::CameraClearFlags::SolidColor;
        camera->set_fieldOfView(shot.fieldOfView);
    }
}

// The last room ends the run at its far end, in front of the parked exit.
void BuildEndTrigger(Transform* room, const RoomRow& row) {
    constexpr float kDepth = 2.0f;
    GameObject* end = GameObject::Create(kTutorialEndTrigger, room);
    // The object sits 2 before the far wall and the box is centred on it, so the trigger covers
    // the strip from 3 to 1 before that wall. It spans the full room width and cannot be walked
    // around.
    end->transform()->SetLocalPosition({0, 0, room_rows::kRoomNearZ + row.depth - kDepth});
    auto* trigger = end->AddComponent<eng::BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({row.width, 2.5f, kDepth});
    trigger->set_center({0, 1.25f, 0});
}

}  // namespace

void BuildTutorialRoom(GameObject& root, const RoomRow& row, int step) {
    // Tutorial rooms use the look of area 1. This comes first because the forecourt below moves a
    // wall that BuildRoom makes.
    BuildRoom(root, row, 1);
    Transform* t = root.transform();
    // The first and the last step both get the forecourt and the cameras; the steps between are
    // plain rooms.
    if (step == kFirstTutorialStep || step == kLastTutorialStep) {
        BuildForecourt(t, row, LookOf(1));
        BuildCinematicCameras(t);
    }
    if (step == kLastTutorialStep) BuildEndTrigger(t, row);
    // Comes last so that the dressing finds the finished room, forecourt and end trigger included.
    BattleScreens::Get().DressTutorialRoom(root, step);
}

namespace {

struct TimeLook {
    const char* time;
    Color light;
    float intensity;
    float pitch;
    Color ambient;
    Color sky;
};
// The first row doubles as the fallback for an unknown time. The names also become part of the
// template paths, so renaming one changes the path it is loaded by.
constexpr TimeLook kTimes[] = {
    {"Day", {1.0f, 0.97f, 0.9f}, 0.55f, 55, {0.32f, 0.33f, 0.36f}, {0.55f, 0.72f, 0.9f}},
    {"Dawn", {1.0f, 0.75f, 0.55f}, 0.5f, 20, {0.32f, 0.27f, 0.28f}, {0.85f, 0.6f, 0.5f}},
    {"Night", {0.55f, 0.65f, 1.0f}, 0.35f, 60, {0.16f, 0.18f, 0.26f}, {0.06f, 0.08f, 0.18f}},
};

}  // namespace

// Works out sunlight, ambient, sky and fog from the time of day, then bends them for dark mode and
// for the area. The results are stored on MapEnvironment and passed to PlaceEnvironment together
// with the light.
void BuildEnvironment(GameObject& root, const std::string& time, bool dark, bool tutorial, int area) {
    const TimeLook* look = &kTimes[0];
    for (const TimeLook& candidate : kTimes)
        if (time == candidate.time) look = &candidate;
    GameObject* sun = GameObject::Create("Directional Light", root.transform());
    sun->transform()->SetEulerAngles({look->pitch, -30, 0});
    auto* light = sun->AddComponent<eng::Light>();
    // dark areas: a dim violet light over everything
    const Color darkTint(0.6f, 0.35f, 0.75f);
    // Moves 60 percent of the way to violet: the day's red of 1.0 becomes 0.76 and its green of
    // 0.97 about 0.6.
    light->color = dark ? Color::Lerp(look->light, darkTint, 0.6f) : look->light;
    // each area's own air: the sky, fog and sunlight lean to its colours
    Color sky = look->sky;
    if (area > 0) {
        const map_content::AreaDressRow& dress = map_content::AreaDressOf(area);
        // The area's colour multiplies the light, so it filters what the time and the dark tint
        // left, whereas the sky is mixed half and half.
        light->color = Color(light->color.r * dress.light.r, light->color.g * dress.light.g, light->color.b * dress.light.b);
        sky = Color::Lerp(sky, dress.sky, 0.5f);
    }
    light->intensity = dark ? look->intensity * 0.6f : look->intensity;
    auto* environment = root.AddComponent<MapEnvironment>();
    environment->ambient = dark ? Shade(Color::Lerp(look->ambient, darkTint, 0.4f), 0.6f) : look->ambient;
    // Uses the sky after the area's mix, tints it and then darkens it to 30 percent; in the other
    // order the violet would stay bright.
    environment->sky = dark ? Shade(Color::Lerp(sky, darkTint, 0.5f), 0.3f) : sky;
    // Fog in the sky's colour lets distant ground fade into the background without a visible edge.
    environment->fog = environment->sky;
    environment->fogEnd = dark ? 70.0f : 140.0f;
    map_content::PlaceEnvironment(root, light, environment->ambient, environment->fog, environment->fogEnd, dark,
                                  tutorial ? EnvironmentKind::Tutorial : EnvironmentKind::Stage);
}

std::string RoomPath(int area, int variant) {
    // Area 3 with variant 12 gives 90312. A variant of 100 or more would run into the number range
    // of the next area.
    return eng::Format("{0}/{1}", StageRooms::MapFolder(area), 90000 + area * 100 + variant);
}

void RegisterRoomTemplates() {
    // Registers once per program; later calls return at once, which lets each scene builder ask
    // for the templates without checking.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Both numbers are captured by value and the row is looked up when the template is
    // instantiated. A variant missing from the table leaves the root empty instead of failing.
    auto roomOf = [](int variant, int area) {
        return [variant, area](GameObject& root) {
            if (const RoomRow* row = room_rows::FindRoomRow(variant)) BuildRoom(root, *row, area);
        };
    };
    for (int area = 1; area <= kAreaCount; ++area) {
        for (const RoomRow& row : room_rows::kRoomRows) {
            // Rows with negative variants are tutorial steps and are registered by step below; the
            // fallback room gets its own path after this loop.
            if (row.variant <= 0 || row.variant == room_rows::kFallbackVariant) continue;
            eng::Resources::RegisterTemplate(RoomPath(area, row.variant), roomOf(row.variant, area));
        }
        eng::Resources::RegisterTemplate(RoomPath(area, room_rows::kBossVariant), roomOf(room_rows::kBossVariant, area));
        // area 1's boss room has the fall-back room's number and stays the boss room
        if (area != 1)
            eng::Resources::RegisterTemplate(StageRooms::FallbackRoom(area), roomOf(room_rows::kFallbackVariant, area));
        for (const TimeLook& time : kTimes) {
            // Copied into a string so that each closure owns its text for as long as the template
            // stays registered.
            const std::string name = time.time;
            eng::Resources::RegisterTemplate(StageRooms::MapFolder(area) + "/Env_" + name,
                                             [name, area](GameObject& root) { BuildEnvironment(root, name, false, false, area); });
            eng::Resources::RegisterTemplate(StageRooms::MapFolder(area) + "/Dark/Dark_Env_" + name,
                                             [name, area](GameObject& root) { BuildEnvironment(root, name, true, false, area); });
        }
    }
    // Tutorial steps are negative and serve directly as variants, so step -11 looks up the row
    // with variant -11.
    for (int step = -11; step <= -1; ++step)
        eng::Resources::RegisterTemplate(StageRooms::TutorialRoom(step), [step](GameObject& root) {
            if (const RoomRow* row = room_rows::FindRoomRow(step)) BuildTutorialRoom(root, *row, step);
        });
    eng::Resources::RegisterTemplate("Maps/800001/TUT_Env_Day", [](GameObject& root) { BuildEnvironment(root, "Day", false, true); });
}

}  // namespace map_content
