/*
 * Starts sounds and music as objects are enabled or started, through SoundHandler by name or
 * directly on an audio source. SoundGlobalRegister keeps a shared map that each SoundGlobalSource
 * joins in Start, so the register's Awake must have run by then.
 */
#include "battle/effects/SoundComponents.h"

#include "battle/effects/SoundHandler.h"
#include "platform/core/StaticReset.h"

SoundGlobalRegister* SoundGlobalRegister::instance = nullptr;

namespace {
constexpr float kChangedMusicVolume = 0.8f;
constexpr float kMinPitch = 0.9f;
constexpr float kMaxPitch = 1.1f;

const bool kReset = eng::StaticReset::Add([] { SoundGlobalRegister::instance = nullptr; });
}  // namespace

void SuperAddSound::OnEnable() { SoundHandler::Play3DSound(_path, volume); }

void SuperSoundPreload::Start() {
    // Volume 0 sends each sound through the handler once without it being heard.
    for (const auto& name : soundHere) SoundHandler::Play3DSound(name, 0.0f);
}

void SelfBGMChanger::OnEnable() { SoundHandler::PlayBackgroundMusic(BGM_Path, kChangedMusicVolume); }

void SoundPlug::OnEnable() {
    Invoke(
        [this] {
            // Tested when the delay ends, as the source may be gone by then.
            if (src) src->Play();
        },
        delayTime, "SoundPlug");
}

void RandomSFX::Start() {
    asource = GetComponent<eng::AudioSource>();
    if (!asource || clips.empty()) return;
    asource->set_clip(clips[eng::Random::Range(0, static_cast<int>(clips.size()))]);
    asource->Play();
    asource->set_pitch(eng::Random::Range(kMinPitch, kMaxPitch));
}

void SoundGlobalRegister::Awake() { instance = this; }

void SoundGlobalRegister::OnDestroy() {
    GlobalSoundRegister.clear();
    // A newer register may have taken over in its own Awake; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void SoundGlobalSource::Start() {
    if (!SoundGlobalRegister::instance) return;
    // try_emplace keeps the first source under a key, so a later one with the same keyId is
    // ignored.
    SoundGlobalRegister::instance->GlobalSoundRegister.try_emplace(keyId, linkedSource);
}
