/*
 * Builds the maze's content from primitives and registers it under the paths the mode loads from.
 * RegisterMazeScene stores builders, so a room, an environment or the scene is made only when it
 * is asked for. BuildScene puts up one stage with four doors and the handler, which then swaps
 * room models and environments within that stage. Walls and doors are built apart but laid out
 * from the same kRoomHalf and SideYaw, which keeps each door in its opening.
 */
#include "screens/modes/maze/MazeScene.h"

#include "battle/effects/MAZEMap_SuperChangeEnvironment.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/maze/MazeRun.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "screens/modes/QV_MazeManager.h"
#include "screens/modes/maze/QV_MazeDoor.h"
#include "screens/modes/maze/authoring/MazeAuthoringScene.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace maze_scene {
namespace {

constexpr float kWallHeight = 2.6f;
constexpr float kGap = 4.0f;  // the width of a door's opening

GameObject* Cube(const char* name, Transform* parent, Vector3 at, Vector3 size, Color color, bool solid) {
    GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Cube, name, parent, at, size, color);
    if (solid) go->AddComponent<eng::BoxCollider>();
    return go;
}

GameObject* Point(const char* name, Transform* parent, Vector3 at, float yaw = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    return go;
}

// The yaw that turns a door built facing +z (north, up) to its side.
float SideYaw(DirectionType side) {
    // The door's +z points out of the room, so 90 turns it to +x and 180 to -z. Up shares the
    // default with a value that names no side.
    switch (side) {
        case DirectionType::Down: return 180;
        case DirectionType::Left: return -90;
        case DirectionType::Right: return 90;
        default: return 0;
    }
}

// A wall along one side, built in the side's own frame (the wall's line at z = half), with an
// opening in the middle when the side has a door.
void Wall(Transform* room, DirectionType side, bool opening, Color color) {
    // The frame sits in the room's middle and only turns, so the same numbers serve all four
    // sides. BuildDoor turns its frame by the same yaw.
    GameObject* frame = Point(DirectionName(side), room, {}, SideYaw(side));
    const float half = kRoomHalf;
    if (!opening) {
        // The extra 1 closes the corners: with half = 9 the wall is 19 long, from -9.5 to 9.5, and
        // covers the 0.5 thickness of its neighbours. Its inner face lies at 9.
        Cube("Wall", frame->transform(), {0, kWallHeight / 2, half + 0.25f}, {half * 2 + 1, kWallHeight, 0.5f}, color, true);
        return;
    }
    // Each piece runs from the opening to the outer corner: 9 - 4 / 2 + 0.5 = 7.5. The left one is
    // centred at -5.75 and covers -9.5 to -2, leaving the gap of 4 free.
    const float piece = half - kGap / 2 + 0.5f;
    Cube("WallLeft", frame->transform(), {-(kGap / 2 + piece / 2), kWallHeight / 2, half + 0.25f}, {piece, kWallHeight, 0.5f},
         color, true);
    Cube("WallRight", frame->transform(), {kGap / 2 + piece / 2, kWallHeight / 2, half + 0.25f}, {piece, kWallHeight, 0.5f},
         color, true);
}

// A room model: a walled square open on the code's sides, its spawning points under the child
// "BattleEnemySpawningHandler", a treasure-box point in the middle and its own path-finding graph.
void BuildRoomModel(GameObject& root, int code, int variant) {
    Transform* t = root.transform();
    const Color floor = variant == 1 ? Color(0.46f, 0.56f, 0.42f) : Color(0.55f, 0.5f, 0.4f);
    const Color wall = variant == 1 ? Color(0.62f, 0.6f, 0.55f) : Color(0.5f, 0.47f, 0.52f);
    // Centred half its thickness below zero, the floor has its top at height 0. The 8 extra units
    // carry it 4 past each side, under the doorways.
    Cube("Floor", t, {0, -0.25f, 0}, {kRoomHalf * 2 + 8, 0.5f, kRoomHalf * 2 + 8}, floor, true)->set_layer(map_content::GroundLayer());
    // The tens digit of a code counts the open sides and the unit picks which: 11 is up, 21 up and
    // right, 25 up and down, 33 all but right, 41 all four. A new code must be added to the list
    // of each side it opens, or that side is walled shut.
    const bool up = code == 11 || code == 21 || code == 24 || code == 25 || code == 31 || code == 33 || code == 34 || code == 41;
    const bool down = code == 13 || code == 22 || code == 23 || code == 25 || code == 31 || code == 32 || code == 33 || code == 41;
    const bool left = code == 14 || code == 23 || code == 24 || code == 26 || code == 32 || code == 33 || code == 34 || code == 41;
    const bool right = code == 12 || code == 21 || code == 22 || code == 26 || code == 31 || code == 32 || code == 34 || code == 41;
    Wall(t, DirectionType::Up, up, wall);
    Wall(t, DirectionType::Down, down, wall);
    Wall(t, DirectionType::Left, left, wall);
    Wall(t, DirectionType::Right, right, wall);
    // the second variant has two low planters, clear of every way between the doors and the points
    if (variant == 2) {
        // Each planter covers 4.7 to 6.3 from the middle on both axes, outside the door lanes,
        // which reach 2 to either side, and past the points at x = 4.
        Cube("Planter_1", t, {-5.5f, 0.4f, 5.5f}, {1.6f, 0.8f, 1.6f}, Color(0.35f, 0.5f, 0.3f), true);
        Cube("Planter_2", t, {5.5f, 0.4f, -5.5f}, {1.6f, 0.8f, 1.6f}, Color(0.35f, 0.5f, 0.3f), true);
    }
    GameObject* points = GameObject::Create("SpawnPoints", t);
    GameObject* spawnerObject = GameObject::Create("BattleEnemySpawningHandler", t);
    auto* spawner = spawnerObject->AddComponent<BattleEnemySpawningHandler>();
    // The order counts: SpawnRoom gives the first enemy the first spot, the second the next, and
    // so on.
    const Vector3 spots[] = {{-4, 0, 3}, {4, 0, 3}, {-4, 0, -3}, {4, 0, -3}, {0, 0, 5}};
    const int count = variant == 1 ? 4 : 5;
    for (int i = 0; i < count; ++i) {
        GameObject* point = Point(eng::Format("SpawnPoint_{0}", i).c_str(), points->transform(), spots[i]);
        point->AddComponent<BattleEnemySpawningPoint>();
        spawner->spawningPoints.emplace_back(point->transform());
    }
    spawner->treasureBoxPoint = Point("TreasureBoxPoint", t, {})->transform();
    Point("AStar", t, {})->AddComponent<RoomNavMesh>();
    // MazeSetup looks for this component on the model's root; without it SpawnRoom finds no points
    // and skips the fight.
    root.AddComponent<QV_MazeMap>()->spawningHandler = spawner;
}

