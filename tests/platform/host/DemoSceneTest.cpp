/*
 * Plays the demo scene in a test world the way a user would, with keys, a dragged joystick and a
 * clicked button, and reads the result from the scene's own objects. The fixture loads the scene
 * and runs one frame before each test; after that a test feeds input, lets frames pass and
 * compares positions, colours or draw counts. Expected sizes, speeds and colours come from
 * DemoLook, so changing the look there does not break the arithmetic here.
 */
#include <gtest/gtest.h>

#include "platform/host/DemoScene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestKit.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {
class DemoFixture : public testing::Test {
protected:
    // fifty frames to the second: RunSeconds(0.5f) is 25 frames
    TestWorld tw{{.frameTime = 0.02f}};
    void SetUp() override {
        // the scene must be registered before it can be loaded by name, and the frame after
        // loading lets its objects come to life before they are looked up
        RegisterDemoScene();
        SceneManager::LoadScene(kDemoSceneName);
        tw.RunFrames(1);
    }
    // These look the object up anew on each call, so no pointer is held from one step to the next.
    // body() goes through player() unchecked, so the capsule must exist.
    GameObject* player() { return GameObject::Find("Player"); }
    DemoColourButton* button() { return World::Get().FindObjectOfType<DemoColourButton>(); }
    Joystick* joystick() { return World::Get().FindObjectOfType<Joystick>(); }
    MeshRenderer* body() { return player()->GetComponent<MeshRenderer>(); }
};
}  // namespace

TEST_F(DemoFixture, TheKeyboardAxesSteerTheCapsule) {
    ASSERT_NE(player(), nullptr);
    Vector3 start = player()->transform()->position();
    // the script stays in place for the rest of the test, so D is still held during the ten
    // seconds further down
    tw.host().SetInputScript([](InputState& in, long long) { in.KeyDown(KeyCode::D); });
    tw.RunSeconds(0.5f);
    Vector3 moved = player()->transform()->position();
    EXPECT_NEAR(moved.x - start.x, DemoLook::kSpeed * 0.5f, 0.1f);
    EXPECT_NEAR(moved.z, start.z, 1e-4f);
    // it stays on the floor however long it is pushed
    tw.RunSeconds(10.0f);
    EXPECT_LE(player()->transform()->position().x, DemoLook::kFloorSize * 0.5f);
}

TEST_F(DemoFixture, DraggingTheJoystickSteersTheCapsule) {
    ASSERT_NE(joystick(), nullptr);
    const Rect ring = joystick()->background()->screenRect();
    EXPECT_EQ(ring, Rect(DemoLook::kJoystickMargin, DemoLook::kJoystickMargin, DemoLook::kJoystickSize,
                         DemoLook::kJoystickSize));
    const Vector3 start = player()->transform()->position();
    ui_test::Pointer pointer(tw);
    // straight up on the screen is forward on the floor
    pointer.Drag(ring.center(), ring.center() + Vector2(0, ring.height * 0.5f), 5, false);
    EXPECT_TRUE(joystick()->isPressed());
    // The pointer is still down after the drag. Holding it at the ring's edge, half its height
    // from the centre, lets time pass at full tilt; the bound of 0.4 seconds' travel leaves room
    // for frames in which the capsule has not picked up speed.
    for (int i = 0; i < 25; ++i) pointer.MoveTo(ring.center() + Vector2(0, ring.height * 0.5f));
    const Vector3 moved = player()->transform()->position();
    EXPECT_GT(moved.z - start.z, DemoLook::kSpeed * 0.4f);
    EXPECT_NEAR(moved.x, start.x, 1e-3f);
    pointer.Release();
    EXPECT_EQ(joystick()->Direction(), Vector2(0, 0));
    pointer.MoveTo({600, 400});
    // letting go must stop the capsule: the slack is 0.05 seconds' travel, two and a half frames
    EXPECT_NEAR(player()->transform()->position().z, moved.z, DemoLook::kSpeed * 0.05f);
}

TEST_F(DemoFixture, ClickingTheButtonChangesTheCapsulesColour) {
    const Rect r = button()->ScreenRect();
    // where the hand-made button used to be: the bottom-right corner, inside a margin
    EXPECT_EQ(r, Rect(1280 - DemoLook::kButtonMargin - DemoLook::kButtonSize.x, DemoLook::kButtonMargin,
                      DemoLook::kButtonSize.x, DemoLook::kButtonSize.y));
    EXPECT_EQ(body()->material()->color(), DemoLook::kCapsuleColors[0]);
    Graphic* face = button()->button()->targetGraphic();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->drawColor(), DemoLook::kButton);
    ui_test::Pointer pointer(tw);
    pointer.Press(r.center());
    // the face's colour changes gradually, so checking right after the press could catch a shade
    // in between
    tw.RunSeconds(0.2f);  // past the fade
    EXPECT_EQ(face->drawColor(), DemoLook::kButtonPressed);
    pointer.Release();
    EXPECT_EQ(button()->clicks(), 1);
    EXPECT_EQ(body()->material()->color(), DemoLook::kCapsuleColors[1]);
    // five units left of the edge, so the count must stay at 1
    pointer.Tap({r.xMin() - 5, r.center().y});  // beside the button: nothing
    EXPECT_EQ(button()->clicks(), 1);
    pointer.KeyDown(KeyCode::Space);  // the keyboard presses it too
    EXPECT_EQ(button()->clicks(), 2);
    EXPECT_EQ(body()->material()->color(), DemoLook::kCapsuleColors[2]);
}

TEST_F(DemoFixture, DrawsTheSceneAndTheWidgetsEachFrame) {
    // must come before the frame is run, as the counts below are those of the last frame
    tw.world().set_drawsIntoNothing(false);  // this frame is looked at
    tw.RunFrames(1);
    const FrameStats& s = World::Get().GetSystem<RenderSystem>().lastFrame();
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.meshDraws, 2);  // floor and capsule
    EXPECT_EQ(s.canvases, 1);
    EXPECT_EQ(s.uiQuads, 3);  // button, joystick ring and knob
    const int labelGlyphs = 6;  // "Colour"
    // more than 36 glyphs in total, so the label alone cannot satisfy the check
    EXPECT_GT(s.uiGlyphs, labelGlyphs + 30);  // and the hint
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_EQ(World::Get().GetSystem<RenderSystem>().uiRenderer().missingSprites(), 0);
    EXPECT_FALSE(tw.log().Contains("", LogLevel::Warning));
}
