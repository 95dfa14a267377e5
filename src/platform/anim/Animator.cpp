/*
 * Turns a controller's shared data into a private bound copy for one animator, then runs that copy
 * as a layered state machine and draws its pose. Rebind builds the binding; Play, CrossFade and
 * the parameter setters only write into it, and the next Advance acts on what they wrote. Advance
 * steps the layers in order, each applying its request, moving its times, firing events and
 * behaviours and then testing transitions, before root motion and the IK pass. User code called on
 * the way may swap the controller or destroy the animator, so methods that call it return false
 * once the binding they began with is gone. Pose and RestorePose bracket the frame's drawing and
 * rely on the saved rest values being put back before bones are posed again.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace eng {

namespace {
constexpr double kMinClipLength = 1e-4;  // a zero-length clip still takes a sliver of time per pass
// The value of Callback is the index here, so the names must stay in the order of its enumerators.
const char* CallbackName(int callback) {
    static const char* const kNames[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    return kNames[callback];
}
}  // namespace

// ---- the bound form of a controller, one per animator ----

struct Animator::BoundCondition {
    // Conditions are resolved once by Rebind, which has already matched the mode to the
    // parameter's type, so a step compares values without hashing names or checking types.
    AnimatorConditionMode mode;
    int parameter;  // index into the values
    float threshold;
};

// A transition whose destination is an index into the states of its own layer. The duration counts
// seconds when hasFixedDuration is set, otherwise passes of the state being left; offset is the
// normalised time at which the destination starts.
struct Animator::BoundTransition {
    int destination = 0;
    std::vector<BoundCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool hasFixedDuration = false;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = true;
};

// The data pointer leads into the controller, but the behaviours are made afresh for this
// animator, so whatever they remember is not shared with others using the same controller.
struct Animator::BoundState {
    const AnimatorState* data = nullptr;
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    // An index into the binding's values, or -1 when the speed is not scaled by a parameter.
    int speedParameter = -1;
    std::vector<BoundTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

// One run through a state. The span from prevTime to time is what the last step covered, and
// events, root motion and exit times are all worked out from that span rather than from the time
// alone.
struct Animator::StatePlay {
    int state = -1;
    double time = 0.0;      // normalised, unbounded
    double prevTime = 0.0;  // before the last step
    bool fresh = true;      // not stepped yet: an event at its start time is still due
    bool lastStepFresh = true;
    bool exited = false;    // left already (a state re-entering itself during a blend)
    double enteredAt = 0.0;  // normalised time it was entered at
};

// What a Play or CrossFade call asked for, kept until the layer's next step. Time is in seconds
// when fixedTime is set and normalised otherwise; duration follows fixedDuration in the same way.
struct Animator::Request {
    enum class Kind { Play, CrossFade } kind = Kind::Play;
    int state = 0;
    float time = 0.0f;
    bool keepTime = false;
    bool fixedTime = false;
    float duration = 0.0f;
    bool fixedDuration = false;
};

// The running state of a layer. While inTransition is set, current is the state being left and
// next the one being entered; otherwise next is an empty play with state -1.
struct Animator::LayerRun {
    const AnimatorControllerLayer* data = nullptr;
    std::vector<BoundState> states;
    std::vector<BoundTransition> anyState;
    std::vector<BoundTransition> entry;
    std::unordered_map<int, int> stateByHash;  // short name and full path
    int defaultState = -1;
    float weight = 1.0f;
    StatePlay current;
    StatePlay next;
    bool inTransition = false;
    bool transitionFromAnyState = false;
    double elapsed = 0.0;   // animator seconds into the blend
    double duration = 0.0;  // seconds
    // Set until the layer has entered its first state, which happens in a step and not while
    // binding.
    bool pendingEntry = true;
    std::optional<Request> request;
};

// Only the member that matches the type is meaningful; a trigger is kept in b, like a bool.
struct Animator::ParamValue {
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
};

// Everything that Rebind replaces as one piece. The parameters and values vectors run in parallel,
// and the indices in parameterByHash, the conditions and the speed parameters point into both.
struct Animator::Binding {
    std::shared_ptr<AnimatorController> controller;  // keeps the bound data alive
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<ParamValue> values;
    std::unordered_map<int, int> parameterByHash;
    std::vector<LayerRun> layers;
    bool anyIKPass = false;
};

// ---- life ----

Animator::Animator(std::shared_ptr<AnimatorController> controller) : controller_(std::move(controller)) {}

// Defaulted here because the nested structs are complete only in this file.
Animator::~Animator() = default;

// Binding at once lets parameters be set and requests queued before the first step.
void Animator::OnAttached() {
    if (controller_) Rebind();
}

// The rebind left pending by OnDisable happens here, so the old state and parameters can still be
// read while the object is off. It puts parameters back to their defaults too, and no OnStateExit
// is called for the states dropped.
void Animator::OnEnable() {
    if (rebindOnEnable_) Rebind();
    World::Get().GetSystem<AnimationSystem>().Add(*this);
}

// The bones go back to rest first, since an animator that has left the system is no longer reached
// by its end-of-frame restore. Switching off only this component, with the object still active,
// keeps the state.
void Animator::OnDisable() {
    RestorePose();
    if (auto* system = World::Get().FindSystem<AnimationSystem>()) system->Remove(*this);
    // an object switched off comes back in its default states, unless told to keep them
    if (gameObject() && !gameObject()->activeInHierarchy() && !keepStateOnDisable_) rebindOnEnable_ = true;
}

void Animator::OnDestroy() {
    RestorePose();
    if (auto* system = World::Get().FindSystem<AnimationSystem>()) system->Remove(*this);
}

std::string Animator::Describe() const {
    return Format("the animator of '{0}'", gameObject() ? gameObject()->name() : std::string("?"));
}

// With a controller the key is remembered there, so many animators sharing it report the same
// problem once between them. Without one, each animator keeps its own set of reported keys.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    bool first = controller_ ? controller_->ReportOnce(key) : reported_.insert(key).second;
    if (first) Log::Warning(Sentence(message));
}

// Describe begins in lower case so that it can stand inside a sentence; this raises the first
// letter when it opens one. Only a to z are changed.
std::string Animator::Sentence(std::string message) {
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z') message[0] = static_cast<char>(message[0] - 'a' + 'A');
    return message;
}

// ---- binding ----

void Animator::set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // Assigning the same controller again is no reset: states, parameters and pending requests
    // carry on.
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Rebind();
}

// Builds a new binding from the controller and installs it at the very end. No OnStateExit is
// called on the old one. Faulty parameters, transitions and behaviours are reported and left out,
// so one bad entry does not stop the rest from working.
void Animator::Rebind() {
    // behaviours of the old binding may be running right now (a behaviour or event swapped the
    // controller): keep them alive until the step is over
    if (binding_ && stepDepth_ > 0) retired_.push_back(std::move(binding_));
    // After the move above this does nothing; outside a step it frees the old binding straight
    // away.
    binding_.reset();
    // Code further up the call stack compares this number after each callback, which is how it
    // learns that its binding has been replaced, even when the new one looks just the same.
    ++generation_;
    rebindOnEnable_ = false;
    deltaPosition_ = Vector3::zero();
    deltaRotation_ = Quaternion::identity();
    velocity_ = Vector3::zero();
    angularVelocity_ = Vector3::zero();
    if (!controller_) return;

    const AnimatorController& controller = *controller_;
    auto binding = std::make_unique<Binding>();
    // Layers and states are held below as raw pointers into this controller, so it must outlive
    // the binding, and its layer and state vectors must not be reallocated while bound.
    binding->controller = controller_;
    auto fail = [&](const std::string& what) {
        Log::ErrorF("Controller '{0}' bound by {1}: {2}", controller.name(), Describe(), what);
    };

    for (const auto& p : controller.parameters()) {
        int hash = p.nameHash();
        // A duplicate is skipped before anything is pushed, which keeps the parameters and values
        // vectors in step with the stored indices.
        if (binding->parameterByHash.count(hash)) {
            fail(Format("parameter '{0}' is declared twice (or its hash collides); the first is kept", p.name));
            continue;
        }
        binding->parameterByHash[hash] = static_cast<int>(binding->parameters.size());
        binding->parameters.push_back(p);
        binding->values.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }

    // One bad condition rejects the whole transition. Leaving out just that condition would make
    // the transition fire more readily than its data says, or without any condition at all.
    auto bindConditions = [&](const AnimatorStateTransition& t, std::vector<BoundCondition>& out) {
        for (const auto& c : t.conditions) {
            auto it = binding->parameterByHash.find(StringToHash(c.parameter));
            if (it == binding->parameterByHash.end()) {
                fail(Format("a transition to '{0}' tests the unknown parameter '{1}'; it is dropped",
                            t.destinationState, c.parameter));
                return false;
            }
            auto type = binding->values[it->second].type;
            bool boolean = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
            bool boolMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            bool equality = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
            // Bools and triggers take only If and IfNot, ints take the four comparisons, and
            // floats take Greater and Less but no equality. ConditionHolds relies on this and does
            // not check again.
            if (boolean != boolMode || (equality && type == AnimatorControllerParameterType::Float)) {
                fail(Format("a transition to '{0}' tests '{1}' in a way its type does not allow; it is dropped",
                            t.destinationState, c.parameter));
                return false;
            }
            out.push_back({c.mode, it->second, c.threshold});
        }
        return true;
    };

    for (const auto& layerData : controller.layers()) {
        int layerIndex = static_cast<int>(binding->layers.size());
        binding->layers.emplace_back();
        // This reference stays good for the whole pass because the next layer is added only when
        // the loop comes round.
        LayerRun& layer = binding->layers.back();
        layer.data = &layerData;
        layer.weight = Mathf::Clamp01(layerData.defaultWeight);
        binding->anyIKPass |= layerData.ikPass;
        for (const auto& s : layerData.states) {
            BoundState bound;
            bound.data = &s;
            bound.shortNameHash = StringToHash(s.name);
            // A state can be found by its bare name or by layer and name: a state Run in a layer
            // Base answers to the hashes of both "Run" and "Base.Run".
            bound.fullPathHash = StringToHash(layerData.name + "." + s.name);
            bound.tagHash = StringToHash(s.tag);
            if (!s.speedParameter.empty()) {
                auto it = binding->parameterByHash.find(StringToHash(s.speedParameter));
                if (it != binding->parameterByHash.end() &&
                    binding->values[it->second].type == AnimatorControllerParameterType::Float) {
                    // Left at -1 on failure, so such a state plays at its own speed, unscaled.
                    bound.speedParameter = it->second;
                } else {
                    fail(Format("state '{0}' takes its speed from '{1}', which is no float parameter", s.name,
                                s.speedParameter));
                }
            }
            // Taken for a duplicate as well, since the duplicate is still pushed below. Bound
            // states therefore keep the positions they have in the layer's data, which the loop
            // that attaches transitions depends on.
            int index = static_cast<int>(layer.states.size());
            if (!layer.stateByHash.emplace(bound.shortNameHash, index).second) {
                fail(Format("layer '{0}' has two states named '{1}'; the first is used", layerData.name, s.name));
            }
            layer.stateByHash.emplace(bound.fullPathHash, index);
            for (const auto& factory : s.behaviours) {
                // A factory that throws, or returns nothing, costs the state that one behaviour;
                // the others are still made.
                try {
                    if (auto behaviour = factory()) bound.behaviours.push_back(std::move(behaviour));
                } catch (const std::exception& e) {
                    fail(Format("a behaviour of state '{0}' could not be made: {1}", s.name, e.what()));
                }
            }
            layer.states.push_back(std::move(bound));
        }
        auto bindTransition = [&](const AnimatorStateTransition& t, bool needsTrigger) -> std::optional<BoundTransition> {
            const AnimatorState* destination = layerData.FindState(t.destinationState);
            if (!destination) {
                fail(Format("a transition leads to '{0}', which layer '{1}' lacks; it is dropped", t.destinationState,
                            layerData.name));
                return std::nullopt;
            }
            // Such a transition would pass on the first step in its state. Entry transitions are
            // exempt, because there an empty condition list is a plain choice of starting state.
            if (needsTrigger && t.conditions.empty() && !t.hasExitTime) {
                fail(Format("a transition to '{0}' has neither conditions nor an exit time; it is dropped",
                            t.destinationState));
                return std::nullopt;
            }
            BoundTransition bound;
            // The lookup cannot miss: FindState found the state in this layer, and the loop above
            // entered each state's short name.
            bound.destination = layer.stateByHash.at(StringToHash(destination->name));
            if (!bindConditions(t, bound.conditions)) return std::nullopt;
            bound.hasExitTime = t.hasExitTime;
            bound.exitTime = t.exitTime;
            bound.hasFixedDuration = t.hasFixedDuration;
            bound.duration = std::max(0.0f, t.duration);
            bound.offset = t.offset;
            bound.canTransitionToSelf = t.canTransitionToSelf;
            return bound;
        };
        // Transitions need a pass of their own after the states, as they may lead to states
        // declared later in the layer.
        for (size_t i = 0; i < layerData.states.size(); ++i) {
            for (const auto& t : layerData.states[i].transitions)
                if (auto bound = bindTransition(t, true)) layer.states[i].transitions.push_back(std::move(*bound));
        }
        for (const auto& t : layerData.anyStateTransitions)
            if (auto bound = bindTransition(t, true)) layer.anyState.push_back(std::move(*bound));
        for (const auto& t : layerData.entryTransitions)
            if (auto bound = bindTransition(t, false)) layer.entry.push_back(std::move(*bound));

        // An empty layer keeps defaultState at -1, and StepLayer and Pose pass over it.
        if (layer.states.empty()) {
            fail(Format("layer '{0}' has no states; it plays nothing", layerData.name));
        } else if (layerData.defaultState.empty()) {
            layer.defaultState = 0;
        } else if (auto it = layer.stateByHash.find(StringToHash(layerData.defaultState)); it != layer.stateByHash.end()) {
            layer.defaultState = it->second;
        } else {
            fail(Format("layer '{0}' starts in '{1}', which it lacks; its first state is used", layerData.name,
                        layerData.defaultState));
            layer.defaultState = 0;
        }
        // The default state is shown as current before it has been entered, so queries made ahead
        // of the first step already name it, at time 0. StartEntry may still choose another.
        layer.current.state = layer.defaultState;
        (void)layerIndex;
    }
    binding_ = std::move(binding);
}

// The pointers belong to the binding, so they must not be kept across a Rebind, which makes new
// behaviours.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
    std::vector<StateMachineBehaviour*> out;
    if (!binding_) return out;
    for (const auto& layer : binding_->layers)
        for (const auto& state : layer.states)
            for (const auto& b : state.behaviours) out.push_back(b.get());
    return out;
}

// ---- timing helpers ----

double Animator::StateRate(int layerIndex, int state) const {
    // The rate is in passes per second of animator time. A 0.5 s clip of clip speed 2 in a state
    // of speed 1 gives 2 / 0.5 = 4, so a step of 0.1 s adds 0.4 to the normalised time. A state
    // without a clip counts as one second long. A negative speed or parameter makes the time run
    // backwards.
    const BoundState& s = binding_->layers[layerIndex].states[state];
    const AnimationClipData* clip = s.data->motion.get();
    double length = clip ? std::max<double>(clip->length, kMinClipLength) : 1.0;
    double speed = static_cast<double>(s.data->speed) * (clip ? clip->speed : 1.0f);
    if (s.speedParameter >= 0) speed *= binding_->values[s.speedParameter].f;
    return speed / length;
}

double Animator::StateLength(int layerIndex, int state) const {
    // Gives the seconds one pass takes at the present speed, whatever its direction: a 2 s clip at
    // speed -2 takes 1 s. At a speed of nearly zero the pass would never end, so the plain clip
    // length is returned instead. Fades and fixed start times are converted with this value, and
    // it moves with the speed parameter.
    if (state < 0) return 0.0;
    const BoundState& s = binding_->layers[layerIndex].states[state];
    const AnimationClipData* clip = s.data->motion.get();
    double length = clip ? std::max<double>(clip->length, 0.0) : 1.0;
    double speed = std::fabs(static_cast<double>(s.data->speed) * (clip ? clip->speed : 1.0f));
    if (s.speedParameter >= 0) speed *= std::fabs(binding_->values[s.speedParameter].f);
    return speed > 1e-6 ? length / speed : length;
}

// Takes a copy of the play as it stands. The normalised time is not wrapped, so 2.25 means a
// quarter into the third pass. The speed leaves the parameter out and reports it as the
// multiplier, while the length already includes both.
AnimatorStateInfo Animator::MakeInfo(int layerIndex, const StatePlay& play) const {
    AnimatorStateInfo info;
    if (!binding_ || play.state < 0) return info;
    const BoundState& s = binding_->layers[layerIndex].states[play.state];
    const AnimationClipData* clip = s.data->motion.get();
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = static_cast<float>(play.time);
    info.length = static_cast<float>(StateLength(layerIndex, play.state));
    info.speed = s.data->speed * (clip ? clip->speed : 1.0f);
    info.speedMultiplier = s.speedParameter >= 0 ? binding_->values[s.speedParameter].f : 1.0f;
    info.loop = clip && clip->loop;
    return info;
}

// Asked after each piece of user code with the generation noted beforehand. On false the caller
// must return without touching layers or states, because its indices may mean nothing in the new
// binding.
bool Animator::StillBound(unsigned generation) const {
    return generation == generation_ && binding_ && !IsDestroyPending();
}

// ---- stepping ----

void Animator::Step(float frameDelta) { Advance(frameDelta * speed_, frameDelta); }

// Refused inside a step, where it would move the layers again while their times and transitions
// are half worked out.
void Animator::Evaluate(float deltaTime) {
    if (stepDepth_ > 0) {
        Log::Warning(Sentence(Format("{0} was asked to step from inside its own step; ignored", Describe())));
        return;
    }
    Advance(deltaTime * speed_, deltaTime);
}

// Here dt already includes the animator's speed and moves the states, while frameDelta is the
// plain frame time and serves only to turn root motion into velocities.
void Animator::Advance(float dt, float frameDelta) {
    if (!binding_ || !std::isfinite(dt)) return;
    // While the depth is above zero, Rebind parks the old binding in retired_ rather than freeing
    // it, as behaviours of that binding may still be on the call stack.
    ++stepDepth_;
    unsigned generation = generation_;
    RootMotionSum rootMotion;
    bool bound = true;
    for (int i = 0; bound && i < static_cast<int>(binding_->layers.size()); ++i) {
        bound = StepLayer(i, dt, rootMotion) && StillBound(generation);
    }
    // Root motion waits until all layers have stepped, so the body moves once per step and after
    // the events. The receivers may rebind too, hence the second check before the IK pass.
    if (bound) ApplyRootMotionSum(rootMotion, frameDelta);
    if (bound && StillBound(generation)) RunIKPass();
    // Only when the outermost step is done can no caller still be using a parked binding.
    if (--stepDepth_ == 0) retired_.clear();
}

// Returns false when the binding was replaced or the animator is being destroyed, which also ends
// the remaining layers' step.
bool Animator::StepLayer(int layerIndex, float dt, RootMotionSum& rootMotion) {
    unsigned generation = generation_;
    // Looked up at each use on purpose. A reference held across a callback could belong to a
    // binding that is no longer the current one.
    auto layer = [&]() -> LayerRun& { return binding_->layers[layerIndex]; };
    if (layer().states.empty()) {
        layer().request.reset();
        return true;
    }
    // The request goes first, so that a Play made before the first step takes the place of the
    // entry transitions instead of entering the default state and leaving it at once.
    if (!ApplyRequest(layerIndex)) return false;
    if (layer().pendingEntry && !StartEntry(layerIndex)) return false;

    // Moves the window that events and exit times are tested against. The fresh flag is handed on
    // to lastStepFresh, so that for this one step a moment exactly at the start time counts as
    // crossed.
    auto advance = [&](StatePlay& play) {
        play.prevTime = play.time;
        play.lastStepFresh = play.fresh;
        play.fresh = false;
        play.time += dt * StateRate(layerIndex, play.state);
    };
    advance(layer().current);
    if (layer().inTransition) advance(layer().next);

    if (layerIndex == 0) {
        // the base layer carries the body: blend the two states' motion by the blend's progress
        double blend = 0.0;
        // This step's time is added to elapsed only further down, so it is counted in here. With a
        // blend of 0.3 s, 0.1 s elapsed and a step of 0.05 s, each state gives half of its motion.
        if (layer().inTransition)
            blend = layer().duration > 0.0 ? std::clamp((layer().elapsed + std::fabs(dt)) / layer().duration, 0.0, 1.0) : 1.0;
        auto addMotion = [&](const StatePlay& play, double weight) {
            const AnimationClipData* clip = layer().states[play.state].data->motion.get();
            if (!clip || weight <= 0.0) return;
            double from = play.prevTime, to = play.time;
            // A clip that does not loop moves the body during its one pass only: a step from 0.9
            // to 1.1 counts as 0.1 of a pass, and later steps count as nothing.
            if (!clip->loop) {
                from = std::clamp(from, 0.0, 1.0);
                to = std::clamp(to, 0.0, 1.0);
            }
            double clipSeconds = (to - from) * clip->length * weight;
            rootMotion.local += clip->rootVelocity * static_cast<float>(clipSeconds);
            rootMotion.yaw += clip->rootAngularVelocity * static_cast<float>(clipSeconds);
        };
        addMotion(layer().current, 1.0 - blend);
        if (layer().inTransition) addMotion(layer().next, blend);
    }

    // Copies are taken before any user code runs, so events and updates are reported for the plays
    // exactly as this step advanced them.
    StatePlay current = layer().current;
    StatePlay next = layer().next;
    bool inTransition = layer().inTransition;
    // a layer faded out entirely plays silently
    bool audible = layerIndex == 0 || layer().weight > 0.0f;
    if (audible) {
        if (!FireEvents(layerIndex, current)) return false;
        if (inTransition && !FireEvents(layerIndex, next)) return false;
    }
    // A state that is blending into itself had its exit already, so its old run gets no more
    // updates; the new run in next does.
    if (!current.exited && !Call(layerIndex, current, Callback::Update)) return false;
    if (inTransition && !Call(layerIndex, next, Callback::Update)) return false;

    if (layer().inTransition) {
        // The absolute value lets a blend finish when the animator runs at a negative speed.
        layer().elapsed += std::fabs(dt);
        if (layer().elapsed >= layer().duration) {
            if (!CompleteTransition(layerIndex)) return false;
            // A state's own transitions wait while it is blended in; an exit time it passed
            // meanwhile (a blend longer than its clip) is still due now, or it would never leave.
            StatePlay& arrived = layer().current;
            // Say a 0.2 s clip is entered at 0 and blended in over 0.3 s: its time is about 1.5 on
            // arrival, and the window from 0 to 1.5 still contains an exit time of 1. The next
            // advance overwrites both fields, so no event fires twice because of this.
            arrived.prevTime = arrived.enteredAt;
            arrived.lastStepFresh = true;
        }
    }
    if (!StillBound(generation)) return false;
    // Transitions are tested only outside a blend, so a blend can be cut short by a Play or
    // CrossFade request but not by another transition.
    if (!layer().inTransition) return EvaluateTransitions(layerIndex);
    return true;
}

bool Animator::ApplyRequest(int layerIndex) {
    LayerRun& layer = binding_->layers[layerIndex];
    if (!layer.request) return true;
    // Copied and cleared before it is acted on, because an enter or exit behaviour may queue a new
    // request. Clearing it afterwards would throw that one away.
    Request r = *layer.request;
    layer.request.reset();
    double time = 0.0;  // normalised start time in the requested state
    if (!r.keepTime) {
        double length = StateLength(layerIndex, r.state);
        // A start given in seconds becomes a fraction of the state's length at its present speed:
        // 0.5 s into a state of 2 s is 0.25. A state of no length starts at 0.
        time = !r.fixedTime ? r.time : (length > 0.0 ? r.time / length : 0.0);
    }
    if (layer.pendingEntry) {
        // played before its first step: the layer starts in that state, the default one never ran
        layer.pendingEntry = false;
        layer.current = StatePlay{r.state, time, time};
        return Call(layerIndex, layer.current, Callback::Enter);
    }
    if (r.kind == Request::Kind::Play) {
        // A Play without a start time leaves a state already playing alone, and if the layer is
        // fading towards that state the fade ends at once with its time kept. With an explicit
        // time the state is restarted, passing through exit and enter again.
        if (r.keepTime) {
            if (!layer.inTransition && layer.current.state == r.state) return true;
            if (layer.inTransition && layer.next.state == r.state) return CompleteTransition(layerIndex);
        }
        return BeginSwitch(layerIndex, r.state, time, 0.0, false);
    }
    // a fade already heading for that state goes on rather than starting over every call
    if (layer.inTransition && layer.next.state == r.state) return true;
    // Without a fixed duration the value is a share of the state being left: 0.25 of a 2 s state
    // fades for 0.5 s. A negative result becomes an immediate switch.
    double duration = r.fixedDuration ? r.duration : r.duration * StateLength(layerIndex, layer.current.state);
    return BeginSwitch(layerIndex, r.state, time, std::max(0.0, duration), false);
}

bool Animator::StartEntry(int layerIndex) {
    LayerRun& layer = binding_->layers[layerIndex];
    layer.pendingEntry = false;
    int state = layer.defaultState;
    // The first entry transition whose conditions hold wins, in declared order, and only its
    // triggers are used up. One without conditions holds at once, so those after it are never
    // reached. Exit times are ignored here.
    for (const auto& t : layer.entry) {
        bool holds = std::all_of(t.conditions.begin(), t.conditions.end(),
                                 [&](const BoundCondition& c) { return ConditionHolds(c); });
        if (!holds) continue;
        state = t.destination;
        ConsumeTriggers(t);
        break;
    }
    layer.current = StatePlay{state, 0.0, 0.0};
    return Call(layerIndex, layer.current, Callback::Enter);
}

// Moves the layer to a state, by a blend when the duration is above zero and at once otherwise.
// Normally the new state's enter comes before the old one's exit: in a blend the exit waits for
// CompleteTransition, in a jump it follows within this call. Returns false when a callback
// replaced the binding.
bool Animator::BeginSwitch(int layerIndex, int state, double normalizedTime, double durationSeconds, bool anyState) {
    unsigned generation = generation_;
    auto layer = [&]() -> LayerRun& { return binding_->layers[layerIndex]; };
    // a blend under way ends where it was heading before the new one starts; a jump drops it
    if (layer().inTransition && durationSeconds > 0.0) {
        // Finishing the old blend first leaves a single state to fade from, since a layer has room
        // for only two plays.
        if (!CompleteTransition(layerIndex) || !StillBound(generation)) return false;
    }
    // A jump made during a blend leaves two states, both of which were entered and so are both
    // owed an exit.
    std::vector<StatePlay*> leavingSlots{&layer().current};
    if (layer().inTransition) leavingSlots.push_back(&layer().next);
    std::vector<StatePlay> leaving;
    for (StatePlay* slot : leavingSlots) leaving.push_back(*slot);
    // a state left and entered again is exited first, so that its behaviours end up entered
    for (size_t i = 0; i < leaving.size(); ++i) {
        if (leaving[i].state != state || leaving[i].exited) continue;
        // The mark on the copy prevents a second exit at the end of this method. The mark on the
        // layer's own slot prevents further updates, and a second exit in CompleteTransition.
        leaving[i].exited = true;
        (i == 0 ? layer().current : layer().next).exited = true;
        if (!Call(layerIndex, leaving[i], Callback::Exit)) return false;
    }

    StatePlay incoming{state, normalizedTime, normalizedTime};
    // Kept so that, when a blend ends, exit times can be tested from the moment of entry.
    incoming.enteredAt = normalizedTime;
    // The switch is recorded before OnStateEnter runs, so a behaviour that queries the animator
    // sees a transition towards its own state, even for a jump with no duration.
    layer().next = incoming;
    layer().inTransition = true;
    layer().transitionFromAnyState = anyState;
    layer().elapsed = 0.0;
    layer().duration = durationSeconds;
    if (!Call(layerIndex, incoming, Callback::Enter)) return false;
    if (durationSeconds > 0.0) return true;

    // A jump takes over here without having been stepped: the play is still fresh, so the next
    // step also fires an event placed exactly at its start time.
    layer().current = layer().next;
    layer().next = StatePlay{};
    layer().inTransition = false;
    for (const StatePlay& old : leaving) {
        if (!old.exited && !Call(layerIndex, old, Callback::Exit)) return false;
    }
    return true;
}

// The arriving play moves over with its time and flags, not restarted. The exit call comes last,
// when the layer is already consistent, so the old state's behaviour sees the new state as
// current.
bool Animator::CompleteTransition(int layerIndex) {
    LayerRun& layer = binding_->layers[layerIndex];
    StatePlay old = layer.current;
    layer.current = layer.next;
    layer.next = StatePlay{};
    layer.inTransition = false;
    layer.elapsed = layer.duration = 0.0;
    if (old.exited) return true;
    return Call(layerIndex, old, Callback::Exit);
}

bool Animator::ConditionHolds(const BoundCondition& c) const {
    const ParamValue& v = binding_->values[c.parameter];
    double value = v.type == AnimatorControllerParameterType::Float ? v.f : v.i;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v.b;
        case AnimatorConditionMode::IfNot: return !v.b;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        // The threshold is stored as a float and rounded to the nearest integer, so 2.9999 tests
        // for 3.
        case AnimatorConditionMode::Equals: return v.i == static_cast<int>(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual: return v.i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

// The exit time and all conditions must hold in the same step. Without an exit time the conditions
// alone decide.
bool Animator::TransitionPasses(const BoundTransition& t, const StatePlay& play) const {
    if (t.hasExitTime) {
        double from = play.prevTime, to = play.time;
        // A state running backwards never crosses an exit time.
        if (to < from) return false;
        bool crossed;
        if (t.exitTime >= 1.0f) {
            // An exit time of 1 or more is one moment in the whole run, met once. The start of the
            // window is excluded except on a first step, so a step that ended exactly there is not
            // counted twice.
            crossed = (play.lastStepFresh ? from <= t.exitTime : from < t.exitTime) && to >= t.exitTime;
        } else {
            // below one pass, the exit time comes round on every pass
            double k = std::floor(to - t.exitTime);
            // This is the latest time, at or before the end of the window, when the exit point
            // came round. With exit time 0.75 and a step from 1.6 to 1.8, k is 1 and the point
            // 1.75 lies inside. From 1.8 to 1.9 it is still 1.75, now behind the window. Before
            // the first crossing k is negative.
            double at = t.exitTime + k;
            crossed = k >= 0.0 && (play.lastStepFresh ? at >= from : at > from);
        }
        if (!crossed) return false;
    }
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const BoundCondition& c) { return ConditionHolds(c); });
}

// Called only for the transition that was chosen, so a trigger tested by a transition that did not
// pass stays set. Values are shared between layers: a trigger used by one layer is already gone
// for the layers stepped after it.
void Animator::ConsumeTriggers(const BoundTransition& t) {
    for (const auto& c : t.conditions) {
        ParamValue& v = binding_->values[c.parameter];
        if (v.type == AnimatorControllerParameterType::Trigger) v.b = false;
    }
}

bool Animator::EvaluateTransitions(int layerIndex) {
    LayerRun& layer = binding_->layers[layerIndex];
    const StatePlay current = layer.current;
    const BoundTransition* chosen = nullptr;
    bool anyState = false;
    // Any-state transitions come before the state's own, each list in declared order, and the
    // first that passes wins. At most one is taken per call. Those barred from leading to the
    // current state are skipped before their triggers can be used up.
    for (const auto& t : layer.anyState) {
        if (!t.canTransitionToSelf && t.destination == current.state) continue;
        if (TransitionPasses(t, current)) {
            chosen = &t;
            anyState = true;
            break;
        }
    }
    if (!chosen) {
        for (const auto& t : layer.states[current.state].transitions) {
            if (TransitionPasses(t, current)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return true;
    // Triggers are cleared before the switch, so one set by an enter or exit behaviour during it
    // survives for a later step.
    ConsumeTriggers(*chosen);
    double duration = chosen->hasFixedDuration ? chosen->duration
                                               : chosen->duration * StateLength(layerIndex, current.state);
    return BeginSwitch(layerIndex, chosen->destination, chosen->offset, duration, anyState);
}

// Runs one callback on the state's behaviours in order. An exception is logged and the next
// behaviour still runs; a replaced binding stops the rest and gives false.
bool Animator::Call(int layerIndex, const StatePlay& play, Callback callback) {
    if (play.state < 0) return true;
    unsigned generation = generation_;
    size_t count = binding_->layers[layerIndex].states[play.state].behaviours.size();
    if (count == 0) return true;
    // Made once, so the behaviours of a state all receive the same info, even if one of them
    // changes a speed parameter.
    AnimatorStateInfo info = MakeInfo(layerIndex, play);
    for (size_t i = 0; i < count; ++i) {
        BoundState& state = binding_->layers[layerIndex].states[play.state];
        StateMachineBehaviour* b = state.behaviours[i].get();
        try {
            switch (callback) {
                case Callback::Enter: b->OnStateEnter(*this, info, layerIndex); break;
                case Callback::Update: b->OnStateUpdate(*this, info, layerIndex); break;
                case Callback::Exit: b->OnStateExit(*this, info, layerIndex); break;
            }
        } catch (const std::exception& e) {
            Log::ErrorF("{0} in state '{1}' of {2} failed in {3}: {4}", b->TypeName(), state.data->name, Describe(),
                        CallbackName(static_cast<int>(callback)), e.what());
        } catch (...) {
            Log::ErrorF("{0} in state '{1}' of {2} failed in {3}: unknown exception", b->TypeName(), state.data->name,
                        Describe(), CallbackName(static_cast<int>(callback)));
        }
        if (!StillBound(generation)) return false;
    }
    return true;
}

bool Animator::FireEvents(int layerIndex, const StatePlay& play) {
    const std::shared_ptr<const AnimationClipData>& motion = binding_->layers[layerIndex].states[play.state].data->motion;
    // Without events there is nothing to collect, which spares most of the work below on a plain
    // clip.
    if (!motion || motion->events.empty() || !gameObject()) return true;
    // held while the receivers run: one of them may swap the controller
    std::shared_ptr<const AnimationClipData> clip = motion;
    unsigned generation = generation_;
    std::vector<detail::EventCrossing> crossings;
    double length = clip->length;
    // Play times are passes and the events' times are seconds, so the window is scaled by the clip
    // length: 0.9 to 1.1 on a 2 s clip becomes 1.8 to 2.2, which when looping takes in the first
    // 0.2 s of the second pass.
    bool complete = detail::CollectEventCrossings(*clip, clip->loop ? detail::ClipWrap::Loop : detail::ClipWrap::Clamp,
                                                  play.prevTime * length, play.time * length, play.lastStepFresh,
                                                  crossings);
    if (!complete) {
        WarnOnce("passes:" + clip->name,
                 Format("{0} passed clip '{1}' too many times in one step; only the latest passes fire their events",
                        Describe(), clip->name));
    }
    for (const auto& crossing : crossings) {
        const AnimationEventData& event = clip->events[crossing.index];
        gameObject()->SendMessage(event.functionName, event.argument);
        // A receiver that swaps the controller cancels the remaining events of this step.
        if (!StillBound(generation)) return false;
    }
    return true;
}

// The summed motion is in the object's own space, so it is turned by the present rotation first.
// Deltas and velocities are recorded even when root motion is not applied, so other code can read
// them and move the body itself.
void Animator::ApplyRootMotionSum(const RootMotionSum& sum, float frameDelta) {
    Transform* t = transform();
    if (!t) return;
    Quaternion rotation = t->rotation();
    deltaPosition_ = rotation * sum.local;
    deltaRotation_ = Quaternion::AngleAxis(sum.yaw, Vector3::up());
    // Divided by the plain frame time, so the animator's speed shows in the result: 0.1 m in a
    // frame of 0.02 s is 5 m/s. A frame of no time gives zero instead of a division by zero.
    velocity_ = frameDelta != 0.0f ? deltaPosition_ / frameDelta : Vector3::zero();
    angularVelocity_ = frameDelta != 0.0f ? Vector3(0.0f, sum.yaw / frameDelta, 0.0f) : Vector3::zero();
    if (!applyRootMotion_ || (sum.local.x == 0.0f && sum.local.y == 0.0f && sum.local.z == 0.0f && sum.yaw == 0.0f)) return;
    for (const auto& component : gameObject()->components()) {
        auto* receiver = ComponentCast<RootMotionReceiver>(component.get());
        if (!receiver || component->IsDestroyPending()) continue;
        if (auto* b = ComponentCast<Behaviour>(component.get()); b && !b->isActiveAndEnabled()) continue;
        try {
            // The first receiver to return true has taken the motion, and the animator then leaves
            // the transform alone. Returning false passes it to the next receiver.
            if (receiver->ApplyRootMotion(*this, deltaPosition_, deltaRotation_)) return;
        } catch (const std::exception& e) {
            Log::ErrorF("{0} failed to take the root motion of {1}: {2}", component->TypeName(), Describe(), e.what());
            // A receiver that throws counts as having taken the motion; moving the body here as
            // well could apply part of it twice.
            return;
        }
    }
    t->SetPositionAndRotation(t->position() + deltaPosition_, rotation * deltaRotation_);
}

void Animator::RunIKPass() {
    if (!binding_->anyIKPass || !gameObject()) return;
    // Handles are collected before any callback runs, because a receiver may add, remove or
    // destroy components and disturb the list being walked.
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& component : gameObject()->components()) {
        auto* b = ComponentCast<Behaviour>(component.get());
        if (b && ComponentCast<AnimatorIKReceiver>(component.get()) && b->isActiveAndEnabled() && !b->IsDestroyPending())
            receivers.emplace_back(b);
    }
    if (receivers.empty()) return;
    unsigned generation = generation_;
    World& world = World::Get();
    for (int i = 0; i < static_cast<int>(binding_->layers.size()); ++i) {
        if (!binding_->layers[i].data->ikPass) continue;
        for (const auto& handle : receivers) {
            Behaviour* b = handle.get();
            // Checked again for each call, as an earlier receiver may have destroyed or disabled
            // this one.
            if (!b || !b->isActiveAndEnabled()) continue;
            world.Guard(*b, "OnAnimatorIK", [&] { ComponentCast<AnimatorIKReceiver>(b)->OnAnimatorIK(i); });
            if (!StillBound(generation)) return;
        }
    }
}

// ---- playing ----

bool Animator::FindState(int hash, int layer, int& layerOut, int& stateOut, std::string_view nameForLog,
                         const char* caller) {
    // A layer of -1 searches all layers from the lowest up and takes the first that knows the
    // hash; any other number searches that layer alone. The outputs are written only on success,
    // and each failure is reported once.
    if (!binding_) {
        WarnOnce(std::string("nocontroller:") + caller,
                 Format("{0} has no controller; {1} of '{2}' is ignored", Describe(), caller, nameForLog));
        return false;
    }
    int count = static_cast<int>(binding_->layers.size());
    if (layer >= count || layer < -1) {
        WarnOnce(Format("layer:{0}:{1}", caller, layer),
                 Format("{0}: {1} of '{2}' on layer {3}, which the controller lacks; ignored", Describe(), caller,
                        nameForLog, layer));
        return false;
    }
    for (int i = layer < 0 ? 0 : layer; i < (layer < 0 ? count : layer + 1); ++i) {
        const auto& byHash = binding_->layers[i].stateByHash;
        if (auto it = byHash.find(hash); it != byHash.end()) {
            layerOut = i;
            stateOut = it->second;
            return true;
        }
    }
    WarnOnce(Format("state:{0}:{1}", nameForLog, layer),
             Format("{0}: {1} of '{2}', a state the controller lacks; ignored", Describe(), caller, nameForLog));
    return false;
}

void Animator::QueueRequest(int hash, std::string_view nameForLog, int layer, const char* caller, Request request) {
    int layerIndex = 0, state = 0;
    // An unknown state or layer leaves an earlier request of the same frame in place.
    if (!FindState(hash, layer, layerIndex, state, nameForLog, caller)) return;
    request.state = state;
    // the last call of a frame wins, as the state machine runs once per step
    binding_->layers[layerIndex].request = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Request r;
    // Negative infinity stands for no start time given. It becomes the keepTime flag here, so that
    // an infinite value never reaches the time arithmetic.
    r.keepTime = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    r.time = r.keepTime ? 0.0f : normalizedTime;
    QueueRequest(StringToHash(stateName), stateName, layer, "Play", r);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request r;
    r.keepTime = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    r.time = r.keepTime ? 0.0f : normalizedTime;
    // Only the hash is known in this form, so messages show it as a number after a # sign.
    QueueRequest(stateNameHash, Format("#{0}", stateNameHash), layer, "Play", r);
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    Request r;
    r.keepTime = std::isinf(fixedTime) && fixedTime < 0.0f;
    r.time = r.keepTime ? 0.0f : fixedTime;
    // The seconds are kept as given and converted when the request is applied, using the state's
    // speed at that moment.
    r.fixedTime = true;
    QueueRequest(StringToHash(stateName), stateName, layer, "PlayInFixedTime", r);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    // Once hashed the name is not passed on, so a warning about an unknown state shows the hash.
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset) {
    Request r;
    r.kind = Request::Kind::CrossFade;
    // Values that are not finite become 0. Unlike in Play, an infinite offset does not mean to
    // keep the time: a cross-fade starts the state at its offset.
    r.duration = std::isfinite(normalizedTransitionDuration) ? normalizedTransitionDuration : 0.0f;
    r.time = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f;
    QueueRequest(stateNameHash, Format("#{0}", stateNameHash), layer, "CrossFade", r);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    CrossFadeInFixedTime(StringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    Request r;
    r.kind = Request::Kind::CrossFade;
    r.duration = std::isfinite(fixedTransitionDuration) ? fixedTransitionDuration : 0.0f;
    // Both the fade and the start offset are in seconds here, so neither is scaled by a state's
    // length unless the start is later turned into normalised time.
    r.fixedDuration = true;
    r.time = std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0.0f;
    r.fixedTime = true;
    QueueRequest(stateNameHash, Format("#{0}", stateNameHash), layer, "CrossFadeInFixedTime", r);
}

void Animator::set_speed(float speed) {
    // The previous speed stays in force. Zero and negative values are accepted: they hold the
    // states or run them backwards.
    if (!std::isfinite(speed)) {
        Log::Warning(Sentence(Format("{0}: speed {1} refused", Describe(), speed)));
        return;
    }
    speed_ = speed;
}

// ---- queries ----

const Animator::LayerRun* Animator::Layer(int layerIndex, const char* caller) const {
    // No controller gives null in silence, while a wrong layer number is reported once for each
    // calling method. The public queries turn null into an empty answer.
    if (!binding_) return nullptr;
    if (layerIndex < 0 || layerIndex >= static_cast<int>(binding_->layers.size())) {
        WarnOnce(Format("layer:{0}:{1}", caller, layerIndex),
                 Format("{0}: {1} asked for layer {2}, which the controller lacks", Describe(), caller, layerIndex));
        return nullptr;
    }
    return &binding_->layers[layerIndex];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    const LayerRun* layer = Layer(layerIndex, "GetCurrentAnimatorStateInfo");
    return layer ? MakeInfo(layerIndex, layer->current) : AnimatorStateInfo{};
}

bool Animator::IsCurrentState(int layerIndex, std::string_view stateName) const {
    // warns as the query it stands for
    const LayerRun* layer = Layer(layerIndex, "GetCurrentAnimatorStateInfo");
    // Only the hashes are needed for the comparison, so the lengths and speeds that MakeInfo works
    // out are skipped.
    AnimatorStateInfo names;  // an absent layer or state has the empty info's hashes
    if (layer && layer->current.state >= 0) {
        const BoundState& s = layer->states[layer->current.state];
        names.shortNameHash = s.shortNameHash;
        names.fullPathHash = s.fullPathHash;
    }
    return names.IsName(stateName);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    const LayerRun* layer = Layer(layerIndex, "GetNextAnimatorStateInfo");
    // Outside a blend the next play is empty, so the info is empty as well.
    return layer && layer->inTransition ? MakeInfo(layerIndex, layer->next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    const LayerRun* layer = Layer(layerIndex, "IsInTransition");
    return layer && layer->inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    AnimatorTransitionInfo info;
    const LayerRun* layer = Layer(layerIndex, "GetAnimatorTransitionInfo");
    if (!layer || !layer->inTransition) return info;
    info.duration = static_cast<float>(layer->duration);
    // A switch with no duration, visible from inside OnStateEnter, reports 1 rather than dividing
    // by zero.
    info.normalizedTime = layer->duration > 0.0 ? static_cast<float>(std::min(1.0, layer->elapsed / layer->duration)) : 1.0f;
    info.anyState = layer->transitionFromAnyState;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
    std::vector<AnimatorClipInfo> out;
    const LayerRun* layer = Layer(layerIndex, "GetCurrentAnimatorClipInfo");
    if (!layer || layer->current.state < 0) return out;
    const auto& clip = layer->states[layer->current.state].data->motion;
    if (!clip) return out;
    // The two clip weights add up to 1 during a blend: 0.1 s into a blend of 0.3 s the current
    // clip has about 0.67 and the next one 0.33.
    float weight = 1.0f - (layer->inTransition ? GetAnimatorTransitionInfo(layerIndex).normalizedTime : 0.0f);
    out.push_back({clip, weight});
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layerIndex) const {
    std::vector<AnimatorClipInfo> out;
    const LayerRun* layer = Layer(layerIndex, "GetNextAnimatorClipInfo");
    if (!layer || !layer->inTransition) return out;
    const auto& clip = layer->states[layer->next.state].data->motion;
    if (clip) out.push_back({clip, GetAnimatorTransitionInfo(layerIndex).normalizedTime});
    return out;
}

bool Animator::HasState(int layerIndex, int stateHash) const {
    const LayerRun* layer = Layer(layerIndex, "HasState");
    // Both short-name and full-path hashes are accepted.
    return layer && layer->stateByHash.count(stateHash) > 0;
}

// ---- parameters ----

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // A lasting empty list, so that a reference can be returned without a controller. The list
    // holds the declarations with their defaults; live values come from the getters. A reference
    // into a binding ends with the next Rebind.
    static const std::vector<AnimatorControllerParameter> kNone;
    return binding_ ? binding_->parameters : kNone;
}

AnimatorControllerParameter Animator::GetParameter(int index) const {
    const auto& all = parameters();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        WarnOnce(Format("parameterindex:{0}", index), Format("{0}: no parameter number {1}", Describe(), index));
        return {};
    }
    return all[index];
}

const Animator::ParamValue* Animator::Param(int hash, std::string_view name, AnimatorControllerParameterType wanted,
                                            bool acceptTrigger) const {
    // by id the name is unknown; it is only spelled out when there is something to report
    auto nameForLog = [&] { return name.empty() ? Format("#{0}", hash) : std::string(name); };
    if (!binding_) {
        WarnOnce("nocontroller:parameters",
                 Format("{0} has no controller; its parameters ('{1}') are ignored", Describe(), nameForLog()));
        return nullptr;
    }
    auto it = binding_->parameterByHash.find(hash);
    if (it == binding_->parameterByHash.end()) {
        WarnOnce("parameter:" + nameForLog(), Format("{0}: controller '{1}' has no parameter '{2}'; ignored",
                                                     Describe(), controller_->name(), nameForLog()));
        return nullptr;
    }
    const ParamValue& value = binding_->values[it->second];
    // A trigger may be read and written as a bool, but a bool may not be used as a trigger. Floats
    // and ints are never converted into each other.
    bool fits = value.type == wanted ||
                (acceptTrigger && wanted == AnimatorControllerParameterType::Bool &&
                 value.type == AnimatorControllerParameterType::Trigger);
    if (!fits) {
        WarnOnce("parametertype:" + nameForLog(),
                 Format("{0}: parameter '{1}' of controller '{2}' is of another type; ignored", Describe(),
                        nameForLog(), controller_->name()));
        return nullptr;
    }
    return &value;
}

Animator::ParamValue* Animator::Param(int hash, std::string_view nameForLog, AnimatorControllerParameterType wanted,
                                      bool acceptTrigger) {
    // Casting const away is sound because this overload runs on an animator that is not const
    // itself; the lookup and its warnings stay in one place.
    return const_cast<ParamValue*>(std::as_const(*this).Param(hash, nameForLog, wanted, acceptTrigger));
}

void Animator::WriteParam(int hash, std::string_view name, AnimatorControllerParameterType kind, double value) {
    // The same leniency as in ReadParam, so SetBool with false clears a trigger just as
    // ResetTrigger does.
    ParamValue* p = Param(hash, name, kind, kind == AnimatorControllerParameterType::Bool);
    if (!p) return;
    switch (kind) {
        case AnimatorControllerParameterType::Float: p->f = static_cast<float>(value); break;
        case AnimatorControllerParameterType::Int: p->i = static_cast<int>(value); break;
        // Bools and triggers share this case.
        default: p->b = value != 0.0; break;
    }
}

Animator::ParamValue Animator::ReadParam(int hash, std::string_view name, AnimatorControllerParameterType kind) const {
    const ParamValue* p = Param(hash, name, kind, kind == AnimatorControllerParameterType::Bool);
    // A missing parameter, or one of another type, reads as 0 or false.
    return p ? *p : ParamValue{kind};
}

using ParamKind = AnimatorControllerParameterType;
// In these pairs the name form hashes on each call, while the id form takes a hash made earlier
// and passes no name, so that warnings show the id.
void Animator::SetBool(std::string_view name, bool value) { WriteParam(StringToHash(name), name, ParamKind::Bool, value); }
void Animator::SetBool(int id, bool value) { WriteParam(id, {}, ParamKind::Bool, value); }
bool Animator::GetBool(std::string_view name) const { return ReadParam(StringToHash(name), name, ParamKind::Bool).b; }
bool Animator::GetBool(int id) const { return ReadParam(id, {}, ParamKind::Bool).b; }
void Animator::SetFloat(std::string_view name, float value) { WriteParam(StringToHash(name), name, ParamKind::Float, value); }
void Animator::SetFloat(int id, float value) { WriteParam(id, {}, ParamKind::Float, value); }
float Animator::GetFloat(std::string_view name) const { return ReadParam(StringToHash(name), name, ParamKind::Float).f; }
float Animator::GetFloat(int id) const { return ReadParam(id, {}, ParamKind::Float).f; }
void Animator::SetInteger(std::string_view name, int value) { WriteParam(StringToHash(name), name, ParamKind::Int, value); }
void Animator::SetInteger(int id, int value) { WriteParam(id, {}, ParamKind::Int, value); }
int Animator::GetInteger(std::string_view name) const { return ReadParam(StringToHash(name), name, ParamKind::Int).i; }
int Animator::GetInteger(int id) const { return ReadParam(id, {}, ParamKind::Int).i; }
// The trigger stays set until a chosen transition uses it or ResetTrigger clears it; setting it
// twice before a step counts once.
void Animator::SetTrigger(std::string_view name) { WriteParam(StringToHash(name), name, ParamKind::Trigger, 1); }
void Animator::SetTrigger(int id) { WriteParam(id, {}, ParamKind::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) { WriteParam(StringToHash(name), name, ParamKind::Trigger, 0); }
void Animator::ResetTrigger(int id) { WriteParam(id, {}, ParamKind::Trigger, 0); }

// ---- layers ----

int Animator::layerCount() const { return binding_ ? static_cast<int>(binding_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layerIndex) const {
    const LayerRun* layer = Layer(layerIndex, "GetLayerName");
    return layer ? layer->data->name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!binding_) return -1;
    for (int i = 0; i < static_cast<int>(binding_->layers.size()); ++i)
        if (binding_->layers[i].data->name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    const LayerRun* layer = Layer(layerIndex, "GetLayerWeight");
    return layer ? layer->weight : 0.0f;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (!Layer(layerIndex, "SetLayerWeight")) return;
    // NaN is refused because comparisons with it are false, so it could not be clamped or tested
    // against zero reliably.
    if (std::isnan(weight)) {
        Log::Warning(Sentence(Format("{0}: a layer weight that is not a number was refused", Describe())));
        return;
    }
    // At weight 0 a layer above the base goes on running its states, behaviours and transitions,
    // but fires no clip events and adds nothing to the pose. The base layer's weight is stored but
    // counts as 1 in both places.
    binding_->layers[layerIndex].weight = Mathf::Clamp01(weight);
}

// ---- root ----

Quaternion Animator::rootRotation() const { return transform() ? transform()->rotation() : Quaternion::identity(); }
void Animator::set_rootRotation(Quaternion rotation) {
    if (transform()) transform()->SetRotation(rotation);
}
Vector3 Animator::rootPosition() const { return transform() ? transform()->position() : Vector3::zero(); }
void Animator::set_rootPosition(Vector3 position) {
    if (transform()) transform()->SetPosition(position);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    if (!avatar_ || !transform()) return nullptr;
    const std::string* path = avatar_->BonePath(bone);
    if (!path || path->empty()) return nullptr;
    // A path with a slash is followed from the animated object; a bare name is searched for at any
    // depth below it.
    if (path->find('/') != std::string::npos) return transform()->Find(*path);
    return transform()->FindDeep(*path);
}

// ---- IK ----

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) { ik_[static_cast<int>(goal)].position = position; }
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ik_[static_cast<int>(goal)].position; }
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { ik_[static_cast<int>(goal)].rotation = rotation; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return ik_[static_cast<int>(goal)].rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // The goals are one set for the whole animator, not one per layer, so in the IK pass a later
    // layer's callback overwrites what an earlier one set. NaN counts as no weight.
    ik_[static_cast<int>(goal)].positionWeight = std::isnan(weight) ? 0.0f : Mathf::Clamp01(weight);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[static_cast<int>(goal)].positionWeight; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<int>(goal)].rotationWeight = std::isnan(weight) ? 0.0f : Mathf::Clamp01(weight);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[static_cast<int>(goal)].rotationWeight; }

}  // namespace eng

// ---- the drawn pose ----

namespace eng {

namespace {

// A change relative to the bone's rest pose. The default value stands for no change, and is what a
// bone without a track is blended with.
struct BonePose {
    Quaternion rotation;
    Vector3 offset;
    float scale = 1.0f;
};

BonePose Mix(const BonePose& a, const BonePose& b, float t) {
    // The result runs from a at t = 0 to b at t = 1; callers keep t within that range, as offset
    // and scale are not clamped here.
    return {Quaternion::Slerp(a.rotation, b.rotation, t), Vector3::LerpUnclamped(a.offset, b.offset, t),
            a.scale + (b.scale - a.scale) * t};
}

float ClipSeconds(const AnimationClipData& clip, double normalizedTime) {
    // A looping clip passes its unwrapped time on, so 2.5 passes of a 2 s clip give 5 s. A clip
    // that does not loop stays at its last moment and holds its final pose.
    double t = clip.loop ? normalizedTime : std::clamp(normalizedTime, 0.0, 1.0);
    return static_cast<float>(t * clip.length);
}

}  // namespace

void Animator::Pose(bool moveBones) {
    // Rest values are put back first, so posing twice without an end of frame in between does not
    // add one pose on top of another.
    RestorePose();
    poseVisibility_ = 1.0f;
    if (!binding_ || !gameObject()) return;
    std::unordered_map<std::string, BonePose> pose;
    for (size_t li = 0; li < binding_->layers.size(); ++li) {
        // Without moving bones only the body's visibility is wanted, and that comes from the base
        // layer alone.
        if (!moveBones && li > 0) break;
        const LayerRun& layer = binding_->layers[li];
        float weight = li == 0 ? 1.0f : layer.weight;
        if (layer.states.empty() || weight <= 0.0f || layer.current.state < 0) continue;
        float blend = 0.0f;
        if (layer.inTransition && layer.next.state >= 0)
            blend = layer.duration > 0.0 ? static_cast<float>(std::clamp(layer.elapsed / layer.duration, 0.0, 1.0)) : 1.0f;
        struct Part {
            const AnimationClipData* clip;
            float seconds;
            float share;
            const std::vector<BoneTrack>* tracks;
        };
        // Slot 0 is the state being left, or the only one, and slot 1 the state being entered.
        // Their shares add up to 1, and a slot whose state has no clip keeps null tracks.
        Part parts[2] = {{nullptr, 0, 1.0f - blend, nullptr}, {nullptr, 0, blend, nullptr}};
        const StatePlay* plays[2] = {&layer.current, layer.inTransition ? &layer.next : nullptr};
        for (int p = 0; p < 2; ++p) {
            if (!plays[p] || plays[p]->state < 0) continue;
            const AnimationClipData* clip = layer.states[plays[p]->state].data->motion.get();
            if (!clip) continue;
            const std::vector<BoneTrack>* tracks = &clip->tracks;
            if (!clip->styleParameter.empty()) {
                // read quietly: a controller without the parameter draws the plain tracks
                auto found = binding_->parameterByHash.find(StringToHash(clip->styleParameter));
                if (found != binding_->parameterByHash.end()) {
                    const ParamValue& value = binding_->values[found->second];
                    int style = value.type == AnimatorControllerParameterType::Float ? static_cast<int>(std::lround(value.f))
                                                                                     : value.i;
                    // An unused style value falls back to the plain tracks; a float parameter is
                    // rounded to the nearest style.
                    tracks = &clip->TracksFor(style);
                }
            }
            parts[p] = {clip, ClipSeconds(*clip, plays[p]->time), parts[p].share, tracks};
        }
        if (li == 0) {
            float visible = 0.0f;
            // A state without a clip counts as fully visible. A quarter of the way from a visible
            // clip to one faded to 0, the result is 0.75 * 1 + 0.25 * 0 = 0.75.
            for (const Part& part : parts) visible += part.share * (part.clip ? part.clip->VisibilityAt(part.seconds) : 1.0f);
            poseVisibility_ = std::clamp(visible, 0.0f, 1.0f);
        }
        // the fade is the base layer's alone
        if (!moveBones) return;
        auto findTrack = [](const Part& part, const std::string& bone) -> const BoneTrack* {
            if (!part.tracks) return nullptr;
            for (const BoneTrack& track : *part.tracks)
                if (track.bone == bone) return &track;
            return nullptr;
        };
        // this layer's pose of every bone either clip moves; a bone only one of them moves eases
        // to or from its rest pose over the blend
        std::unordered_map<std::string, BonePose> layerPose;
        for (int p = 0; p < 2; ++p) {
            if (!parts[p].tracks) continue;
            for (const BoneTrack& track : *parts[p].tracks) {
                // A bone moved by both clips was already mixed when the first one's tracks were
                // walked.
                if (layerPose.count(track.bone)) continue;
                BonePose sampled[2];
                for (int q = 0; q < 2; ++q) {
                    if (const BoneTrack* own = findTrack(parts[q], track.bone)) {
                        BoneKey key = own->Sample(parts[q].seconds, parts[q].clip->length, parts[q].clip->loop);
                        sampled[q] = {Quaternion::Euler(key.euler), key.offset, key.scale};
                    }
                }
                layerPose[track.bone] = parts[1].tracks ? Mix(sampled[0], sampled[1], parts[1].share) : sampled[0];
            }
        }
        // Layers are laid over each other from the base up. At weight 1 a layer replaces what lies
        // below on the bones it moves; at 0.5 it meets the lower pose halfway, or the rest pose
        // when no lower layer moves that bone. Bones it has no track for are left alone.
        for (auto& [bone, value] : layerPose) {
            auto it = pose.find(bone);
            if (it == pose.end())
                pose[bone] = weight >= 1.0f ? value : Mix(BonePose{}, value, weight);
            else
                it->second = Mix(it->second, value, std::min(weight, 1.0f));
        }
    }
    if (pose.empty()) return;
    // every transform of that name under the object: a worn skin's bones move with the body's
    std::vector<Transform*> open{transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        // Children are pushed before the name test, so the search goes on below bones whether they
        // have a pose or not.
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        // The animated object itself is never posed, even if its name matches a track; its place
        // in the world belongs to the game and to root motion.
        if (t == transform()) continue;
        auto it = pose.find(t->gameObject()->name());
        if (it == pose.end()) continue;
        // The rest values must be saved before the three changes below, as RestorePose has no
        // other source for them.
        posedBones_.push_back({Handle<Transform>(t), t->localPosition(), t->localRotation(), t->localScale()});
        t->SetLocalRotation(t->localRotation() * it->second.rotation);
        // Offsets add to the rest position and scales multiply: a bone resting at height 1.0 with
        // an offset of 0.2 is drawn at 1.2.
        t->SetLocalPosition(t->localPosition() + it->second.offset);
        t->SetLocalScale(t->localScale() * it->second.scale);
    }
}

void Animator::RestorePose() {
    // the last moved first: a bone listed twice gets its first rest values back
    for (auto it = posedBones_.rbegin(); it != posedBones_.rend(); ++it) {
        // A bone destroyed while posed gives null and is skipped. For the others, local position,
        // rotation or scale written while posed is overwritten here.
        Transform* t = it->bone.get();
        if (!t) continue;
        t->SetLocalPosition(it->position);
        t->SetLocalRotation(it->rotation);
        t->SetLocalScale(it->scale);
    }
    // Emptying the list makes a second call do nothing, so Pose, the end of frame, disabling and
    // destruction can all call this freely.
    posedBones_.clear();
}

}  // namespace eng
