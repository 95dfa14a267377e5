#pragma once
// The rating box: the player picks one to five stars; the box itself keeps no rating.
#include <array>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class QV_Rate final : public eng::Behaviour {
public:
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.6f;

    std::array<eng::Handle<eng::GameObject>, 5> starOn;
    eng::Handle<eng::Animation> animations;

    void Btn1() { LightStars(1); }
    void Btn2() { LightStars(2); }
    void Btn3() { LightStars(3); }
    void Btn4() { LightStars(4); }
    void Btn5() { LightStars(5); }
    void PressExit();

private:
    void LightStars(int count);
};
