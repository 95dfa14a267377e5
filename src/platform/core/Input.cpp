/*
 * Turns raw key, mouse and touch events into per-frame state and answers queries about it. Events
 * compare against what is held, so one press makes one edge, and BeginFrame wipes those edges
 * while held keys and buttons stay. It therefore has to run before the frame's new events are fed
 * in. The static queries read the InputState of the world that World::Get() returns.
 */
#include "platform/core/Input.h"

#include "platform/core/World.h"

namespace eng {

void InputState::BeginFrame() {
    pressedThisFrame.clear();
    releasedThisFrame.clear();
    mouseDown = {};
    mouseUp = {};
    mouseScrollDelta = {};
    inputString.clear();
    // ended touches are gone; the rest stand still until the host says they moved
    std::vector<Touch> kept;
    for (auto& t : touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        kept.push_back(t);
    }
    touches = std::move(kept);
}

void InputState::KeyDown(KeyCode key) {
    // Repeated KeyDown calls for a held key insert nothing, so they make no new press edge.
    if (held.insert(key).second) pressedThisFrame.insert(key);
}

void InputState::KeyUp(KeyCode key) {
    if (held.erase(key) > 0) releasedThisFrame.insert(key);
}

void InputState::MouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    // Edges come from comparing with the old held value, so mouseHeld is updated last.
    if (down && !mouseHeld[button]) mouseDown[button] = true;
    if (!down && mouseHeld[button]) mouseUp[button] = true;
    mouseHeld[button] = down;
}

InputState& Input::State() { return World::Get().input(); }
bool Input::GetKey(KeyCode key) { return State().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().pressedThisFrame.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().releasedThisFrame.count(key) > 0; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && State().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && State().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && State().mouseUp[b]; }
Vector2 Input::mousePosition() { return State().mousePosition; }
Vector2 Input::mouseScrollDelta() { return State().mouseScrollDelta; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = State().touches;
    // A bad index yields a default Touch with fingerId 0 and phase Began, so check touchCount
    // first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
bool Input::touchSupported() { return State().touchSupported; }
const std::string& Input::inputString() { return State().inputString; }

float Input::GetAxisRaw(const std::string& axis) {
    auto& s = State();
    auto held = [&](KeyCode k) { return s.held.count(k) > 0 ? 1.0f : 0.0f; };
    float v = 0.0f;
    float stick = 0.0f;
    if (axis == "Horizontal") {
        // Opposite keys cancel out; RightArrow plus D sums to 2 and is clamped below.
        v = held(KeyCode::RightArrow) + held(KeyCode::D) - held(KeyCode::LeftArrow) - held(KeyCode::A);
        stick = s.gamepadLeftStick.x;
    } else if (axis == "Vertical") {
        v = held(KeyCode::UpArrow) + held(KeyCode::W) - held(KeyCode::DownArrow) - held(KeyCode::S);
        stick = s.gamepadLeftStick.y;
    } else {
        return 0.0f;
    }
    // The stronger source wins and a tie keeps the keys: stick 0.5 with no key gives 0.5, with D
    // held 1.
    if (std::fabs(stick) > std::fabs(v)) v = stick;
    return Mathf::Clamp(v, -1.0f, 1.0f);
}

float Input::GetAxis(const std::string& axis) { return GetAxisRaw(axis); }

}  // namespace eng
