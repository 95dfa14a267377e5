/*
 * Runs the tweens, delayed calls and sequences of one world out of a pool of reusable slots, which
 * handles reach by id. Each frame Update adds the frame time to the running top-level slots, and
 * Evaluate turns the elapsed time into a place in the loops, captures the start value once, writes
 * the new value and fires the callbacks. A sequence sets the elapsed time of its children and
 * sends them through the same Evaluate. Since a callback may end or create tweens, Kill only marks
 * a slot dead, and Flush recycles it once depth_ is back at 0. Code that goes on after a callback
 * must first ask IsLive with an id saved before the call.
 */
#include "platform/tween/TweenScheduler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace eng {

namespace {
// frame times add up in floating point: three frames of 0.1 s reach a 0.3 s end
constexpr double kTimeSlack = 1e-5;
// a tween whose loops are far shorter than a frame reports at most this many loop ends a frame
constexpr long long kMaxStepsPerFrame = 1000;
}  // namespace

namespace detail {

// One entry of a sequence's timeline, placed `at` seconds from its start.
struct SequenceItem {
    double at = 0.0;
    int tweenId = 0;  // 0: a callback
    std::function<void()> callback;
    // Set just before the callback runs, so it runs once per forward leg; Rewind clears it.
    bool fired = false;
};

// One record serves all three kinds. It lives behind a unique_ptr, so a reference to it stays
// valid when slots_ grows during a callback.
struct TweenSlot {
    enum class Kind : uint8_t { Tween, Delay, Sequence };

    // The slot's own position in slots_. It has to be put back after each reset, because Bind and
    // Release file the slot under it.
    uint32_t index = 0;
    int id = 0;
    uint64_t order = 0;  // the place in the scheduler's creation order
    bool dead = true;
    Kind kind = Kind::Tween;
    // what the frame's pass reads of every tween, together at the front
    bool hasTarget = false;
    // The flags tell an unbound slot from one whose object has died: both have an empty handle,
    // but only the second must end.
    bool hasLink = false;
    int parent = 0;  // id of the sequence that plays this tween
    Handle<Object> target;
    Handle<Object> link;
    // Kept as a plain number so that Bind can still find the entry in slotsOfObject_ after the
    // object itself is gone.
    int targetOwner = 0;
    int linkOwner = 0;

    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    UpdateTime time = UpdateTime::Scaled;
    bool relative = false;
    bool paused = false;
    bool captured = false;   // start and end values are known
    bool started = false;    // on-start ran
    bool completed = false;  // on-complete ran
    // Update passes over the slot in the frame it was made, which leaves the caller time to chain
    // its settings.
    long long madeFrame = 0;
    // Loop ends already reported through on-step-complete.
    long long stepsDone = 0;
    // Seconds played, start delay included.
    double elapsed = 0.0;

    TweenSpec spec;
    TweenValue start;
    TweenValue end;
    std::vector<Vector3> shake;  // the jolts' offsets, both ends at zero

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // In the order of adding, not of time; PlaySpan walks them in this order.
    std::vector<SequenceItem> items;
    // Where the last tween was placed, by whatever call, and so where Join puts the next one.
    // Callbacks and intervals leave it alone.
    double lastAppendAt = 0.0;
    long long lastLeg = 0;
    double lastPos = -1.0;  // before the timeline's first item
};

}  // namespace detail

using detail::TweenSlot;

// What Locate works out from a slot's elapsed time, without changing the slot.
struct TweenScheduler::Place {
    bool started = false;   // the start delay has passed
    bool finished = false;  // every loop has played
    long long leg = 0;      // one way of the timeline; a ping-pong loop has two
    long long cycle = 0;    // the loop
    bool forward = true;
    float t = 0.0f;         // progress from start (0) to end (1)
};

