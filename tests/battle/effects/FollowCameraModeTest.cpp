#include "battle/effects/FollowCameraMode.h"

#include <gtest/gtest.h>

#include "battle/session/v3rdPersonCamera.h"
#include "platform/core/GameObject.h"
#include "screens/home/QV_SettingPage.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

struct ModeCase {
    const char* name;
    int mode;
    float distance, pitch, pivot;  // what the camera holds afterwards
};

// A mode number the profile may hold but no row covers leaves the camera as it was.
constexpr float kStartDistance = 2.5f, kStartPitch = 0.0f, kStartPivot = 0.0f;

const ModeCase kModeCases[] = {
    {"top-down", 0, 22, 50, 0},
    {"play", 1, 15, 45, 3},
    {"no such mode", 7, kStartDistance, kStartPitch, kStartPivot},
};

}  // namespace

TEST(FollowCameraMode, EachModePutsTheCameraAtItsRow) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        ProfileWorld pw;
        auto* camera = eng::GameObject::Create("Camera")->AddComponent<v3rdPersonCamera>();
        ASSERT_EQ(camera->defaultDistance, kStartDistance);
        pw.profile->cameraMode = static_cast<CamMode>(c.mode);
        // the settings page and the battle move the camera the same way
        QV_SettingPage::ChangeCamera();
        EXPECT_EQ(camera->defaultDistance, c.distance);
        EXPECT_EQ(camera->mouseY, c.pitch);
        EXPECT_EQ(camera->offSetPlayerPivot, c.pivot);
        camera->defaultDistance = kStartDistance;
        ApplyProfileCameraMode();
        EXPECT_EQ(camera->defaultDistance, c.distance);
    }
}

TEST(FollowCameraMode, NothingMovesWithoutAProfileOrACamera) {
    {
        testing_support::TestWorld tw;
        auto* camera = eng::GameObject::Create("Camera")->AddComponent<v3rdPersonCamera>();
        ApplyProfileCameraMode();
        EXPECT_EQ(camera->defaultDistance, kStartDistance);
    }
    ProfileWorld pw;
    pw.profile->cameraMode = CamMode::play;
    ApplyProfileCameraMode();  // no camera: nothing to move, nothing breaks
    EXPECT_EQ(v3rdPersonCamera::instance(), nullptr);
}
