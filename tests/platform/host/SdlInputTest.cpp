/*
 * Feeds hand-made SDL events to the translator and reads the outcome through the engine's Input
 * calls, or from the host event handed back. The fixture's helpers each fill in one kind of event,
 * and NextFrame stands for the host's frame boundary, which the tests of key presses and touch
 * phases depend on. Nothing moves to a new frame by itself: events sent between two NextFrame
 * calls count as one frame.
 */
#include <gtest/gtest.h>

#include "platform/host/SdlInput.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Events are plain structs: the translation is tested without starting SDL.
class InputFixture : public testing::Test {
protected:
    // The order of these three members matters: input refers into tw, and translator is built on
    // input, so each must be constructed after the one above it.
    TestWorld tw;
    InputState& input = tw.world().input();
    SdlEventTranslator translator{input};
    // the height is needed to turn SDL's y, which grows downwards, into the engine's, which grows
    // upwards
    void SetUp() override { translator.SetWindowSize(800, 600); }
    void NextFrame() {
        // the input state goes first, so that whatever the translator carries over from the last
        // frame lands in the new one
        input.BeginFrame();
        translator.BeginFrame();
    }
    HostEvent Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        return translator.Translate(e);
    }
    // which names the device: 0 stands for an ordinary mouse here, and SDL_TOUCH_MOUSEID marks a
    // click that SDL made up from a finger.
    void MouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        translator.Translate(e);
    }
    void MouseMove(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        translator.Translate(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, unlike
    // the mouse's pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        translator.Translate(e);
    }
    void Stick(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        translator.Translate(e);
    }
};

}  // namespace

TEST_F(InputFixture, KeysDriveTheJoystickAxesAndEscapeIsBack) {
    Key(SDLK_d, true);
    Key(SDLK_UP, true);
    // both axes reach 1 together: a diagonal from the keys is not shortened here
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Key(SDLK_d, false);
    Key(SDLK_a, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    Key(SDLK_ESCAPE, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    NextFrame();
    // the press is reported for one frame only, while the key counts as held until it is released
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputFixture, KeyTable) {
    // Both ends of the letter, digit and function-key ranges are tried, then keys that share a
    // meaning with another, and last one without a counterpart, which gives None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},         {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},    {SDLK_F1, KeyCode::F1},       {SDLK_F12, KeyCode::F12},
        {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sdl, key] : table) {
        SCOPED_TRACE(SDL_GetKeyName(sdl));
        EXPECT_EQ(SdlEventTranslator::MapKey(sdl), key);
    }
}

TEST_F(InputFixture, MouseIsThePointerAndOneTouchWithYUp) {
    MouseMove(100, 50);
    // 600 - 50 = 550
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 550));
    // moving without a button held is pointing, not touching
    EXPECT_EQ(Input::touchCount(), 0);
    MouseButton(true, 100, 50);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    NextFrame();
    MouseMove(130, 40);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // y went from 550 to 560, so moving up the screen gives a positive 10
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 10));
    NextFrame();
    MouseButton(false, 130, 40);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // the touch stays listed for the frame in which it ends and is gone in the next
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, FingersAreTouchesAndTheirMouseEchoAddsNoTouch) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);
    // SDL echoes the first finger as a mouse click: it moves the pointer only
    MouseButton(true, 400, 150, SDL_TOUCH_MOUSEID);
    ASSERT_EQ(Input::touchCount(), 2);
    // fingers are numbered from 1, as 0 belongs to the mouse
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // 0.5 * 800 = 400 across, and 600 - 0.25 * 600 = 450 up
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    NextFrame();
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    NextFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // a new finger takes the lowest free number
    Finger(SDL_FINGERDOWN, 79, 0.3f, 0.3f);
    // Finger 78 kept number 2 and now comes first in the list, so the newcomer is at index 1 with
    // the freed number 1: index and number are not the same thing.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(InputFixture, ATapWithinOneFrameBeginsThenEnds) {
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    ASSERT_EQ(Input::touchCount(), 1);
    // the release came in the same frame but is held back, since otherwise code that looks once a
    // frame would miss the beginning
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    NextFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, GamepadStickHasADeadZoneAndYUp) {
    // 3000 of 32767 is about 0.09 of full travel
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
    // Both axes at full travel would measure about 1.41, so the stick is brought back to length 1.
    // Each axis then holds about 0.71, which is why the vertical check asks for more than 0.6.
    EXPECT_NEAR(input.gamepadLeftStick.magnitude(), 1.0f, 1e-4);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.6f);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    translator.Translate(e);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputFixture, WindowEventsGoBackToTheHost) {
    auto window = [&](Uint8 id, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.data1 = w;
        e.window.data2 = h;
        return translator.Translate(e).kind;
    };
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_LOST), HostEventKind::FocusLost);
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_GAINED), HostEventKind::FocusGained);
    EXPECT_EQ(window(SDL_WINDOWEVENT_CLOSE), HostEventKind::Quit);
    EXPECT_EQ(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500), HostEventKind::Resized);
    MouseMove(0, 0);
    // SetWindowSize was not called again: the translator took the height of 500 from the event
    // itself
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 500));  // y flips against the new height
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.Translate(quit).kind, HostEventKind::Quit);
}