void BuildEnvironment(GameObject& root, const std::string& time) {
    auto* look = root.AddComponent<MAZEMap_SuperChangeEnvironment>();
    look->forceNoFog = true;
    // The names must match exactly; a time that is none of the three keeps the component's own
    // ambient colour.
    if (time == "Day") look->ambientColor = Color(0.55f, 0.57f, 0.6f, 1);
    if (time == "Dawn") look->ambientColor = Color(0.6f, 0.45f, 0.35f, 1);
    if (time == "Night") look->ambientColor = Color(0.18f, 0.2f, 0.32f, 1);
    look->grass = time != "Night";
    look->flowingWater = time == "Dawn";
}

// One stage door, built facing +z and turned to its side.
QV_MazeDoor* BuildDoor(Transform* stage, DirectionType side) {
    // In this frame the door stands at z = 9 and -z leads back into the room. Walking out, the
    // hero passes the start point at -3.8, then the lock's trigger around -1.6, then the passage
    // around 0.2.
    GameObject* frame = Point(eng::Format("Door_{0}", DirectionName(side)).c_str(), stage, {}, SideYaw(side));
    GameObject* doorObject = Point("QV_MazeDoor", frame->transform(), {0, 0, kRoomHalf});
    Transform* d = doorObject->transform();
    auto* door = doorObject->AddComponent<QV_MazeDoor>();
    // The two beams share one place, as do the two lock icons, because SetupDoor leaves at most
    // one of each pair showing.
    door->portalEffect = Cube("PortalEffect", d, {0, 0.03f, -0.8f}, {kGap - 0.4f, 0.06f, 1.4f}, Color(0.4f, 0.9f, 1.0f), false);
    door->normalPortalEffect = Cube("NormalPortal", d, {0, kWallHeight + 0.2f, 0.25f}, {kGap + 0.6f, 0.4f, 0.6f}, Color(0.9f, 0.75f, 0.3f), false);
    door->bossPortalEffect = Cube("BossPortal", d, {0, kWallHeight + 0.2f, 0.25f}, {kGap + 0.6f, 0.4f, 0.6f}, Color(0.85f, 0.15f, 0.15f), false);
    door->fourDoorArrow = Cube("Arrow", d, {0, 0.05f, -2.6f}, {0.6f, 0.1f, 1.2f}, Color(1, 1, 1), false);
    door->normalLockIcon = Cube("NormalLock", d, {0, 1.6f, -0.3f}, {0.8f, 0.8f, 0.2f}, Color(0.3f, 0.8f, 1), false);
    door->bossLockIcon = Cube("BossLock", d, {0, 1.6f, -0.3f}, {0.8f, 0.8f, 0.2f}, Color(1, 0.35f, 0.35f), false);
    // Turned half round, so a hero who arrives looks into the room. The lock's trigger begins at
    // -2.1, so arriving here does not set it off.
    door->PlayerStartPos = Point("PlayerStartPos", d, {0, 0, -3.8f}, 180)->transform();

    GameObject* passage = Point("QV_MazeTeleport", d, {0, 0, 0.2f});
    auto* trigger = passage->AddComponent<eng::BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({kGap - 0.5f, 2.5f, 1.0f});
    trigger->set_center({0, 1.25f, 0});
    trigger->set_enabled(false);
    auto* teleport = passage->AddComponent<QV_MazeTeleport>();
    teleport->dir = side;
    teleport->triggerBox = trigger;
    teleport->blocker = Cube("Blocker", passage->transform(), {0, kWallHeight / 2, 0.3f}, {kGap, kWallHeight, 0.3f},
                             Color(0.3f, 0.3f, 0.35f), true);
    door->teleport = teleport;

    GameObject* lock = Point("QV_MazeUnlockDoor", d, {0, 0, -1.6f});
    auto* lockTrigger = lock->AddComponent<eng::BoxCollider>();
    lockTrigger->set_isTrigger(true);
    lockTrigger->set_size({kGap - 0.5f, 2.5f, 1.0f});
    lockTrigger->set_center({0, 1.25f, 0});
    lockTrigger->set_enabled(false);
    auto* unlock = lock->AddComponent<QV_MazeUnlockDoor>();
    unlock->triggerBox = lockTrigger;
    unlock->blocker = Cube("Blocker", lock->transform(), {0, 0.02f, 0}, {kGap - 0.5f, 0.04f, 0.8f}, Color(0.2f, 0.2f, 0.25f), false);
    // Linked both ways: the passage wakes the lock when a locked door is opened, and the lock
    // tells the passage when a key has worked.
    unlock->amt = teleport;
    teleport->unlockDoor = unlock;
    lock->SetActive(false);
    return door;
}

