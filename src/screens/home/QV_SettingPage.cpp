#include "screens/home/QV_SettingPage.h"

#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/SoundHandler.h"
#include "platform/core/StaticReset.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"

int QV_SettingPage::QualitySettingNum = 2;

namespace {
const bool kResetRegistered = eng::StaticReset::Add([] { QV_SettingPage::QualitySettingNum = 2; });
}

void QV_SettingPage::InitPrefSetting() {
    (void)kResetRegistered;
    SoundHandler::onSound = QV_PlayerPref::GetSoundOn();
    SoundHandler::onMusic = QV_PlayerPref::GetMusicOn();
    if (SoundHandler::onMusic)
        SoundHandler::ResumeBGM();
    else
        SoundHandler::StopBackgroundMusic(true);
}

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
