#include "screens/home/QV_CheckIntro.h"

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_CheckIntro::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { root.AddComponent<QV_CheckIntro>(); });
}

QV_CheckIntro* QV_CheckIntro::instance() { return on_demand::Instance<QV_CheckIntro>(); }

void QV_CheckIntro::AfterClickStartButton() { ++startPresses; }

void QV_CheckIntro::OnClickGetWelcomePack() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    if (profile->userIntroStep < 1) profile->userIntroStep = 1;
    SaveDataManager::SaveUserProfile_Locally(false);
}

void QV_CheckIntro::OnDestroy() { on_demand::Forget(this); }
