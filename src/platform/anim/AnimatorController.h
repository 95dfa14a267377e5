#pragma once
// Animator controllers as data, built in C++ by the object templates: parameters, layers of
// states with their clips and behaviours, and the transitions between states.
//
// A controller may be shared by many animators. Animators read it when they bind (on being
// given it, and on Rebind), so edits made afterwards reach an animator only through Rebind.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

class Animator;

// The hash by which parameters and states may be addressed instead of by name.
int StringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const { return StringToHash(name); }
};

// What the animator reports about a playing state (and hands to state behaviours).
struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Layer.State"
    int shortNameHash = 0;  // hash of "State"
    int tagHash = 0;
    float normalizedTime = 0.0f;  // passes played; keeps growing past 1, looping or not
    float length = 0.0f;          // seconds of one pass at the state's own speed
    float speed = 1.0f;           // the state's speed (state × clip)
    float speedMultiplier = 1.0f; // the value of the state's speed parameter, 1 without one
    bool loop = false;

    // True for the state's short name and for its full path "Layer.State".
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // progress of the blend, 0..1
    float duration = 0.0f;        // seconds
    bool anyState = false;        // started by an any-state transition
};

struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClipData> clip;
    float weight = 1.0f;
};

// Attached to states: the animator calls it as its state is entered, on every step while it
// plays, and when it is left. Each animator gets its own instances, one per state.
//
// Order across a transition: enter of the new state when the transition begins, updates of both
// during it, exit of the old one when it ends.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    // The class name, for logs.
    std::string TypeName() const;
};

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition from a state (or from any state) to `destinationState` of the same layer. It
// fires when all its conditions hold and, with an exit time, as the state passes that time.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;          // normalised; below 1 it is tested on every pass
    bool hasFixedDuration = false;  // duration in seconds, else in passes of the source state
    float duration = 0.0f;
    float offset = 0.0f;            // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
    // shorthands for chaining while building
    AnimatorStateTransition& If(std::string parameter);
    AnimatorStateTransition& IfNot(std::string parameter);
    AnimatorStateTransition& Greater(std::string parameter, float threshold);
    AnimatorStateTransition& Less(std::string parameter, float threshold);
    AnimatorStateTransition& Equals(std::string parameter, int value);
    AnimatorStateTransition& NotEqual(std::string parameter, int value);
    AnimatorStateTransition& ExitTime(float normalized);
    AnimatorStateTransition& Duration(float normalized);
    AnimatorStateTransition& FixedDuration(float seconds);
    AnimatorStateTransition& Offset(float normalized);
    AnimatorStateTransition& CanTransitionToSelf(bool value);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClipData> motion;  // may be empty: the state then lasts one second
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying the speed; empty for none
    std::deque<AnimatorStateTransition> transitions;
    std::vector<StateMachineBehaviourFactory> behaviours;

    AnimatorStateTransition& AddTransition(std::string destinationState);
    AnimatorState& AddBehaviourFactory(StateMachineBehaviourFactory factory);
    // Adds a behaviour of class T; `setup` fills its fields on each new instance.
    template <class T>
    AnimatorState& AddBehaviour(std::function<void(T&)> setup = {}) {
        return AddBehaviourFactory([setup]() -> std::unique_ptr<StateMachineBehaviour> {
            auto behaviour = std::make_unique<T>();
            if (setup) setup(*behaviour);
            return behaviour;
        });
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool ikPass = false;        // the animator calls OnAnimatorIK for this layer
    std::string defaultState;   // empty: the first state
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;
    // Tried in order when the layer starts; the first whose conditions hold picks the state
    // instead of the default one. Exit times mean nothing here.
    std::deque<AnimatorStateTransition> entryTransitions;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClipData> clip = nullptr);
    AnimatorStateTransition& AddAnyStateTransition(std::string destinationState);
    AnimatorStateTransition& AddEntryTransition(std::string destinationState);
    const AnimatorState* FindState(std::string_view stateName) const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {});

    const std::string& name() const { return name_; }

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerParameter& AddParameter(AnimatorControllerParameter parameter);
    const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }

    // The first layer added is the base layer; it always plays at full weight.
    AnimatorControllerLayer& AddLayer(std::string name, float defaultWeight = 1.0f);
    const std::deque<AnimatorControllerLayer>& layers() const { return layers_; }
    AnimatorControllerLayer* GetLayer(int index);

    // Every clip used by a state, each once, in the order of layers and states.
    std::vector<std::shared_ptr<const AnimationClipData>> animationClips() const;

    // True the first time `key` is reported: animators sharing this controller warn about a
    // missing parameter or state once, not once per frame and unit.
    bool ReportOnce(const std::string& key) const;

private:
    std::string name_;
    std::deque<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorControllerLayer> layers_;
    mutable std::unordered_set<std::string> reported_;
};

namespace detail {
std::string DemangledName(const std::type_info& type);
}

}  // namespace eng
