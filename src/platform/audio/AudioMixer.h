#pragma once
// Where sound is made audible: the null mixer headless (it records what it was asked) and the
// SDL2_mixer one in the window. Voices are numbered by the mixer; 0 means none.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual const char* Name() const = 0;
    virtual int Play(AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

class NullAudioMixer final : public AudioMixer {
public:
    struct Event {
        std::string what;  // "play", "stop", "pause", "resume", "volume"
        std::string clip;  // for plays
        int voice = 0;
        float volume = 0;
        bool loop = false;
    };
    const char* Name() const override { return "null"; }
    int Play(AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override { Record({"stop", {}, voice}); }
    void SetPaused(int voice, bool paused) override { Record({paused ? "pause" : "resume", {}, voice}); }
    void SetVolume(int voice, float volume) override { Record({"volume", {}, voice, volume}); }
    // What the mixer was asked, in order: the latest kKeptEvents at most, so that a long headless
    // session (runs played one after another) does not grow by every sound it ever made. Once full,
    // each sound drops the oldest at the front, which a deque does without moving the rest.
    static constexpr std::size_t kKeptEvents = 1024;
    const std::deque<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    void Record(Event event);

    std::deque<Event> events_;
    int next_ = 1;
};

// SDL2_mixer on the default audio device. If the device cannot be opened, it logs once and
// plays nothing (the game goes on silent).
class SdlAudioMixer final : public AudioMixer {
public:
    SdlAudioMixer();
    ~SdlAudioMixer() override;
    bool ok() const { return ok_; }
    const char* Name() const override { return "SDL2_mixer"; }
    int Play(AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;

private:
    int Channel(int voice) const;
    bool ok_ = false;
    std::vector<int> voiceOfChannel_;  // the voice each mixer channel plays, 0 if none
    int next_ = 1;
};

}  // namespace eng
