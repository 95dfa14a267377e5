#include <gtest/gtest.h>

#include "battle/effects/MouseTarget.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Counts the physics steps, so that the turn can be read after each one.
class StepCounter final : public eng::Behaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

}  // namespace

// Each physics step the launcher turns its share (speed x step time) of the angle still left
// toward the pointer's point: a quarter turn at a fifth a step is 18 degrees after one step and
// 32.4 after two (a straight blend of the two rotations would give 17.1 and 30.9).
TEST(MouseTarget, EachStepTurnsItsShareOfTheAngleLeft) {
    TestWorld tw({.frameTime = 0.02f});
    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    cameraObject->transform()->SetPosition({0, 10, -10});
    auto* counter = eng::GameObject::Create("Steps")->AddComponent<StepCounter>();
    auto* launcher = eng::GameObject::Create("Launcher")->AddComponent<MouseTarget>();
    launcher->speed = 0.2f / 0.02f;
    // nothing under the pointer: the point remembered is the one it aims at
    launcher->mouseWorldPosition = {5, 0, 0};

    const float expected[] = {18.0f, 32.4f};
    int checked = 0;
    for (int frame = 0; frame < 10 && checked < 2; ++frame) {
        const int before = counter->steps;
        tw.RunFrames(1);
        ASSERT_LE(counter->steps - before, 1) << "one physics step a frame";
        if (counter->steps == checked + 1) {
            SCOPED_TRACE(counter->steps);
            EXPECT_NEAR(launcher->transform()->eulerAngles().y, expected[checked], 0.1f);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}
