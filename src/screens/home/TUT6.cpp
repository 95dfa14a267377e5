/*
 * Stages the opening of a tutorial room and ends its battle when the player enters a trigger. With
 * colliderOnly set, the component skips the opening and keeps only OnTriggerEnter, which does not
 * look at that flag. Otherwise Start sets up music and session, named messages drive the steps,
 * and doZoomFov leads to ShowUI and EndTUT6, through Glide or directly.
 */
#include "screens/home/TUT6.h"

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "screens/home/TutorialStage.h"

namespace stage = tutorial_stage;

void TUT6::Awake() {
    // Leaving before instance is set keeps a collider-only component from replacing the one that
    // runs the opening.
    if (colliderOnly) return;
    instance = this;
    RegisterMessage("InitTUT6", [this](const eng::MessageArg&) { InitTUT6(); });
    RegisterMessage("PlayerIdle", [this](const eng::MessageArg&) { PlayerIdle(); });
    RegisterMessage("PlayerRun", [this](const eng::MessageArg&) { PlayerRun(); });
    RegisterMessage("MovePlayer", [this](const eng::MessageArg&) { MovePlayer(); });
    RegisterMessage("doZoomFov", [this](const eng::MessageArg&) { doZoomFov(); });
    RegisterMessage("ShowUI", [this](const eng::MessageArg&) { ShowUI(); });
    RegisterMessage("EndTUT6", [this](const eng::MessageArg&) { EndTUT6(); });
}

void TUT6::Start() {
    if (colliderOnly) return;
    showing = true;
    SoundHandler::PlayBackgroundMusic(kMusic, kMusicVolume);
    BattleManager::missionSessionId = 1;
    // The cast gives null both with no battle and with another mode, so the portal is moved in
    // this mode alone.
    auto* mode = dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance);
    if (mode && mode->teleportDoor) mode->teleportDoor->transform()->SetPosition(kParkedPortal);
}

// Waits for a QV_RandomGameSkill to exist, then switches anim off. closed makes this happen once,
// so later frames do not disable it again.
void TUT6::Update() {
    if (colliderOnly || closed || !QV_RandomGameSkill::instance) return;
    closed = true;
    if (anim) anim->set_enabled(false);
}

void TUT6::OnDestroy() {
    if (!colliderOnly && instance == this) instance = nullptr;
}

void TUT6::InitTUT6() {
    if (colliderOnly) return;
    DetectorHandler* enemy = stage::FirstEnemy();
    if (!enemy) {
        // the room's first enemy is not there yet: the rest of the opening still has to run
        eng::Log::Warning("TUT6.InitTUT6: the battle has no enemy to make strong");
    } else {
        // Base and current health are set together, so the enemy starts with the two equal.
        enemy->_baseHp = kFirstEnemyHp;
        enemy->currentHp = kFirstEnemyHp;
    }
    stage::StillHero();
    stage::ReleaseJoystick();
    stage::ShowJoystick(false);
    stage::FollowCamera(false);
    stage::MeleeCircleIgnoresRays();
    stage::ShowBattleDisplayAnimation(false);
    stage::ShowExpMeterAnimation(false);
    stage::PlaceHero(stage::kHeroStart);
}

void TUT6::PlayerIdle() {
    if (colliderOnly) return;
    stage::PlaceHero(stage::kHeroIdle);
    stage::PlayHero("Idle");
}

void TUT6::PlayerRun() {
    if (colliderOnly) return;
    stage::PlaceHero(stage::kHeroFront);
    stage::FaceHeroForward();
    stage::PlayHero("RunTUT");
    // Looked up after the hero has been placed and animated, so a missing enemy costs only its own
    // action.
    DetectorHandler* enemy = stage::FirstEnemy();
    if (!enemy) {
        eng::Log::Warning("TUT6.PlayerRun: the battle has no enemy to act");
        return;
    }
    stage::PlayUnit(enemy, "OtherAction");
}

void TUT6::doZoomFov() {
    if (colliderOnly) return;
    if (eng::Animation* own = GetComponent<eng::Animation>()) own->Stop();
    stage::CameraPose target;
    // Without a follow camera the last steps run directly, as the joystick turned off in InitTUT6
    // would otherwise stay off.
    if (!stage::FollowPose(target)) {
        eng::Log::Warning("TUT6.doZoomFov: no follow camera to glide into");
        ShowUI();
        EndTUT6();
        return;
    }
    stage::Glide(*this, cam1.get(), cam2.get(), target,
                 {[this] { ShowUI(); }, [this] { MovePlayer(); }, [this] { EndTUT6(); }});
}

void TUT6::ShowUI() {
    if (colliderOnly) return;
    stage::AddExtraLives();
    stage::ShowExpMeterAnimation(true);
}

void TUT6::EndTUT6() {
    if (colliderOnly) return;
    stage::ShowJoystick(true);
    stage::FollowCamera(true);
    // Lowered before the battle resumes, so code run by ResumeBattle already finds the opening
    // over.
    showing = false;
    if (BattleManager* hub = BattleManager::instance) hub->ResumeBattle();
}

void TUT6::OnTriggerEnter(eng::Collider* other) {
    // Contacts without the Player tag return before ended_ is set, so an enemy crossing first does
    // not use up the single ending.
    if (!other || !other->gameObject()->CompareTag("Player") || ended_) return;
    // one run ends once, however often the hero crosses a trigger of this room
    ended_ = true;
    // The display is restored ahead of the battle check, so it comes back even when there is no
    // battle to end.
    stage::ShowBattleDisplayAnimation(true);
    stage::ShowBattleDisplay(true);
    BattleManager* hub = BattleManager::instance;
    if (!hub) {
        eng::Log::Warning("TUT6: the hero reached the end with no battle to end");
        return;
    }
    hub->PauseBattle(true);
    // Replaces the 1 from Start before the result opens, so whatever reads the id from then on
    // gets -1.
    BattleManager::missionSessionId = -1;
    hub->ShowResult();
}
