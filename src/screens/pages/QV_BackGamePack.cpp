/*
 * Opens the welcome-back gift on top of HomeGiftPopup, which supplies the widgets and the payment.
 * SetUp is the entry point: it stamps the login time, lists the gifts and shows the popup.
 */
#include "screens/pages/QV_BackGamePack.h"

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_BackGamePack::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_BackGamePack>(root); });
}

QV_BackGamePack* QV_BackGamePack::instance() {
    // Asked before Instance makes a popup, so only a new one is switched off.
    const bool made = !IsOpen();
    QV_BackGamePack* popup = on_demand::Instance<QV_BackGamePack>();
    if (made) popup->gameObject()->SetActive(false);
    return popup;
}

bool QV_BackGamePack::IsOpen() { return on_demand::Live<QV_BackGamePack>() != nullptr; }

void QV_BackGamePack::SetUp() {
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // Stamped at opening and not at Collect, so closing without collecting also ends the time
        // away.
        profile->userLastLoginTime = QV_TimeUtils::GetTimeNow().ticks;
        SaveDataManager::SaveUserProfile_Locally(true);
    }
    List({std::begin(kGifts), std::end(kGifts)}, GameLanguageManager::GetStringById(kTitleText),
         GameLanguageManager::GetStringById(kLineText));
    Show();
}

void QV_BackGamePack::OnDestroy() {
    on_demand::Forget(this);
    HomeGiftPopup::OnDestroy();
}
