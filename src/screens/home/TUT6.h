#pragma once
// The scripted object of the last tutorial step, as the battle sees it: open while `showing`.
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"

class TUT6 {
public:
    static inline TUT6* instance = nullptr;
    static inline bool showing = false;
    eng::Handle<eng::Animation> anim;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance = nullptr;
        showing = false;
    });
};
