/*
 * Keeps the playing state of one source by its own clock and passes each change on to the mixer as
 * numbered voices. Play and PlayOneShot start voices and note their numbers, Advance moves the
 * clip and the one-shots forward by real seconds and retires them at their length, and Stop, Pause
 * and the volume setters address the voices still noted. A voice number of 0 means the mixer has
 * nothing to be told, while the timing runs on regardless.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace eng {

namespace {
// Looked up afresh on each use, since SetMixer can replace the mixer and a kept reference would
// dangle.
AudioMixer& Mixer() { return World::Get().GetSystem<AudioSystem>().mixer(); }
}  // namespace

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    World::Get().GetSystem<AudioSystem>().Add(this);
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // FindSystem is tested for null here, so that a source disabled when no audio system is
    // present has nothing to leave.
    if (auto* s = World::Get().FindSystem<AudioSystem>()) s->Remove(this);
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (playing_) {
        // Only the clip's own voice ends here; one-shots hold their own clips and play on.
        if (clipVoice_) Mixer().Stop(clipVoice_);
        clipVoice_ = 0;
        playing_ = false;
        clipTime_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::set_volume(float v) {
    const float volume = Mathf::Clamp01(v);
    // every voice already sounds at the volume it has: a source that plays many one-shots and is
    // given the same volume before each would otherwise re-tell the mixer of all of them each time
    if (volume == volume_) return;
    volume_ = volume;
    PushVolume();
}

void AudioSource::set_pitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }

void AudioSource::set_mute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    PushVolume();
}

// With volume 0.5 and scale 0.4 this gives 0.2. Muting yields 0 without touching volume_, so
// unmuting brings the old level back.
float AudioSource::EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

void AudioSource::PushVolume() {
    if (!World::Current() || !World::Current()->FindSystem<AudioSystem>()) return;
    if (clipVoice_) Mixer().SetVolume(clipVoice_, EffectiveVolume(1.0f));
    for (const auto& v : oneShots_)
        if (v.mixerVoice) Mixer().SetVolume(v.mixerVoice, EffectiveVolume(v.volumeScale));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::WarningF("The sound source on \"{0}\" is switched off and cannot play", name());
        return;
    }
    if (clipVoice_) Mixer().Stop(clipVoice_);
    clipVoice_ = 0;
    clipTime_ = 0;
    paused_ = false;
    // silence (a missing clip) has nothing to play: the source stays quiet and not playing
    playing_ = clip_ && clip_->length() > 0;
    // A silent clip with a length still counts as playing and is timed by Advance, but takes no
    // voice, so clipVoice_ stays 0.
    if (playing_ && !clip_->isSilence()) clipVoice_ = Mixer().Play(*clip_, EffectiveVolume(1.0f), pitch_, loop_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("A one-shot was asked for without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::WarningF("The sound source on \"{0}\" is switched off and cannot play", name());
        return;
    }
    if (clip->length() <= 0) return;
    // The entry shares ownership of the clip, which keeps its length readable until Advance drops
    // it. The scale is bounded below at 0 but not above.
    Voice v{clip, 0.0f, std::max(0.0f, volumeScale), 0};
    if (!clip->isSilence()) v.mixerVoice = Mixer().Play(*clip, EffectiveVolume(v.volumeScale), pitch_, false);
    oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    // Without an audio system there is no mixer to call, so only the source's own records are
    // reset.
    if (!World::Current() || !World::Current()->FindSystem<AudioSystem>()) {
        oneShots_.clear();
        playing_ = paused_ = false;
        return;
    }
    if (clipVoice_) Mixer().Stop(clipVoice_);
    for (const auto& v : oneShots_)
        if (v.mixerVoice) Mixer().Stop(v.mixerVoice);
    clipVoice_ = 0;
    oneShots_.clear();
    playing_ = false;
    paused_ = false;
    clipTime_ = 0;
}

void AudioSource::Pause() {
    // A source with nothing playing does not become paused, so paused_ is set only over a clip or
    // one-shot that was running.
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    if (clipVoice_) Mixer().SetPaused(clipVoice_, true);
    for (const auto& v : oneShots_)
        if (v.mixerVoice) Mixer().SetPaused(v.mixerVoice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (clipVoice_) Mixer().SetPaused(clipVoice_, false);
    for (const auto& v : oneShots_)
        if (v.mixerVoice) Mixer().SetPaused(v.mixerVoice, false);
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Advance(float realSeconds) {
    if (paused_ || realSeconds <= 0) return;
    // The sign of the pitch is dropped: at -2, 0.1 s of real time moves the position forward by
    // 0.2 s. At pitch 0 nothing advances or ends.
    const float step = realSeconds * std::fabs(pitch_);
    if (playing_ && clip_) {
        clipTime_ += step;
        const float length = clip_->length();
        if (clipTime_ >= length) {
            if (loop_ && length > 0) {
                // Keeps the overshoot so the loop does not drift: 2.2 s into a 2 s clip becomes
                // 0.2 s.
                clipTime_ = std::fmod(clipTime_, length);
            } else {
                // the mixer's channel has ended by itself
                playing_ = false;
                clipTime_ = 0;
                // Forget the finished voice, or a later Stop or volume change would still address
                // it.
                clipVoice_ = 0;
            }
        }
    }
    for (auto& v : oneShots_) v.time += step;
    std::erase_if(oneShots_, [](const Voice& v) { return v.time >= v.clip->length(); });
}

}  // namespace eng
