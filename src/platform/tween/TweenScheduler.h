#pragma once
// The tween scheduler: one world system that eases values over time (positions, scales,
// rotations, opacities, colours, free values), runs delayed calls and plays sequences of
// them. Game code uses the static facade in Tween.h; engine modules may build their own kinds
// of tween on Create(TweenSpec).
//
// Time: each tween counts its own clock, advanced in the systems' Update phase by the frame's
// scaled time (the default) or its unscaled time. A tween made during a frame starts counting
// on the next frame, so a delayed call of s seconds made at game time T runs in the first frame
// whose time reaches T + s.
//
// Slots: the pool holds a fixed number of tweens (Init; kDefaultCapacity before). When a tween
// is asked for while every slot is taken, the pool grows and logs one warning, so no game
// action is lost; HasFreeSlot() keeps answering against the configured capacity, so callers
// that skip cosmetic work when the pool is busy go on skipping it. Only a runaway far beyond the
// capacity (kGrowthLimit times it) is refused: the call logs an error and returns an invalid
// handle, and that tween's callbacks never run.
//
// Lifetime: a tween bound to an object (its target, or the object given to SetLink) ends with
// that object, silently: nothing of it is called again once the object is destroyed. Cancel
// and Complete by object act on every tween bound to a game object or to any of its components.
// An exception thrown by a callback or a value setter is logged and ends only that tween,
// without further callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"

namespace eng {

class TweenScheduler;

namespace detail {
struct TweenSlot;
}

// Restart: every loop plays from start to end. PingPong: every loop goes to the end and back
// (a loop takes twice the duration and ends on the start value). Yoyo: every loop is one
// way, alternating (two loops make one there-and-back).
enum class LoopType { Restart, PingPong, Yoyo };

// Scaled follows Time.timeScale and stops while the game is frozen; Unscaled runs on real
// frame time (interface animations of a pause menu).
enum class UpdateTime { Scaled, Unscaled };

// How a tween moves between its values.
enum class TweenMotion {
    Eased,  // start to end along the ease
    Punch,  // a damped oscillation around the start, the end value read as the push
    Shake,  // random jolts around the start, the end value read as the strength per axis
};

// Up to four floats: a float, a Vector2, a Vector3 or a Color.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    static TweenValue Of(float x) { return {{x, 0, 0, 0}}; }
    static TweenValue Of(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    float AsFloat() const { return v[0]; }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

// Everything a kind of tween tells the scheduler.
struct TweenSpec {
    // Reads the target's current value (the start, unless `from` is given); may be empty when
    // `from` is given and the mask is full.
    std::function<TweenValue()> get;
    // Writes a value to the target: called every frame while the tween runs.
    std::function<void(const TweenValue&)> set;
    TweenValue to;
    bool hasFrom = false;
    TweenValue from;
    int components = 1;     // floats of the value in use (1 to 4)
    unsigned mask = 0xF;    // the ones this tween drives (bit i for float i)
    // When the mask is partial: true reads the other floats back from the target each frame
    // (another mover may change them), false keeps them at their start (Euler angles, which
    // do not survive a round trip through a rotation).
    bool rereadOthers = true;
    float duration = 0.0f;
    // The object the setter and getter call into: the tween ends silently when it is destroyed.
    Object* target = nullptr;
    TweenMotion motion = TweenMotion::Eased;
    // Punch: swings per second. Shake: jolts per second.
    float vibrato = 10.0f;
    // Punch: how far it swings back past the start (0 to 1).
    float elasticity = 1.0f;
    // Shake: how far each jolt may turn away from the reverse of the previous one (degrees).
    float randomness = 90.0f;
    // Shake: the jolts shrink towards the end.
    bool fadeOut = true;
};

// What every call that makes a tween returns: the tween's id (never 0 for a tween that was
// made) and chainable settings. Settings apply whenever they are called, also after the tween
// began; on an ended tween, an invalid handle, or after the world is gone they do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    int id() const { return id_; }
    // A tween was made (it may have ended since).
    bool valid() const { return id_ != 0; }
    // Still scheduled: waiting, running or paused.
    bool IsTweening() const;
    bool IsPaused() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `count` loops of `type`; -1 (any negative) loops until cancelled; 0 and 1 play once.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(UpdateTime time);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Plays backwards: the target jumps now to the end value (an offset when SetRelative was
    // called first) and tweens back to where it was.
    TweenHandle& From();
    // Starts from this value instead of the target's value when the tween begins.
    TweenHandle& SetFrom(float value);
    TweenHandle& SetFrom(Vector2 value);
    TweenHandle& SetFrom(Vector3 value);
    TweenHandle& SetFrom(Color value);
    // Binds the tween to an object besides its target: it ends silently when that object is
    // destroyed, and Cancel/Complete/IsTweening of that object include it.
    TweenHandle& SetLink(Object* owner);

    // Once, when the start delay has passed.
    TweenHandle& OnStart(std::function<void()> callback);
    // Every frame the tween moves, the last one included.
    TweenHandle& OnUpdate(std::function<void()> callback);
    // At the end of each loop.
    TweenHandle& OnStepComplete(std::function<void()> callback);
    // Once, when every loop has played or when the tween is completed early.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Once, when the tween ends in any way but with its object's destruction.
    TweenHandle& OnKill(std::function<void()> callback);

    void Cancel();
    void Complete();
    void Pause();
    void Play();

protected:
    friend class TweenScheduler;
    friend class SequenceHandle;
    TweenHandle(TweenScheduler* scheduler, std::weak_ptr<void> alive, int id)
        : scheduler_(scheduler), alive_(std::move(alive)), id_(id) {}
    // The tween's slot while it is scheduled, else null.
    detail::TweenSlot* Slot() const;
    TweenScheduler* scheduler() const;

    TweenScheduler* scheduler_ = nullptr;
    std::weak_ptr<void> alive_;  // expires with the scheduler
    int id_ = 0;
};

// A timeline of tweens and callbacks played as one tween. Build it before it starts (the
// frame after it was made, or after its delay): later additions are refused with a warning.
// The tweens added to it stop running on their own; their own delay and loops play inside the
// sequence (endless loops are refused), so settle them before adding them. Pausing one of them
// does nothing: pause the sequence. The sequence's own settings (delay, loops, ease,
// callbacks) apply to the whole timeline; callbacks on the timeline run only while it plays
// forwards.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    // At the end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the start of the previous Append or Join.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);
    // Length of one pass of the timeline, in seconds.
    float duration() const;

private:
    friend class TweenScheduler;
    using TweenHandle::TweenHandle;
    SequenceHandle& Add(double at, const TweenHandle* tween, std::function<void()> callback);
};

class TweenScheduler final : public WorldSystem {
public:
    // what the game's start-up asks for, so that code running before it (tests, tools) meets
    // the same pool
    static constexpr int kDefaultCapacity = 1200;
    static constexpr int kGrowthLimit = 16;

