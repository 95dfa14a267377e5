#include "screens/home/TUT3.h"

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"

void TUT3::Awake() {
    instance = this;
    RegisterMessage("Continue", [this](const eng::MessageArg&) { Continue(); });
}

void TUT3::Start() {
    BattleBase::setCurrentBattleXP(kBattleExperience);
    Invoke([this] { DoThis(); }, kPopupDelay, "DoThis");
}

void TUT3::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TUT3::DoThis() {
    // the stage change's white cover would lie over the popup; a battle not there yet still
    // gets its popup
    if (QV_TeleportMaster* portal = QV_TeleportMaster::instance; portal && portal->whiteGroup)
        portal->whiteGroup->gameObject()->SetActive(false);
    if (BattleManager* hub = BattleManager::instance) hub->PauseBattle(true);
    if (UI) UI->SetActive(true);
}

void TUT3::Continue() {
    // a second press while the popup closes would resume the battle twice over its own pause
    if (continued_) return;
    continued_ = true;
    if (animations) animations->Play(kCloseClip);
    if (topUI) topUI->SetActive(true);
    Invoke(
        [this] {
            if (UI) eng::Object::Destroy(UI.get());
            UI = nullptr;
            if (BattleManager* hub = BattleManager::instance) hub->ResumeBattle();
        },
        kCloseDelay, "Close");
}
