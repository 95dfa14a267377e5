/*
 * Plays the interface sounds through QV_SoundUtils and checks what reaches SoundHandler: the clip
 * names in order, the volume of the source used last, and that no looping source was made. The
 * other tests follow the looping roll, held in QV_SoundUtils::rolling, and the mute put around an
 * advert. SoundHandler keeps its state in statics, so each test creates a TestWorld before it
 * gives a clip or plays a sound.
 */
#include "battle/effects/QV_SoundUtils.h"

#include <gtest/gtest.h>

#include "battle/effects/SoundHandler.h"
#include "battle/effects/EffectsTestKit.h"
#include "support/TestWorld.h"

namespace {

using effects_test::GiveClip;
using testing_support::TestWorld;

// One row of the table below. play is a plain function pointer, so it takes a static function
// without arguments, and names lists the clips in the order they must be requested.
struct InterfaceSound {
    const char* label;
    void (*play)();
    std::vector<std::string> names;
    float volume;  // of the last one
};

// gtest finds PrintTo through the argument's type, so it must stay in the same namespace as
// InterfaceSound; a failure then prints the label instead of raw bytes.
void PrintTo(const InterfaceSound& c, std::ostream* os) { *os << c.label; }

class QVSoundUtilsNames : public testing::TestWithParam<InterfaceSound> {};

TEST_P(QVSoundUtilsNames, PlaysItsClipsOnceAtItsVolume) {
    const InterfaceSound& c = GetParam();
    TestWorld tw;
    c.play();
    const auto& handler = SoundHandler::Get();
    EXPECT_EQ(handler.played(), c.names);
    // count is the source the next one-shot will take, so the last one used is one behind it.
    // Adding kOneShotSources first keeps the sum from going negative: with six sources, count 2
    // gives 1, and a wrapped count of 0 gives 5.
    const int last = (handler.count + SoundHandler::kOneShotSources - 1) % SoundHandler::kOneShotSources;
    EXPECT_FLOAT_EQ(handler.audioArray[last]->volume(), c.volume);
    EXPECT_TRUE(SoundHandler::audioSource.empty()) << "interface sounds are one-shots";
}

const InterfaceSound kInterfaceSounds[] = {
    {"Click", QV_SoundUtils::PlayClick, {"MenuEffect/NormalMenuSelect"}, 1},
    {"ClickAndOpenMenu", QV_SoundUtils::PlayClickAndOpenMenu, {"MenuEffect/NormalMenuSelect", "MenuEffect/OpenOverlayPanel"}, 1},
    {"OpenMenu", QV_SoundUtils::PlayOpenMenu, {"MenuEffect/OpenOverlayPanel"}, 1},
    {"ClickAndCloseMenu", QV_SoundUtils::PlayClickAndCloseMenu, {"MenuEffect/NormalMenuSelect", "MenuEffect/QuickShowNotice"}, 1},
    {"CloseMenu", QV_SoundUtils::PlayCloseMenu, {"MenuEffect/QuickShowNotice"}, 1},
    {"GetThing", QV_SoundUtils::PlayGetThing, {"SoundEffect/Menu_Gain_Confirm"}, 1},
    {"PickCoin", QV_SoundUtils::PlayPickCoin, {"Coin_Pick_Sound"}, 0.5f},
    {"LvUpZoom", QV_SoundUtils::PlayLvUpZoom, {"SoundEffect/LevelUpZoom"}, 0.3f},
    {"Wheel", QV_SoundUtils::PlayWheel, {"Spell/Stomp"}, 0.4f},
    {"Roll2", QV_SoundUtils::PlayRoll2, {"roll2"}, 0.4f},
    {"SucceedLong", QV_SoundUtils::PlaySucceedLong, {"QTE_Success"}, 0.6f},
    {"WeaponLevelUP", QV_SoundUtils::PlayWeaponLevelUP, {"MenuEffect/WeaponLevelUp"}, 0.5f},
    {"ChangeRunes", QV_SoundUtils::PlayChangeRunes, {"MenuEffect/changeRunes_sound"}, 0.5f},
    {"GameOverCountDown", QV_SoundUtils::PlayGameOverCountDown, {"Footsteps_1-old1"}, 1},
    {"TouchFloor", QV_SoundUtils::PlayTouchFloor, {"Spell/Stomp"}, 0.4f},
    {"OpenBox", QV_SoundUtils::PlayOpenBox, {"Coin_Pick_Sound"}, 0.5f},
    {"BoxReach", QV_SoundUtils::PlayBoxReach, {"MenuEffect/PageFlipClick"}, 0.5f},
    {"EquipSoundEffect", QV_SoundUtils::PlayEquipSoundEffect, {"MenuEffect/EquipSoundEffect"}, 1},
};

// The label becomes part of the test name, so labels must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, QVSoundUtilsNames, testing::ValuesIn(kInterfaceSounds),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(QVSoundUtils, TheRollLoopsQuietlyUntilStopped) {
    TestWorld tw({.frameTime = 1.0f / 64.0f});
    GiveClip("Roll1", 2);
    QV_SoundUtils::PlayRoll1();
    ASSERT_TRUE(QV_SoundUtils::rolling);
    eng::AudioSource* roll = QV_SoundUtils::rolling.get();
    EXPECT_TRUE(roll->loop());
    EXPECT_TRUE(roll->isPlaying());
    EXPECT_FLOAT_EQ(roll->volume(), 0.4f);

