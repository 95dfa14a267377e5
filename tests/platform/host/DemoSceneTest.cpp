#include <gtest/gtest.h>

#include "platform/host/DemoScene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {
class DemoFixture : public testing::Test {
protected:
    TestWorld tw{{.frameTime = 0.02f}};
    void SetUp() override {
        RegisterDemoScene();
        SceneManager::LoadScene(kDemoSceneName);
        tw.RunFrames(1);
    }
    GameObject* player() { return GameObject::Find("Player"); }
    DemoButton* button() { return World::Get().FindObjectOfType<DemoButton>(); }
};
}  // namespace

TEST_F(DemoFixture, TheKeyboardAxesSteerTheCapsule) {
    ASSERT_NE(player(), nullptr);
    Vector3 start = player()->transform()->position();
    tw.host().SetInputScript([](InputState& in, long long) { in.KeyDown(KeyCode::D); });
    tw.RunSeconds(0.5f);
    Vector3 moved = player()->transform()->position();
    EXPECT_NEAR(moved.x - start.x, DemoLook::kSpeed * 0.5f, 0.1f);
    EXPECT_NEAR(moved.z, start.z, 1e-4f);
    // it stays on the floor however long it is pushed
    tw.RunSeconds(10.0f);
    EXPECT_LE(player()->transform()->position().x, DemoLook::kFloorSize * 0.5f);
}

TEST_F(DemoFixture, ClickingTheButtonChangesTheCapsulesColour) {
    const Rect r = button()->ScreenRect();
    auto* body = player()->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->material()->color(), DemoLook::kCapsuleColors[0]);
    auto clickAt = [&](Vector2 at) {
        tw.host().SetInputScript([at](InputState& in, long long) {
            in.mousePosition = at;
            in.MouseButton(0, true);
        });
        tw.RunFrames(1);
        tw.host().SetInputScript([at](InputState& in, long long) {
            in.mousePosition = at;
            in.MouseButton(0, false);
        });
        tw.RunFrames(1);
    };
    clickAt(r.center());
    EXPECT_EQ(button()->clicks(), 1);
    EXPECT_EQ(body->material()->color(), DemoLook::kCapsuleColors[1]);
    clickAt({r.xMin() - 5, r.center().y});  // beside the button: nothing
    EXPECT_EQ(button()->clicks(), 1);
}

TEST_F(DemoFixture, DrawsTheSceneAndTheButtonEachFrame) {
    tw.RunFrames(1);
    const FrameStats& s = World::Get().GetSystem<RenderSystem>().lastFrame();
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.meshDraws, 2);  // floor and capsule
    EXPECT_EQ(s.canvases, 1);
    EXPECT_GE(s.uiQuads, 1);
    EXPECT_GT(s.uiGlyphs, 10);
    EXPECT_NE(Camera::main(), nullptr);
}
