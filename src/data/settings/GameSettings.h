#pragma once
// The player's settings that the fight and the pages read, kept below both so that the battle
// needs no page to know them. The settings page changes them; the start-up reads the quality
// from the preferences.
class GameSettings {
public:
    static constexpr int kDefaultQuality = 2;
    // The current quality number, 0 to 4: the higher, the more effects and decorations show.
    static int QualitySettingNum;
    // The regional edition: some pages and texts have an edition of their own.
    static bool isCHOS;
};

// Puts the saved sound and music preferences into effect in the sound manager, which lives above
// the records. The save manager asks for it when it starts; the settings page provides it.
class SettingsApplier {
public:
    virtual ~SettingsApplier() = default;
    virtual void InitPrefSetting() = 0;

    // The one the current world holds; with none, says so once and gives null.
    static SettingsApplier* Current();
};
