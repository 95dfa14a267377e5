#pragma once
// What the rest of the game uses of the settings page.
class QV_SettingPage {
public:
    // The current quality number, 0 to 4.
    static int QualitySettingNum;
    // Loads the sound and music preferences into the sound manager and resumes or stops the
    // music to match.
    static void InitPrefSetting();
    // Applies the profile's camera mode to the follow camera: the play view sits closer and
    // lower than the top-down one; any other mode changes nothing.
    static void ChangeCamera();
};
