/*
 * Keeps no count of holders: the battle stays held while any of the popups' static showing flags
 * is up. Open raises the caller's flag, then pauses. A closing popup must clear its own flag
 * before ResumeIfLast, which otherwise finds it still up and leaves the battle paused.
 */
#include "screens/battle_ui/EncounterPopup.h"

#include "battle/session/BattleManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/battle_ui/SuperInGameUI.h"
#include "screens/home/TUT6.h"

namespace encounter_popup {

void Open(bool& showing) {
    showing = true;
    BattleManager* hub = BattleManager::instance;
    if (hub && !BattleManager::isGameOver && !hub->isPauseBattle()) hub->PauseBattle(true);
}

bool AnyShowing() {
    return QV_GameOver::showing || QV_RandomGameSkill::showing || QV_HealOrPower::showing ||
           QV_StartReward::showing || QV_LuckyWheel::showing || QV_LifeForPower::showing ||
           QV_MasterSeeAds::showing || QV_Merchant::showing || QV_MasterHeal::showing || TUT6::showing ||
           SuperInGameUI::showing;
}

void ResumeIfLast() {
    if (AnyShowing()) return;
    if (BattleManager* hub = BattleManager::instance) hub->ResumeBattle();
}

}  // namespace encounter_popup
