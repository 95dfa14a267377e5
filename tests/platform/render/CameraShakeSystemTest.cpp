/*
 * Shakes a tagged main camera, checks that its view moves, then runs past the end and expects both
 * offsets back at exactly zero.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraShakeSystem.h"
#include "support/TestWorld.h"

using namespace eng;

TEST(CameraShakeSystem, CamerasShakeThenComeBackToRest) {
    testing_support::TestWorld tw({.frameTime = 0.02f});
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    Vector3 rest = camera->viewPosition();
    CameraShakeSystem::Shake({.magnitude = 2.0f, .duration = 0.3f});
    float largest = 0.0f;
    // Ten frames of 0.02 take 0.2 seconds, within the 0.3 duration; twenty more reach 0.6.
    for (int i = 0; i < 10; ++i) {
        tw.RunFrames(1);
        largest = std::max(largest, (camera->viewPosition() - rest).magnitude());
    }
    EXPECT_GT(largest, 0.01f);
    tw.RunFrames(20);
    EXPECT_EQ(camera->localOffset, Vector3::zero());
    EXPECT_EQ(camera->localEulerOffset, Vector3::zero());
    EXPECT_EQ(camera->viewPosition(), rest);
}
