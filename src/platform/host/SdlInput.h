#pragma once
// SDL2 events into the engine's input state. The mouse is the primary pointer and also plays
// one touch (finger 0) while its left button is held; real fingers are touches 1 and up, and
// the mouse events SDL makes from them move the pointer without adding a second touch.
// WASD and the arrows reach the joystick axes through Input::GetAxis; Escape (and the
// gamepad's back button) is the back button. Window events come back to the host.
#include <SDL.h>

#include <map>

#include "platform/core/Input.h"

namespace eng {

enum class HostEventKind { None, Quit, FocusGained, FocusLost, Minimized, Restored, Resized };

struct HostEvent {
    HostEventKind kind = HostEventKind::None;
    int width = 0;
    int height = 0;
};

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(InputState& input) : input_(input) {}

    // The window's size in the units of its mouse events, for flipping y and scaling fingers.
    void SetWindowSize(int width, int height);
    // After InputState::BeginFrame: ends touches whose finger lifted in the frame they began.
    void BeginFrame();
    HostEvent Translate(const SDL_Event& event);

    static KeyCode MapKey(SDL_Keycode key);
    static constexpr float kStickDeadZone = 0.2f;

private:
    Vector2 ToScreen(float x, float y) const;
    void TouchDown(int fingerId, Vector2 at);
    void TouchMove(int fingerId, Vector2 at);
    void TouchUp(int fingerId, Vector2 at);
    void GamepadButton(uint8_t button, bool down);

    InputState& input_;
    int width_ = 1280;
    int height_ = 720;
    std::map<SDL_FingerID, int> fingers_;
    std::vector<int> endNextFrame_;
    Vector2 stickRaw_;
};

}  // namespace eng
