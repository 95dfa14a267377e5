#pragma once
// Stand-ins for the interface widgets the tween scheduler drives, until the UI module has them.
#include "platform/Engine.h"
#include "platform/tween/TweenTargets.h"
#include "support/TestWorld.h"

namespace tween_test {

// A test world stepping `frameTime` seconds a frame.
inline testing_support::TestWorldOptions Frames(float frameTime, uint32_t seed = 12345) {
    testing_support::TestWorldOptions options;
    options.seed = seed;
    options.frameTime = frameTime;
    return options;
}

class FakeGroup final : public eng::Behaviour, public eng::Fadeable {
public:
    float alpha = 1.0f;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

class FakeImage final : public eng::Behaviour, public eng::Colorable {
public:
    eng::Color color = eng::Color::white();
    eng::Color GetColor() const override { return color; }
    void SetColor(eng::Color c) override { color = c; }
};

class FakeRect final : public eng::Behaviour, public eng::Anchorable {
public:
    eng::Vector2 position;
    eng::Vector2 GetAnchoredPosition() const override { return position; }
    void SetAnchoredPosition(eng::Vector2 p) override { position = p; }
};

}  // namespace tween_test
