#pragma once
// Input state of the frame, fed by the host (the window's events, or a test's script).
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class KeyCode {
    None, Escape, Return, Space, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3,
    JoystickButton4, JoystickButton5, JoystickButton6, JoystickButton7,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    std::set<KeyCode> held;
    std::set<KeyCode> pressedThisFrame;
    std::set<KeyCode> releasedThisFrame;
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 mousePosition;
    Vector2 mouseScrollDelta;
    std::vector<Touch> touches;
    Vector2 gamepadLeftStick;  // [-1, 1] each
    bool touchSupported = false;
    std::string inputString;   // text typed this frame

    // The host calls this at the start of each frame: edges of the last frame are cleared.
    void BeginFrame();
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MouseButton(int button, bool down);
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported();
    // "Horizontal" and "Vertical": arrows, WASD and the gamepad stick, in [-1, 1].
    static float GetAxis(const std::string& axis);
    static float GetAxisRaw(const std::string& axis);
    static const std::string& inputString();
    static InputState& State();
};

}  // namespace eng
