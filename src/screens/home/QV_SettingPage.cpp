#include "screens/home/QV_SettingPage.h"

#include "battle/effects/FollowCameraMode.h"
#include "battle/effects/SoundHandler.h"
#include "data/profile/QV_PlayerPref.h"

void QV_SettingPage::InitPrefSetting() {
    SoundHandler::onSound = QV_PlayerPref::GetSoundOn();
    SoundHandler::onMusic = QV_PlayerPref::GetMusicOn();
    if (SoundHandler::onMusic)
        SoundHandler::ResumeBGM();
    else
        SoundHandler::StopBackgroundMusic(true);
}

void QV_SettingPage::ChangeCamera() { ApplyProfileCameraMode(); }

SettingPageApplier& SettingPageApplier::Shared() {
    static SettingPageApplier applier;
    return applier;
}
