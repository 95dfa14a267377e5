#pragma once
// The on-screen joystick: a background ring and a handle. A drag that begins on it gives two
// axes in [-1, 1] (released: 0); with no finger on it, the keyboard (arrows, WASD) and the
// gamepad stick drive the same axes through Input::GetAxis.
//
// The object needs a raycast target at or under it (a transparent image as the touch area of
// a dynamic joystick; the background image of a fixed one). A fixed joystick takes only drags
// that begin on its background; a dynamic one moves its background to where the finger lands
// anywhere on its area and back to its rest place on release. The global show flag hides the
// drawings of every joystick (their tint alpha goes to 0); touches still steer.
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

enum class JoystickType { Fixed, Dynamic };
enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick final : public Behaviour,
                       public IPointerDownHandler,
                       public IInitializePotentialDragHandler,
                       public IDragHandler,
                       public IPointerUpHandler,
                       public IUiTick {
public:
    static bool showAll();
    static void SetShowAll(bool show);

    JoystickType type = JoystickType::Fixed;
    float handleRange = 1.0f;  // how far the handle travels, in background radii
    float deadZone = 0.0f;     // input below this length reads as 0
    AxisOptions axisOptions = AxisOptions::Both;
    bool useKeyboard = true;
    bool hideWhenIdle = false;  // draw only while a finger is on it

    RectTransform* background() const { return background_.get(); }
    void SetBackground(RectTransform* background);
    RectTransform* handle() const { return handle_.get(); }
    void SetHandle(RectTransform* handle) { handle_ = handle; }

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;
    bool isPressed() const { return pressed_; }
    int pointerId() const { return pointerId_; }
    bool visible() const;

    // Applies the show flag to the drawings now.
    void Refresh();
    // As if the finger lifted: axes 0, handle centred, a dynamic background back at rest.
    void ReleaseTouch();
    // Takes the background's present place as its rest place (after the screen changed).
    void Relayout();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void UiTick(float unscaledDeltaTime) override;

protected:
    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 Shape(Vector2 raw) const;
    void UpdateInput(Vector2 screenPosition);
    void ApplyVisibility(bool visible);

    Handle<RectTransform> background_;
    Handle<RectTransform> handle_;
    Vector2 input_;
    bool pressed_ = false;
    int pointerId_ = 0;
    Vector2 restPosition_;
    bool restKnown_ = false;
    int appliedVisible_ = -1;
};

}  // namespace eng
