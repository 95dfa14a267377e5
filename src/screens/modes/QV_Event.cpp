#include "screens/modes/QV_Event.h"

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_Event::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_Event>(root); });
}

QV_Event* QV_Event::instance() { return on_demand::Instance<QV_Event>(); }

bool QV_Event::IsOpen() { return on_demand::Live<QV_Event>() != nullptr; }

void QV_Event::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_Event::SetupData() {
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        profile->saveHint.insert_or_assign(kSeenHint, 1);
        SaveDataManager::SaveUserProfile_Locally(false);
    }
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->RefreshEventHint();
    Open(kTitleText);
}
