/*
 * Checks what SoundHandler decides to play by reading the list that played() returns. Sound
 * effects and music both add their names to that list, so a suppressed request shows up as a
 * missing entry.
 */
#include "effects/SoundHandler.h"

#include <gtest/gtest.h>

#include "startup/QV_PlayerPref.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

TEST(SoundHandler, NothingPlaysWhileSoundIsOffOrAnAdvertRuns) {
    TestWorld tw;
    QV_PlayerPref::SetSoundOn(false);
    SoundHandler::Play3DSound("DoorOpenSound", 1.0f);
    QV_PlayerPref::SetSoundOn(true);
    // Sound is switched on again first, so only this flag can silence the next call.
    SoundHandler::mutedForAd = true;
    SoundHandler::Play("DoorFireOpen", true, 1.0f);
    EXPECT_TRUE(SoundHandler::Get().played().empty());

    SoundHandler::mutedForAd = false;
    SoundHandler::Play("DoorOpenSound", 1.0f);
    EXPECT_EQ(SoundHandler::Get().played(), std::vector<std::string>{"DoorOpenSound"});
}

TEST(SoundHandler, SlashHitPicksANumberFromTwoToFive) {
    TestWorld tw;
    QV_PlayerPref::SetSoundOn(true);
    for (int i = 0; i < 40; ++i) SoundHandler::PlaySlashHit();
    for (const auto& name : SoundHandler::Get().played()) {
        ASSERT_EQ(name.rfind("Attack/Sword_Hit", 0), 0u) << name;
        // The prefix is 16 characters long, so Attack/Sword_Hit3 leaves 3.
        const int n = std::stoi(name.substr(16));
        EXPECT_GE(n, 2);
        EXPECT_LE(n, 5);
    }
}

TEST(SoundHandler, TheCurrentTrackIsNotRestarted) {
    TestWorld tw;
    SoundHandler::PlayBackgroundMusic("BGM/Overworld", 0.5f);
    SoundHandler::PlayBackgroundMusic("BGM/Overworld", 0.5f);
    SoundHandler::PlayBackgroundMusic("BGM/CrystalCave", 0.5f);
    EXPECT_EQ(SoundHandler::Get().currentMusic(), "BGM/CrystalCave");
    // The repeated Overworld request leaves no second entry.
    EXPECT_EQ(SoundHandler::Get().played(),
              (std::vector<std::string>{"BGM/Overworld", "BGM/CrystalCave"}));
}

}  // namespace
