/*
 * Turns SDL events into changes to a shared InputState and hands window events back to the caller.
 * Each frame, BeginFrame finishes touches held over from the last one, then Translate takes the
 * events one by one. Mouse and finger events are first converted to a bottom-left origin, then
 * feed the same three touch steps, down, move and up, which find a touch by its number. The window
 * size must be kept current, because both the flip of y and the scaling of fingers depend on it.
 */
#include "platform/host/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Real fingers are numbered from 1, so the mouse's touch cannot collide with one.
constexpr int kMouseFinger = 0;

// The pointer leads into the touches vector, so use it before anything is added or removed. Null
// when no touch has that number.
Touch* FindTouch(InputState& input, int fingerId) {
    for (auto& t : input.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Maps a raw axis to -1..1. The clamp is for -32768, which divides to slightly below -1. With a
// dead zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign makes -0.6 give
// -0.5, so the value grows from 0 at the zone's edge without a jump.
float Stick(Sint16 raw) {
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    if (std::fabs(v) < SdlEventTranslator::kStickDeadZone) return 0.0f;
    // rescale past the dead zone so that a full push still reads 1
    return (v - std::copysign(SdlEventTranslator::kStickDeadZone, v)) / (1.0f - SdlEventTranslator::kStickDeadZone);
}

// SDL numbers the middle button before the right one, while the engine's order is left, right,
// middle. Other buttons give -1, which Translate drops.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

// Holds each side to at least 1, even if a zero size comes in. The Resized event still carries
// SDL's own numbers.
void SdlEventTranslator::SetWindowSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// SDL counts y down from the top and the engine counts it up from the bottom: in a window 720
// high, y = 700 becomes 20.
Vector2 SdlEventTranslator::ToScreen(float x, float y) const { return {x, static_cast<float>(height_) - y}; }

// Letters, digits and function keys are mapped by offset, so SDLK_d becomes KeyCode::A + 3. This
// needs those runs in KeyCode to stay unbroken and in order. Keys without a match give None.
KeyCode SdlEventTranslator::MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        // Android's back key arrives as SDLK_AC_BACK.
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// Runs before the new frame's events, so the game has had one frame with the touch in Began. A
// touch no longer in the list is skipped, and clearing the list ends each one once.
void SdlEventTranslator::BeginFrame() {
    for (int id : endNextFrame_)
        if (Touch* t = FindTouch(input_, id)) t->phase = TouchPhase::Ended;
    endNextFrame_.clear();
}

void SdlEventTranslator::TouchDown(int fingerId, Vector2 at) {
    // A number already listed is restarted in place, with its movement reset, so the list does not
    // hold two touches with one number.
    if (Touch* t = FindTouch(input_, fingerId)) {
        *t = {fingerId, at, {}, TouchPhase::Began};
        return;
    }
    input_.touches.push_back({fingerId, at, {}, TouchPhase::Began});
}

void SdlEventTranslator::TouchMove(int fingerId, Vector2 at) {
    Touch* t = FindTouch(input_, fingerId);
    if (!t || t->phase == TouchPhase::Ended) return;
    // Several motions can arrive in one frame, so the steps add up: moves of 3 and then 4 leave a
    // delta of 7.
    t->deltaPosition += at - t->position;
    t->position = at;
    // a touch that began this frame reports its beginning first
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void SdlEventTranslator::TouchUp(int fingerId, Vector2 at) {
    Touch* t = FindTouch(input_, fingerId);
    if (!t) return;
    // The lift may come at a new place, so its last step is counted before the phase changes.
    t->deltaPosition += at - t->position;
    t->position = at;
    // lifted in the frame it began: the game sees it begin now and end in the next frame
    if (t->phase == TouchPhase::Began) endNextFrame_.push_back(fingerId);
    else t->phase = TouchPhase::Ended;
}

// One mapping serves press and release, so each key a button puts down is also let go. The D-pad
// acts as the arrow keys, and Back sends its own button code plus Escape.
void SdlEventTranslator::GamepadButton(uint8_t button, bool down) {
    auto press = [&](KeyCode k) { down ? input_.KeyDown(k) : input_.KeyUp(k); };
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: press(KeyCode::JoystickButton0); break;
        case SDL_CONTROLLER_BUTTON_B: press(KeyCode::JoystickButton1); break;
        case SDL_CONTROLLER_BUTTON_X: press(KeyCode::JoystickButton2); break;
        case SDL_CONTROLLER_BUTTON_Y: press(KeyCode::JoystickButton3); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: press(KeyCode::JoystickButton4); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: press(KeyCode::JoystickButton5); break;
        case SDL_CONTROLLER_BUTTON_BACK:
            press(KeyCode::JoystickButton6);
            press(KeyCode::Escape);
            break;
        case SDL_CONTROLLER_BUTTON_START: press(KeyCode::JoystickButton7); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: press(KeyCode::UpArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: press(KeyCode::DownArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: press(KeyCode::LeftArrow); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: press(KeyCode::RightArrow); break;
        default: break;
    }
}

// Only window events and quit return a kind other than None; the rest take effect through the
// input state.
HostEvent SdlEventTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return {HostEventKind::Quit};
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: return {HostEventKind::FocusGained};
                case SDL_WINDOWEVENT_FOCUS_LOST: return {HostEventKind::FocusLost};
                case SDL_WINDOWEVENT_MINIMIZED: return {HostEventKind::Minimized};
                case SDL_WINDOWEVENT_RESTORED: return {HostEventKind::Restored};
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SetWindowSize(e.window.data1, e.window.data2);
                    return {HostEventKind::Resized, e.window.data1, e.window.data2};
                case SDL_WINDOWEVENT_CLOSE: return {HostEventKind::Quit};
                default: return {};
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) return {};
            if (e.type == SDL_KEYDOWN) input_.KeyDown(k); else input_.KeyUp(k);
            return {};
        }
        // Appends, since one frame can bring several pieces of text.
        case SDL_TEXTINPUT: input_.inputString += e.text.text; return {};
        case SDL_MOUSEMOTION: {
            Vector2 at = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input_.mousePosition = at;
            // Mouse events SDL makes from a finger are left out here, because the finger's own
            // events already move its touch. Without the left button held there is no mouse touch
            // to move.
            if (e.motion.which != SDL_TOUCH_MOUSEID && input_.mouseHeld[0]) TouchMove(kMouseFinger, at);
            return {};
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input_.mousePosition = at;
            int b = MouseButtonIndex(e.button.button);
            if (b < 0) return {};
            input_.MouseButton(b, down);
            // the left button stands in for a finger, unless a finger made this click
            if (b == 0 && e.button.which != SDL_TOUCH_MOUSEID) down ? TouchDown(kMouseFinger, at) : TouchUp(kMouseFinger, at);
            return {};
        }
        case SDL_MOUSEWHEEL:
            input_.mouseScrollDelta += Vector2(e.wheel.preciseX, e.wheel.preciseY);
            return {};
        case SDL_FINGERDOWN: {
            // the lowest number no finger holds, as phones number their touches
            int id = 1;
            while (FindTouch(input_, id)) ++id;
            // An ended touch still in the list keeps its number taken: with 1 and 3 listed, the
            // new finger gets 2. The map ties SDL's own finger id to that number for later moves
            // and the lift.
            fingers_[e.tfinger.fingerId] = id;
            input_.touchSupported = true;
            // Finger positions are fractions of the window: (0.5, 0.25) in 1280 by 720 scales to
            // (640, 180), then flips to (640, 540).
            TouchDown(id, ToScreen(e.tfinger.x * width_, e.tfinger.y * height_));
            return {};
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it != fingers_.end()) TouchMove(it->second, ToScreen(e.tfinger.x * width_, e.tfinger.y * height_));
            return {};
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger whose press was not seen has no number, so its lift is ignored.
            if (it == fingers_.end()) return {};
            TouchUp(it->second, ToScreen(e.tfinger.x * width_, e.tfinger.y * height_));
            // The SDL id is released at once, though the touch itself may stay listed until its
            // end is reported.
            fingers_.erase(it);
            return {};
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickRaw_.x = Stick(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickRaw_.y = -Stick(e.caxis.value);  // SDL's y points down
            // Each event brings one axis, so stickRaw_ remembers the other. The clamp works on the
            // result and leaves the stored axes whole: (1, 1) reads as about (0.71, 0.71), and
            // when x returns to 0, y reads 1 again.
            input_.gamepadLeftStick = Vector2::ClampMagnitude(stickRaw_, 1.0f);
            return {};
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            GamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return {};
        default: return {};
    }
}

}  // namespace eng
