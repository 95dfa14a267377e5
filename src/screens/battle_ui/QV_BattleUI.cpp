/*
 * Opens the pause menu for the HUD's pause button unless a stage change is running, and keeps the
 * static pointer to the HUD's display root in step with that object's life.
 */
#include "screens/battle_ui/QV_BattleUI.h"

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "platform/core/StaticReset.h"
#include "screens/battle_ui/QV_PauseGame.h"

QV_BattleUI_Display* QV_BattleUI_Display::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_BattleUI_Display::instance = nullptr; });
}

void QV_BattleUI_Display::OnDestroy() {
    // A newer display may already hold the pointer, so an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void QV_BattleUI::PressPause() {
    // a stage change owns the battle's pause until it ends
    if (QV_TeleportMaster::isTeleporting) return;
    OpenPauseMenu();
}

void QV_BattleUI::OpenPauseMenu() {
    QV_SoundUtils::PlayClickAndOpenMenu();
    if (QV_PauseGame* menu = QV_PauseGame::instance()) menu->Setup();
}
