/*
 * Enlists the living units found under the spawner's parent, the room, with the battle hub, and
 * holds the start values of the map flags. Without a hub or a parent nothing is added.
 */
#include "battle/BattleEnemySpawningHandler.h"

#include "battle/BattleManager.h"
#include "battle/MapManager.h"
#include "platform/core/StaticReset.h"

BattleEnemySpawningHandler* BattleEnemySpawningHandler::instance = nullptr;
bool MapManager::isMapInited = false;
bool MapManager::isResumeMission = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    BattleEnemySpawningHandler::instance = nullptr;
    MapManager::isMapInited = false;
    MapManager::isResumeMission = false;
});
}

void BattleEnemySpawningHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine BattleEnemySpawningHandler::InitEnemy(bool) {
    auto* hub = BattleManager::instance;
    eng::Transform* room = transform()->parent();
    if (hub && room) {
        for (auto* unit : room->gameObject()->GetComponentsInChildren<DetectorHandler>(false))
            if (!unit->IsDead()) hub->enemys.push_back(unit);
    }
    // The routine never waits, so the units are enlisted in a single step once it runs.
    co_return;
}
