#pragma once
// The sound manager: six one-shot sources used in turn, a pool of looping sources behind a
// same-name repeat guard, one music track, and the switches that silence it (the player's
// settings and adverts). Callers name sounds by their path below "Sound/".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

// One recently accepted looping sound, for the repeat guard.
struct SoundData {
    std::string soundName;
    float time = 0.0f;  // the game clock when it was last accepted
};

class SoundHandler final : public eng::Behaviour {
public:
    static constexpr int kOneShotSources = 6;
    static constexpr float HOLD_2DSOUND = 0.1f;
    static constexpr float HOLD_3DSOUND = 0.05f;

    // The sources of the manager's object; a manager made without them gets its own.
    eng::AudioSource* audioBgm = nullptr;
    std::vector<eng::AudioSource*> audioArray;
    int count = 0;  // the next one-shot source

    static SoundHandler* instance;  // the live manager, or null
    static eng::Handle<eng::AudioSource> backgourdMusic;
    static eng::Handle<eng::GameObject> soundGameObject;
    static std::vector<eng::Handle<eng::AudioSource>> audioSource;  // looping sources in use
    static std::vector<SoundData> soundDatas;
    // Looked up before loading; keyed by the full path ("Sound/..."). Clips loaded at their use
    // are not entered (the clip loader caches them already); the hit sounds loaded ahead are,
    // and stand-ins and tests may enter clips.
    static std::map<std::string, std::shared_ptr<eng::AudioClip>> audioClipDict;
    static bool onSound;
    static bool onMusic;
    static bool adsMute;  // held while an advert plays
    static std::string cacheBackgroundMusic;

    // The live manager, made (and kept across scenes) on first use.
    static SoundHandler& Get();

    // Null when there is no such clip.
    static std::shared_ptr<eng::AudioClip> GetAudioClip(const std::string& name);
    static void Play3DSound(const std::string& name, float volume);
    // As Play3DSound unless the clip still plays on the source used last.
    static void Play3DSoundOnceATime(const std::string& name, float volume);
    // Looping: the source that plays it (the caller stops it), or null when refused.
    static eng::AudioSource* Play(const std::string& name, bool isLoop, float volume);
    static void Play(const std::string& name, float volume) { Play(name, false, volume); }
    static bool CheckSoundData(const std::string& name, bool is3DSound);
    static void ClearSoundDict();
    static void PlayBackgroundMusic(const std::string& trackName, float volume);
    static void ResumeBGM();
    static void StopBackgroundMusic(bool muteTheSpeaker);
    // "Attack/Sword_Hit" and a number from 2 to 5.
    static void PlaySlashHit();
    // "Attack/Hit" and 1 or 2.
    static void PlayMagicHit();
    // Loads every clip a blow can draw (those two and a zombie's death) into the clip table, so
    // that a room's first hits read no sound file: a clip is otherwise read at its first use, in
    // the frame of the blow.
    static void LoadHitSounds();

    const std::string& currentMusic() const { return cacheBackgroundMusic; }
    // Requests that passed the switches, newest last (the last 256), for tests.
    const std::vector<std::string>& played() const { return played_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool Live();
    static bool Silenced() { return !onSound || adsMute; }
    bool HasOneShotSources();
    void Remember(const std::string& name);

    std::vector<std::string> played_;
    bool warnedSources_ = false;
};
