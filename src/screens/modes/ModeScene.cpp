/*
 * Gives mode scenes a common map skeleton and lets them run when opened directly.
 * MakeBattleRootIfAlone comes first, then BuildModeMap, and InitIfAlone last, with the first
 * call's result passed on to it.
 */
#include "screens/modes/ModeScene.h"

#include "battle/session/MapManager.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"

namespace mode_scene {

// True means that this call built the battle root; a second call would find the manager and return
// false, so keep the first answer.
bool MakeBattleRootIfAlone() {
    if (MapManager::instance) return false;
    map_content::BuildBattleRoot();
    return true;
}

ModeMap BuildModeMap(const char* name, eng::Vector3 floorAt, float floorScale, eng::Vector3 startAt) {
    ModeMap map;
    map.root = eng::GameObject::Create(name);
    map.root->AddComponent<MapGroupRef>();
    eng::GameObject::Create("Enemy_Group", map.root->transform());
    map.mapGroup = eng::GameObject::Create("Map_Group", map.root->transform());
    eng::GameObject* land = eng::CreatePrimitive(eng::PrimitiveType::Plane, "FloorModel");
    land->transform()->SetParent(map.mapGroup->transform(), false);
    land->transform()->SetLocalPosition(floorAt);
    land->transform()->SetLocalScale({floorScale, 1, floorScale});
    eng::GameObject* start = eng::GameObject::Create("PlayerStartPoint", map.root->transform());
    start->transform()->SetLocalPosition(startAt);
    map.start = start->transform();
    eng::GameObject::Create("EventSystem", map.root->transform())->AddComponent<eng::EventSystem>();
    eng::GameObject::Create("MapMeshBatching", map.root->transform())->AddComponent<MapMeshBatching>();
    return map;
}

void InitIfAlone(bool openedAlone) {
    // The flag must come from the caller, because by now a manager exists in either case. Within a
    // running battle nothing is reset here.
    if (!openedAlone || !MapManager::instance) return;
    MapManager::isMapInited = false;
    MapManager::instance->InitAll(false);
}

}  // namespace mode_scene
