/*
 * Forwards state and parameter calls made by name to the engine animator on the same game object,
 * which is found on first need and kept in a handle. Awake fills the table of parameter hashes,
 * and reading or writing a parameter's value goes through Known, which finds nothing while that
 * table is empty. Play and CrossFade go through PlayReady, which switches the animator back on, so
 * either one undoes an earlier Stop. Questions about the playing state or clip look at layer 0
 * alone.
 */
#include "battle/session/AnimatorHandler.h"

#include "platform/core/GameObject.h"

using eng::Animator;

void AnimatorHandler::Awake() { SetAnimatorID(); }

// Looks the component up again whenever the handle is empty, so an animator added after Awake is
// still found.
Animator* AnimatorHandler::_animator() {
    if (!_anima) _anima = gameObject()->GetComponent<Animator>();
    return _anima.get();
}

void AnimatorHandler::SetAnimatorID() {
    // Filled once: a skin's controller is tested against the first controller's names.
    if (idFilled_) return;
    Animator* animator = _animator();
    if (!animator) return;
    // Set only once an animator was found, so a call that came too early can be repeated and still
    // fill the table.
    idFilled_ = true;
    for (const auto& parameter : animator->parameters())
        AnimatorID.emplace(parameter.name, Animator::StringToHash(parameter.name));
}

const int* AnimatorHandler::Known(std::string_view name) const {
    // Tests the handle without a lookup. A non-null result therefore means the animator is there,
    // which is why the parameter methods use _animator() without a null check.
    if (!_anima) return nullptr;
    auto it = AnimatorID.find(name);
    return it == AnimatorID.end() ? nullptr : &it->second;
}

bool AnimatorHandler::AnimatorOn() {
    Animator* animator = _animator();
    return animator && animator->enabled();
}

void AnimatorHandler::Enable(bool on) {
    if (Animator* animator = _animator()) animator->set_enabled(on);
}

void AnimatorHandler::Stop() { Enable(false); }

void AnimatorHandler::SetSpeed(float speed) {
    if (Animator* animator = _animator()) animator->set_speed(speed);
}

float AnimatorHandler::Speed() {
    Animator* animator = _animator();
    return animator ? animator->speed() : 0.0f;
}

Animator* AnimatorHandler::PlayReady() {
    Animator* animator = _animator();
    if (animator) animator->set_enabled(true);
    return animator;
}

void AnimatorHandler::Play(std::string_view name) {
    if (Animator* animator = PlayReady()) animator->Play(name, 0);
}

void AnimatorHandler::Play(std::string_view name, int layer, float startTime) {
    Animator* animator = PlayReady();
    // The range check comes after PlayReady, so a rejected layer still leaves the animator
    // switched on.
    if (!animator || layer < 0 || layer >= animator->layerCount()) return;
    animator->Play(name, layer, startTime);
}

// A second argument alone is the start time, even when written as an integer: Play(name, 1) starts
// layer 0 at 1, it does not pick layer 1.
void AnimatorHandler::Play(std::string_view name, float startTime) {
    if (Animator* animator = PlayReady()) animator->Play(name, 0, startTime);
}

void AnimatorHandler::CrossFade(std::string_view name) {
    if (Animator* animator = PlayReady()) {
        // Drops any speed left by SetSpeed; the Play overloads keep it.
        animator->set_speed(1.0f);
        animator->CrossFade(name, 1.0f);
    }
}

void AnimatorHandler::CrossFade(std::string_view name, float transition) {
    if (Animator* animator = PlayReady()) {
        animator->set_speed(1.0f);
        animator->CrossFade(name, transition, 0, 0.0f);
    }
}

void AnimatorHandler::CrossFade(std::string_view name, int layer, float speed) {
    if (Animator* animator = PlayReady()) {
        // The speed is set on the animator as a whole and stays after the fade, until another call
        // changes it.
        animator->set_speed(speed);
        animator->CrossFade(name, 0.2f, layer, 0.0f);
    }
}

bool AnimatorHandler::IsPlaying(std::string_view name) {
    Animator* animator = _animator();
    return animator && animator->enabled() && animator->IsCurrentState(0, name);
}

float AnimatorHandler::AnimationTime() {
    Animator* animator = _animator();
    if (!animator) return 0.0f;
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    if (clips.empty() || !clips.front().clip) return 0.0f;
    // Not wrapped to the clip's length: a 2 second clip at normalized time 1.5 gives 3.
    return clips.front().clip->length * animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

std::string AnimatorHandler::AnimationName() {
    Animator* animator = _animator();
    if (!animator) return {};
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    if (clips.empty() || !clips.front().clip) return {};
    return clips.front().clip->name;
}

bool AnimatorHandler::HasAnimationClip(std::string_view name) {
    Animator* animator = _animator();
    if (!animator || !animator->runtimeAnimatorController()) return false;
    // Compares the names of clips, which need not match the state names that Play and IsPlaying
    // take.
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        if (clip && clip->name == name) return true;
    return false;
}

float AnimatorHandler::Length(std::string_view name) {
    Animator* animator = _animator();
    if (!animator || !animator->runtimeAnimatorController()) return 0.0f;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        if (clip && clip->name == name) return clip->length;
    // A missing clip also reads as 0, so test for zero before dividing by the result.
    return 0.0f;
}

bool AnimatorHandler::GetBoolAnimationParameter(std::string_view name) {
    const int* id = Known(name);
    return id && _animator()->GetBool(*id);
}

float AnimatorHandler::GetFloatAnimationParameter(std::string_view name) {
    const int* id = Known(name);
    return id ? _animator()->GetFloat(*id) : 0.0f;
}

int AnimatorHandler::GetIntAnimationParameter(std::string_view name) {
    const int* id = Known(name);
    return id ? _animator()->GetInteger(*id) : 0;
}

bool AnimatorHandler::HasFloatAnimationParameter(std::string_view name) const {
    // Looks at the cached names alone: a parameter of any type counts, and no live animator is
    // needed.
    return AnimatorID.find(name) != AnimatorID.end();
}

void AnimatorHandler::SetAnimatorParameter(std::string_view name, bool value) {
    if (const int* id = Known(name)) _animator()->SetBool(*id, value);
}

void AnimatorHandler::SetAnimatorParameter(std::string_view name, float value) {
    const int* id = Known(name);
    if (id && AnimatorOn()) _animator()->SetFloat(*id, value);
}

// With no value given the named trigger is cleared, not fired.
void AnimatorHandler::SetAnimatorParameter(std::string_view name) {
    const int* id = Known(name);
    if (id && AnimatorOn()) _animator()->ResetTrigger(*id);
}