namespace {

// Keeps slots from being reused while a callback may still refer to them.
struct Busy {
    // Holds a reference to the scheduler's own counter, so nested scopes add up and Flush does
    // nothing until the outermost one has closed.
    explicit Busy(int& depth) : depth_(depth) { ++depth_; }
    ~Busy() { --depth_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& depth_;
};

// A component counts as its game object, so tweens made on different components of one object are
// found, cancelled and ended together. The object must not be null.
int OwnerIdOf(const Object* object) {
    if (auto* c = dynamic_cast<const Component*>(object); c && c->gameObject()) return c->gameObject()->GetInstanceID();
    return object->GetInstanceID();
}

long long LegsPerLoop(LoopType type) { return type == LoopType::PingPong ? 2 : 1; }

// Start delay plus all legs. A delay of 0.5 s and two ping-pong loops of 1 s give 0.5 + 2 * 2 * 1
// = 4.5 s; endless loops give infinity.
double TotalOf(const TweenSlot& s) {
    if (s.loops < 0) return std::numeric_limits<double>::infinity();
    const double legs = static_cast<double>(std::max(1, s.loops)) * static_cast<double>(LegsPerLoop(s.loopType));
    return s.delay + legs * s.duration;
}

bool Finite(float v) { return std::isfinite(v); }

// Negative, infinite and NaN times become 0, as one of them would spoil all later sums of elapsed
// time.
float CheckedSeconds(float seconds, const char* what) {
    if (Finite(seconds) && seconds >= 0.0f) return seconds;
    Log::WarningF("A tween's {0} of {1} s was read as 0", what, seconds);
    return 0.0f;
}

// A random direction among the axes that `strength` moves.
Vector3 Flatten(Vector3 d, Vector3 strength) {
    // Removing the still axes can leave almost nothing to normalize; the first moving axis is used
    // then. With no moving axis the result hardly matters, since MakeShake multiplies it by a zero
    // strength.
    if (strength.x == 0.0f) d.x = 0.0f;
    if (strength.y == 0.0f) d.y = 0.0f;
    if (strength.z == 0.0f) d.z = 0.0f;
    if (d.sqrMagnitude() > 1e-8f) return d.normalized();
    if (strength.x != 0.0f) return Vector3::right();
    if (strength.y != 0.0f) return Vector3::up();
    return Vector3::forward();
}

Vector3 RandomDirection(RandomSource& rng, Vector3 strength) {
    // An even z together with an even angle spreads the directions evenly over the sphere. The max
    // keeps rounding from handing sqrt a negative number when z is close to 1 or -1.
    float z = Random::Range(rng, -1.0f, 1.0f);
    float a = Random::Range(rng, 0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Flatten({r * std::cos(a), r * std::sin(a), z}, strength);
}

// The reverse of `d`, turned by up to `maxDegrees` within the axes `strength` moves.
Vector3 Rebound(Vector3 d, float maxDegrees, RandomSource& rng, Vector3 strength) {
    Vector3 back = -d;
    int moving = (strength.x != 0.0f) + (strength.y != 0.0f) + (strength.z != 0.0f);
    // Along a single axis there is nothing to turn towards, so the jolts just alternate.
    if (moving < 2 || maxDegrees <= 0.0f) return back;
    Vector3 axis;
    if (moving == 2) {
        // With two moving axes the turn goes around the third, which keeps the result in their
        // plane: a strength of (1, 1, 0) turns around forward.
        axis = strength.x == 0.0f ? Vector3::right() : (strength.y == 0.0f ? Vector3::up() : Vector3::forward());
    } else {
        // A random axis at right angles to `back`. The cross product vanishes when the two
        // directions are parallel, so up and then right are tried; `back` cannot be parallel to
        // both.
        axis = Vector3::Cross(back, RandomDirection(rng, Vector3::one()));
        if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(back, Vector3::up());
        if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(back, Vector3::right());
    }
    float angle = Random::Range(rng, -maxDegrees, maxDegrees);
    return Flatten(Quaternion::AngleAxis(angle, axis.normalized()) * back, strength);
}

}  // namespace

// ---- the scheduler ----

TweenScheduler::TweenScheduler(World& world) : world_(world), alive_(std::make_shared<int>(0)) {}

TweenScheduler::~TweenScheduler() {
    // Handles watch this only weakly, so from here on their calls do nothing, even those made
    // while the slots' callbacks are being destroyed.
    alive_.reset();
    depth_ = 1;  // the slots go with the scheduler; nothing is called any more
}

void TweenScheduler::Init(int capacity) {
    // A refused size leaves the pool as it was. A size below the number of running tweens ends
    // none of them; it only moves the limits that Allocate checks.
    if (capacity < 1) {
        Log::WarningF("A tween pool of {0} slots was asked for; it keeps {1}", capacity, capacity_);
        return;
    }
    capacity_ = capacity;
    warnedFull_ = false;
    slots_.reserve(static_cast<size_t>(capacity));
    active_.reserve(static_cast<size_t>(capacity));
}

TweenSlot* TweenScheduler::Find(int id) const {
    // Only live tweens are in the map, since Release takes the id out. An old id therefore finds
    // nothing, even when its slot already serves another tween.
    if (id == 0) return nullptr;
    auto it = slotOfId_.find(id);
    return it == slotOfId_.end() ? nullptr : slots_[it->second].get();
}

// The id is compared too, because a slot that is alive may by now belong to a newer tween.
bool TweenScheduler::IsLive(const TweenSlot& slot, int id) const { return !slot.dead && slot.id == id; }

TweenSlot* TweenScheduler::Allocate(uint32_t& index) {
    // The capacity is a soft limit: beyond it one warning is logged and the pool grows, and only
    // at kGrowthLimit times the capacity is a tween refused. The product is taken in long long so
    // that a large capacity cannot overflow.
    if (activeCount_ >= capacity_) {
        if (static_cast<long long>(activeCount_) >= static_cast<long long>(capacity_) * kGrowthLimit) {
            Log::ErrorF("A tween was refused: {0} tweens are running, {1} times the pool's {2} slots", activeCount_,
                        kGrowthLimit, capacity_);
            return nullptr;
        }
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::WarningF("The tween pool's {0} slots are all in use; it grows to take more", capacity_);
        }
    }
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenSlot>());
    }
    TweenSlot& s = *slots_[index];
    s.index = index;
    s.dead = false;
    // Ids count up from 1 and wrap at INT_MAX, so 0 stays free for "none". After a wrap a
    // long-running tween may still hold the next number, which is then passed over.
    do {
        s.id = nextId_;
        nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    } while (slotOfId_.count(s.id));
    s.madeFrame = world_.time().frameCount;
    s.order = nextOrder_++;
    slotOfId_[s.id] = index;
    // New slots go to the end, so active_ stays in creation order whichever slot was reused.
    active_.push_back(index);
    ++activeCount_;
    return &s;
}

TweenHandle TweenScheduler::HandleFor(int id) { return TweenHandle(this, alive_, id); }

// Sets, replaces or, with a null object, removes one of the slot's two bindings, and keeps
// slotsOfObject_ in step with it.
void TweenScheduler::Bind(TweenSlot& s, Object* object, bool asTarget) {
    bool& has = asTarget ? s.hasTarget : s.hasLink;
    int& owner = asTarget ? s.targetOwner : s.linkOwner;
    if (has) {
        auto it = slotsOfObject_.find(owner);
        std::vector<uint32_t>& slots = it->second;
        // When target and link share an owner the slot is listed twice; exactly one entry goes, so
        // the other binding stays filed. Filling the gap with the last entry breaks the order,
        // which SlotsOf restores.
        auto at = std::find(slots.begin(), slots.end(), s.index);
        *at = slots.back();
        slots.pop_back();
        // An empty list must not stay behind, because IsTweening(object) only asks whether the key
        // exists.
        if (slots.empty()) slotsOfObject_.erase(it);
        has = false;
    }
    if (!object) return;
    (asTarget ? s.target : s.link) = Handle<Object>(object);
    owner = OwnerIdOf(object);
    has = true;
    slotsOfObject_[owner].push_back(s.index);
}

