/*
 * Connects scene objects to their animators, legacy animations, materials and the battle camera.
 * Several components act as soon as they are enabled, and the trigger ones also register DoThis as
 * a message in Awake so that it can be called by name. Staggered and delayed effects run through
 * tweens or Invoke. Handles are tested before use, so an unset or vanished target is skipped.
 */
#include "battle/effects/SceneAnimationBehaviours.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/tween/Tween.h"

namespace {
const std::string kDefaultTrigger = "Trigger";
const std::string kDefaultRandomKey = "CustomAnimatorRandomValue";

// The message's argument is ignored. The stored callbacks capture the component itself, so they
// are registered on that same component.
void RegisterDoThis(eng::Behaviour& behaviour, std::function<void()> doThis) {
    behaviour.RegisterMessage("DoThis", [doThis = std::move(doThis)](const eng::MessageArg&) { doThis(); });
}

void SetAnimatorSpeeds(const std::vector<eng::Handle<eng::Animator>>& animators, float speed) {
    for (const auto& animator : animators)
        if (animator) animator->set_speed(speed);
}

// Speed belongs to each state of a legacy animation, so the states are set one by one. Speed 0
// holds the pose without stopping the clip, which lets the CONTINUE component resume it. That one
// sets 1, not the speed used before the pause.
void SetClipSpeeds(const std::vector<eng::Handle<eng::Animation>>& animations, float speed) {
    for (const auto& animation : animations) {
        if (!animation) continue;
        for (eng::AnimationState* state : animation->states()) state->set_speed(speed);
    }
}
}  // namespace

void AnimationScriptLoader::Awake() {
    // The registered name is matched as text, so it must change together with the name used in the
    // animation events.
    RegisterMessage("______________ShakeCamera", [this](const eng::MessageArg&) { ______________ShakeCamera(); });
    RegisterMessage("______________ShakeCameraByTime", [this](const eng::MessageArg& arg) {
        // An argument of another type, even a whole number, is ignored and the camera does not
        // shake.
        if (const float* seconds = std::get_if<float>(&arg)) ______________ShakeCameraByTime(*seconds);
    });
}

void AnimationScriptLoader::______________ShakeCamera() { ______________ShakeCameraByTime(kShakeSeconds); }

void AnimationScriptLoader::______________ShakeCameraByTime(float seconds) {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->ShakeCamera(seconds);
}

void SuperAnimatorTrigger::Awake() { RegisterDoThis(*this, [this] { DoThis(); }); }
void SuperAnimatorTrigger::DoThis() {
    if (animatorHere) animatorHere->SetTrigger(triggerString);
}

void SuperAnimatorTrigger_Array::Awake() { RegisterDoThis(*this, [this] { DoThis(); }); }
void SuperAnimatorTrigger_Array::DoThis() {
    for (const auto& animator : animatorHere)
        if (animator) animator->SetTrigger(triggerString);
}

void SuperAnimatorTrigger_Delay::Awake() { RegisterDoThis(*this, [this] { DoThis(); }); }

void SuperAnimatorTrigger_Delay::OnEnable() {
    // Showing the object again starts the row from the first animator.
    a = 0;
    DoThis();
}

// Each call triggers one animator and schedules the next call. With three animators and a delay of
// 0.1 they fire at 0, 0.1 and 0.2 seconds, and the call at 0.3 finds a equal to 3 and ends the
// chain. An empty handle still uses up its delay.
void SuperAnimatorTrigger_Delay::DoThis() {
    if (a >= static_cast<int>(animatorHere.size())) return;
    if (animatorHere[a]) animatorHere[a]->SetTrigger(triggerString);
    ++a;
    eng::Tween::DelayedCall(gameObject(), delay, [this] { DoThis(); });
}

void SuperAnimatorTrueFalse::Awake() { RegisterDoThis(*this, [this] { DoThis(); }); }
void SuperAnimatorTrueFalse::DoThis() {
    if (animatorHere) animatorHere->SetBool(triggerString, true);
}
// Undoes the bool that DoThis set when the object was shown.
void SuperAnimatorTrueFalse::OnDisable() {
    if (animatorHere) animatorHere->SetBool(triggerString, false);
}

void AD_TowerDefence_AnimatorTrigger::OnEnable() {
    const std::string trigger = stringHere.empty() ? kDefaultTrigger : stringHere;
    // The animator at index 3 fires 3 * 0.02 = 0.06 seconds after enabling. The callback holds
    // copies of the handle and the trigger name, so it does not need this component later.
    for (std::size_t i = 0; i < animatorHere.size(); ++i) {
        // not bound to this object: the row finishes even if the object is switched off
        eng::Tween::DelayedCall(static_cast<float>(i) * kStagger, [animator = animatorHere[i], trigger] {
            if (animator) animator->SetTrigger(trigger);
        });
    }
}

void AD_TowerDefence_AnimatorSpeed::Start() { SetAnimatorSpeeds(animatorHere, speed); }
void AD_TowerDefence_AnimatorSpeed_PAUSE::OnEnable() { SetAnimatorSpeeds(animatorHere, 0.0f); }
void AD_TowerDefence_AnimatorSpeed_CONTINUE::OnEnable() { SetAnimatorSpeeds(animatorHere, 1.0f); }
void AD_TowerDefence_AnimationSpeed_PAUSE::OnEnable() { SetClipSpeeds(animationHere, 0.0f); }
void AD_TowerDefence_AnimationSpeed_CONTINUE::OnEnable() { SetClipSpeeds(animationHere, 1.0f); }

void AD_TowerDefence_CustomAnimatorRandom::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    const int value = eng::Random::Range(0, MaxAnimationHere);
    const std::string& key = paramKey.empty() ? kDefaultRandomKey : paramKey;
    if (usingAnimator) {
        // The first animator to enter the state is kept, as is the AnimatorHandler in the other
        // branch, and later entries write to it whichever animator is passed in. A handle set
        // beforehand takes precedence.
        if (!animatorHere) animatorHere = &animator;
        animatorHere->SetInteger(key, value);
        return;
    }
    if (!animatorHandler) animatorHandler = animator.gameObject()->GetComponent<AnimatorHandler>();
    // The handler takes a float, so the drawn number is converted, whereas the direct path sets an
    // integer parameter.
    if (animatorHandler) animatorHandler->SetAnimatorParameter(key, static_cast<float>(value));
}

void DelayPlayAnimation::Start() {
    if (!anim) return;
    // switched off too: the player would otherwise start its default clip at its next step
    anim->Stop();
    anim->set_enabled(false);
    Invoke(
        [this] {
            // The animation may have gone during the delay, so it is tested again. It is enabled
            // before Play because Start switched it off.
            if (!anim) return;
            anim->set_enabled(true);
            anim->Play();
        },
        delayTime);
}

void SuperOnMouseDownPlayAnimation::Update() {
    if (!here) return;
    // This holds for the whole press, not just its first frame, so Play is called on each update
    // until release.
    if (eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0) here->Play(animationName);
}

void SelfFlashingCust::Start() {
    eng::Handle<eng::Renderer> renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    // The amount rises from 0 to 0.4 in half a second and falls back in the next, so a full flash
    // takes one second. It repeats until the link to the object ends it, and the callback tests
    // the renderer, which can go earlier.
    eng::Tween::Value(0.0f, kMostFlash, kHalfPeriod,
                      [renderer](float amount) {
                          if (renderer) renderer->material()->SetFloat("_FlashAmount", amount);
                      })
        .SetLink(gameObject())
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void QV_Slash::RefreshColor(eng::Color color) {
    if (particle) particle->material()->set_color(color);
}
