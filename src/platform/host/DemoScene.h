#pragma once
// The engine's own first scene, shown until the game's start-up chain takes over: a lit floor,
// a capsule that the on-screen joystick (or WASD and the arrows) steers, and a button that
// changes the capsule's colour, built from the interface toolkit's widgets.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace eng {

class Button;
class Joystick;

inline constexpr const char* kDemoSceneName = "EngineDemo";
// Registers the scene under kDemoSceneName (idempotent).
void RegisterDemoScene();

// The colours the button steps the capsule through, and the look and places of the scene, so
// that a picture of the frame can be checked.
struct DemoLook {
    static constexpr Color kFloor{0.36f, 0.62f, 0.32f, 1};
    static constexpr Color kSky{0.53f, 0.72f, 0.90f, 1};
    static constexpr Color kButton{0.85f, 0.20f, 0.45f, 1};
    static constexpr Color kButtonHighlighted{0.92f, 0.32f, 0.56f, 1};
    static constexpr Color kButtonPressed{0.62f, 0.12f, 0.32f, 1};
    static constexpr Color kHint{0.1f, 0.12f, 0.18f, 1};
    static constexpr Color kCapsuleColors[] = {
        {0.95f, 0.55f, 0.15f, 1}, {0.20f, 0.55f, 0.95f, 1}, {0.95f, 0.90f, 0.25f, 1}, {0.70f, 0.35f, 0.90f, 1}};
    static constexpr float kFloorSize = 20.0f;
    static constexpr float kSpeed = 4.0f;  // units a second at full stick
    // screen pixels: the button from the bottom-right corner, the joystick from the bottom-left
    static constexpr Vector2 kButtonSize{200, 64};
    static constexpr float kButtonMargin = 32;
    static constexpr float kJoystickSize = 200;
    static constexpr float kJoystickMargin = 40;
    static constexpr const char* kDiscSprite = "EngineDemo/Disc";
};

// Moves its object on the floor by the joystick's axes (the keyboard's without one).
class DemoMover final : public Behaviour {
public:
    float speed = DemoLook::kSpeed;
    float limit = DemoLook::kFloorSize * 0.5f - 0.5f;
    Handle<Joystick> joystick;  // on another object

protected:
    void Update() override;
};

// Steps the target's colour on every click of the Button on its object; Space and the
// gamepad's first button press the button too.
class DemoColourButton final : public Behaviour {
public:
    Handle<Renderer> target;  // on another object
    int colorIndex() const { return colorIndex_; }
    int clicks() const { return clicks_; }
    void Click();
    Button* button() const;
    // Where the button is on the screen (pixels, origin bottom-left).
    Rect ScreenRect() const;

protected:
    void Awake() override;
    void Update() override;

private:
    int colorIndex_ = 0;
    int clicks_ = 0;
};

}  // namespace eng
