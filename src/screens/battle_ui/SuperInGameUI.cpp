#include "screens/battle_ui/SuperInGameUI.h"

#include "battle/session/BattleManager.h"


void SuperInGameUI::Awake() { instance = this; }

void SuperInGameUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SuperInGameUI::Freeze() {
    // The hub's pause is the freeze itself (the hero invincible, the enemies and the guarded
    // units with an enemy mind held still, the pooled effects paused) and it remembers what it
    // changed, so that the resume of `Continue` gives the fight back exactly as it was; a freeze
    // of its own would be one the hub's resume never undoes.
    if (BattleManager* hub = BattleManager::instance) hub->PauseBattle(false);
}

void SuperInGameUI::Start() {
    Freeze();
    showing = true;
    if (UI) UI->SetActive(false);
    Invoke([this] { DoThis(); }, kShowDelay);
}

void SuperInGameUI::DoThis() {
    if (UI) UI->SetActive(true);
}

void SuperInGameUI::Continue() {
    if (animations) animations->Play("PopupItem_Off");
    if (BattleManager* hub = BattleManager::instance) hub->ResumeBattle();
    showing = false;
    if (UI) eng::Object::Destroy(UI.get(), kDestroyDelay);
}