// The live slots bound to the object, each once, in the order they were made (the order of
// `active_`).
std::vector<uint32_t> TweenScheduler::SlotsOf(int owner) const {
    auto it = slotsOfObject_.find(owner);
    if (it == slotsOfObject_.end()) return {};
    // A copy, since killing the slots it names changes the original list while the caller is still
    // walking.
    std::vector<uint32_t> slots = it->second;
    // Sorting by the unique creation number also brings double entries next to each other, which
    // std::unique needs.
    std::sort(slots.begin(), slots.end(), [&](uint32_t a, uint32_t b) { return slots_[a]->order < slots_[b]->order; });
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    return slots;
}

bool TweenScheduler::TargetsAlive(const TweenSlot& s) const {
    return (!s.hasTarget || s.target) && (!s.hasLink || s.link);
}

bool TweenScheduler::OwnedBy(const TweenSlot& s, int objectId) const {
    return (s.hasTarget && s.targetOwner == objectId) || (s.hasLink && s.linkOwner == objectId);
}

TweenHandle TweenScheduler::Create(TweenSpec spec) {
    // The mask has one bit per component. With 3 components the full mask is 0b111, so a mask of
    // 0b1010 is cut to 0b010; a mask left with no bits means all components.
    spec.components = std::clamp(spec.components, 1, 4);
    spec.mask &= (1u << spec.components) - 1u;
    if (spec.mask == 0) spec.mask = (1u << spec.components) - 1u;
    bool partial = spec.mask != (1u << spec.components) - 1u;
    // A getter can be left out only when a start value is given and all components move; otherwise
    // the values of the rest have to be read from the target.
    if (!spec.set || (!spec.get && (!spec.hasFrom || partial))) {
        Log::Error("A tween without a way to read or write its value was refused");
        return {};
    }
    spec.duration = CheckedSeconds(spec.duration, "duration");
    uint32_t index = 0;
    TweenSlot* s = Allocate(index);
    if (!s) return {};
    s->kind = TweenSlot::Kind::Tween;
    Object* target = spec.target;
    s->duration = spec.duration;
    s->spec = std::move(spec);
    if (target) Bind(*s, target, true);
    return HandleFor(s->id);
}

// The action is stored as the on-step-complete callback, so with SetLoops(3) it runs three times,
// and on-complete stays free for the caller. The owner takes the link binding, so a later SetLink
// replaces it.
TweenHandle TweenScheduler::DelayedCall(float seconds, std::function<void()> action, Object* owner) {
    uint32_t index = 0;
    TweenSlot* s = Allocate(index);
    if (!s) return {};
    s->kind = TweenSlot::Kind::Delay;
    s->duration = CheckedSeconds(seconds, "delay");
    s->onStepComplete = std::move(action);
    if (owner) Bind(*s, owner, false);
    return HandleFor(s->id);
}

SequenceHandle TweenScheduler::Sequence() {
    uint32_t index = 0;
    TweenSlot* s = Allocate(index);
    if (!s) return {};
    // Its duration starts at 0 and grows with each item that Add accepts.
    s->kind = TweenSlot::Kind::Sequence;
    return SequenceHandle(this, alive_, s->id);
}

// ---- the frame ----

void TweenScheduler::Update() {
    {
        Busy busy(depth_);
        const TimeState& time = world_.time();
        const long long frame = time.frameCount;
        // tweens made during this pass are in the list already but wait for the next frame
        for (size_t i = 0; i < active_.size(); ++i) {
            // A callback may make both active_ and slots_ grow, so the loop goes by index and
            // keeps a reference only to the slot, which does not move.
            TweenSlot& s = *slots_[active_[i]];
            // Children of a sequence get their time from PlaySpan alone; advancing them here would
            // play them twice.
            if (s.dead || s.parent != 0) continue;
            // Comes before the pause test, so a paused tween also ends when its object is gone.
            if (!TargetsAlive(s)) {
                Kill(s, false);
                continue;
            }
            if (s.paused || s.madeFrame == frame) continue;
            Advance(s, s.time == UpdateTime::Unscaled ? time.unscaledDeltaTime : time.deltaTime);
        }
    }
    // Outside the block above, because Flush returns at once while that Busy is still counted.
    Flush(true);
}

void TweenScheduler::Advance(TweenSlot& s, double dt) {
    s.elapsed += dt;
    Evaluate(s);
}

TweenScheduler::Place TweenScheduler::Locate(const TweenSlot& s) const {
    Place p;
    // Negative while the start delay is running.
    double local = s.elapsed - s.delay;
    if (local < -kTimeSlack) return p;
    p.started = true;
    local = std::max(0.0, local);
    const long long perLoop = LegsPerLoop(s.loopType);
    const bool endless = s.loops < 0;
    const long long loops = std::max(1, s.loops);
    const double leg = s.duration;
    // The place at the very end. Two ping-pong loops have legs 0 to 3; the last one runs backward,
    // so cycle is 1 and t is 0, back at the start value.
    auto finish = [&](long long lastLeg) {
        p.finished = true;
        p.leg = lastLeg;
        p.cycle = lastLeg / perLoop;
        p.forward = s.loopType == LoopType::Restart || lastLeg % 2 == 0;
        p.t = p.forward ? 1.0f : 0.0f;
    };
    // A zero duration cannot be divided by, so the tween is over as soon as its delay is; an
    // endless one ends after a single loop.
    if (leg <= 0.0) {
        finish(endless ? perLoop - 1 : loops * perLoop - 1);
        return p;
    }
    if (!endless && local >= static_cast<double>(loops * perLoop) * leg - kTimeSlack) {
        finish(loops * perLoop - 1);
        return p;
    }
    // The slack lets a time just short of a leg's end count as the next leg, and the clamp then
    // lifts the slightly negative remainder to 0. For a ping-pong of 0.5 s legs, 0.7 s gives leg
    // 1, 0.4 of the way in, running backward, so t is 0.6.
    long long l = static_cast<long long>(std::floor((local + kTimeSlack) / leg));
    double into = std::clamp((local - static_cast<double>(l) * leg) / leg, 0.0, 1.0);
    p.leg = l;
    p.cycle = l / perLoop;
    p.forward = s.loopType == LoopType::Restart || l % 2 == 0;
    p.t = static_cast<float>(p.forward ? into : 1.0 - into);
    return p;
}

