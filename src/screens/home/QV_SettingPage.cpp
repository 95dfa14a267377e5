#include "screens/home/QV_SettingPage.h"

#include "battle/effects/FollowCameraMode.h"
#include "battle/effects/SoundHandler.h"
#include "data/profile/QV_PlayerPref.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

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

void QV_SettingPage::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_SettingPage>(root); });
}

QV_SettingPage* QV_SettingPage::instance() { return on_demand::Instance<QV_SettingPage>(); }

bool QV_SettingPage::IsOpen() { return on_demand::Live<QV_SettingPage>() != nullptr; }

void QV_SettingPage::Setup() { Open(kTitleText); }

void QV_SettingPage::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}
