#pragma once
// The game's interface sounds by meaning (click, open, close, gains, the wheel's roll), and the
// mute held while an advert plays. Pages call these instead of naming sound files.
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

class QV_SoundUtils {
public:
    QV_SoundUtils() = delete;

    // The looping roll while it plays; empty when the sound manager refused it.
    static eng::Handle<eng::AudioSource> rolling;

    static void PlayClick();
    static void PlayClickAndOpenMenu();
    static void PlayOpenMenu();
    static void PlayClickAndCloseMenu();
    static void PlayCloseMenu();
    static void PlayGetThing();
    static void PlayPickCoin();
    static void PlayLvUpZoom();
    static void PlayWheel();
    static void PlayRoll1();
    static void StopRoll1();
    static void PlayRoll2();
    static void PlaySucceedLong();
    static void PlayWeaponLevelUP();
    static void PlayChangeRunes();
    static void PlayGameOverCountDown();
    static void PlayTouchFloor();
    static void PlayOpenBox();
    static void PlayBoxReach();
    static void PlayEquipSoundEffect();

    static void ADS_Mute();
    static void ADS_Unmute();
    static void BGM_Mute();
    static void BGM_Unmute();
};
