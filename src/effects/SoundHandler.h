#pragma once
// The sound manager: clips cached by name, six one-shot sources used in turn, looping sources,
// the background music, and the switches that silence it (the player's settings and adverts).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

class SoundHandler final : public eng::Behaviour {
public:
    static SoundHandler* instance;
    // The manager, made (and kept across scenes) on first use.
    static SoundHandler& Get();
    // Set while an advert plays.
    static bool mutedForAd;
    static constexpr int kOneShotSources = 6;

    // Once on the next one-shot source; nothing while sound is off or muted for an advert.
    static void Play3DSound(const std::string& name, float volume);
    // Once (as Play3DSound) or looping on a free looping source.
    static void Play(const std::string& name, bool loop, float volume);
    static void Play(const std::string& name, float volume) { Play3DSound(name, volume); }
    static void StopLoop(const std::string& name);
    // "Attack/Sword_Hit" and a number from 2 to 5.
    static void PlaySlashHit();
    // Plays the track looping unless it is already the current one; muted while music is off.
    static void PlayBackgroundMusic(const std::string& track, float volume);
    static void ClearSoundDict();

    const std::string& currentMusic() const { return currentMusic_; }
    // Names played, newest last (the last 256), for tests.
    const std::vector<std::string>& played() const { return played_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<eng::AudioClip> Clip(const std::string& name);
    static bool Silenced();
    void Remember(const std::string& name);

    std::map<std::string, std::shared_ptr<eng::AudioClip>> clips_;
    std::vector<eng::AudioSource*> oneShots_;
    std::vector<eng::AudioSource*> loops_;
    eng::AudioSource* music_ = nullptr;
    int nextOneShot_ = 0;
    std::string currentMusic_;
    std::vector<std::string> played_;
};