    QV_SoundUtils::StopRoll1();
    EXPECT_FALSE(QV_SoundUtils::rolling);
    EXPECT_FALSE(roll->isPlaying());
    QV_SoundUtils::PlayRoll1();
    EXPECT_FALSE(QV_SoundUtils::rolling) << "a roll within 0.1 s of the last is refused";
    // Seven frames of 1/64 s make about 0.109 s, just past the 0.1 s limit; six would make 0.094 s
    // and the roll would still be refused.
    tw.RunFrames(7);
    QV_SoundUtils::PlayRoll1();
    EXPECT_EQ(QV_SoundUtils::rolling.get(), roll) << "the stopped source is taken again";
}

TEST(QVSoundUtils, NoRollWhileSoundIsOff) {
    TestWorld tw;
    GiveClip("Roll1", 2);
    SoundHandler::onSound = false;
    QV_SoundUtils::PlayRoll1();
    EXPECT_FALSE(QV_SoundUtils::rolling);
    // Stopping must cope with an empty rolling handle, since the refused roll never filled it.
    QV_SoundUtils::StopRoll1();
    EXPECT_FALSE(QV_SoundUtils::rolling);
    EXPECT_TRUE(SoundHandler::audioSource.empty());
}

TEST(QVSoundUtils, AnAdvertSilencesEffectsAndMusicUntilItEnds) {
    TestWorld tw;
    GiveClip("Home_BGM", 60);
    SoundHandler::PlayBackgroundMusic("Home_BGM", 0.5f);
    auto& music = *SoundHandler::backgourdMusic;

    QV_SoundUtils::ADS_Mute();
    EXPECT_TRUE(music.mute());
    QV_SoundUtils::PlayClick();
    // The click asked for during the advert is dropped, not queued: the list still holds just the
    // track that started before the mute.
    EXPECT_EQ(SoundHandler::Get().played(), std::vector<std::string>{"Home_BGM"});

    QV_SoundUtils::ADS_Unmute();
    EXPECT_FALSE(music.mute());
    EXPECT_TRUE(music.isPlaying());
    QV_SoundUtils::PlayClick();
    EXPECT_EQ(SoundHandler::Get().played().back(), "MenuEffect/NormalMenuSelect");
}

TEST(QVSoundUtils, TheAdvertUnmuteDoesNotRestartStoppedMusic) {
    TestWorld tw;
    GiveClip("Home_BGM", 60);
    SoundHandler::PlayBackgroundMusic("Home_BGM", 0.5f);
    // The music is stopped before the advert begins, so lifting the mute must leave it stopped;
    // only music that was playing may be heard again.
    SoundHandler::StopBackgroundMusic(true);
    QV_SoundUtils::ADS_Mute();
    QV_SoundUtils::ADS_Unmute();
    EXPECT_FALSE(SoundHandler::backgourdMusic->isPlaying());
}

}  // namespace
