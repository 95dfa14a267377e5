/*
 * Reads and writes the device settings through typed getters and setters over the engine's
 * preference store. Every access takes its key from KeyOf, which looks it up by enum value.
 * Switches go through one pair of helpers that store 1 or 0, the camera getters share a helper
 * that applies RangeOf, and the language passes through as a plain int. Nothing is cached here, so
 * each getter asks the store again.
 */
#include "data/profile/QV_PlayerPref.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

namespace {

// Indexed by the enum's value, so the order must match QV_PlayerPType. The assertion below
// compares only the counts; two swapped names would still compile and exchange their settings.
constexpr const char* kKeys[] = {
    "PP_SoundEffect", "PP_Bgm",      "PP_Language",   "PP_Joystick",   "PP_ScreenRotate",
    "PP_CameraDist",  "PP_CameraRot", "PP_ShakeCam",  "PP_FollowCam",  "PP_DamageText",
};
static_assert(std::size(kKeys) == static_cast<size_t>(QV_PlayerPType::PP_DamageText) + 1,
              "one key per preference");

// Switches are stored as 1 or 0; any positive number reads as on.
bool GetSwitch(QV_PlayerPType type, int defaultValue) {
    return eng::PlayerPrefs::GetInt(QV_PlayerPref::KeyOf(type), defaultValue) > 0;
}
void SetSwitch(QV_PlayerPType type, bool on) { eng::PlayerPrefs::SetInt(QV_PlayerPref::KeyOf(type), on ? 1 : 0); }

// A camera setting read back within its range: a value edited out of it is brought to the nearest
// end, one that is not a number at all reads as the default; either is logged.
float GetCameraSetting(QV_PlayerPType type) {
    const QV_PlayerPref::Range range = QV_PlayerPref::RangeOf(type);
    const std::string key = QV_PlayerPref::KeyOf(type);
    const float stored = eng::PlayerPrefs::GetFloat(key, range.defaultValue);
    // NaN fails both comparisons and so reaches the handling below.
    if (stored >= range.min && stored <= range.max) return stored;
    // NaN is tested first because clamp would hand it back unchanged. A stored distance of 250 is
    // used as 100, a rotation of -120 as -90. The stored value is not rewritten, so the warning
    // repeats at each read until a new value is set.
    const float used = std::isnan(stored) ? range.defaultValue : std::clamp(stored, range.min, range.max);
    eng::Log::WarningF("The setting {0} is {1}, outside {2}..{3}; {4} is used", key, stored, range.min, range.max,
                       used);
    return used;
}

}  // namespace

std::string QV_PlayerPref::KeyOf(QV_PlayerPType type) {
    const auto index = static_cast<size_t>(type);
    // The assertion is gone in builds with NDEBUG, so callers must pass a declared member; the
    // index is not checked otherwise.
    assert(index < std::size(kKeys));
    return kKeys[index];
}

QV_PlayerPref::Range QV_PlayerPref::RangeOf(QV_PlayerPType type) {
    switch (type) {
        case QV_PlayerPType::PP_CameraDist: return {1.0f, 100.0f, 21.0f};
        case QV_PlayerPType::PP_CameraRot: return {-90.0f, 90.0f, 50.0f};
        default: return {0.0f, 1.0f, 1.0f};  // the switches: 1 on, 0 off
    }
}

bool QV_PlayerPref::GetSoundOn() { return GetSwitch(QV_PlayerPType::PP_SoundEffect, 1); }
void QV_PlayerPref::SetSoundOn(bool on) { SetSwitch(QV_PlayerPType::PP_SoundEffect, on); }
bool QV_PlayerPref::GetMusicOn() { return GetSwitch(QV_PlayerPType::PP_Bgm, 1); }
void QV_PlayerPref::SetMusicOn(bool on) { SetSwitch(QV_PlayerPType::PP_Bgm, on); }
int QV_PlayerPref::GetLanguage() { return eng::PlayerPrefs::GetInt(KeyOf(QV_PlayerPType::PP_Language), -1); }
void QV_PlayerPref::SetLanguage(int language) { eng::PlayerPrefs::SetInt(KeyOf(QV_PlayerPType::PP_Language), language); }
bool QV_PlayerPref::GetJoystickOn() { return GetSwitch(QV_PlayerPType::PP_Joystick, 1); }
void QV_PlayerPref::SetJoystickOn(bool on) { SetSwitch(QV_PlayerPType::PP_Joystick, on); }
// The one switch that is off until the player turns it on.
bool QV_PlayerPref::GetScreenRotateOn() { return GetSwitch(QV_PlayerPType::PP_ScreenRotate, 0); }
void QV_PlayerPref::SetScreenRotateOn(bool on) { SetSwitch(QV_PlayerPType::PP_ScreenRotate, on); }
float QV_PlayerPref::GetCamDistOn() { return GetCameraSetting(QV_PlayerPType::PP_CameraDist); }
// Stores the distance as given; the range is applied when it is read, so setting 150 reads back as
// 100.
void QV_PlayerPref::SetCamDistOn(float distance) {
    eng::PlayerPrefs::SetFloat(KeyOf(QV_PlayerPType::PP_CameraDist), distance);
}
float QV_PlayerPref::GetCamRotOn() { return GetCameraSetting(QV_PlayerPType::PP_CameraRot); }
void QV_PlayerPref::SetCamRotOn(float rotation) {
    eng::PlayerPrefs::SetFloat(KeyOf(QV_PlayerPType::PP_CameraRot), rotation);
}
bool QV_PlayerPref::GetShakeCamOn() { return GetSwitch(QV_PlayerPType::PP_ShakeCam, 1); }
// Turning a switch off stores 0, which differs from storing nothing: the getter then finds the 0
// and does not fall back to its default of 1.
void QV_PlayerPref::SetShakeCamOn(bool on) { SetSwitch(QV_PlayerPType::PP_ShakeCam, on); }
bool QV_PlayerPref::GetFollowCamOn() { return GetSwitch(QV_PlayerPType::PP_FollowCam, 1); }
void QV_PlayerPref::SetFollowCamOn(bool on) { SetSwitch(QV_PlayerPType::PP_FollowCam, on); }
bool QV_PlayerPref::GetDamageTextOn() { return GetSwitch(QV_PlayerPType::PP_DamageText, 1); }
void QV_PlayerPref::SetDamageTextOn(bool on) { SetSwitch(QV_PlayerPType::PP_DamageText, on); }
