#include "data/settings/GameSettings.h"

#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "data/profile/LogOnce.h"

int GameSettings::QualitySettingNum = GameSettings::kDefaultQuality;
bool GameSettings::isCHOS = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    GameSettings::QualitySettingNum = GameSettings::kDefaultQuality;
    GameSettings::isCHOS = false;
});
}  // namespace

SettingsApplier* SettingsApplier::Current() {
    eng::World* world = eng::World::Current();
    SettingsApplier* applier = world ? world->Service<SettingsApplier>() : nullptr;
    if (!applier)
        LogOnce("SettingsApplier", eng::LogLevel::Warning,
                "No settings applier registered: the saved sound and music preferences are not applied");
    return applier;
}
