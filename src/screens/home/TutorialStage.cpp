/*
 * Carries out single staging actions on the battle for the tutorial scripts. The hero, enemies,
 * cameras and interface are looked up through their static instances at the moment of the call and
 * nothing is cached, so a piece that does not exist yet turns its action into a quiet no-op. Glide
 * is the one action that lasts: it returns at once and leaves a tween and two timed calls running
 * on its owner. FollowPose supplies the kind of pose that Glide takes as its target.
 */
#include "screens/home/TutorialStage.h"

#include "battle/combat/DetectorHandler.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/skills/BattleSkillManager.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_BattleUI.h"

namespace tutorial_stage {

namespace {

// Lets callers pass handles that were never set or whose object is gone.
void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

DetectorHandler* Hero() {
    BattleManager* hub = BattleManager::instance;
    return hub ? hub->player.get() : nullptr;
}

// Null without a hub or with an empty list; PlayUnit accepts that null, so the two can be chained
// without a test between them.
DetectorHandler* FirstEnemy() {
    BattleManager* hub = BattleManager::instance;
    if (!hub || hub->enemys.empty()) return nullptr;
    return hub->enemys.front().get();
}

void PlaceHero(eng::Vector3 position) {
    if (DetectorHandler* hero = Hero()) hero->transform()->SetPosition(position);
}

// Sets the absolute rotation to zero, whatever way the hero was turned before.
void FaceHeroForward() {
    if (DetectorHandler* hero = Hero()) hero->transform()->SetRotation(eng::Quaternion::identity());
}

void PlayUnit(DetectorHandler* unit, const char* state) {
    if (!unit) return;
    if (AnimatorHandler* animator = unit->animatorHandler()) animator->Play(state);
}

void PlayHero(const char* state) { PlayUnit(Hero(), state); }

void StillHero() {
    DetectorHandler* hero = Hero();
    AnimatorHandler* animator = hero ? hero->animatorHandler() : nullptr;
    if (!animator) return;
    animator->SetAnimatorParameter("Run", false);
    animator->SetAnimatorParameter("Dead", false);
}

void ShowJoystick(bool shown) { eng::Joystick::SetShowAll(shown); }

void ReleaseJoystick() {
    if (UI_JoystickHolder* holder = UI_JoystickHolder::instance; holder && holder->moveJoystick)
        holder->moveJoystick->ReleaseTouch();
}

// Camera and fog are switched together so that the fog does not stay behind when a cinematic
// camera takes over the view.
void FollowCamera(bool on) {
    v3rdPersonCamera* follow = v3rdPersonCamera::instance();
    if (!follow) return;
    follow->SetMainCameraEnabled(on);
    Show(follow->fakeFog, on);
}

void MeleeCircleIgnoresRays() {
    DetectorHandler* hero = Hero();
    BodyNode* body = hero ? hero->bodyNode() : nullptr;
    // The child count is tested before GetChild(0), since a circle without children has nothing to
    // move. Only that first child's layer is set.
    if (!body || !body->meleeAttackRangeCircle || body->meleeAttackRangeCircle->childCount() == 0) return;
    body->meleeAttackRangeCircle->GetChild(0)->gameObject()->set_layer(kIgnoreRaycastLayer);
}

void ShowBattleDisplay(bool shown) {
    if (QV_BattleUI_Display* display = QV_BattleUI_Display::instance) Show(display->display, shown);
}

void ShowBattleDisplayAnimation(bool shown) {
    if (QV_BattleUI_Display* display = QV_BattleUI_Display::instance) Show(display->animationObject, shown);
}

void ShowExpMeterAnimation(bool shown) {
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) Show(meter->animationObject, shown);
}

void HideBigDoors() {
    // The cast gives null both when no battle mode is live and when the live one is of another
    // kind, so other modes are left alone.
    auto* mode = dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance);
    if (!mode) return;
    Show(mode->door_big_normal, false);
    Show(mode->door_big_boss, false);
}

// The skill is added by repeated single calls, six in all; calling this function again adds six
// more.
void AddExtraLives() {
    for (int i = 0; i < kExtraLifeCount; ++i) BattleSkillManager::AddSkill(kExtraLifeSkill);
}

// On false the pose is left untouched. If the follow object has no camera component, the position
// and angles are still filled in and the caller's field of view stays, 60 by default.
bool FollowPose(CameraPose& pose) {
    v3rdPersonCamera* follow = v3rdPersonCamera::instance();
    if (!follow) return false;
    eng::Camera* camera = follow->GetComponent<eng::Camera>();
    pose.fieldOfView = camera ? camera->fieldOfView() : pose.fieldOfView;
    pose.position = follow->transform()->position();
    pose.euler = follow->transform()->eulerAngles();
    return true;
}

// Each camera's starting view is recorded once and every frame is computed from that record, not
// from the previous frame, so the path does not drift. With both cameras null the timed steps and
// `end` still run.
void Glide(eng::Behaviour& owner, eng::Camera* cam1, eng::Camera* cam2, const CameraPose& target, GlideSteps steps) {
    struct Start {
        eng::Handle<eng::Camera> camera;
        float fieldOfView = 60;
        eng::Vector3 position;
        eng::Quaternion rotation;
    };
    std::vector<Start> starts;
    for (eng::Camera* camera : {cam1, cam2}) {
        if (!camera) continue;
        starts.push_back({camera, camera->fieldOfView(), camera->transform()->position(),
                          camera->transform()->rotation()});
    }
    // Blending rotations avoids the wrap of Euler angles: from yaw 350 to 10, blending the numbers
    // would swing the camera back through 180.
    const eng::Quaternion endRotation = eng::Quaternion::Euler(target.euler);
    // These two calls follow plain time, not the eased progress. At 0.33 s of 0.58 the glide is
    // about 63% done, and at 0.43 s about 87%. Either step may be empty.
    owner.Invoke([showUI = steps.showUI] { if (showUI) showUI(); }, kGlideShowUI);
    owner.Invoke([move = steps.move] { if (move) move(); }, kGlideMove);
    // The lambdas hold copies of the starts because this function has returned long before they
    // run. The handles are tested on each tick, so a camera destroyed midway is skipped while the
    // other goes on.
    eng::Tween::Value(0.0f, 1.0f, kGlideSeconds,
                      [starts, target, endRotation](float t) {
                          for (const Start& start : starts) {
                              if (!start.camera) continue;
                              start.camera->set_fieldOfView(eng::Mathf::LerpUnclamped(start.fieldOfView, target.fieldOfView, t));
                              eng::Transform* at = start.camera->transform();
                              at->SetPosition(eng::Vector3::LerpUnclamped(start.position, target.position, t));
                              at->SetRotation(eng::Quaternion::Slerp(start.rotation, endRotation, t));
                          }
                      })
        .SetEase(eng::Ease::InOutQuad)
        .SetLink(&owner)
        .OnComplete([starts, end = steps.end] {
            // `end` comes before the cameras are switched off, so it can turn the follow camera on
            // while they still draw; the other order would leave a moment with neither.
            if (end) end();
            for (const Start& start : starts)
                if (start.camera) start.camera->gameObject()->SetActive(false);
        });
}

}  // namespace tutorial_stage
