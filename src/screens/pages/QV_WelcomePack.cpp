/*
 * Offers a fixed list of gifts that may be paid only while the player's intro step is 0. SetUp()
 * hands the gifts and texts to the base popup and shows it, MayPay() answers whether payment is
 * allowed, and AfterPaid() passes control to the intro.
 */
#include "screens/pages/QV_WelcomePack.h"

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_WelcomePack::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_WelcomePack>(root); });
}

QV_WelcomePack* QV_WelcomePack::instance() {
    // Must be read before Instance(), which makes the popup when none is live; afterwards the two
    // cases look the same.
    const bool made = !IsOpen();
    QV_WelcomePack* popup = on_demand::Instance<QV_WelcomePack>();
    // Only a new popup is switched off; one already on screen stays as it is.
    if (made) popup->gameObject()->SetActive(false);
    return popup;
}

bool QV_WelcomePack::IsOpen() { return on_demand::Live<QV_WelcomePack>() != nullptr; }

void QV_WelcomePack::SetUp() {
    List({std::begin(kGifts), std::end(kGifts)}, GameLanguageManager::GetStringById(kTitleText),
         GameLanguageManager::GetStringById(kLineText));
    Show();
}

// Only a player who has not yet had it: the intro moves past step 0 when it is collected.
bool QV_WelcomePack::MayPay() const {
    // Without a profile there is no step to check, so nothing is paid.
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile && profile->userIntroStep == 0;
}

void QV_WelcomePack::AfterPaid() {
    QV_CheckIntro::instance()->OnClickGetWelcomePack();
}

void QV_WelcomePack::OnDestroy() {
    on_demand::Forget(this);
    HomeGiftPopup::OnDestroy();
}
