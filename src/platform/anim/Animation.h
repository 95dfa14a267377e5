#pragma once
// The legacy clip player: plays named clips on its object one after another or cross-faded,
// at their own speed and wrap mode, and fires their events. Doors, traps and crates use it.
//
// Stepped by the AnimationSystem in the systems' Update phase, by the frame's scaled time.
// The default clip plays on its own at the first step after the player is enabled, unless
// something plays already (templates add the clips after the component).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace eng {

enum class QueueMode { CompleteOthers, PlayNow };
// Clips have no layers here, so both modes stop every other clip.
enum class PlayMode { StopSameLayer, StopAll };

// One clip's playback in a legacy player.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const std::shared_ptr<const AnimationClipData>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }

    float speed() const { return speed_; }
    void set_speed(float speed);
    // Seconds played; grows past the length while the clip loops.
    float time() const { return static_cast<float>(time_); }
    void set_time(float seconds);
    float normalizedTime() const;
    void set_normalizedTime(float normalized);
    // Default: the clip's own mode, then the player's, then the clip's loop flag.
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode mode) { wrapMode_ = mode; }
    // An enabled state plays.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    float weight() const { return weight_; }
    void set_weight(float weight);

private:
    friend class Animation;
    void Restart();
    void Halt();

    std::string name_;
    std::shared_ptr<const AnimationClipData> clip_;
    float speed_ = 1.0f;
    double time_ = 0.0;
    WrapMode wrapMode_ = WrapMode::Default;
    bool enabled_ = false;
    bool fresh_ = true;  // not stepped since it (re)started: an event at its start is still due
    float weight_ = 1.0f;
    float fadeTarget_ = 1.0f;
    float fadeRate_ = 0.0f;  // weight per second toward fadeTarget_; 0 for no fade
    bool removed_ = false;
    unsigned touched_ = 0;   // bumped by every outside change, so a step does not undo it
};

class Animation final : public Behaviour {
public:
    Animation() = default;
    ~Animation() override;

    // ---- clips ----
    // Adds the clip under its own name or `newName`; a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClipData> clip, const std::string& newName = {});
    void RemoveClip(const std::string& name);
    int GetClipCount() const;
    // The default clip (played by Play() and automatically).
    std::shared_ptr<const AnimationClipData> clip() const;
    void set_clip(std::shared_ptr<const AnimationClipData> clip);
    bool playAutomatically() const { return playAutomatically_; }
    void set_playAutomatically(bool value) { playAutomatically_ = value; }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode mode) { wrapMode_ = mode; }

    // ---- playing ----
    // Starts the clip and stops the others (and the queue). A clip already playing goes on.
    bool Play();
    bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    // With CompleteOthers the clip starts when everything playing has ended (at once when
    // nothing plays); a looping clip never ends, so what is queued behind it waits for Stop.
    AnimationState* PlayQueued(const std::string& name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    // Fades the clip in and every other one out over `fadeLength` seconds.
    void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Stops and rewinds every clip; the queue is emptied.
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);

    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Gives every clip's state the same speed: 0 holds each clip where it is (a playing clip stays
    // playing, and its events wait), 1 plays them all at the normal pace.
    // A page uses it to hold its animation while another page covers it.
    void SetSpeedOfAllStates(float speed);

    // The state of a clip. An unknown name gives a detached state that changes nothing, with a
    // warning, so that `anim["Open"].set_speed(2)` on a model without that clip is harmless.
    AnimationState& operator[](const std::string& name);
    AnimationState* GetState(const std::string& name) const;
    std::vector<AnimationState*> states() const;
    int queuedCount() const { return static_cast<int>(queue_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    void Step(float dt);
    // Advances every playing clip; returns the seconds left of `dt` after the last clip to end
    // stopped, or a negative number when something still plays (or nothing ended).
    double StepStates(double dt);
    WrapMode ResolveWrap(const AnimationState& state) const;
    AnimationState* Find(std::string_view name) const;
    void WarnMissing(const std::string& name, const char* caller);
    void StopAllBut(const AnimationState* keep);
    void PurgeRemoved();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::deque<std::string> queue_;
    std::string defaultClip_;
    AnimationState scratch_;
    bool playAutomatically_ = true;
    bool autoPlayPending_ = false;
    WrapMode wrapMode_ = WrapMode::Default;
    int stepDepth_ = 0;
    int systemSlot_ = -1;
    std::unordered_set<std::string> reported_;
};

}  // namespace eng
