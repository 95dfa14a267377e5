/*
 * Drives a Joystick with simulated touches, keys and a gamepad stick, and checks the axes it
 * reports. The fixture builds a touch area, ring and knob; the last two are never handed to the
 * stick, which has to find them below its own object. A touch axis is the finger's offset from the
 * ring's centre over the ring's radius of 100, limited to length one. Table-driven suites cover
 * drags and keys, while single tests cover the moving ring, input priority, the show flag and two
 * simultaneous fingers.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A 400 x 400 touch area at the screen's corner holding a 200 x 200 ring centred at (200, 200).
class JoystickFixture : public ::testing::Test {
protected:
    // Members are built in declaration order and pointer is constructed from tw, so tw has to stay
    // above it.
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer{tw};
    Joystick* stick = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;

    void SetUp() override {
        RectTransform* area = ui_test::MakeRect("stick", ui.root(), {0, 0, 400, 400});
        // The clear colour keeps the area invisible while it still covers the corner outside the
        // ring, where the Dynamic cases press.
        area->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
        ring = ui_test::MakeRect("ring", area, {100, 100, 200, 200});
        ring->gameObject()->AddComponent<Image>();
        knob = GameObject::Create("knob", ring)->UseTransform<RectTransform>();
        knob->SetSizeDelta({80, 80});
        knob->SetAnchoredPosition({0, 0});
        knob->gameObject()->AddComponent<Image>();
        stick = area->gameObject()->AddComponent<Joystick>();
    }
    void ExpectAxes(float h, float v) {
        EXPECT_NEAR(stick->Horizontal(), h, 1e-3f);
        EXPECT_NEAR(stick->Vertical(), v, 1e-3f);
    }
};

struct DragCase {
    const char* name;
    JoystickType type;
    AxisOptions options;
    // A share of the radius, not pixels: at 0.2 a finger 15 pixels out gives 0.15 and reads as
    // zero.
    float deadZone;
    Vector2 press, to;
    Vector2 axes;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class JoystickDrags : public JoystickFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrags, AxesFollowTheFingerAndReturnToZero) {
    const DragCase& c = GetParam();
    stick->type = c.type;
    stick->axisOptions = c.options;
    stick->deadZone = c.deadZone;
    // The last argument keeps the finger down after three moves, so the axes can be read mid-drag;
    // Release then has to zero both the axes and the knob.
    pointer.Drag(c.press, c.to, 3, false);
    ExpectAxes(c.axes.x, c.axes.y);
    pointer.Release();
    ExpectAxes(0, 0);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
}

// With radius 100, a move from (200, 200) to (200, 250) gives 50 / 100 = 0.5 up. Going to (400,
// 400) gives (2, 2), which is scaled back to length one, 0.70711 on each axis. The names become
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDrags,
    ::testing::ValuesIn(std::vector<DragCase>{
        {"FullRight", JoystickType::Fixed, AxisOptions::Both, 0, {200, 200}, {300, 200}, {1, 0}},
        {"HalfUp", JoystickType::Fixed, AxisOptions::Both, 0, {200, 200}, {200, 250}, {0, 0.5f}},
        {"BeyondTheRingIsOne", JoystickType::Fixed, AxisOptions::Both, 0, {200, 200}, {400, 400}, {0.70711f, 0.70711f}},
        {"InsideTheDeadZone", JoystickType::Fixed, AxisOptions::Both, 0.2f, {200, 200}, {215, 200}, {0, 0}},
        {"HorizontalOnly", JoystickType::Fixed, AxisOptions::Horizontal, 0, {200, 200}, {250, 280}, {0.5f, 0}},
        {"FixedIgnoresPressesOffTheRing", JoystickType::Fixed, AxisOptions::Both, 0, {50, 50}, {150, 50}, {0, 0}},
        {"DynamicRecentresOnThePress", JoystickType::Dynamic, AxisOptions::Both, 0, {50, 50}, {100, 50}, {0.5f, 0}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickFixture, DynamicRingGoesBackToItsPlace) {
    stick->type = JoystickType::Dynamic;
    // The press is outside the resting ring's span of 100 to 300 in both directions, so the ring
    // has to jump to it. The finger is then at the centre and the knob stays at zero.
    pointer.Press({60, 340});
    EXPECT_EQ(ring->screenRect().center(), Vector2(60, 340));
    EXPECT_NEAR(knob->anchoredPosition().x, 0.0f, 1e-3f);
    // 50 pixels below the new centre is -50 / 100 = -0.5, and the knob travels the same 50 pixels
    // as the finger.
    pointer.MoveTo({60, 290});
    ExpectAxes(0, -0.5f);
    EXPECT_NEAR(knob->anchoredPosition().y, -50.0f, 1e-3f);
    pointer.Release();
    EXPECT_EQ(ring->screenRect().center(), Vector2(200, 200));
}

struct KeyCase {
    const char* name;
    std::vector<KeyCode> keys;
    Vector2 gamepad;
    Vector2 axes;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class JoystickKeys : public JoystickFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JoystickKeys, KeysAndGamepadDriveTheAxesWithoutAFinger) {
    const KeyCase& c = GetParam();
    for (KeyCode k : c.keys) pointer.KeyDown(k);
    // No frame runs between this write and the check, so the axes must take the stick's value when
    // they are read.
    tw.world().input().gamepadLeftStick = c.gamepad;
    ExpectAxes(c.axes.x, c.axes.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickKeys,
                         ::testing::ValuesIn(std::vector<KeyCase>{
                             {"Nothing", {}, {}, {0, 0}},
                             {"D", {KeyCode::D}, {}, {1, 0}},
                             {"A", {KeyCode::A}, {}, {-1, 0}},
                             {"W", {KeyCode::W}, {}, {0, 1}},
                             {"DownArrow", {KeyCode::DownArrow}, {}, {0, -1}},
                             {"DiagonalIsOneLong", {KeyCode::LeftArrow, KeyCode::UpArrow}, {}, {-0.70711f, 0.70711f}},
                             {"OppositesCancel", {KeyCode::A, KeyCode::D}, {}, {0, 0}},
                             {"GamepadStick", {}, {0.3f, -0.4f}, {0.3f, -0.4f}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickFixture, AFingerOverridesTheKeys) {
    pointer.KeyDown(KeyCode::A);
    ExpectAxes(-1, 0);
    // A is still held here, yet the result is (0, 1) and not a blend with -1: the finger replaces
    // the keys. Once it lifts, the held key counts again.
    pointer.Drag({200, 200}, {200, 300}, 2, false);
    ExpectAxes(0, 1);
    pointer.Release();
    ExpectAxes(-1, 0);
    stick->useKeyboard = false;
    ExpectAxes(0, 0);
}

TEST_F(JoystickFixture, ShowFlagHidesTheDrawingsButTouchesStillSteer) {
    // The flag is set through the class, not through one stick, so it would outlast this test; it
    // is turned back on below.
    Joystick::SetShowAll(false);
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(ring->gameObject()->GetComponent<Image>()->tintColor().a, 0.0f);
    EXPECT_FLOAT_EQ(knob->gameObject()->GetComponent<Image>()->tintColor().a, 0.0f);
    EXPECT_FALSE(stick->visible());
    pointer.Drag({200, 200}, {300, 200}, 2, false);
    ExpectAxes(1, 0);
    pointer.Release();

    Joystick::SetShowAll(true);
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(ring->gameObject()->GetComponent<Image>()->tintColor().a, 1.0f);
}

TEST_F(JoystickFixture, TwoSticksTakeTwoFingers) {
    RectTransform* area = ui_test::MakeRect("camera stick", ui.root(), {800, 0, 400, 400});
    area->gameObject()->AddComponent<Image>();
    ui_test::MakeRect("ring", area, {100, 100, 200, 200})->gameObject()->AddComponent<Image>();
    // This stick has a ring but no knob, and must steer all the same.
    auto* second = area->gameObject()->AddComponent<Joystick>();
    pointer.Finger(0, {200, 200}, TouchPhase::Began);
    pointer.Finger(1, {1000, 200}, TouchPhase::Began);
    pointer.Finger(0, {300, 200}, TouchPhase::Moved);
    pointer.Finger(1, {1000, 100}, TouchPhase::Moved);
    ExpectAxes(1, 0);
    EXPECT_NEAR(second->Vertical(), -1.0f, 1e-3f);
    // Ending finger 0 may reset only the stick it pressed; the second keeps its -1 from finger 1,
    // held 100 pixels below its centre at (1000, 200).
    pointer.Finger(0, {300, 200}, TouchPhase::Ended);
    ExpectAxes(0, 0);
    EXPECT_NEAR(second->Vertical(), -1.0f, 1e-3f);
}

}  // namespace
