#pragma once
// What the rest of the game uses of the settings page. The settings themselves live in
// GameSettings, below the battle that reads them.
#include "data/settings/GameSettings.h"

class QV_SettingPage {
public:
    // Loads the sound and music preferences into the sound manager and resumes or stops the
    // music to match.
    static void InitPrefSetting();
    // Applies the profile's camera mode to the follow camera: the play view sits closer and
    // lower than the top-down one; any other mode changes nothing.
    static void ChangeCamera();
};

// The page's way of putting the saved preferences into effect, for the save manager's start.
class SettingPageApplier final : public SettingsApplier {
public:
    void InitPrefSetting() override { QV_SettingPage::InitPrefSetting(); }
    // One for the whole program: it holds nothing, so every world may be given the same.
    static SettingPageApplier& Shared();
};
