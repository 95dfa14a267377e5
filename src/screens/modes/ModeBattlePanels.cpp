// The battle HUD panels of the maze, the unlimited tower and the fish game register themselves
// while they live.
#include "platform/core/StaticReset.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"

QV_MazeMiniMapManager* QV_MazeMiniMapManager::instance = nullptr;
QV_UnlimitedTowerBattleUI* QV_UnlimitedTowerBattleUI::instance = nullptr;
QV_FishGameBattleUI* QV_FishGameBattleUI::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_MazeMiniMapManager::instance = nullptr;
    QV_UnlimitedTowerBattleUI::instance = nullptr;
    QV_FishGameBattleUI::instance = nullptr;
});
}
