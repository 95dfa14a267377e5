/*
 * Checks the easing curves in two ways: single points against expected numbers, and rules that
 * groups of curves share. The table feeds one parameterised test, which asks EaseValue for each
 * row's curve and progress. The plain tests walk the Ease enumeration by number, so they lean on
 * its values running on from zero without gaps and on the order of its members. PunchCurve is
 * tested apart, since it takes a swing count and an elasticity as well.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace eng;

namespace {

constexpr float kPi = 3.14159265358979323846f;

struct EasePoint {
    Ease ease;
    float t;
    float expected;
    // GoogleTest finds this by name and prints a failed case as curve and progress instead of raw
    // bytes.
    friend void PrintTo(const EasePoint& p, std::ostream* out) { *out << EaseName(p.ease) << " at " << p.t; }
};

// Values worked out by hand from the curves' definitions.
const EasePoint kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.3f, 1.0f - 0.7f * 0.7f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 1.0f - 0.5f * 0.03125f},
    {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
    {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
    {Ease::InOutSine, 0.2f, (1.0f - std::cos(0.2f * kPi)) / 2.0f},
    {Ease::InExpo, 0.5f, 1.0f / 32.0f},
    {Ease::OutExpo, 0.4f, 1.0f - 1.0f / 16.0f},
    {Ease::InOutExpo, 0.25f, 1.0f / 64.0f},
    {Ease::InCirc, 0.6f, 0.2f},
    {Ease::OutCirc, 0.4f, 0.8f},
    {Ease::InOutCirc, 0.3f, 0.1f},
    {Ease::InElastic, 0.5f, -1.0f / 64.0f},
    {Ease::OutElastic, 0.5f, 1.0f + 1.0f / 64.0f},
    {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    {Ease::OutBack, 0.3f, 1.0f - 2.70158f * 0.343f + 1.70158f * 0.49f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    {Ease::InOutBounce, 0.75f, (1.0f + 0.765625f) / 2.0f},
    {Ease::Punch, 0.1f, std::sin(0.6f * kPi) * 0.9f},
};

class EasePoints : public testing::TestWithParam<EasePoint> {};

TEST_P(EasePoints, MatchesTheCurve) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ease, EasePoints, testing::ValuesIn(kPoints),
                         [](const testing::TestParamInfo<EasePoint>& info) {
                             // Test names must be unique, and InOutQuad alone has two rows, so the
                             // row's index is added.
                             return std::string(EaseName(info.param.ease)) + "_" + std::to_string(info.index);
                         });

TEST(Ease, EveryCurveRunsFromStartToEnd) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
        // Punch swings out and comes back, so it ends at 0 where the others reach 1.
        EXPECT_NEAR(EaseValue(ease, 1.0f), ease == Ease::Punch ? 0.0f : 1.0f, 1e-6f);
        // out of range and NaN progress read as the nearest end, never as garbage
        EXPECT_EQ(EaseValue(ease, -2.0f), EaseValue(ease, 0.0f));
        EXPECT_EQ(EaseValue(ease, 3.0f), EaseValue(ease, 1.0f));
        EXPECT_EQ(EaseValue(ease, std::nanf("")), EaseValue(ease, 0.0f));
    }
}

TEST(Ease, OutCurvesMirrorInCurvesAndInOutMeetHalfWay) {
    // In, Out, InOut come in families of three, from InQuad to InOutBounce
    for (int i = static_cast<int>(Ease::InQuad); i <= static_cast<int>(Ease::InOutBounce); i += 3) {
        Ease in = static_cast<Ease>(i), out = static_cast<Ease>(i + 1), inOut = static_cast<Ease>(i + 2);
        SCOPED_TRACE(std::string(EaseName(in)));
        // Out is In turned half round: for the quad pair at 0.1, both sides give 1 - 0.9 * 0.9 =
        // 0.19.
        for (float t : {0.1f, 0.35f, 0.8f}) EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(in, 1.0f - t), 1e-5f);
        EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-5f);
        // the in-out elastic and back curves have their own period and overshoot
        if (in != Ease::InElastic && in != Ease::InBack) {
            // The first half is the In curve at double speed and half height: for quad, 0.6 * 0.6
            // / 2 = 0.18.
            EXPECT_NEAR(EaseValue(inOut, 0.3f), EaseValue(in, 0.6f) / 2.0f, 1e-5f);
        }
    }
}

TEST(Ease, PunchElasticityScalesTheSwingsBelowTheStart) {
    // two swings: the first low point is at t = 3/8
    EXPECT_NEAR(PunchCurve(0.375f, 2.0f, 1.0f), -0.625f, 1e-5f);
    // At 3/8 the sine is at -1 and the fade leaves 0.625; elasticity 0.5 halves that swing and 0
    // flattens it.
    EXPECT_NEAR(PunchCurve(0.375f, 2.0f, 0.5f), -0.3125f, 1e-5f);
    EXPECT_NEAR(PunchCurve(0.375f, 2.0f, 0.0f), 0.0f, 1e-6f);
    // The swing above the start ignores elasticity: 1 - 0.125 = 0.875 even at 0.
    EXPECT_NEAR(PunchCurve(0.125f, 2.0f, 0.0f), 0.875f, 1e-5f);
}

}  // namespace
