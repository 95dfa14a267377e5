/*
 * Shows a page with nothing to buy and records that the player has looked: Setup() stores the
 * hint, has the home panel check its hints, then opens the base page with fixed texts.
 */
#include "screens/pages/QV_PopupPPackage.h"

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_PopupPPackage::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_PopupPPackage>(root); });
}

QV_PopupPPackage* QV_PopupPPackage::instance() { return on_demand::Instance<QV_PopupPPackage>(); }

bool QV_PopupPPackage::IsOpen() { return on_demand::Live<QV_PopupPPackage>() != nullptr; }

void QV_PopupPPackage::OnDestroy() {
    on_demand::Forget(this);
    LeastPage::OnDestroy();
}

void QV_PopupPPackage::Setup(PackagePage page) {
    shownPage = page;
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // An entry already there is overwritten, so reopening the popup leaves the value at 1.
        profile->saveHint.insert_or_assign(kSeenHint, 1);
        SaveDataManager::SaveUserProfile_Locally(false);
    }
    // Comes after the store above, so that the check can find the new entry.
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->CheckHints();
    Open(kTitleText, kNoOffersText);
}
