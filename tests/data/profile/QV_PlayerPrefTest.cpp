/*
 * Checks how typed settings are read from and written to the engine's preference store, each under
 * a text key of its own. Switches and the language are held as whole numbers and the camera values
 * as floats, and a missing key reads as a default. The tests go round the typed calls on one side,
 * by storing or reading the raw value, so that key and conversion are checked as well. Each test
 * has its own TestWorld, and the defaults test needs it to start with no stored settings.
 */
#include "data/profile/QV_PlayerPref.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

// Screen rotation is the only one of these switches that is off by default, and -1 means that no
// language has been stored.
TEST(QVPlayerPref, FreshDeviceReadsTheDefaults) {
    testing_support::TestWorld tw;
    EXPECT_TRUE(QV_PlayerPref::GetSoundOn());
    EXPECT_TRUE(QV_PlayerPref::GetMusicOn());
    EXPECT_TRUE(QV_PlayerPref::GetJoystickOn());
    EXPECT_FALSE(QV_PlayerPref::GetScreenRotateOn());
    EXPECT_TRUE(QV_PlayerPref::GetShakeCamOn());
    EXPECT_TRUE(QV_PlayerPref::GetFollowCamOn());
    EXPECT_TRUE(QV_PlayerPref::GetDamageTextOn());
    EXPECT_EQ(QV_PlayerPref::GetLanguage(), -1);
    EXPECT_FLOAT_EQ(QV_PlayerPref::GetCamDistOn(), 21.0f);
    EXPECT_FLOAT_EQ(QV_PlayerPref::GetCamRotOn(), 50.0f);
}

// The rule is greater than zero, not unequal to zero, which is why -3 reads as off.
TEST(QVPlayerPref, SwitchesReadOnOnlyAboveZero) {
    testing_support::TestWorld tw;
    for (auto [stored, on] : {std::pair{2, true}, {1, true}, {0, false}, {-3, false}}) {
        SCOPED_TRACE(stored);
        eng::PlayerPrefs::SetInt("PP_Joystick", stored);
        EXPECT_EQ(QV_PlayerPref::GetJoystickOn(), on);
    }
}

// The raw key is part of what is stored on a device: after a change of key, values saved under the
// old one would no longer be found. The -1 default makes a missing sound key fail instead of
// passing as 0.
TEST(QVPlayerPref, SettersStoreUnderTheMemberName) {
    testing_support::TestWorld tw;
    QV_PlayerPref::SetSoundOn(false);
    QV_PlayerPref::SetCamRotOn(33.5f);
    QV_PlayerPref::SetLanguage(8);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PP_SoundEffect", -1), 0);
    EXPECT_FALSE(QV_PlayerPref::GetSoundOn());
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("PP_CameraRot"), 33.5f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PP_Language"), 8);
    EXPECT_EQ(QV_PlayerPref::KeyOf(QV_PlayerPType::PP_DamageText), "PP_DamageText");
}

// An edited preference file may hold any float; the camera reads only values it can use.
TEST(QVPlayerPref, CameraSettingsReadWithinTheirRanges) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        QV_PlayerPType type;
        float stored;
        float read;
        bool logged;
    };
    // Both ends belong to the range: 1 and 100 for the distance, -90 and 90 for the rotation, are
    // read unchanged and without a warning. Values outside go to the nearer end, infinities
    // included. NaN has no nearer end and gives the default, 21 or 50.
    const Case cases[] = {
        {QV_PlayerPType::PP_CameraDist, 7.5f, 7.5f, false},
        {QV_PlayerPType::PP_CameraDist, 1.0f, 1.0f, false},
        {QV_PlayerPType::PP_CameraDist, 100.0f, 100.0f, false},
        {QV_PlayerPType::PP_CameraDist, 0.0f, 1.0f, true},
        {QV_PlayerPType::PP_CameraDist, -5.0f, 1.0f, true},
        {QV_PlayerPType::PP_CameraDist, 1e30f, 100.0f, true},
        {QV_PlayerPType::PP_CameraDist, kInf, 100.0f, true},
        {QV_PlayerPType::PP_CameraDist, std::numeric_limits<float>::quiet_NaN(), 21.0f, true},
        {QV_PlayerPType::PP_CameraRot, -90.0f, -90.0f, false},
        {QV_PlayerPType::PP_CameraRot, 90.0f, 90.0f, false},
        {QV_PlayerPType::PP_CameraRot, 720.0f, 90.0f, true},
        {QV_PlayerPType::PP_CameraRot, -kInf, -90.0f, true},
        {QV_PlayerPType::PP_CameraRot, std::numeric_limits<float>::quiet_NaN(), 50.0f, true},
    };
    for (const Case& c : cases) {
        const std::string key = QV_PlayerPref::KeyOf(c.type);
        SCOPED_TRACE(key + " " + std::to_string(c.stored));
        // A new world in each pass, so that the warning of one case is not found in the log of the
        // next.
        testing_support::TestWorld tw;
        eng::PlayerPrefs::SetFloat(key, c.stored);
        const float read = c.type == QV_PlayerPType::PP_CameraDist ? QV_PlayerPref::GetCamDistOn()
                                                                    : QV_PlayerPref::GetCamRotOn();
        EXPECT_EQ(read, c.read);
        const auto range = QV_PlayerPref::RangeOf(c.type);
        // Both comparisons are false for NaN, so this line also fails if a NaN gets through.
        EXPECT_TRUE(read >= range.min && read <= range.max);
        EXPECT_EQ(tw.log().Contains("The setting " + key + " is", eng::LogLevel::Warning), c.logged);
    }
}

}  // namespace