// Returns false once the slot must not be touched any more. The order is fixed: capture, on-start,
// value, on-update, loop ends, on-complete.
bool TweenScheduler::Evaluate(TweenSlot& s) {
    const int id = s.id;
    Place p = Locate(s);
    if (!p.started) return true;
    // The start value is read before on-start runs, so moving the target in that callback does not
    // change the tween's path.
    if (!s.captured && !Capture(s)) return false;
    if (!s.started) {
        s.started = true;
        if (!Fire(s, &TweenSlot::onStart, "on-start")) return false;
    }
    if (s.kind == TweenSlot::Kind::Tween && !Apply(s, p)) return false;
    if (s.kind == TweenSlot::Kind::Sequence && !PlaySequence(s, p)) return false;
    if (!Fire(s, &TweenSlot::onUpdate, "on-update")) return false;
    // `cycle` counts from 0, so the loop in progress is added only when it has finished.
    long long done = p.finished ? p.cycle + 1 : p.cycle;
    // Drops loop ends beyond the limit: with 5000 due and none reported, the count jumps to 4000
    // and 1000 are fired.
    s.stepsDone = std::max(s.stepsDone, done - kMaxStepsPerFrame);
    while (s.stepsDone < done) {
        // Counted before the call, so a callback that completes its own tween does not get the
        // same loop end again.
        ++s.stepsDone;
        const char* what = s.kind == TweenSlot::Kind::Delay ? "delayed call" : "on-step-complete";
        if (!Fire(s, &TweenSlot::onStepComplete, what)) return false;
    }
    // A child can be evaluated at its end more than once; the flag keeps on-complete to one call
    // per play.
    if (p.finished && !s.completed) {
        s.completed = true;
        if (!Fire(s, &TweenSlot::onComplete, "on-complete")) return false;
        // inside a sequence a tween stays, to be played again by the sequence's next loop
        if (s.parent == 0) {
            Kill(s, true);
            return false;
        }
    }
    return IsLive(s, id);
}

bool TweenScheduler::Capture(TweenSlot& s) {
    // Delays and sequences have no value to read, but the flag still matters: it closes a sequence
    // to further items.
    if (s.kind != TweenSlot::Kind::Tween) {
        s.captured = true;
        return true;
    }
    const TweenSpec& spec = s.spec;
    const unsigned full = (1u << spec.components) - 1u;
    TweenValue current;
    if (!spec.hasFrom || spec.mask != full) {
        if (!Guarded(s, "value getter", [&] { current = s.spec.get(); })) return false;
    }
    // Components outside the mask keep the current value at both ends and so stand still.
    s.start = current;
    s.end = current;
    for (int i = 0; i < spec.components; ++i) {
        if (!(spec.mask & (1u << i))) continue;
        if (spec.hasFrom) s.start.v[i] = spec.from.v[i];
        // From a start of 10, a `to` of 5 ends at 15 when relative and at 5 otherwise.
        s.end.v[i] = s.relative ? s.start.v[i] + spec.to.v[i] : spec.to.v[i];
    }
    if (spec.motion == TweenMotion::Shake) MakeShake(s);
    s.captured = true;
    return true;
}

void TweenScheduler::MakeShake(TweenSlot& s) {
    const TweenSpec& spec = s.spec;
    // A vibrato of 10 over 0.5 s gives 5 stretches between 6 points. Points 0 and 5 stay at zero,
    // so the target leaves from and returns to its start; a single stretch has no point between
    // and does not move.
    int jolts = std::max(1, static_cast<int>(std::lround(spec.vibrato * s.duration)));
    Vector3 strength = spec.to.AsVector3();
    // An axis outside the mask counts as still, so no jolt spends its length on it.
    if (!(spec.mask & 1u)) strength.x = 0.0f;
    if (!(spec.mask & 2u)) strength.y = 0.0f;
    if (!(spec.mask & 4u)) strength.z = 0.0f;
    RandomSource& rng = world_.random();
    s.shake.assign(static_cast<size_t>(jolts) + 1, Vector3::zero());
    Vector3 dir = RandomDirection(rng, strength);
    for (int i = 1; i < jolts; ++i) {
        if (i > 1) dir = Rebound(dir, spec.randomness, rng, strength);
        // With 5 stretches, point 1 keeps 0.8 of the strength and point 4 keeps 0.2.
        float fade = spec.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jolts) : 1.0f;
        s.shake[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * fade;
    }
}

