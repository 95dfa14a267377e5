/*
 * Chooses from the session number how a main-mode stage opens, and tells the caller through the
 * result whether enemies must still be created. Session 0 and the rest sessions use the small
 * arena and return false, as does session -11, which builds its room and then opens the exit.
 * Resumed runs skip the choices and go straight to the open gate and the save.
 */
#include "battle/session/BattleNoEnemyArea.h"

#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/QV_StartMoney3D.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "platform/tween/Tween.h"

namespace {
// Also runs from a delayed call, so the mode is looked up again instead of being kept.
void OpenGateAndSave() {
    if (BattleBase::instance) BattleBase::instance->OpenGateToNextStage();
    BattleKillEnemyModeHandler::SaveResumeData();
}
}  // namespace

// True for 5, 15, 25 and so on up to 65; 10 and 75 are not rest areas.
bool BattleNoEnemyArea::IsRestArea(int session) { return session >= 5 && session <= 65 && session % 10 == 5; }

bool BattleNoEnemyArea::RunStage(int session, const std::function<void()>& setUpRoom) {
    eng::Log::Info(eng::Format("missionSessionId : {0}", session));
    BattleBase* mode = BattleBase::instance;
    // Without a mode nothing is laid out and the room callback is not called.
    if (mode == nullptr) return false;
    if (session == 0) {
        mode->PrepareSmallArea();
        // a resumed run already had its start: no skill choice and no start coins again
        if (MapManager::isResumeMission) {
            OpenGateAndSave();
            return false;
        }
        // the hero stands still while the start boxes come up
        eng::Handle<CharacterJoystickHandler> steering = CharacterJoystickHandler::instance;
        // The handle is captured by the delayed call below, which gives steering back after a
        // second only if the joystick still exists.
        if (steering) steering->set_enabled(false);
        if (QV_RandomGameSkill3D* skills = QV_RandomGameSkill3D::instance()) skills->Setup();
        if (QV_StartMoney3D* startCoins = QV_StartMoney3D::instance()) startCoins->Setup();
        if (BattleBase::instance) BattleBase::instance->OpenGateToNextStage();
        eng::Tween::DelayedCall(mode->gameObject(), 1.0f, [steering] {
            if (steering) steering->set_enabled(true);
        });
        return false;
    }
    if (IsRestArea(session)) {
        mode->PrepareSmallArea();
        if (BattleManager::instance) BattleManager::instance->isSmallArea = true;
        if (MapManager::isResumeMission)
            OpenGateAndSave();
        else
            // bound to the mode, so a battle left within the wait shows nothing in the next one
            eng::Tween::DelayedCall(mode->gameObject(), 0.5f, [] {
                BattleKillEnemyModeHandler::ShowEncounterOrOpenGate("QVProject/Battle/Battle_HealOrUpgrade");
            });
        return false;
    }
    if (session == -11) {
        mode->PrepareSmallArea();
        mode->PrepareBigArea();
        setUpRoom();
        eng::Tween::DelayedCall(mode->gameObject(), 1.0f, [] { OpenGateAndSave(); });
        return false;
    }
    mode->PrepareBigArea();
    setUpRoom();
    // Sessions -10 to -1 leave the small-area flag as it was, yet still return true for enemies.
    if ((session >= 0 || session < -11) && BattleManager::instance) BattleManager::instance->isSmallArea = false;
    return true;
}
