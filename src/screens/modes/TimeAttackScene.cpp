// The time-attack scene and its content: the four areas' map models (the entry yard with its
// portal, the big area the rooms stand in, the door banners), and the nine rooms of each area,
// built from the main mode's room layouts that carry four or more spawning points.
#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/maps/RoomRows.h"
#include "platform/render/Renderer.h"
#include "screens/modes/ModeScene.h"
#include "screens/modes/QV_TimeAttackMode.h"

namespace time_attack_scene {
namespace {

constexpr int kAreas = 4;
constexpr int kMinimumPoints = 4;

// The fight layouts with enough spawning points for a time-attack wave, in table order.
std::vector<const room_rows::RoomRow*> RoomLayouts() {
    std::vector<const room_rows::RoomRow*> rows;
    for (const auto& row : room_rows::kRoomRows)
        if (row.variant > 0 && row.variant != room_rows::kFallbackVariant && room_rows::SpawnCount(row) >= kMinimumPoints)
            rows.push_back(&row);
    return rows;
}

// The layout of a room: each area walks its own way through the list; the boss room takes the
// widest of them.
const room_rows::RoomRow* LayoutOf(int area, int room) {
    static const std::vector<const room_rows::RoomRow*> rows = RoomLayouts();
    if (rows.empty()) return room_rows::FindRoomRow(room_rows::kBossVariant);
    if (room == 0) {
        const room_rows::RoomRow* widest = rows.front();
        for (const auto* row : rows)
            if (row->width * row->depth > widest->width * widest->depth) widest = row;
        return widest;
    }
    return rows[static_cast<std::size_t>((area * 3 + room) % static_cast<int>(rows.size()))];
}

eng::GameObject* Banner(const char* name, eng::Transform* parent, eng::Vector3 at, eng::Color color) {
    return eng::CreatePrimitive(eng::PrimitiveType::Cube, name, parent, at, {4.5f, 0.4f, 0.4f}, color);
}

void BuildMapModel(eng::GameObject& root, int area) {
    auto* ref = root.AddComponent<MapPrefabRef>();
    eng::GameObject* big = eng::GameObject::Create("BigArea", root.transform());
    ref->BigArea = big;
    ref->doorBig_Normal = Banner("DoorBig_Normal", big->transform(), {0, 3.2f, room_rows::kRoomNearZ - 0.8f},
                                 eng::Color(0.9f, 0.75f, 0.3f));
    ref->doorBig_Boss = Banner("DoorBig_Boss", big->transform(), {0, 3.7f, room_rows::kRoomNearZ - 0.8f},
                               eng::Color(0.85f, 0.15f, 0.15f));

    // the entry yard: the smallest layout, its own exit the portal to room 1
    const room_rows::RoomRow* yardRow = nullptr;
    for (const auto& row : room_rows::kRoomRows)
        if (row.variant > 0 && row.variant != room_rows::kFallbackVariant &&
            (!yardRow || row.width * row.depth < yardRow->width * yardRow->depth))
            yardRow = &row;
    eng::GameObject* small = eng::GameObject::Create("SmallArea", root.transform());
    ref->SmallArea = small;
    if (yardRow) map_content::BuildRoom(*small, *yardRow, area);
    // the yard is no fight room: its spawner stays empty
    if (eng::Transform* spawner = small->transform()->Find("BattleEnemySpawningHandler"))
        eng::Object::Destroy(spawner->gameObject());
    if (auto* exit = small->GetComponentInChildren<QV_SmallMapRef>(true)) {
        ref->teleportDoor_small = exit->teleportDoor_Small;
        ref->door_big_animation_small = exit->door_small_animation;
        ref->door_small_number_small = exit->door_small_number;
        ref->doorSmall_Normal = exit->door_small_normal;
    }
    ref->doorSmall_Boss = Banner("DoorSmall_Boss", small->transform(), {0, 3.7f, room_rows::kRoomNearZ - 0.8f},
                                 eng::Color(0.85f, 0.15f, 0.15f));
    small->SetActive(false);
    big->SetActive(false);
}

void BuildScene() {
    const bool openedAlone = mode_scene::MakeBattleRootIfAlone();
    if (openedAlone) {
        if (BattleManager::missionFloorNumber < 1 || BattleManager::missionFloorNumber > kAreas)
            BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 0;
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::TimeAttack;
    }
    const mode_scene::ModeMap map = mode_scene::BuildModeMap("Map_TimeAttack", {0, -0.3f, -20}, 16, map_content::HeroStart());
    mode_scene::AddMode<QV_TimeAttackMode>(map, "QV_TimeAttackMode", [](QV_TimeAttackMode&) {});
    mode_scene::InitIfAlone(openedAlone);
}

}  // namespace

void Register() {
    if (eng::SceneManager::IsRegistered(kScene)) return;
    map_content::RegisterMapScenes();
    for (int area = 1; area <= kAreas; ++area) {
        eng::Resources::RegisterTemplate(QV_TimeAttackMode::MapModelPath(area),
                                         [area](eng::GameObject& root) { BuildMapModel(root, area); });
        for (int session = 1; session <= QV_TimeAttackMode::kLastRoom; ++session) {
            if (session == 5) continue;  // the boss room of 5 and 10 is one room
            const int room = session % 5 == 0 ? 0 : session;
            eng::Resources::RegisterTemplate(QV_TimeAttackMode::RoomPath(area, session), [area, room](eng::GameObject& root) {
                if (const room_rows::RoomRow* row = LayoutOf(area, room)) map_content::BuildRoom(root, *row, area);
            });
        }
    }
    eng::SceneManager::Register(kScene, BuildScene);
}

}  // namespace time_attack_scene