TweenValue TweenScheduler::ValueAt(const TweenSlot& s, float t) const {
    const TweenSpec& spec = s.spec;
    const bool punchEase = s.ease == Ease::Punch;
    // Starting from `start` leaves the components outside the mask as they were captured.
    TweenValue v = s.start;
    auto each = [&](auto&& f) {
        for (int i = 0; i < spec.components; ++i)
            if (spec.mask & (1u << i)) v.v[i] = f(i);
    };
    switch (spec.motion) {
        case TweenMotion::Eased:
            if (punchEase) {
                float k = EaseValue(Ease::Punch, t);
                each([&](int i) { return s.start.v[i] + spec.to.v[i] * k; });
            } else {
                float e = EaseValue(s.ease, t);
                // Returns the end value itself, because start + (end - start) can miss it by a
                // rounding error.
                if (e == 1.0f) return s.end;
                each([&](int i) { return s.start.v[i] + (s.end.v[i] - s.start.v[i]) * e; });
            }
            break;
        case TweenMotion::Punch: {
            float oscillations = std::max(1.0f, spec.vibrato * s.duration);
            // Ease::Punch is 0 at both ends and would run the curve forth and back, so the plain t
            // is used with it.
            float k = PunchCurve(punchEase ? t : EaseValue(s.ease, t), oscillations, spec.elasticity);
            each([&](int i) { return s.start.v[i] + spec.to.v[i] * k; });
            break;
        }
        case TweenMotion::Shake: {
            if (s.shake.size() < 2) break;
            // A position along the points: with 6 points and t = 0.5 it is 2.5, halfway between
            // points 2 and 3. At t = 1 it is 5, and the index is held at 4 so that i + 1 still
            // exists.
            float x = Mathf::Clamp01(punchEase ? t : EaseValue(s.ease, t)) * static_cast<float>(s.shake.size() - 1);
            size_t i = std::min(static_cast<size_t>(x), s.shake.size() - 2);
            Vector3 offset = Vector3::LerpUnclamped(s.shake[i], s.shake[i + 1], x - static_cast<float>(i));
            const float o[3] = {offset.x, offset.y, offset.z};
            each([&](int k) { return k < 3 ? s.start.v[k] + o[k] : s.start.v[k]; });
            break;
        }
    }
    return v;
}

bool TweenScheduler::Apply(TweenSlot& s, const Place& place) {
    TweenValue v = ValueAt(s, place.t);
    const TweenSpec& spec = s.spec;
    // Only the moving components are replaced in a fresh reading, so two tweens on different
    // components of one property do not undo each other's work.
    if (spec.rereadOthers && spec.mask != (1u << spec.components) - 1u) {
        TweenValue current;
        if (!Guarded(s, "value getter", [&] { current = s.spec.get(); })) return false;
        for (int i = 0; i < spec.components; ++i)
            if (spec.mask & (1u << i)) current.v[i] = v.v[i];
        v = current;
    }
    const int id = s.id;
    return Guarded(s, "value setter", [&] { s.spec.set(v); }) && IsLive(s, id);
}

// Turns the tween round: the given end becomes the start, and the current value the end. A target
// at 100 with a `to` of 0 jumps to 0 and moves back to 100; with a relative `to` of 20 it starts
// at 120.
void TweenScheduler::ApplyFrom(TweenSlot& s) {
    const bool easing =
        s.kind == TweenSlot::Kind::Tween && s.spec.motion == TweenMotion::Eased && s.ease != Ease::Punch;
    if (!easing || s.captured) {
        Log::Warning("From() applies only to an easing tween that has not begun; it was ignored");
        return;
    }
    Busy busy(depth_);
    TweenSpec& spec = s.spec;
    TweenValue current = spec.from;
    if (!spec.hasFrom && !Guarded(s, "value getter", [&] { current = s.spec.get(); })) return;
    TweenValue jump = current;
    for (int i = 0; i < spec.components; ++i)
        if (spec.mask & (1u << i)) jump.v[i] = s.relative ? current.v[i] + spec.to.v[i] : spec.to.v[i];
    spec.hasFrom = true;
    spec.from = jump;
    spec.to = current;
    // The offset is already in `jump`; left set, Capture would add the new `to` on top of the
    // start.
    s.relative = false;
    // Written at once, so the target does not stay at its old value until the first evaluation or
    // through a start delay.
    Guarded(s, "value setter", [&] { s.spec.set(jump); });
}

// ---- sequences ----

bool TweenScheduler::PlaySequence(TweenSlot& seq, const Place& place) {
    const double length = seq.duration;
    auto legForward = [&](long long leg) { return seq.loopType == LoopType::Restart || leg % 2 == 0; };
    // The ease bends time itself here. Clamping keeps back and elastic curves on the timeline, and
    // Ease::Punch is played as linear because it would finish at 0.
    double pos = Mathf::Clamp01(EaseValue(seq.ease == Ease::Punch ? Ease::Linear : seq.ease, place.t)) * length;
    // In a restarting sequence of 2 s that goes from 1.8 to 0.3 of the next loop, the span 1.8 to
    // 2 is played first, then the items are rewound and the span up to 0.3 follows.
    if (place.leg != seq.lastLeg) {
        // end the leg in progress, then start the new one from its beginning (legs in between
        // are skipped)
        bool wasForward = legForward(seq.lastLeg);
        if (!PlaySpan(seq, seq.lastPos, wasForward ? length : 0.0, wasForward)) return false;
        seq.lastLeg = place.leg;
        if (place.forward) {
            // Only a forward leg starts afresh; a backward one needs the children as they ended,
            // to play them back from there.
            Rewind(seq);
            seq.lastPos = -1.0;
        } else {
            seq.lastPos = length;
        }
    }
    if (!PlaySpan(seq, seq.lastPos, pos, place.forward)) return false;
    seq.lastPos = pos;
    return true;
}

