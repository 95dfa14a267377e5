#pragma once
// Easing curves of the tween scheduler: the usual Penner families, plus the punch pulse.
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Not a path from start to end: the target swells towards start + the tween's end value
    // and settles back on its start (the end value is read as the punch's size).
    Punch,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

// Progress along `ease` at t in [0, 1]: 0 at 0 and 1 at 1 (elastic and back curves leave
// [0, 1] on the way). Ease::Punch gives the punch pulse, 0 at both ends.
float EaseValue(Ease ease, float t);

// A damped oscillation, 0 at both ends: `oscillations` full swings whose size falls off
// linearly; the swings below 0 are scaled by `elasticity` (0: never past the start, 1: as far
// as above it).
float PunchCurve(float t, float oscillations, float elasticity);

// The swings of Ease::Punch over one tween.
inline constexpr float kPunchEaseOscillations = 3.0f;

std::string_view EaseName(Ease ease);

}  // namespace eng
