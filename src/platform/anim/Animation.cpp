/*
 * Plays named clips on one object and moves their time, weight and events forward step by step.
 * Calls such as Play and CrossFade only change the states and the queue; Step then advances the
 * enabled states through StepStates, sends the events they passed and starts queued clips once the
 * last one has ended. Events run in the middle of a step and may call back into the player. For
 * that reason touched_ tells the step that a state was changed meanwhile, and stepDepth_ delays
 * the freeing of removed states until the step is over.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

// ---- AnimationState ----

void AnimationState::set_speed(float speed) {
    if (std::isfinite(speed)) speed_ = speed;
    ++touched_;
}

void AnimationState::set_time(float seconds) {
    if (!std::isfinite(seconds)) return;
    time_ = seconds;
    // An event exactly at the new time counts as not yet fired, so the next step includes it.
    fresh_ = true;
    ++touched_;
}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.0f ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::set_normalizedTime(float normalized) { set_time(normalized * length()); }

void AnimationState::set_enabled(bool enabled) {
    // Only the change from off to on marks the state fresh. The time is kept, so the clip resumes
    // where it was, unlike Restart.
    if (enabled && !enabled_) fresh_ = true;
    enabled_ = enabled;
    ++touched_;
}

void AnimationState::set_weight(float weight) {
    if (std::isnan(weight)) return;
    weight_ = std::max(0.0f, weight);
    // A weight set by hand cancels a running fade; otherwise the next step would pull it on toward
    // the fade target.
    fadeRate_ = 0.0f;
    ++touched_;
}

void AnimationState::Restart() {
    time_ = 0.0;
    fresh_ = true;
    enabled_ = true;
    weight_ = fadeTarget_ = 1.0f;
    fadeRate_ = 0.0f;
    ++touched_;
}

// Rewinds as well as stops, but leaves weight and fade target alone; Restart is what puts those
// back to 1.
void AnimationState::Halt() {
    enabled_ = false;
    time_ = 0.0;
    fresh_ = true;
    fadeRate_ = 0.0f;
    ++touched_;
}

// ---- Animation: life ----

Animation::~Animation() = default;

void Animation::OnEnable() {
    autoPlayPending_ = true;
    World::Get().GetSystem<AnimationSystem>().Add(*this);
}

void Animation::OnDisable() {
    if (auto* system = World::Get().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animation::OnDestroy() {
    if (auto* system = World::Get().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// ---- clips ----

AnimationState* Animation::Find(std::string_view name) const {
    // While a step runs, a removed state can still sit in the list beside its replacement of the
    // same name, so removed ones are skipped.
    for (const auto& s : states_)
        if (!s->removed_ && s->name_ == name) return s.get();
    return nullptr;
}

void Animation::WarnMissing(const std::string& name, const char* caller) {
    // One warning per name for the life of the player, whoever asks: after Play has reported a
    // name, CrossFade stays silent about it.
    if (!reported_.insert(name).second) return;
    Log::WarningF("The clip player of '{0}' has no clip '{1}' ({2} ignored)",
                  gameObject() ? gameObject()->name() : std::string("?"), name, caller);
}

void Animation::AddClip(std::shared_ptr<const AnimationClipData> clip, const std::string& newName) {
    if (!clip) {
        Log::WarningF("The clip player of '{0}' was given no clip", gameObject() ? gameObject()->name() : "?");
        return;
    }
    std::string name = newName.empty() ? clip->name : newName;
    // The replacement is a new, disabled state, so replacing a playing clip stops it. Pointers to
    // the old state dangle once it is purged.
    if (AnimationState* existing = Find(name)) existing->removed_ = true;
    auto state = std::make_unique<AnimationState>();
    state->name_ = name;
    // Must be read before the next line moves the clip pointer away.
    state->speed_ = clip->speed;
    state->clip_ = std::move(clip);
    states_.push_back(std::move(state));
    if (defaultClip_.empty()) defaultClip_ = name;
    PurgeRemoved();
}

void Animation::RemoveClip(const std::string& name) {
    AnimationState* state = Find(name);
    if (!state) return;
    // removal is deferred while stepping: an event may remove the clip that fired it
    state->removed_ = true;
    state->enabled_ = false;
    queue_.erase(std::remove(queue_.begin(), queue_.end(), name), queue_.end());
    PurgeRemoved();
}

void Animation::PurgeRemoved() {
    // StepStates holds raw pointers to the states it walks, so nothing is freed during a step;
    // Step purges when the outermost one finishes.
    if (stepDepth_ > 0) return;
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return s->removed_; }),
                  states_.end());
}

int Animation::GetClipCount() const {
    return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->removed_; }));
}

std::shared_ptr<const AnimationClipData> Animation::clip() const {
    AnimationState* state = Find(defaultClip_);
    return state ? state->clip_ : nullptr;
}

void Animation::set_clip(std::shared_ptr<const AnimationClipData> clip) {
    if (!clip) {
        defaultClip_.clear();
        return;
    }
    // The same data already held under its own name keeps its state and progress; different data
    // under that name replaces it.
    if (!Find(clip->name) || Find(clip->name)->clip_ != clip) AddClip(clip);
    defaultClip_ = clip->name;
}

// ---- playing ----

void Animation::StopAllBut(const AnimationState* keep) {
    for (const auto& s : states_)
        if (s.get() != keep && s->enabled_) s->Halt();
}

bool Animation::Play() {
    if (defaultClip_.empty() || !Find(defaultClip_)) {
        WarnMissing(defaultClip_.empty() ? std::string("(default)") : defaultClip_, "Play");
        return false;
    }
    return Play(defaultClip_);
}

bool Animation::Play(const std::string& name, PlayMode) {
    AnimationState* state = Find(name);
    if (!state) {
        WarnMissing(name, "Play");
        return false;
    }
    // An explicit start overrides the automatic one, which would otherwise still be due at the
    // first step.
    autoPlayPending_ = false;
    queue_.clear();
    StopAllBut(state);
    if (!state->enabled_) {
        state->Restart();
    } else {
        // An already playing clip keeps its time but drops any fade and jumps to full weight.
        state->weight_ = state->fadeTarget_ = 1.0f;
        state->fadeRate_ = 0.0f;
        ++state->touched_;
    }
    return true;
}

AnimationState* Animation::PlayQueued(const std::string& name, QueueMode queue, PlayMode mode) {
    AnimationState* state = Find(name);
    if (!state) {
        WarnMissing(name, "PlayQueued");
        return nullptr;
    }
    autoPlayPending_ = false;
    if (queue == QueueMode::PlayNow || !isPlaying()) {
        Play(name, mode);
    } else {
        // Names are queued rather than states, so a clip replaced while it waits is looked up
        // afresh when its turn comes.
        queue_.push_back(name);
    }
    return state;
}

void Animation::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
    AnimationState* state = Find(name);
    if (!state) {
        WarnMissing(name, "CrossFade");
        return;
    }
    // Written as a negation so that a NaN length also falls through to a plain Play. With nothing
    // to fade from, the clip starts at full weight.
    if (!(fadeLength > 0.0f) || !isPlaying()) {
        Play(name, mode);
        return;
    }
    autoPlayPending_ = false;
    queue_.clear();
    // The rate is for a full change from 0 to 1: a fade of 0.5 s gives 2 per second, so a clip
    // already at weight 0.5 is gone after 0.25 s.
    float rate = 1.0f / fadeLength;
    for (const auto& s : states_) {
        if (s.get() == state || !s->enabled_) continue;
        s->fadeTarget_ = 0.0f;
        s->fadeRate_ = rate;
        ++s->touched_;
    }
    if (!state->enabled_) {
        state->Restart();
        // Must follow Restart, which sets full weight. A clip that is already playing keeps its
        // time and fades up from its present weight.
        state->weight_ = 0.0f;
    }
    state->fadeTarget_ = 1.0f;
    state->fadeRate_ = rate;
    ++state->touched_;
}

void Animation::Stop() {
    queue_.clear();
    for (const auto& s : states_) s->Halt();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* state = Find(name)) state->Halt();
}

void Animation::Rewind() {
    // Enabled states go on playing from the start, and events at time 0 become due again.
    for (const auto& s : states_) s->set_time(0.0f);
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* state = Find(name)) state->set_time(0.0f);
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* state = Find(name);
    return state && state->enabled_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_ && !s->removed_; });
}

void Animation::SetSpeedOfAllStates(float speed) {
    for (const auto& s : states_)
        if (!s->removed_) s->set_speed(speed);
}

AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* state = Find(name)) return *state;
    WarnMissing(name, "a state lookup");
    // All failed lookups share this one state, so each new miss also resets what an earlier
    // returned reference points to.
    scratch_ = AnimationState{};
    scratch_.name_ = name;
    return scratch_;
}

AnimationState* Animation::GetState(const std::string& name) const { return Find(name); }

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    for (const auto& s : states_)
        if (!s->removed_) out.push_back(s.get());
    return out;
}

// ---- stepping ----

WrapMode Animation::ResolveWrap(const AnimationState& state) const {
    // The first setting that is not Default wins, and the result itself is never Default.
    if (state.wrapMode_ != WrapMode::Default) return state.wrapMode_;
    if (state.clip_ && state.clip_->wrapMode != WrapMode::Default) return state.clip_->wrapMode;
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    return state.clip_ && state.clip_->loop ? WrapMode::Loop : WrapMode::Once;
}

void Animation::Step(float dt) {
    if (!std::isfinite(dt)) return;
    ++stepDepth_;
    if (autoPlayPending_) {
        // Spent on this step even if nothing can start; a default clip supplied later waits for an
        // explicit Play or the next enabling.
        autoPlayPending_ = false;
        if (playAutomatically_ && !isPlaying() && Find(defaultClip_)) Play(defaultClip_);
    }
    double left = StepStates(dt);
    // what was queued starts as the last clip ends, with the rest of the step; bounded by the
    // queue, which each start shortens
    while (left >= 0.0 && !queue_.empty() && !isPlaying() && !IsDestroyPending()) {
        // Copied, not referenced, because pop_front destroys the element.
        std::string name = queue_.front();
        queue_.pop_front();
        AnimationState* state = Find(name);
        if (!state) continue;
        std::deque<std::string> rest;
        // Play empties the queue, so the remaining names are set aside and put back before
        // StepStates, whose events may then change the queue.
        rest.swap(queue_);
        Play(name);
        for (auto& n : rest) queue_.push_back(std::move(n));
        // If the last clip ended 0.04 s before the end of the step, the next one starts and
        // advances by those 0.04 s.
        left = StepStates(left);
    }
    if (--stepDepth_ == 0) PurgeRemoved();
}

double Animation::StepStates(double dt) {
    // A snapshot, because events may add states while the loop runs; a clip started by an event
    // first advances in a later step.
    std::vector<AnimationState*> playing;
    for (const auto& s : states_)
        if (s->enabled_ && !s->removed_) playing.push_back(s.get());
    if (playing.empty()) return -1.0;

    double leftover = -1.0;  // the smallest overshoot among clips that ended: the last to end
    bool ended = false;
    std::vector<detail::EventCrossing> crossings;
    for (AnimationState* s : playing) {
        if (!s->enabled_ || s->removed_) continue;  // stopped by an earlier clip's event
        double length = s->clip_ ? std::max(0.0f, s->clip_->length) : 0.0;
        double t0 = s->time_;
        double t1 = t0 + dt * s->speed_;
        bool fresh = s->fresh_;
        s->fresh_ = false;
        // Stored before the events are sent, so a handler that sets the time is not overwritten.
        s->time_ = t1;
        if (s->fadeRate_ > 0.0f) {
            float step = static_cast<float>(s->fadeRate_ * dt);
            s->weight_ = s->weight_ < s->fadeTarget_ ? std::min(s->fadeTarget_, s->weight_ + step)
                                                     : std::max(s->fadeTarget_, s->weight_ - step);
            if (s->weight_ == s->fadeTarget_) s->fadeRate_ = 0.0f;
        }
        WrapMode wrap = ResolveWrap(*s);
        // The step writes the fields directly without raising this counter, so a difference after
        // the events means that a handler changed the state.
        unsigned touched = s->touched_;
        if (s->clip_ && !s->clip_->events.empty() && gameObject()) {
            detail::ClipWrap clipWrap = wrap == WrapMode::Loop       ? detail::ClipWrap::Loop
                                        : wrap == WrapMode::PingPong ? detail::ClipWrap::PingPong
                                                                     : detail::ClipWrap::Clamp;
            detail::CollectEventCrossings(*s->clip_, clipWrap, t0, t1, fresh, crossings);
            auto clip = s->clip_;  // an event may replace the clip
            for (const auto& c : crossings) {
                const AnimationEventData& event = clip->events[c.index];
                gameObject()->SendMessage(event.functionName, event.argument);
                if (IsDestroyPending()) return -1.0;
            }
        }
        if (s->touched_ != touched || s->removed_) continue;  // an event replayed or stopped it
        if (s->fadeTarget_ == 0.0f && s->weight_ <= 0.0f) {
            s->Halt();  // faded out
            continue;
        }
        // Other modes never end by themselves: ClampForever stays enabled past its length and so
        // holds back the queue.
        if (wrap == WrapMode::Once || wrap == WrapMode::Default) {
            bool forwardEnd = s->speed_ >= 0.0f && t1 >= length;
            bool backwardEnd = s->speed_ < 0.0f && t1 <= 0.0;
            if (forwardEnd || backwardEnd) {
                // Turns the overshoot from clip time into step time. With length 1, time 0.9,
                // speed 2 and a step of 0.1, t1 is 1.1 and 0.1 / 2 leaves 0.05 s. The clamp below
                // covers a time that was set far beyond the end.
                double over = s->speed_ != 0.0f ? (forwardEnd ? t1 - length : -t1) / std::fabs(s->speed_) : 0.0;
                over = std::clamp(over, 0.0, dt);
                leftover = ended ? std::min(leftover, over) : over;
                ended = true;
                s->Halt();
            }
        }
    }
    if (!ended || isPlaying()) return -1.0;
    return leftover;
}

}  // namespace eng
