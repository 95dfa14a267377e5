#include "screens/roots/ScreenServices.h"

#include "data/services/OneAdsManager.h"
#include "platform/core/World.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/pages/QV_BBB_Popup.h"
#include "screens/ui/AdGateFeedback.h"
#include "screens/ui/QV_HouseAd.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_ItemIcon.h"

void ProvideScreenServices(eng::World& world) {
    // the providers hold nothing, so one of each serves every world and none is withdrawn
    world.Provide<SettingsApplier>(SettingPageApplier::Shared());
    world.Provide<ItemsReceivedDisplay>(ItemGetDisplay::Shared());
    world.Provide<AdGateScreens>(AdGateFeedback::Shared());
    // the house ad is drawn in this world for its whole life; the presenter leaves the ad gate
    // when the world ends
    OneAdsManager::SetPresenter(&HouseAdPresenter::Of(world));
    // templates are kept for the whole program; registering again changes nothing
    QV_ItemIcon::RegisterTemplate();
    // the start-up repair opens the hero-scroll conversion from its template
    QV_BBB_Popup::RegisterTemplate();
}
