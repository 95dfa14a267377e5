/*
 * Applies the profile's camera mode to the third-person camera and keeps the quality setting,
 * whose starting value the StaticReset callback writes back.
 */
#include "home/QV_SettingPage.h"

#include "battle/v3rdPersonCamera.h"
#include "platform/core/StaticReset.h"
#include "startup/SaveDataManager.h"

int QV_SettingPage::QualitySettingNum = 2;

namespace {
const bool kResetRegistered = eng::StaticReset::Add([] { QV_SettingPage::QualitySettingNum = 2; });
}

void QV_SettingPage::InitPrefSetting() { (void)kResetRegistered; }

// Does nothing without both a profile and a camera; a mode that has no case here leaves the
// camera's values as they are.
void QV_SettingPage::ChangeCamera() {
    UserProfile* profile = SaveDataManager::GetProfile();
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (!profile || !camera) return;
    switch (profile->cameraMode) {
        case CamMode::play:
            camera->defaultDistance = 15;
            camera->mouseY = 45;
            camera->offSetPlayerPivot = 3;
            break;
        case CamMode::topdown:
            camera->defaultDistance = 22;
            camera->mouseY = 50;
            camera->offSetPlayerPivot = 0;
            break;
    }
}
