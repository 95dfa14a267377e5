/*
 * Maps a tween's progress to an eased value. EaseValue clamps its input and then dispatches to the
 * curve helpers, which count on that clamp to stay within their domain. Most in-out curves join
 * two halves at t = 0.5, where both give 0.5.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// whole powers by multiplication: std::pow costs more than the rest of a tween's frame
float Power(float x, int n) {
    float r = 1.0f;
    // For n = 0 the loop does not run and the result is 1.
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t
    // = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas with the same steepness. Each later one is centred on its own low point (0.75,
// 0.9375, 0.984375) and reaches 1 at its edges, so the pieces join: at t = 2 / d the second gives
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. Changing one constant breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula alone would start near -0.0005 instead of 0, so the ends are pinned.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // Without this the curve would end near 1.0005, leaving the target slightly off its end value.
    if (t >= 1.0f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float c = 2.0f * kPi / 4.5f;
    // At t = 0.5 the angle is a quarter turn below zero, so s is -1 and both branches give 0.5.
    float s = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

float InBack(float t) {
    const float c3 = kBackOvershoot + 1.0f;
    // The cubic's weight is one more than the square's, so the end is exactly their difference, 1.
    // In between it dips below 0: t = 0.5 gives about -0.088.
    return c3 * t * t * t - kBackOvershoot * t * t;
}

float OutBack(float t) {
    const float c3 = kBackOvershoot + 1.0f;
    // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088.
    float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + kBackOvershoot * u * u;
}

float InOutBack(float t) {
    const float c2 = kBackOvershoot * 1.525f;
    // At the middle the bracket is (c2 + 1) - c2 = 1, so this half ends at 0.5 whatever the
    // overshoot.
    if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f;
    return (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
}

}  // namespace

float PunchCurve(float t, float oscillations, float elasticity) {
    // The negated test also sends NaN to 0.
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    float swing = std::sin(2.0f * kPi * oscillations * t);
    // Only the downward swings are scaled, before the linear fade. With 3 oscillations, t = 0.25
    // is the bottom of a swing and gives -0.75 * elasticity.
    if (swing < 0.0f) swing *= elasticity;
    return swing * (1.0f - t);
}

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) t = 0.0f;  // NaN reads as the start
    if (t > 1.0f) t = 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // The power never reaches 0 (it is 2^-10 at the start), so the ends are returned outright.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * t - 10.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // The clamp above keeps the square root's argument from going negative.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
        // The in and in-out bounces are OutBounce mirrored, so its constants exist only once.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Punch: return PunchCurve(t, kPunchEaseOscillations, 1.0f);
    }
    // Reached only for a value outside the enum, which then eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's value, so the names must keep the order of Ease; a new curve needs its
    // name at the same place.
    static constexpr std::array<std::string_view, kEaseCount> kNames = {
        "Linear",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InSine", "OutSine", "InOutSine",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InElastic", "OutElastic", "InOutElastic",
        "InBack", "OutBack", "InOutBack",
        "InBounce", "OutBounce", "InOutBounce",
        "Punch",
    };
    int i = static_cast<int>(ease);
    // A value cast from an out-of-range integer gives "?" instead of reading past the table.
    return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

}  // namespace eng
