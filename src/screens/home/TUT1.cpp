/*
 * Exposes each step of the staged opening as a named message and carries it out through the
 * tutorial_stage helpers. InitTUT1 takes the joystick and follow camera away and EndTUT1 returns
 * them, so every path through doZoomFov has to lead to EndTUT1.
 */
#include "screens/home/TUT1.h"

#include "platform/core/Log.h"
#include "screens/home/TutorialStage.h"

namespace stage = tutorial_stage;

void TUT1::Awake() {
    instance = this;
    // The string is the key a step is called by, separate from the method's name; renaming a
    // method must leave it unchanged.
    RegisterMessage("InitTUT1", [this](const eng::MessageArg&) { InitTUT1(); });
    RegisterMessage("PlayerIdle", [this](const eng::MessageArg&) { PlayerIdle(); });
    RegisterMessage("PlayerRun", [this](const eng::MessageArg&) { PlayerRun(); });
    RegisterMessage("MovePlayer", [this](const eng::MessageArg&) { MovePlayer(); });
    RegisterMessage("PlayerRoll", [this](const eng::MessageArg&) { PlayerRoll(); });
    RegisterMessage("doZoomFov", [this](const eng::MessageArg&) { doZoomFov(); });
    RegisterMessage("ShowUI", [this](const eng::MessageArg&) { ShowUI(); });
    RegisterMessage("EndTUT1", [this](const eng::MessageArg&) { EndTUT1(); });
}

void TUT1::Start() {
    stage::ShowBattleDisplayAnimation(false);
    stage::ShowBattleDisplay(false);
    stage::ShowExpMeterAnimation(false);
    stage::StillHero();
    stage::PlaceHero(stage::kHeroStart);
}

void TUT1::OnDestroy() {
    // Cleared only while it still points here, so a late destroy does not wipe a newer instance.
    if (instance == this) instance = nullptr;
}

void TUT1::InitTUT1() {
    stage::StillHero();
    stage::ShowJoystick(false);
    stage::FollowCamera(false);
    stage::MeleeCircleIgnoresRays();
    stage::ShowBattleDisplayAnimation(false);
    stage::ShowExpMeterAnimation(false);
    stage::HideBigDoors();
    stage::PlaceHero(stage::kHeroStart);
}

void TUT1::PlayerIdle() {
    stage::PlaceHero(stage::kHeroIdle);
    stage::PlayHero("Idle");
}

void TUT1::PlayerRun() {
    stage::PlaceHero(stage::kHeroStart);
    stage::FaceHeroForward();
    stage::PlayHero("RunRoll");
    stage::PlaceHero(stage::kHeroStart);
}

void TUT1::MovePlayer() { stage::PlaceHero(stage::kHeroStart); }

void TUT1::doZoomFov() {
    // The object's own clip is stopped first, so it no longer plays while Glide moves the cameras.
    if (eng::Animation* own = GetComponent<eng::Animation>()) own->Stop();
    stage::CameraPose target;
    // With no pose to glide into, the closing steps run at once; otherwise the player would be
    // left without joystick and follow camera.
    if (!stage::FollowPose(target)) {
        eng::Log::Warning("TUT1.doZoomFov: no follow camera to glide into");
        ShowUI();
        EndTUT1();
        // Without this return Glide would start as well, and its callbacks would run ShowUI and
        // EndTUT1 a second time.
        return;
    }
    stage::Glide(*this, cam1.get(), cam2.get(), target,
                 {[this] { ShowUI(); }, [this] { MovePlayer(); }, [this] { EndTUT1(); }});
}

void TUT1::ShowUI() {
    stage::AddExtraLives();
    stage::ShowExpMeterAnimation(true);
}

void TUT1::EndTUT1() {
    stage::ShowJoystick(true);
    stage::FollowCamera(true);
    // the controls are the player's again, and the display root holds the battle's controls
    stage::ShowBattleDisplay(true);
}
