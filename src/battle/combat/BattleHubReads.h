#pragma once
// What traps, pickups and chests read of the battle hub: the game mode and the hero, as for a
// main-mode battle without a hero when there is no hub.
#include "battle/session/BattleManager.h"

inline MultiPlayMode CurrentBattleMode() {
    return BattleManager::instance ? BattleManager::instance->CurrentGameMode : MultiPlayMode::None;
}

inline DetectorHandler* BattleHero() {
    return BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
}
