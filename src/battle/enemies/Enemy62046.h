#pragma once
// An enemy whose animations switch it between modes: an animation event asks it to set its
// animator's "Mode", and it takes at most one such request per 0.1 seconds.
#include "platform/Engine.h"

class AnimatorHandler;

class Enemy62046 final : public eng::Behaviour {
public:
    static constexpr float kLockSeconds = 0.1f;

    eng::Handle<AnimatorHandler> _animatorHandler;
    bool isChangeing = false;

    void ChangeModeInt(int mode);

protected:
    void Awake() override;
};
