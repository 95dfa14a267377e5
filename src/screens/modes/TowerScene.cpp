/*
 * Registers what the tower mode loads by path: its scene, map model, environment and rooms.
 * Register only stores builders; the objects are made when the scene opens or the mode
 * instantiates a template. BuildScene lays out the ground, light and start point, then wakes the
 * mode, and sets up the battle itself when no MapManager exists yet. Rooms have no layouts of
 * their own: RowVariantOf spreads the room ids over the shared layout table.
 */
#include "screens/modes/TowerScene.h"

#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/maps/RoomRows.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "screens/modes/QV_UnlimitedTowerMode.h"

using eng::Color;
using eng::GameObject;

namespace tower_scene {
namespace {

// Rooms cycle through looks 1 to 12.
constexpr int kLooks = 12;

// Keeps table order, which decides the layout each room id gets; reordering the table changes the
// rooms.
std::vector<int> FightVariants() {
    std::vector<int> variants;
    for (const room_rows::RoomRow& row : room_rows::kRoomRows)
        if (row.variant > 0 && row.variant != room_rows::kFallbackVariant && room_rows::SpawnCount(row) >= 4)
            variants.push_back(row.variant);
    return variants;
}

// The look advances with the id: offset 0 from kFirstRoom gives 1, offset 11 gives 12 and offset
// 12 gives 1 again. Without a layout row the root stays empty and the error is logged.
void BuildTowerRoom(GameObject& root, int roomId) {
    const room_rows::RoomRow* row = room_rows::FindRoomRow(RowVariantOf(roomId));
    if (!row) {
        eng::Log::ErrorF("Tower room {0} has no layout row", roomId);
        return;
    }
    map_content::BuildRoom(root, *row, (roomId - kFirstRoom) % kLooks + 1);
}

// The map model: the big area (the floors' rooms are placed over it) and the entry yard with
// its own exit, door labels and door marks.
void BuildMapModel(GameObject& root) {
    // The big area's portal, door animation and number are not set here; LoadRoom points them at
    // each room's own exit.
    auto* ref = root.AddComponent<MapPrefabRef>();
    GameObject* big = GameObject::Create("BigArea", root.transform());
    ref->BigArea = big;
    // The marks are 0.4 high and their centres 0.5 apart, so the normal one spans 3.4 to 3.8 and
    // the boss one 3.9 to 4.3 without touching.
    auto mark = [](const char* name, eng::Transform* parent, float y, Color color) {
        GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Cube, name, parent, {0, y, 20.5f}, {6, 0.4f, 0.4f}, color);
        return go;
    };
    ref->doorBig_Normal = mark("DoorBig_Normal", big->transform(), 3.6f, Color(0.9f, 0.75f, 0.3f));
    ref->doorBig_Boss = mark("DoorBig_Boss", big->transform(), 4.1f, Color(0.85f, 0.15f, 0.15f));

    GameObject* small = GameObject::Create("SmallArea", root.transform());
    ref->SmallArea = small;
    // This variant is left out of FightVariants, so the yard's layout is not among those drawn
    // from that list.
    if (const room_rows::RoomRow* yard = room_rows::FindRoomRow(room_rows::kFallbackVariant))
        map_content::BuildRoom(*small, *yard, 1);
    if (auto* door = small->GetComponentInChildren<QV_SmallMapRef>(true)) {
        ref->teleportDoor_small = door->teleportDoor_Small;
        ref->door_big_animation_small = door->door_small_animation;
        ref->door_small_number_small = door->door_small_number;
    }
    ref->doorSmall_Normal = mark("DoorSmall_Normal", small->transform(), 3.6f, Color(0.9f, 0.75f, 0.3f));
    ref->doorSmall_Boss = mark("DoorSmall_Boss", small->transform(), 4.1f, Color(0.85f, 0.15f, 0.15f));
    // Hidden until StartNextStage shows it for floor 0.
    small->SetActive(false);
}

void BuildScene() {
    // Asked before the battle root is built, because InitAll below needs a MapManager to exist by
    // then.
    const bool openedAlone = MapManager::instance == nullptr;
    if (openedAlone) map_content::BuildBattleRoot();
    GameObject* root = GameObject::Create("Map_900007");
    root->AddComponent<MapGroupRef>();
    GameObject::Create("Enemy_Group", root->transform());
    GameObject* mapGroup = GameObject::Create("Map_Group", root->transform());
    GameObject* land = eng::CreatePrimitive(eng::PrimitiveType::Plane, "FloorModel");
    land->transform()->SetParent(mapGroup->transform(), false);
    // Lies a little below height 0, where Spawn sets the units down.
    land->transform()->SetLocalPosition({0, -0.3f, 0});
    land->transform()->SetLocalScale({8, 1, 8});
    land->GetComponent<eng::MeshRenderer>()->material()->set_color(Color(0.25f, 0.22f, 0.32f));
    GameObject* sun = GameObject::Create("Directional Light", root->transform());
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 0.3f;
    GameObject::Create("EventSystem", root->transform())->AddComponent<eng::EventSystem>();
    GameObject::Create("MapMeshBatching", root->transform())->AddComponent<MapMeshBatching>();

    GameObject* start = GameObject::Create("PlayerStartPoint", root->transform());
    start->transform()->SetLocalPosition(map_content::HeroStart());
    GameObject* modeObject = GameObject::Create("QV_UnlimitedTowerMode", root->transform());
    // Kept inactive while the component is added, so the mode wakes only once its start point is
    // set.
    modeObject->SetActive(false);
    modeObject->AddComponent<QV_UnlimitedTowerMode>()->playerStartPoint = start->transform();
    modeObject->SetActive(true);
    if (openedAlone) {
        // Floor number and game mode are set before InitAll starts the battle with them.
        BattleManager::missionFloorNumber = 1;
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::UnlimitedTower;
        MapManager::isMapInited = false;
        MapManager::instance->InitAll(false);
    }
}

}  // namespace

// With ten layouts, offset 1 takes the first, offset 10 the tenth and offset 11 the first again.
// Offset 0 shares the first with offset 1. An empty list gives the boss layout. The list is
// gathered once, on the first call.
int RowVariantOf(int roomId) {
    static const std::vector<int> variants = FightVariants();
    const int index = roomId - kFirstRoom;
    if (index <= 0 || variants.empty()) return variants.empty() ? room_rows::kBossVariant : variants.front();
    return variants[(index - 1) % variants.size()];
}

void Register() {
    // A second call changes nothing.
    if (eng::SceneManager::IsRegistered(kScene)) return;
    map_content::RegisterRoomTemplates();
    eng::SceneManager::Register(kScene, BuildScene);
    eng::Resources::RegisterTemplate(QV_UnlimitedTowerMode::kMapModel, BuildMapModel);
    eng::Resources::RegisterTemplate(QV_UnlimitedTowerMode::kEnvironment,
                                     [](GameObject& env) { map_content::BuildEnvironment(env, "Night", false); });
    for (int room = 0; room < kRooms; ++room) {
        const int id = kFirstRoom + room;
        // The id is captured by value because the builder runs long after the loop. RoomPath also
        // makes the path the mode loads, so both sides agree on the key.
        eng::Resources::RegisterTemplate(QV_UnlimitedTowerMode::RoomPath(id), [id](GameObject& r) { BuildTowerRoom(r, id); });
    }
}

}  // namespace tower_scene
