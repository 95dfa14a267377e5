#pragma once
// The device's own settings (sound, music, language, joystick, camera, damage numbers), kept in
// the engine's preference store and not in the profile: they belong to the device and do not
// travel with saves. Each setting's key is its QV_PlayerPType member's name.
#include <string>

enum class QV_PlayerPType {
    PP_SoundEffect = 0,
    PP_Bgm = 1,
    PP_Language = 2,
    PP_Joystick = 3,
    PP_ScreenRotate = 4,
    PP_CameraDist = 5,
    PP_CameraRot = 6,
    PP_ShakeCam = 7,
    PP_FollowCam = 8,
    PP_DamageText = 9,
};

class QV_PlayerPref {
public:
    // The values a setting may hold and the one it has until set.
    struct Range {
        float min;
        float max;
        float defaultValue;
    };

    // The stored key of a setting.
    static std::string KeyOf(QV_PlayerPType type);
    // The camera settings read back within their ranges. A switch reads as on for any stored
    // number above 0; the language reads as stored, and the text tables handle a number that is
    // not a language.
    static Range RangeOf(QV_PlayerPType type);

    static bool GetSoundOn();
    static void SetSoundOn(bool on);
    static bool GetMusicOn();
    static void SetMusicOn(bool on);
    // A LanguageType value; -1 (NoSetting) when never chosen.
    static int GetLanguage();
    static void SetLanguage(int language);
    static bool GetJoystickOn();
    static void SetJoystickOn(bool on);
    static bool GetScreenRotateOn();
    static void SetScreenRotateOn(bool on);
    static float GetCamDistOn();
    static void SetCamDistOn(float distance);
    static float GetCamRotOn();
    static void SetCamRotOn(float rotation);
    static bool GetShakeCamOn();
    static void SetShakeCamOn(bool on);
    static bool GetFollowCamOn();
    static void SetFollowCamOn(bool on);
    static bool GetDamageTextOn();
    static void SetDamageTextOn(bool on);
};

// Key names kept for the time-pass purchases; nothing stores a value under them yet.
struct HalvoPrefName {
    static constexpr const char* TPBuyTime_Survival = "TPBuyTime_Survival";
    static constexpr const char* TPBuyTime_Warrior = "TPBuyTime_Warrior";
    static constexpr const char* TPBuyTime_Heroicl = "TPBuyTime_Heroicl";
};
