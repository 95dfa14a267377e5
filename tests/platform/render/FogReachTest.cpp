// A draw is drawn without the fog only where the fog could not have tinted a single pixel of it:
// any box that reaches past the fog's start, on any side of the eye, keeps it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/render/RenderBackend.h"

using namespace eng;

TEST(FogReach, OnlyABoxWhollyNearerThanTheFogsStartGoesWithoutIt) {
    const FogData fog{.enabled = true, .color = Color::white(), .start = 56.0f, .end = 140.0f};
    const Vector3 eye{0, 15, -20};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::string name;
        FogData fog;
        Bounds box;
        bool reaches;
    } cases[] = {
        {"a room's floor under the camera", fog, Bounds({0, 0, 0}, {25, 0.5f, 35}), false},
        {"a body on it", fog, Bounds({3, 1, 4}, {1, 2, 1}), false},
        // the centre is near, the far corner is past the start
        {"a wide floor whose far corners reach the fog", fog, Bounds({0, 0, 0}, {80, 0.5f, 80}), true},
        {"a hill beyond the start", fog, Bounds({0, 0, 60}, {10, 5, 10}), true},
        {"far behind the eye", fog, Bounds({0, 15, -90}, {1, 1, 1}), true},
        {"the corner just past the start", fog, Bounds({0, 15, -20 + 56.5f}, {0, 0, 1}), true},
        {"the corner just short of it", fog, Bounds({0, 15, -20 + 55.0f}, {0, 0, 1}), false},
        {"no fog at all", FogData{.enabled = false, .start = 0.0f, .end = 1.0f}, Bounds({0, 0, 300}, {1, 1, 1}), false},
        {"a fog from the eye on", FogData{.enabled = true, .start = 0.0f, .end = 140.0f}, Bounds({0, 15, -19}, {0.1f, 0.1f, 0.1f}), true},
        // a fog that ends before it begins is whole from its end
        {"a fog ending before it starts", FogData{.enabled = true, .start = 56.0f, .end = 10.0f}, Bounds({0, 0, 0}, {1, 1, 1}), true},
        {"a box of no known place", fog, Bounds({nan, 0, 0}, {1, 1, 1}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(FogReaches(c.fog, c.box, eye), c.reaches) << c.name;
}
