/*
 * Plays interface sounds through SoundHandler and mutes sound for adverts. One-shot effects pass
 * through Once and are not tracked, while the roll keeps its source in rolling from PlayRoll1
 * until StopRoll1 so that it can be stopped. The mute calls act on the shared music source and on
 * the adsMute flag in SoundHandler, and hold no state here.
 */
#include "battle/effects/QV_SoundUtils.h"

#include "battle/effects/SoundHandler.h"
#include "platform/core/StaticReset.h"

eng::Handle<eng::AudioSource> QV_SoundUtils::rolling;

namespace {
constexpr const char* kClick = "MenuEffect/NormalMenuSelect";
constexpr const char* kOpenPanel = "MenuEffect/OpenOverlayPanel";
constexpr const char* kClosePanel = "MenuEffect/QuickShowNotice";
constexpr const char* kCoin = "Coin_Pick_Sound";
constexpr const char* kStomp = "Spell/Stomp";
constexpr float kRollVolume = 0.4f;

// A static reset empties the handle without stopping its source, so a roll from before the reset
// cannot be reached afterwards.
const bool kReset = eng::StaticReset::Add([] { QV_SoundUtils::rolling = nullptr; });

void Once(const char* name, float volume = 1.0f) { SoundHandler::Play(name, volume); }
}  // namespace

void QV_SoundUtils::PlayClick() { Once(kClick); }
void QV_SoundUtils::PlayClickAndOpenMenu() {
    Once(kClick);
    Once(kOpenPanel);
}
void QV_SoundUtils::PlayOpenMenu() { Once(kOpenPanel); }
void QV_SoundUtils::PlayClickAndCloseMenu() {
    Once(kClick);
    Once(kClosePanel);
}
void QV_SoundUtils::PlayCloseMenu() { Once(kClosePanel); }
void QV_SoundUtils::PlayGetThing() { Once("SoundEffect/Menu_Gain_Confirm"); }
void QV_SoundUtils::PlayPickCoin() { Once(kCoin, 0.5f); }
void QV_SoundUtils::PlayLvUpZoom() { Once("SoundEffect/LevelUpZoom", 0.3f); }
void QV_SoundUtils::PlayWheel() { Once(kStomp, 0.4f); }

void QV_SoundUtils::PlayRoll1() {
    rolling = SoundHandler::Play("Roll1", true, 1.0f);
    // The source may have been refused, hence the test. The volume set here replaces the 1.0 asked
    // for above and matches PlayRoll2.
    if (rolling) rolling->set_volume(kRollVolume);
}

void QV_SoundUtils::StopRoll1() {
    // the stopped source goes back to the sound manager, which reclaims it on its next loop
    if (rolling) rolling->Stop();
    // Forgetting the source makes a second stop harmless, since it cannot touch a source the
    // manager has already reclaimed.
    rolling = nullptr;
}

void QV_SoundUtils::PlayRoll2() { Once("roll2", kRollVolume); }
void QV_SoundUtils::PlaySucceedLong() { Once("QTE_Success", 0.6f); }
void QV_SoundUtils::PlayWeaponLevelUP() { Once("MenuEffect/WeaponLevelUp", 0.5f); }
void QV_SoundUtils::PlayChangeRunes() { Once("MenuEffect/changeRunes_sound", 0.5f); }
void QV_SoundUtils::PlayGameOverCountDown() { Once("Footsteps_1-old1"); }
void QV_SoundUtils::PlayTouchFloor() { Once(kStomp, 0.4f); }
void QV_SoundUtils::PlayOpenBox() { Once(kCoin, 0.5f); }
void QV_SoundUtils::PlayBoxReach() { Once("MenuEffect/PageFlipClick", 0.5f); }
void QV_SoundUtils::PlayEquipSoundEffect() { Once("MenuEffect/EquipSoundEffect"); }

// Nothing counts the calls, so one ADS_Unmute ends the mute however often this ran.
void QV_SoundUtils::ADS_Mute() {
    BGM_Mute();
    SoundHandler::adsMute = true;
}

void QV_SoundUtils::ADS_Unmute() {
    BGM_Unmute();
    SoundHandler::adsMute = false;
}

void QV_SoundUtils::BGM_Mute() {
    if (SoundHandler::backgourdMusic) SoundHandler::backgourdMusic->set_mute(true);
}

void QV_SoundUtils::BGM_Unmute() {
    if (SoundHandler::backgourdMusic) SoundHandler::backgourdMusic->set_mute(false);
}
