#include "screens/battle_ui/QV_BattleUI.h"

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "platform/core/StaticReset.h"
#include "screens/battle_ui/QV_PauseGame.h"

QV_BattleUI_Display* QV_BattleUI_Display::instance = nullptr;
bool QV_BattleUI::pausedHere_ = false;
eng::Handle<BattleManager> QV_BattleUI::pausedHub_;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_BattleUI_Display::instance = nullptr;
    QV_BattleUI::ClearPause();
});
}

void QV_BattleUI::ClearPause() {
    pausedHere_ = false;
    pausedHub_ = nullptr;
}

void QV_BattleUI_Display::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void QV_BattleUI::PressPause() {
    // a stage change owns the battle's pause until it ends
    if (QV_TeleportMaster::isTeleporting) return;
    OpenPauseMenu();
}

void QV_BattleUI::OpenPauseMenu() {
    QV_SoundUtils::PlayClickAndOpenMenu();
    // The pause page opens here once it can be made from its template; until then the press
    // freezes the battle with its tweens, as the page does when it opens, and the next press
    // lets it go on again, so that a pause never holds the battle for good.
    BattleManager* hub = BattleManager::instance;
    if (!hub) return;
    if (pausedHere_ && hub == pausedHub_.get() && hub->isPauseBattle()) {
        pausedHere_ = false;
        hub->ResumeBattle();
        return;
    }
    pausedHere_ = !hub->isPauseBattle();
    pausedHub_ = hub;
    hub->PauseBattle(true);
}
