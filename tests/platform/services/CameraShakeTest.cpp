/*
 * Steps CameraShake by hand at 60 frames a second and reads the offset that each Update returns,
 * so no scene or real clock is involved. Shake adds a request, Update advances the active shakes
 * and lets them end, and Requests() keeps a bounded history that outlasts them. The motion follows
 * from the seed, so whole paths can be compared for equality; elsewhere the tests check bounds and
 * proportions.
 */
#include "platform/services/CameraShake.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The largest single component rather than the vector's length, so a bound on it holds for each
// axis.
float Largest(const ShakeOffset& o) {
    return std::max({std::fabs(o.position.x), std::fabs(o.position.y), std::fabs(o.position.z)});
}

// The path of the offset's x over `frames` frames.
std::vector<float> Frames(CameraShake& shake, int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) xs.push_back(shake.Update(kFrame).position.x);
    return xs;
}

}  // namespace

TEST(CameraShake, IdleCameraHasNoOffset) {
    CameraShake shake;
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(Largest(shake.Update(kFrame)), 0.0f);
}

TEST(CameraShake, OffsetStaysWithinMagnitudeFadesAndEnds) {
    CameraShake shake;
    ShakeRequest request;
    request.magnitude = 2.0f;
    request.duration = 1.0f;
    request.fadeIn = 0.2f;
    request.fadeOut = 0.4f;
    shake.Shake(request);
    float peak = 0;
    // Negative means not set yet; a size is an absolute value and cannot be below 0.
    float first = -1;
    float lastQuarter = 0;
    for (int frame = 1; frame <= 62; ++frame) {  // a frame or two past the end: float time
        float size = Largest(shake.Update(kFrame));
        if (first < 0) first = size;
        peak = std::max(peak, size);
        // The fade-out of 0.4 s covers the 24 frames after frame 36, and frames 55 to 60 are its
        // last quarter.
        if (frame > 54 && frame <= 60) lastQuarter = std::max(lastQuarter, size);
        EXPECT_LE(size, 2.0f * 0.15f + 1e-6f) << frame;
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LT(first, peak * 0.5f);         // it grows in
    EXPECT_LT(lastQuarter, peak * 0.5f);   // and dies out
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(Largest(shake.Update(kFrame)), 0.0f);
    // The shake has ended, but its request stays in the history.
    ASSERT_EQ(shake.Requests().size(), 1u);
    EXPECT_EQ(shake.Requests()[0].magnitude, 2.0f);
}

TEST(CameraShake, SameSeedShakesTheSameWayAndRoughnessQuickensIt) {
    ShakeRequest smooth;
    smooth.duration = 0;  // until stopped
    smooth.roughness = 1.0f;
    ShakeRequest rough = smooth;
    rough.roughness = 12.0f;

    CameraShake a(7);
    CameraShake b(7);
    CameraShake c(8);
    a.Shake(smooth);
    b.Shake(smooth);
    c.Shake(smooth);
    auto pathA = Frames(a, 60);
    EXPECT_EQ(pathA, Frames(b, 60));
    EXPECT_NE(pathA, Frames(c, 60));

    // Sums the movement between neighbouring frames: at equal magnitude, a quicker shake covers
    // more distance in the same 60 frames.
    auto travel = [](const std::vector<float>& xs) {
        float sum = 0;
        for (std::size_t i = 1; i < xs.size(); ++i) sum += std::fabs(xs[i] - xs[i - 1]);
        return sum;
    };
    CameraShake r(7);
    r.Shake(rough);
    EXPECT_GT(travel(Frames(r, 60)), 3.0f * travel(pathA));
}

TEST(CameraShake, StopFadesOutFromThePresentStrength) {
    CameraShake shake;
    ShakeRequest endless;
    endless.duration = 0;
    endless.fadeIn = 0;
    int id = shake.Shake(endless);
    shake.Shake(endless);
    Frames(shake, 30);
    shake.Stop(id, 0.5f);
    EXPECT_EQ(shake.ActiveCount(), 2);
    // The fade of 0.5 s takes 30 frames, and one more allows for float rounding. Until then the
    // stopped shake still counts as active.
    Frames(shake, 31);
    EXPECT_EQ(shake.ActiveCount(), 1);
    shake.StopAll(0);
    shake.Update(kFrame);
    EXPECT_FALSE(shake.IsShaking());
}

TEST(CameraShake, NonsenseRequestsDoNotShake) {
    CameraShake shake;
    ShakeRequest bad;
    // NaN makes every ordered comparison false, so a test such as magnitude < 0 does not catch it;
    // the negative value below is a separate case.
    bad.magnitude = std::nanf("");
    bad.duration = 0.2f;
    shake.Shake(bad);
    bad.magnitude = -3;
    shake.Shake(bad);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Largest(shake.Update(kFrame)), 0.0f);
    EXPECT_FALSE(shake.IsShaking());
}

// Every hit may shake the camera: a long session keeps only the latest requests.
TEST(CameraShake, OnlyTheLatestRequestsAreKept) {
    CameraShake shake;
    ShakeRequest r;
    r.duration = 0.1f;
    // Magnitudes 0 to 4 belong to the five oldest requests and drop out, so the history starts at
    // 5.
    const std::size_t sent = CameraShake::kKeptRequests + 5;
    for (std::size_t i = 0; i < sent; ++i) {
        r.magnitude = static_cast<float>(i);
        shake.Shake(r);
    }
    ASSERT_EQ(shake.Requests().size(), CameraShake::kKeptRequests);
    EXPECT_EQ(shake.Requests().front().magnitude, 5.0f);
    EXPECT_EQ(shake.Requests().back().magnitude, static_cast<float>(sent - 1));
}
