#pragma once
// What the rest of the game uses of the settings page. The settings themselves live in
// GameSettings, below the battle that reads them. In its plain form the page names itself and
// closes; its switches, links and cloud dialogs are not there yet.
#include "data/settings/GameSettings.h"
#include "screens/home/LeastPage.h"

class QV_SettingPage final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SettingPage";
    // "Settings".
    static constexpr int kTitleText = 240013;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_SettingPage* instance();
    static bool IsOpen();
    // Opens the page.
    void Setup();

    // Loads the sound and music preferences into the sound manager and resumes or stops the
    // music to match.
    static void InitPrefSetting();
    // Applies the profile's camera mode to the follow camera: the play view sits closer and
    // lower than the top-down one; any other mode changes nothing.
    static void ChangeCamera();

protected:
    void OnDestroy() override;
};

// The page's way of putting the saved preferences into effect, for the save manager's start.
class SettingPageApplier final : public SettingsApplier {
public:
    void InitPrefSetting() override { QV_SettingPage::InitPrefSetting(); }
    // One for the whole program: it holds nothing, so every world may be given the same.
    static SettingPageApplier& Shared();
};
