/*
 * Turns pointer events into a direction vector, and reads the Input axes instead while no finger
 * holds the stick. OnPointerDown claims one pointer, and OnDrag and OnPointerUp then answer to
 * that pointer alone until ReleaseTouch frees the stick. Touch and keyboard values both pass
 * through Shape, so the axis limits and dead zone apply to either source. Separately, UiTick
 * compares the wanted visibility with the last one applied and repaints the tints only when they
 * differ.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace eng {

namespace {
// The first call also registers a callback that sets the flag back to true; the second static
// makes that registration happen once.
bool& ShowAllFlag() {
    static bool show = true;
    static bool registered = StaticReset::Add([] { ShowAllFlag() = true; });
    (void)registered;
    return show;
}
}  // namespace

bool Joystick::showAll() { return ShowAllFlag(); }
void Joystick::SetShowAll(bool show) { ShowAllFlag() = show; }

void Joystick::OnAttached() { EnsureRectTransform(gameObject()); }

void Joystick::Awake() {
    // the usual build: the first rect child is the background, its first rect child the handle
    if (!background_) {
        for (Transform* child : transform()->children()) {
            if (auto* rt = RectTransform::Of(child)) {
                SetBackground(rt);
                break;
            }
        }
    }
    if (!handle_ && background_) {
        for (Transform* child : background_->children()) {
            if (auto* rt = RectTransform::Of(child)) {
                handle_ = rt;
                break;
            }
        }
    }
}

void Joystick::OnEnable() { World::Get().GetSystem<UiSystem>().AddTick(this); }

void Joystick::OnDisable() {
    World::Get().GetSystem<UiSystem>().RemoveTick(this);
    // Without this, disabling the stick in mid-drag would leave pressed_ set, and OnPointerDown
    // would then refuse later touches.
    ReleaseTouch();
}

void Joystick::SetBackground(RectTransform* background) {
    background_ = background;
    // Cleared first because Relayout does nothing while pressed; otherwise the old background's
    // rest place could be applied to the new one.
    restKnown_ = false;
    Relayout();
}

void Joystick::Relayout() {
    // During a press a dynamic background sits under the finger, so its position then is not a
    // rest place.
    if (RectTransform* bg = background_.get(); bg && !pressed_) {
        restPosition_ = bg->anchoredPosition();
        restKnown_ = true;
    }
}

bool Joystick::visible() const { return showAll() && (!hideWhenIdle || pressed_); }

// The unused axis is dropped before the length is measured: with Horizontal and a dead zone of
// 0.2, (0.1, 0.9) becomes (0.1, 0) and reads as zero. Lengths above 1 are scaled back, so (3, 4)
// gives (0.6, 0.8).
Vector2 Joystick::Shape(Vector2 raw) const {
    if (axisOptions == AxisOptions::Horizontal) raw.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) raw.x = 0.0f;
    float length = raw.magnitude();
    if (length <= deadZone || length == 0.0f) return {};
    return length > 1.0f ? raw / length : raw;
}

Vector2 Joystick::Direction() const {
    if (pressed_) return input_;
    if (!useKeyboard || !isActiveAndEnabled()) return {};
    return Shape(Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")));
}

void Joystick::UpdateInput(Vector2 screenPosition) {
    RectTransform* bg = background_.get();
    if (!bg) return;
    Rect area = bg->screenRect();
    Vector2 radius = area.size() * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) {
        input_ = {};
        return;
    }
    // Each axis is measured in its own screen radius: 50 pixels right of the centre of a 200 pixel
    // wide ring gives 0.5.
    Vector2 d = screenPosition - area.center();
    input_ = Shape(Vector2(d.x / radius.x, d.y / radius.y));
    if (RectTransform* h = handle_.get()) {
        // The handle moves in the background's local units, not screen pixels, and follows the
        // shaped input, so it stays centred inside the dead zone.
        Vector2 localRadius = bg->rect().size() * 0.5f;
        h->SetAnchoredPosition(Vector2(input_.x * localRadius.x * handleRange, input_.y * localRadius.y * handleRange));
    }
}

void Joystick::OnPointerDown(const PointerEventData& eventData) {
    if (pressed_ || eventData.button != PointerButton::Left) return;
    RectTransform* bg = background_.get();
    if (!bg) return;
    if (type == JoystickType::Fixed) {
        if (!bg->ContainsScreenPoint(eventData.position)) return;
    } else {
        if (!restKnown_) Relayout();
        Vector3 at = bg->position();
        // Shifting by the gap between the finger and the rectangle's centre puts the centre under
        // the finger wherever the pivot is, so a dynamic press starts near zero.
        Rect area = bg->screenRect();
        Vector2 shift = eventData.position - area.center();
        bg->SetPosition(Vector3(at.x + shift.x, at.y + shift.y, at.z));
    }
    pressed_ = true;
    pointerId_ = eventData.pointerId;
    UpdateInput(eventData.position);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Joystick::OnDrag(const PointerEventData& eventData) {
    if (pressed_ && eventData.pointerId == pointerId_) UpdateInput(eventData.position);
}

void Joystick::OnPointerUp(const PointerEventData& eventData) {
    if (pressed_ && eventData.pointerId == pointerId_) ReleaseTouch();
}

void Joystick::ReleaseTouch() {
    bool was = pressed_;
    pressed_ = false;
    input_ = {};
    if (RectTransform* h = handle_.get()) h->SetAnchoredPosition({});
    // Only a real press moves the background back; a call with no finger down just recentres the
    // handle.
    if (was && type == JoystickType::Dynamic && restKnown_) {
        if (RectTransform* bg = background_.get()) bg->SetAnchoredPosition(restPosition_);
    }
}

void Joystick::ApplyVisibility(bool show) {
    appliedVisible_ = show ? 1 : 0;
    RectTransform* bg = background_.get();
    if (!bg) return;
    // hidden by the tint's alpha: the graphics stay raycast targets, so touches still steer
    for (Graphic* g : bg->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        Color tint = g->tintColor();
        tint.a = show ? 1.0f : 0.0f;
        g->SetTintColor(tint);
    }
}

void Joystick::Refresh() { ApplyVisibility(visible()); }

// appliedVisible_ starts at -1, which matches neither state, so the first tick applies the tints.
void Joystick::UiTick(float) {
    int want = visible() ? 1 : 0;
    if (want != appliedVisible_) ApplyVisibility(want == 1);
}

}  // namespace eng