bool TweenScheduler::PlaySpan(TweenSlot& seq, double fromPos, double toPos, bool forward) {
    const int seqId = seq.id;
    for (size_t k = 0; k < seq.items.size(); ++k) {
        // The reference holds through the callbacks, since a sequence that has begun takes no more
        // items.
        detail::SequenceItem& item = seq.items[k];
        if (item.tweenId == 0) {
            // Callbacks are for forward legs only; playing backward passes over them.
            if (!forward || item.fired || item.at > toPos + kTimeSlack) continue;
            item.fired = true;
            std::function<void()> callback = item.callback;
            if (callback && !Guarded(seq, "sequence callback", callback)) return false;
            if (!IsLive(seq, seqId)) return false;
            continue;
        }
        TweenSlot* child = Find(item.tweenId);
        // A child that was cancelled or completed by hand is no longer found, and its stretch of
        // the timeline passes empty.
        if (!child || child->parent != seqId) continue;
        double a = fromPos - item.at;
        double b = toPos - item.at;
        double length = TotalOf(*child);
        // not reached yet, or already left at its end
        if (std::max(a, b) < -kTimeSlack || std::min(a, b) > length + kTimeSlack) continue;
        if (!TargetsAlive(*child)) {
            Kill(*child, false);
            continue;
        }
        // Set rather than added to, and clamped so that a child overshot by a long frame still
        // lands on its end. A child at 1 s lasting 0.5 s, met by a span from 0.9 to 2, gets
        // exactly 0.5; the next span begins past its end and skips it.
        child->elapsed = std::clamp(b, 0.0, length);
        Evaluate(*child);
        if (!IsLive(seq, seqId)) return false;
    }
    return true;
}

// Makes the children ready to report on-start, loop ends and on-complete again, nested sequences
// included. `captured` stays set, so a replay uses the start values read the first time and not
// where the last play left the target.
void TweenScheduler::Rewind(TweenSlot& seq) {
    for (auto& item : seq.items) {
        item.fired = false;
        TweenSlot* child = item.tweenId ? Find(item.tweenId) : nullptr;
        if (!child || child->parent != seq.id) continue;
        child->started = false;
        child->completed = false;
        child->stepsDone = 0;
        child->elapsed = 0.0;
        if (child->kind == TweenSlot::Kind::Sequence) {
            child->lastLeg = 0;
            child->lastPos = -1.0;
            Rewind(*child);
        }
    }
}

// ---- callbacks and endings ----

template <class F>
bool TweenScheduler::Guarded(TweenSlot& s, const char* what, F&& call) {
    // Runs code supplied from outside. An exception is logged and ends the tween without on-kill,
    // so it neither reaches the frame loop nor repeats every frame. Returns false if the slot was
    // lost either way.
    const int id = s.id;
    std::string failure;
    {
        Busy busy(depth_);
        try {
            call();
            return IsLive(s, id);
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
    }
    Log::ErrorF("Tween {0}: its {1} failed: {2}; the tween was stopped", id, what, failure);
    // The call may have cancelled its own tween before it threw.
    if (IsLive(s, id)) Kill(s, false);
    return false;
}

bool TweenScheduler::Fire(TweenSlot& s, std::function<void()> TweenSlot::*callback, const char* what) {
    if (!(s.*callback)) return true;
    const int id = s.id;
    // moved out while it runs, so that the callback may replace itself or end its tween
    std::function<void()> call = std::move(s.*callback);
    // A moved-from std::function is not sure to be empty, and the test below relies on it: only if
    // the callback has set no replacement is the old one put back, for later frames and loops.
    s.*callback = nullptr;
    bool ok = Guarded(s, what, call);
    if (IsLive(s, id) && !(s.*callback)) s.*callback = std::move(call);
    return ok && IsLive(s, id);
}

void TweenScheduler::CompleteSlot(TweenSlot& s) {
    Busy busy(depth_);
    const int id = s.id;
    if (!TargetsAlive(s)) {
        // With the object gone there is nothing to write to, so it ends without callbacks.
        Kill(s, false);
        return;
    }
    if (s.parent == 0) {
        if (s.loops < 0) {
            // an endless tween ends with the loop it is in
            Place p = Locate(s);
            // In its fourth loop `cycle` is 3, so loops becomes 4 and the tween has an end that
            // TotalOf can reach.
            s.loops = static_cast<int>(std::min<long long>(p.cycle + 1, INT_MAX));
        }
        // the loops skipped report one end between them
        s.stepsDone = std::max<long long>(s.stepsDone, std::max(1, s.loops) - 1);
    }
    // Jumps to the end and lets Evaluate do the rest, so a tween that has not begun still captures
    // its value and runs on-start first.
    s.elapsed = TotalOf(s);
    Evaluate(s);
    if (IsLive(s, id)) Kill(s, true);  // a tween inside a sequence leaves it
}

void TweenScheduler::Kill(TweenSlot& s, bool withCallbacks) {
    // Makes a second kill of the same slot harmless, for instance when a child's on-kill cancels
    // its sequence.
    if (s.dead) return;
    Busy busy(depth_);
    const int id = s.id;
    // released first, so that a callback cancelling it again finds nothing to end
    Release(s);
    if (s.kind == TweenSlot::Kind::Sequence) {
        for (auto& item : s.items) {
            TweenSlot* child = item.tweenId ? Find(item.tweenId) : nullptr;
            // Children go with their sequence, and their on-kill callbacks run before its own.
            if (child && child->parent == id) Kill(*child, withCallbacks);
        }
    }
    if (!withCallbacks || !s.onKill) return;
    std::function<void()> onKill = std::move(s.onKill);
    s.onKill = nullptr;
    // Guarded is not used because the tween is already over: a failure here can only be logged.
    try {
        onKill();
    } catch (const std::exception& e) {
        Log::ErrorF("Tween {0}: its on-kill failed: {1}", id, e.what());
    } catch (...) {
        Log::ErrorF("Tween {0}: its on-kill failed: unknown exception", id);
    }
}

// The tween is gone for handles, ids and objects from this moment, but its contents stay until
// Flush, since callers may still be working on the slot.
void TweenScheduler::Release(TweenSlot& s) {
    s.dead = true;
    slotOfId_.erase(s.id);
    Bind(s, nullptr, true);
    Bind(s, nullptr, false);
    --activeCount_;
    released_.push_back(s.index);
}

void TweenScheduler::Flush(bool compact) {
    // While any Busy is open this does nothing, so whoever opened the outermost one has to call
    // Flush after closing it.
    if (depth_ > 0 || (released_.empty() && (!compact || dropped_.empty()))) return;
    // Destroying a callback destroys what it captured, and that may call the scheduler again; this
    // keeps a nested Flush from starting.
    Busy busy(depth_);
    std::vector<uint32_t> released = std::move(released_);
    released_.clear();
    for (uint32_t index : released) {
        // `old` is destroyed at the end of the round, when the slot has already been reset, so
        // destructors that call back never see it half cleared.
        TweenSlot old = std::move(*slots_[index]);
        *slots_[index] = TweenSlot{};
        slots_[index]->index = index;
        dropped_.push_back(index);
    }
    // The ended ones stay in the list, skipped as dead, until they are a good part of it or the
    // frame's pass is over: a burst of cancels would otherwise walk the whole list once each.
    // Their slots are taken again only once they are out of it.
    if (!compact && dropped_.size() * 4 < active_.size()) return;
    // With 100 entries, 24 ended ones are left in the list and the 25th brings this sweep.
    // remove_if keeps the rest in creation order.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](uint32_t i) { return slots_[i]->dead; }),
                  active_.end());
    for (uint32_t index : dropped_) {
        // a pause of every tween may have reached it while it waited in the list
        *slots_[index] = TweenSlot{};
        slots_[index]->index = index;
        freeSlots_.push_back(index);
    }
    dropped_.clear();
}

