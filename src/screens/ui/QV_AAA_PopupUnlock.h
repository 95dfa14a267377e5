#pragma once
// The base of the unlock and reward popups: they only know how to close.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class QV_AAA_PopupUnlock : public eng::Behaviour {
public:
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    eng::Handle<eng::Animation> animationHere;

    // Bound to the close button.
    void ClickExit();
};
