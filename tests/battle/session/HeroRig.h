#pragma once
// A hero for the steering, camera and targeting tests: an animator whose controller has the
// steering's and the targeting's parameters and a run state moving 4 m/s by root motion, the
// animator wrapper, the damageable unit, a steering whose stick is scripted, the input holder
// and the follow camera.
#include <memory>
#include <vector>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/anim/Anim.h"
#include "platform/render/Camera.h"
#include "platform/ui/Ui.h"
#include "support/FakeBattleContext.h"
#include "support/TestWorld.h"

namespace hero_test {

class ScriptedStick : public CharacterJoystickHandler {
public:
    eng::Vector2 stick;

protected:
    eng::Vector2 StickAxes() override { return stick; }
};

inline std::shared_ptr<eng::AnimatorController> HeroController() {
    using eng::AnimatorControllerParameterType;
    auto controller = std::make_shared<eng::AnimatorController>("Hero");
    controller->AddParameter("Run", AnimatorControllerParameterType::Bool);
    controller->AddParameter("Axis_Horizontal", AnimatorControllerParameterType::Float);
    controller->AddParameter("Axis_Vertical", AnimatorControllerParameterType::Float);
    controller->AddParameter("RunMultiplier", AnimatorControllerParameterType::Float).defaultFloat = 1.0f;
    controller->AddParameter("CanSprint", AnimatorControllerParameterType::Bool);
    for (const char* attack : {"MeleeAttack", "MeleeSprintAttack", "ShootAttack"})
        controller->AddParameter(attack, AnimatorControllerParameterType::Bool);
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Idle", eng::AnimationClipData::Make("idle", 1.0f, true)).AddTransition("Run").If("Run");
    auto run = eng::AnimationClipData::Make("run", 0.8f, true);
    run->rootVelocity = {0.0f, 0.0f, 4.0f};
    auto& runState = base.AddState("Run", run);
    runState.speedParameter = "RunMultiplier";
    runState.AddTransition("Idle").IfNot("Run");
    return controller;
}

// The battle's own steering: the real on-screen joystick (which the gamepad stick drives) on an
// input canvas, the follow camera, and a hero moved by root motion. The caller points the battle's
// hero at it, finishes the room, then calls the camera's Init.
inline v3rdPersonCamera* MakeJoystickHero(eng::GameObject& input, eng::GameObject& hero) {
    input.AddComponent<eng::Canvas>();
    auto* holder = input.AddComponent<UI_JoystickHolder>();
    eng::GameObject* stickObject = eng::GameObject::Create("MoveJoystick", input.transform());
    holder->moveJoystick = stickObject->AddComponent<eng::Joystick>();

    eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    auto* camera = cameraObject->AddComponent<v3rdPersonCamera>();

    auto* animator = hero.AddComponent<eng::Animator>(HeroController());
    animator->set_applyRootMotion(true);
    hero.AddComponent<AnimatorHandler>();
    hero.AddComponent<DetectorHandler>();
    hero.AddComponent<CharacterJoystickHandler>();
    return camera;
}

struct HeroRig {
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    // the battle as the hero's side reads it: this hero, paused or not
    testing_support::FakeBattleContext battle;
    eng::GameObject* holderObject = eng::GameObject::Create("BattleInput");
    UI_JoystickHolder* holder = holderObject->AddComponent<UI_JoystickHolder>();
    eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
    v3rdPersonCamera* camera = cameraObject->AddComponent<v3rdPersonCamera>();
    eng::GameObject* hero = eng::GameObject::Create("Hero");
    eng::Animator* animator = hero->AddComponent<eng::Animator>(HeroController());
    AnimatorHandler* anim = hero->AddComponent<AnimatorHandler>();
    DetectorHandler* unit = hero->AddComponent<DetectorHandler>();
    ScriptedStick* steering = hero->AddComponent<ScriptedStick>();

    HeroRig() {
        animator->set_applyRootMotion(true);
        battle.heroTransform = hero->transform();
    }
    eng::Vector3 Facing() const { return hero->transform()->forward(); }
};

}  // namespace hero_test
