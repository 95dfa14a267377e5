#pragma once
// The animator wrapper every animated unit carries beside its engine animator. States and
// parameters are addressed by name; the parameter names are cached once, when the component
// first becomes active, so that one controller layout serves units whose controllers lack some
// parameters: a missing name reads as false or 0 and a write to it is skipped without a word.
#include <map>
#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

class AnimatorHandler : public eng::Behaviour {
public:
    // the animator's parameter names → the engine's hash of each
    std::map<std::string, int, std::less<>> AnimatorID;

    eng::Animator* _animator();
    eng::Animator* getAnimator() { return _animator(); }

    void Enable(bool on);
    void Stop();
    void SetSpeed(float speed);
    float Speed();

    void Play(std::string_view name);
    // A layer the controller lacks does nothing.
    void Play(std::string_view name, int layer, float startTime);
    void Play(std::string_view name, float startTime);
    void CrossFade(std::string_view name);
    void CrossFade(std::string_view name, float transition);
    void CrossFade(std::string_view name, int layer, float speed);

    bool IsPlaying(std::string_view name);
    float AnimationTime();
    std::string AnimationName();
    bool HasAnimationClip(std::string_view name);
    float Length(std::string_view name);

    bool GetBoolAnimationParameter(std::string_view name);
    float GetFloatAnimationParameter(std::string_view name);
    int GetIntAnimationParameter(std::string_view name);
    bool HasFloatAnimationParameter(std::string_view name) const;
    // A bool is written even while the animator is off; floats and trigger resets are not.
    void SetAnimatorParameter(std::string_view name, bool value);
    void SetAnimatorParameter(std::string_view name, float value);
    void SetAnimatorParameter(std::string_view name);

    void SetAnimatorID();

protected:
    void Awake() override;

private:
    // The cached hash, or nothing when the name is unknown or there is no animator.
    const int* Known(std::string_view name) const;
    bool AnimatorOn();
    eng::Animator* PlayReady();

    eng::Handle<eng::Animator> _anima;
    bool idFilled_ = false;
};