// ---- control ----

void TweenScheduler::Cancel(int id) {
    // Stops where it is: on-kill runs, on-complete does not, and the target keeps its present
    // value.
    TweenSlot* s = Find(id);
    if (!s) return;
    {
        Busy busy(depth_);
        Kill(*s, true);
    }
    Flush();
}

std::vector<int> TweenScheduler::IdsOf(const Object* object) const {
    std::vector<int> ids;
    if (!object) return ids;
    // Ids instead of slots, because a callback of one tween may end others of the list; Find then
    // returns null for those and they are skipped.
    for (uint32_t index : SlotsOf(OwnerIdOf(object))) ids.push_back(slots_[index]->id);
    return ids;
}

void TweenScheduler::Cancel(const Object* object) {
    {
        // one flush of the list for all of them, not one each
        Busy busy(depth_);
        for (int id : IdsOf(object)) Cancel(id);
    }
    Flush();
}

// Sequences stand for the tweens they play.
std::vector<int> TweenScheduler::TopLevelIds() const {
    std::vector<int> ids;
    for (uint32_t index : active_)
        if (!slots_[index]->dead && slots_[index]->parent == 0) ids.push_back(slots_[index]->id);
    return ids;
}

void TweenScheduler::CancelAll() {
    // Works from a list taken beforehand, so tweens that an on-kill callback creates are not
    // cancelled with the rest.
    for (int id : TopLevelIds()) Cancel(id);
}

void TweenScheduler::Complete(int id) {
    TweenSlot* s = Find(id);
    if (!s) return;
    CompleteSlot(*s);
    Flush();
}

void TweenScheduler::Complete(const Object* object) {
    // Tweens inside sequences are included; such a one jumps to its end and leaves its sequence.
    for (int id : IdsOf(object)) Complete(id);
}

void TweenScheduler::CompleteAll() {
    for (int id : TopLevelIds()) Complete(id);
}

void TweenScheduler::Pause(int id) {
    if (TweenSlot* s = Find(id)) s->paused = true;
}

void TweenScheduler::Resume(int id) {
    if (TweenSlot* s = Find(id)) s->paused = false;
}

void TweenScheduler::PauseAll() {
    // Marks what is in the list now; a tween made later runs.
    for (uint32_t index : active_) slots_[index]->paused = true;
}

void TweenScheduler::ResumeAll() {
    for (uint32_t index : active_) slots_[index]->paused = false;
}

// Returns only the ids it paused itself, so that a caller who resumes exactly these leaves alone
// the tweens that were paused before.
std::vector<int> TweenScheduler::PauseRunning() {
    std::vector<int> paused;
    for (uint32_t index : active_) {
        detail::TweenSlot& s = *slots_[index];
        if (s.dead || s.paused) continue;
        s.paused = true;
        paused.push_back(s.id);
    }
    return paused;
}

bool TweenScheduler::IsTweening(int id) const { return Find(id) != nullptr; }

bool TweenScheduler::IsTweening(const Object* object) const {
    return object && slotsOfObject_.count(OwnerIdOf(object)) > 0;
}

bool TweenScheduler::IsPaused(int id) const {
    const TweenSlot* s = Find(id);
    return s && s->paused;
}

void TweenScheduler::OnObjectDestroyed(GameObject& object) {
    const int owner = object.GetInstanceID();
    // Most of the work is avoided here for an object that has no tweens.
    if (!slotsOfObject_.count(owner)) return;
    {
        Busy busy(depth_);
        // no slot is reused before the flush, and a sequence killed here may take others of
        // the list with it: those are dead by their turn
        for (uint32_t index : SlotsOf(owner)) {
            TweenSlot& s = *slots_[index];
            // No callbacks run, since they might reach for the object being destroyed.
            if (!s.dead && OwnedBy(s, owner)) Kill(s, false);
        }
    }
    Flush();
}

// ---- handles ----

namespace {
// A setting of a scheduled tween; nothing once it has ended.
template <class T>
TweenHandle& Store(TweenHandle& handle, TweenSlot* slot, T TweenSlot::*field, T value) {
    if (slot) slot->*field = std::move(value);
    return handle;
}
}  // namespace

TweenScheduler* TweenHandle::scheduler() const { return alive_.expired() ? nullptr : scheduler_; }

// Looked up afresh on each use, so settings and queries on a handle whose tween or scheduler has
// ended do nothing instead of reaching a reused slot.
TweenSlot* TweenHandle::Slot() const {
    TweenScheduler* s = scheduler();
    return s ? s->Find(id_) : nullptr;
}