void BuildStage() {
    GameObject* root = GameObject::Create("Map_900003_Maze");
    root->AddComponent<MapGroupRef>();
    GameObject::Create("Enemy_Group", root->transform());
    GameObject* mapGroup = GameObject::Create("Map_Group", root->transform());
    // the floor model first: the ground under every room, drawn only
    GameObject* land = eng::CreatePrimitive(eng::PrimitiveType::Plane, "FloorModel");
    land->transform()->SetParent(mapGroup->transform(), false);
    land->transform()->SetLocalPosition({0, -0.35f, 0});
    land->transform()->SetLocalScale({6, 1, 6});
    land->GetComponent<eng::MeshRenderer>()->material()->set_color(Color(0.3f, 0.38f, 0.3f));

    GameObject* sun = GameObject::Create("Directional Light", root->transform());
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 0.35f;
    GameObject::Create("EventSystem", root->transform())->AddComponent<eng::EventSystem>();
    GameObject::Create("MapMeshBatching", root->transform())->AddComponent<MapMeshBatching>();

    GameObject* stage = GameObject::Create("MazeStage", root->transform());
    GameObject* modeObject = GameObject::Create("QV_MazeManager", root->transform());
    // Kept inactive until its doors and start point are filled in, so the handler does not come
    // alive half wired.
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<QV_MazeManager>();
    // Doors[k] must be the door on DoorSide(k), since DoorOnSide and MazeSetup find a side's door
    // by that index.
    for (int k = 0; k < 4; ++k) mode->Doors[static_cast<std::size_t>(k)] = BuildDoor(stage->transform(), maze_run::DoorSide(k));
    // Used until StartWave picks the entry door, and kept when that index is outside 0 to 3.
    mode->playerStartPoint = mode->Doors[1]->PlayerStartPos;
    modeObject->SetActive(true);
}

void BuildScene() {
    // Read before anything is built, because a manager made by BuildBattleRoot would hide that the
    // scene was opened by itself.
    const bool openedAlone = MapManager::instance == nullptr;
    if (openedAlone) map_content::BuildBattleRoot();
    BuildStage();
    if (openedAlone && MapManager::instance) {
        MapManager::isMapInited = false;
        MapManager::instance->InitAll(false);
    }
}

}  // namespace

std::string RoomModelPath(int code, int variant) {
    return "Maze/MazeMap/MazeCommon/" + std::to_string(code) + "/" + std::to_string(variant);
}

void RegisterMazeScene() {
    // The scene's entry stands for the whole set, so a second call registers nothing twice.
    if (eng::SceneManager::IsRegistered(kSceneName)) return;
    // 15 codes in 2 variants make 30 templates. Both values are captured by copy because the
    // builder runs after the loop has ended.
    for (int code : kDoorCodes)
        for (int variant = 1; variant <= kVariants; ++variant)
            eng::Resources::RegisterTemplate(RoomModelPath(code, variant),
                                             [code, variant](GameObject& root) { BuildRoomModel(root, code, variant); });
    // Open on all four sides, so the plain room can be left by whichever doors the stage shows.
    eng::Resources::RegisterTemplate(maze_run::kFallbackRoomModel, [](GameObject& root) { BuildRoomModel(root, 41, 1); });
    for (const char* time : {"Day", "Dawn", "Night"})
        eng::Resources::RegisterTemplate(maze_run::EnvironmentPath(1, time),
                                         [time](GameObject& root) { BuildEnvironment(root, time); });
    eng::SceneManager::Register(kSceneName, BuildScene);
    RegisterMazeAuthoringScene();
}

}  // namespace maze_scene
