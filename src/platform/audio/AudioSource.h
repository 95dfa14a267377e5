#pragma once
// A sound source on an object: one clip it plays (looping or not) and any number of one-shots
// over it. Its playing state follows the clip's length in real time (sound is not slowed by
// the game's time scale), the same headless and in the window; the mixer only makes it heard.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {

class AudioSource final : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void set_clip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void set_volume(float v);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void set_pitch(float p);   // clamped to [-3, 3]
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // kept; sound is not placed in space

    // Plays the clip from the start (restarting it if it plays).
    void Play();
    // Plays `clip` once over whatever plays, at volume x `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding (muted sound still plays, unheard).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return clipTime_; }

    // Advances playback by `realSeconds`; the audio module calls this once a frame.
    void Advance(float realSeconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;
        float volumeScale = 1.0f;
        int mixerVoice = 0;
    };
    float EffectiveVolume(float scale) const;
    void PushVolume();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float clipTime_ = 0.0f;
    int clipVoice_ = 0;
    std::vector<Voice> oneShots_;
};

}  // namespace eng
