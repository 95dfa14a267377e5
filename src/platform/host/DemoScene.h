#pragma once
// The engine's own first scene, shown until the game's start-up chain takes over: a lit floor,
// a capsule the joystick axes steer, and a button that changes the capsule's colour. The
// button is a plain screen rectangle drawn through a UI draw list; the UI toolkit's Button
// replaces it when the widgets arrive.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace eng {

inline constexpr const char* kDemoSceneName = "EngineDemo";
// Registers the scene under kDemoSceneName (idempotent).
void RegisterDemoScene();

// The colours the button steps the capsule through, and the look of the scene, so that a
// picture of the frame can be checked.
struct DemoLook {
    static constexpr Color kFloor{0.36f, 0.62f, 0.32f, 1};
    static constexpr Color kSky{0.53f, 0.72f, 0.90f, 1};
    static constexpr Color kButton{0.85f, 0.20f, 0.45f, 1};
    static constexpr Color kButtonPressed{0.62f, 0.12f, 0.32f, 1};
    static constexpr Color kCapsuleColors[] = {
        {0.95f, 0.55f, 0.15f, 1}, {0.20f, 0.55f, 0.95f, 1}, {0.95f, 0.90f, 0.25f, 1}, {0.70f, 0.35f, 0.90f, 1}};
    static constexpr float kFloorSize = 20.0f;
    static constexpr float kSpeed = 4.0f;  // units a second at full stick
};

// Moves its object on the floor by the "Horizontal" and "Vertical" axes.
class DemoMover final : public Behaviour {
public:
    float speed = DemoLook::kSpeed;
    float limit = DemoLook::kFloorSize * 0.5f - 0.5f;

protected:
    void Update() override;
};

// A clickable screen rectangle (pointer down and up inside it) that steps the target's colour.
class DemoButton final : public Behaviour {
public:
    Handle<Renderer> target;  // on another object
    std::string label = "Colour";
    // In screen pixels, origin bottom-left; placed from the screen's bottom-right corner.
    Rect ScreenRect() const;
    int colorIndex() const { return colorIndex_; }
    int clicks() const { return clicks_; }
    void Click();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool pressed_ = false;
    int colorIndex_ = 0;
    int clicks_ = 0;
};

}  // namespace eng
