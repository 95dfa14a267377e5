/*
 * Defines the two shared settings, puts both back to their starting values on a static reset, and
 * looks up the settings applier in the current world.
 */
#include "data/settings/GameSettings.h"

#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

int GameSettings::QualitySettingNum = GameSettings::kDefaultQuality;
bool GameSettings::isCHOS = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    GameSettings::QualitySettingNum = GameSettings::kDefaultQuality;
    GameSettings::isCHOS = false;
});
}  // namespace

SettingsApplier* SettingsApplier::Current() {
    return eng::World::CurrentService<SettingsApplier>(
        "No settings applier registered: the saved sound and music preferences are not applied");
}
