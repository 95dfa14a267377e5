#include "screens/roots/ScreenServices.h"

#include "platform/core/World.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_ItemIcon.h"

void ProvideScreenServices(eng::World& world) {
    // the providers hold nothing, so one of each serves every world and none is withdrawn
    world.Provide<SettingsApplier>(SettingPageApplier::Shared());
    world.Provide<ItemsReceivedDisplay>(ItemGetDisplay::Shared());
    // templates are kept for the whole program; registering again changes nothing
    QV_ItemIcon::RegisterTemplate();
}
