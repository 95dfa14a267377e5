/*
 * Checks the math types against values worked out by hand and against identities such as a
 * rotation rebuilt from its own angles or a point sent through a matrix and back. Vectors are
 * compared within a tolerance and rotations with their own equality operator, while integer and
 * colour conversions must match exactly. The edge cases fix what callers may rely on for zero
 * directions, out-of-range numbers, NaN and text that fails to parse.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Math.h"

using namespace eng;

namespace {
// Compares each component on its own; callers pass a looser eps where several trigonometric or
// matrix steps add up rounding.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenYInALeftHandedFrame) {
    // These three fix the signs: a positive turn about y takes forward to right, about x forward
    // to down, and about z right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // z first, then x, then y
    Quaternion q = Quaternion::Euler(30, 45, 60);
    // The rightmost factor acts on a vector first, so z stands last in the product.
    Quaternion composed = Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60);
    EXPECT_TRUE(q == composed);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 100, 5), Vector3(0, 270, 0), Vector3(80, 0, 190)}) {
        SCOPED_TRACE(e.x + e.y + e.z);
        Quaternion q = Quaternion::Euler(e);
        // Compares rotations rather than angles, since different angle triples can describe the
        // same rotation.
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q);
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-3f);
    // Angles come back in the 0 to 360 range, so -10 is read as 350.
    ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), Vector3(350, 0, 0), 1e-3f);
}

TEST(Quaternion, LookRotationFacesTheDirection) {
    for (Vector3 dir : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(0, 1, 0)}) {
        Quaternion q = Quaternion::LookRotation(dir);
        // Only the forward axis is compared, because a direction alone does not settle the roll
        // around it, least of all for straight up.
        ExpectNear(q * Vector3::forward(), dir.normalized());
    }
    // A zero vector has no direction, and the result is the identity rather than NaN.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, SlerpHalfwayAndAngle) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b) << "t is clamped";
}

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour: 0.5 gives 0 while 1.5 and 2.5 both give 2. 2.51 is no tie and
    // goes to 3.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-2.5f, -2}, Case{2.51f, 3}, Case{-0.4f, 0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out);
    }
}

TEST(Mathf, WholeNumbersBeyondIntSaturateAndNaNGivesZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // 2147483648 is 2^31, one more than int can hold, and converting it with a plain cast would be
    // undefined. 2147483520 is the largest float below it, so it must come through unchanged
    // instead of saturating.
    for (Case c : {Case{2147483648.0f, kMax, kMax, kMax}, Case{1e30f, kMax, kMax, kMax}, Case{inf, kMax, kMax, kMax},
                   Case{-2147483648.0f, kMin, kMin, kMin}, Case{-1e30f, kMin, kMin, kMin}, Case{-inf, kMin, kMin, kMin},
                   Case{nan, 0, 0, 0}, Case{2147483520.0f, 2147483520, 2147483520, 2147483520},
                   Case{-2.5f, -2, -3, -2}, Case{7.25f, 7, 7, 8}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
    }
}

TEST(Mathf, MoveTowardsLerpAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // The step of 3 would overshoot to 12, so the result stops at the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    // The shortest signed turn: from 350 to 10 it crosses 360 and is +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Wraps into the range from 0 to 3 for negative input too, where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 5}), 90.0f, 1e-4f);
    ExpectNear(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
}

TEST(Matrix4x4, InverseUndoesTRS) {
    // The uneven scale and the translation matter: with rotation alone, a mere transpose would
    // pass as the inverse.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 3, 0.5f});
    Vector3 p(4, -5, 6);
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
}

TEST(Bounds, ClosestPointClampsToTheBox) {
    // The second argument is the full size, so the box reaches 1 from its centre on each axis: x 5
    // becomes 1, z -3 becomes -1 and y 0.5 stays.
    Bounds b({0, 0, 0}, {2, 2, 2});
    ExpectNear(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1});
    ExpectNear(b.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f});
    // A corner counts as inside.
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
}

TEST(Color, ParsesHtmlColours) {
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#FF8000", c));
    EXPECT_EQ(Color32(c), Color32(255, 128, 0, 255));
    // The last two of eight digits are alpha, 0x80 = 128; with six digits alpha is 255, as above.
    ASSERT_TRUE(Color::TryParseHtml("#00FF0080", c));
    EXPECT_EQ(Color32(c).a, 128);
    ASSERT_TRUE(Color::TryParseHtml("red", c));
    EXPECT_EQ(c, Color::red());
    Color before = c;
    // A failed parse must leave the output as it was, here still red.
    EXPECT_FALSE(Color::TryParseHtml("#GG0000", c));
    EXPECT_EQ(c, before);
    // 0.5 x 255 = 127.5 is rounded up to 128, hex 80; cutting it off would give 7F.
    EXPECT_EQ(Color::ToHtmlRGB(Color(1, 0.5f, 0)), "FF8000");
}
