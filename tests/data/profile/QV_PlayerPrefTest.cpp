#include "data/profile/QV_PlayerPref.h"

#include <gtest/gtest.h>

#include "platform/core/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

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

TEST(QVPlayerPref, SwitchesReadOnOnlyAboveZero) {
    testing_support::TestWorld tw;
    for (auto [stored, on] : {std::pair{2, true}, {1, true}, {0, false}, {-3, false}}) {
        SCOPED_TRACE(stored);
        eng::PlayerPrefs::SetInt("PP_Joystick", stored);
        EXPECT_EQ(QV_PlayerPref::GetJoystickOn(), on);
    }
}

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

}  // namespace