bool TweenHandle::IsTweening() const { return Slot() != nullptr; }

bool TweenHandle::IsPaused() const {
    TweenSlot* s = Slot();
    return s && s->paused;
}

TweenHandle& TweenHandle::SetEase(Ease ease) { return Store(*this, Slot(), &TweenSlot::ease, ease); }

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenSlot* s = Slot()) s->delay = CheckedSeconds(seconds, "start delay");
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenSlot* s = Slot()) {
        // Any negative count means endless, and 0 is read as one loop.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(UpdateTime time) { return Store(*this, Slot(), &TweenSlot::time, time); }

TweenHandle& TweenHandle::SetRelative(bool relative) { return Store(*this, Slot(), &TweenSlot::relative, relative); }

TweenHandle& TweenHandle::From() {
    if (TweenSlot* s = Slot()) {
        scheduler()->ApplyFrom(*s);
        scheduler()->Flush();
    }
    return *this;
}

namespace {
// Capture reads this once, so it has to be set before the tween begins.
void SetStart(TweenSlot* s, TweenValue value) {
    if (!s) return;
    s->spec.hasFrom = true;
    s->spec.from = value;
}
}  // namespace

TweenHandle& TweenHandle::SetFrom(float value) {
    SetStart(Slot(), TweenValue::Of(value));
    return *this;
}
TweenHandle& TweenHandle::SetFrom(Vector2 value) {
    SetStart(Slot(), TweenValue::Of(value));
    return *this;
}
TweenHandle& TweenHandle::SetFrom(Vector3 value) {
    SetStart(Slot(), TweenValue::Of(value));
    return *this;
}
TweenHandle& TweenHandle::SetFrom(Color value) {
    SetStart(Slot(), TweenValue::Of(value));
    return *this;
}

TweenHandle& TweenHandle::SetLink(Object* owner) {
    // There is one link per tween: a new owner replaces the old one, and null removes it.
    if (TweenSlot* s = Slot()) scheduler()->Bind(*s, owner, false);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    return Store(*this, Slot(), &TweenSlot::onStart, std::move(callback));
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    return Store(*this, Slot(), &TweenSlot::onUpdate, std::move(callback));
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    return Store(*this, Slot(), &TweenSlot::onStepComplete, std::move(callback));
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    return Store(*this, Slot(), &TweenSlot::onComplete, std::move(callback));
}
TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    return Store(*this, Slot(), &TweenSlot::onKill, std::move(callback));
}

void TweenHandle::Cancel() {
    if (TweenScheduler* s = scheduler()) s->Cancel(id_);
}
void TweenHandle::Complete() {
    if (TweenScheduler* s = scheduler()) s->Complete(id_);
}
void TweenHandle::Pause() {
    if (TweenScheduler* s = scheduler()) s->Pause(id_);
}
void TweenHandle::Play() {
    if (TweenScheduler* s = scheduler()) s->Resume(id_);
}

// All items are added here: a null `tween` means a callback. A refused item leaves the sequence
// unchanged, so the chain of calls can go on.
SequenceHandle& SequenceHandle::Add(double at, const TweenHandle* tween, std::function<void()> callback) {
    TweenSlot* seq = Slot();
    if (!seq) return *this;
    if (seq->captured) {
        Log::WarningF("Sequence {0} has begun; it takes no more tweens", id_);
        return *this;
    }
    if (!tween) {
        seq->items.push_back({at, 0, std::move(callback), false});
        seq->duration = static_cast<float>(std::max<double>(seq->duration, at));
        return *this;
    }
    // A handle of another scheduler is treated like an ended one, since its id means nothing here.
    TweenSlot* child = tween->scheduler() == scheduler() ? tween->Slot() : nullptr;
    const char* refusal = nullptr;
    if (!child) refusal = "it has ended or was never made";
    else if (child == seq) refusal = "a sequence cannot hold itself";
    else if (child->parent != 0) refusal = "it is in a sequence already";
    else if (child->captured) refusal = "it has begun";
    else if (child->loops < 0) refusal = "its loops are endless";
    if (refusal) {
        Log::WarningF("Tween {0} was not added to sequence {1}: {2}", tween->id(), id_, refusal);
        return *this;
    }
    // From here Update leaves the child alone and only the sequence moves it.
    child->parent = seq->id;
    seq->items.push_back({at, child->id, nullptr, false});
    seq->lastAppendAt = at;
    // The child is measured now, so its delay and loops must be set before it is added. Placed at
    // 0.5 s with a delay of 0.25 s and a duration of 1 s, it stretches a sequence of 1 s to 1.75
    // s.
    seq->duration = static_cast<float>(std::max(static_cast<double>(seq->duration), at + TotalOf(*child)));
    return *this;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    TweenSlot* seq = Slot();
    return Add(seq ? seq->duration : 0.0, &tween, nullptr);
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    TweenSlot* seq = Slot();
    return Add(seq ? seq->lastAppendAt : 0.0, &tween, nullptr);
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    return Add(CheckedSeconds(atSeconds, "place in a sequence"), &tween, nullptr);
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    TweenSlot* seq = Slot();
    // Only moves the end, so what is appended next starts after the gap; with nothing after it the
    // sequence simply lasts longer.
    if (seq && !seq->captured) seq->duration += CheckedSeconds(seconds, "interval");
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    TweenSlot* seq = Slot();
    return Add(seq ? seq->duration : 0.0, nullptr, std::move(callback));
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    return Add(CheckedSeconds(atSeconds, "place in a sequence"), nullptr, std::move(callback));
}

float SequenceHandle::duration() const {
    TweenSlot* seq = Slot();
    // The length of one pass, without the sequence's own start delay and loops.
    return seq ? seq->duration : 0.0f;
}

}  // namespace eng
