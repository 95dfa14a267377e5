#pragma once
// Small components that drive animators and legacy animations from scenes and templates: set a
// trigger when shown, trigger a row of animators one after another, freeze or resume them, shake
// the battle camera from an animation event, pick a random variant of a state.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

class AnimatorHandler;

// Animation-event receivers that shake the battle camera.
class AnimationScriptLoader final : public eng::Behaviour {
public:
    static constexpr float kShakeSeconds = 0.25f;
    void ______________ShakeCamera();
    void ______________ShakeCameraByTime(float seconds);

protected:
    void Awake() override;
};

class SuperAnimatorTrigger final : public eng::Behaviour {
public:
    eng::Handle<eng::Animator> animatorHere;
    std::string triggerString;
    void DoThis();

protected:
    void Awake() override;
    void OnEnable() override { DoThis(); }
};

class SuperAnimatorTrigger_Array final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animator>> animatorHere;
    std::string triggerString;
    void DoThis();

protected:
    void Awake() override;
    void OnEnable() override { DoThis(); }
};

// Triggers its animators one after another, `delay` apart.
class SuperAnimatorTrigger_Delay final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animator>> animatorHere;
    std::string triggerString;
    float delay = 0.1f;
    int a = 0;  // the next animator
    void DoThis();

protected:
    void Awake() override;
    void OnEnable() override;
};

// Holds a bool parameter true while its object is shown.
class SuperAnimatorTrueFalse final : public eng::Behaviour {
public:
    eng::Handle<eng::Animator> animatorHere;
    std::string triggerString;
    void DoThis();

protected:
    void Awake() override;
    void OnEnable() override { DoThis(); }
    void OnDisable() override;
};

class AD_TowerDefence_AnimatorTrigger final : public eng::Behaviour {
public:
    static constexpr float kStagger = 0.02f;
    std::string stringHere;
    std::vector<eng::Handle<eng::Animator>> animatorHere;

protected:
    void OnEnable() override;
};

class AD_TowerDefence_AnimatorSpeed final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animator>> animatorHere;
    float speed = 0;

protected:
    void Start() override;
};

class AD_TowerDefence_AnimatorSpeed_PAUSE final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animator>> animatorHere;

protected:
    void OnEnable() override;
};

class AD_TowerDefence_AnimatorSpeed_CONTINUE final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animator>> animatorHere;

protected:
    void OnEnable() override;
};

class AD_TowerDefence_AnimationSpeed_PAUSE final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animation>> animationHere;

protected:
    void OnEnable() override;
};

class AD_TowerDefence_AnimationSpeed_CONTINUE final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Animation>> animationHere;

protected:
    void OnEnable() override;
};

// On an animator state: draws which variant of the state plays.
class AD_TowerDefence_CustomAnimatorRandom final : public eng::StateMachineBehaviour {
public:
    int MaxAnimationHere = 2;
    std::string paramKey;
    bool usingAnimator = false;
    eng::Handle<eng::Animator> animatorHere;
    eng::Handle<AnimatorHandler> animatorHandler;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// Holds its legacy animation back for a moment after it starts.
class DelayPlayAnimation final : public eng::Behaviour {
public:
    eng::Handle<eng::Animation> anim;
    float delayTime = 0;

protected:
    void Start() override;
};

// Plays a clip while the screen is pressed.
class SuperOnMouseDownPlayAnimation final : public eng::Behaviour {
public:
    eng::Handle<eng::Animation> here;
    std::string animationName;

protected:
    void Update() override;
};

// Flashes the material of its object's renderer (the engine has no separate sprite renderer).
class SelfFlashingCust final : public eng::Behaviour {
public:
    static constexpr float kMostFlash = 0.4f;
    static constexpr float kHalfPeriod = 0.5f;

protected:
    void Start() override;
};

// A slash effect whose colour an animation event sets.
class QV_Slash final : public eng::Behaviour {
public:
    eng::Handle<eng::ParticleSystemRenderer> particle;
    void RefreshColor(eng::Color color);
};