    explicit TweenScheduler(World& world);
    ~TweenScheduler() override;

    // Sets the pool's capacity; tweens already running are kept.
    void Init(int capacity);
    int capacity() const { return capacity_; }

    TweenHandle Create(TweenSpec spec);
    // Runs `action` after `seconds`; bound to `owner` when given (it dies with it).
    TweenHandle DelayedCall(float seconds, std::function<void()> action, Object* owner = nullptr);
    SequenceHandle Sequence();

    void Cancel(int id);
    // Every tween bound to the object's game object or to any of its components.
    void Cancel(const Object* object);
    void CancelAll();
    // Jumps to the end: the final value is set and on-complete runs once.
    void Complete(int id);
    void Complete(const Object* object);
    void CompleteAll();
    void Pause(int id);
    void Resume(int id);
    // Pauses (resumes) every tween scheduled now, whoever paused it; tweens made afterwards run.
    void PauseAll();
    void ResumeAll();
    // Pauses the tweens running now and returns their ids, so that the caller can resume just
    // those and leave alone the tweens someone else paused.
    std::vector<int> PauseRunning();

    bool IsTweening(int id) const;
    bool IsTweening(const Object* object) const;
    bool IsPaused(int id) const;
    // A tween made now would fit in the configured capacity.
    bool HasFreeSlot() const { return activeCount_ < capacity_; }
    // Tweens scheduled (waiting, running, paused, or inside a sequence).
    int ActiveCount() const { return activeCount_; }

    void Update() override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    struct Place;

    detail::TweenSlot* Find(int id) const;
    bool IsLive(const detail::TweenSlot& slot, int id) const;
    detail::TweenSlot* Allocate(uint32_t& index);
    TweenHandle HandleFor(int id);
    void Bind(detail::TweenSlot& slot, Object* object, bool asTarget);
    bool TargetsAlive(const detail::TweenSlot& slot) const;
    bool OwnedBy(const detail::TweenSlot& slot, int objectId) const;
    std::vector<int> IdsOf(const Object* object) const;
    std::vector<uint32_t> SlotsOf(int owner) const;
    std::vector<int> TopLevelIds() const;

    void Advance(detail::TweenSlot& slot, double dt);
    Place Locate(const detail::TweenSlot& slot) const;
    bool Evaluate(detail::TweenSlot& slot);
    bool Capture(detail::TweenSlot& slot);
    bool Apply(detail::TweenSlot& slot, const Place& place);
    TweenValue ValueAt(const detail::TweenSlot& slot, float t) const;
    void MakeShake(detail::TweenSlot& slot);
    bool PlaySequence(detail::TweenSlot& sequence, const Place& place);
    bool PlaySpan(detail::TweenSlot& sequence, double fromPos, double toPos, bool forward);
    void Rewind(detail::TweenSlot& sequence);
    void ApplyFrom(detail::TweenSlot& slot);

    // Runs a callback of the tween, guarded; false when the tween ended meanwhile.
    bool Fire(detail::TweenSlot& slot, std::function<void()> detail::TweenSlot::*callback, const char* what);
    // Runs `call` guarded: an exception is logged and ends the tween silently.
    template <class F>
    bool Guarded(detail::TweenSlot& slot, const char* what, F&& call);
    void CompleteSlot(detail::TweenSlot& slot);
    void Kill(detail::TweenSlot& slot, bool withCallbacks);
    void Release(detail::TweenSlot& slot);
    // Lets the ended tweens go; `compact` also takes them out of the list whatever their number.
    void Flush(bool compact = false);

    World& world_;
    std::shared_ptr<int> alive_;
    int capacity_ = kDefaultCapacity;
    bool warnedFull_ = false;
    std::vector<std::unique_ptr<detail::TweenSlot>> slots_;  // stable: callbacks may make more
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> active_;                           // creation order
    std::vector<uint32_t> released_;                         // freed once no callback runs
    std::vector<uint32_t> dropped_;                          // freed, still in active_ as dead
    std::unordered_map<int, uint32_t> slotOfId_;
    // game object's instance id -> the slots bound to it (a slot bound twice is listed twice),
    // so that acting on one object's tweens does not walk every scheduled one
    std::unordered_map<int, std::vector<uint32_t>> slotsOfObject_;
    uint64_t nextOrder_ = 0;                                 // creation order of the slots
    int activeCount_ = 0;
    int nextId_ = 1;
    int depth_ = 0;                                          // callbacks in progress
};

}  // namespace eng
