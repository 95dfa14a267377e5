/*
 * Builds the animator controller data and supplies the small lookups used on it. A controller
 * holds parameters and layers, a layer holds states and transitions, and each Add method appends
 * an element and returns a reference so the caller can fill in the rest. Destinations are stored
 * as plain names and not checked here, so a transition may name a state that is added later.
 * Parameters, layers, states and transitions sit in deques, where appending leaves references to
 * earlier elements valid.
 */
#include "platform/anim/AnimatorController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace eng {

int StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, which is all a parameter id needs
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Where char is signed, a byte such as 0xC3 would widen to 0xFFFFFFC3 and disturb the
        // upper bits too; the cast keeps the hash equal on every platform.
        hash ^= static_cast<unsigned char>(c);
        // The product wraps modulo 2^32, which is well defined for unsigned arithmetic; in a
        // signed int it would be undefined overflow.
        hash *= 16777619u;
    }
    // Hashes of 2^31 and above come out negative, so a negative id is as ordinary as a positive
    // one.
    return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Hashes stand in for the text, so the match is case-sensitive and two names with equal hashes
    // cannot be told apart.
    int hash = StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash; }

// Empty bodies rather than pure virtuals let a behaviour override just the events it cares about.
void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}

// The class is polymorphic, so typeid on the object gives the derived class, not this base.
std::string StateMachineBehaviour::TypeName() const { return detail::DemangledName(typeid(*this)); }

// ---- transitions ----

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    // The braces follow the field order of AnimatorCondition (mode, parameter, threshold), which
    // differs from the argument order above.
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::If(std::string parameter) {
    return AddCondition(AnimatorConditionMode::If, 0.0f, std::move(parameter));
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string parameter) {
    return AddCondition(AnimatorConditionMode::IfNot, 0.0f, std::move(parameter));
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string parameter, float threshold) {
    return AddCondition(AnimatorConditionMode::Greater, threshold, std::move(parameter));
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string parameter, float threshold) {
    return AddCondition(AnimatorConditionMode::Less, threshold, std::move(parameter));
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string parameter, int value) {
    // Thresholds share one float field, which holds integers exactly up to 16777216; 16777217
    // would be stored as 16777216.
    return AddCondition(AnimatorConditionMode::Equals, static_cast<float>(value), std::move(parameter));
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string parameter, int value) {
    return AddCondition(AnimatorConditionMode::NotEqual, static_cast<float>(value), std::move(parameter));
}
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalized) {
    // Assigning the exitTime field directly would leave the flag at its default of false, so both
    // are set together.
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Duration(float normalized) {
    // Shares the duration field with FixedDuration, so the later call wins. Leaving a state whose
    // pass takes 2 seconds, 0.25 here means half a second, while FixedDuration(0.25f) means a
    // quarter.
    hasFixedDuration = false;
    duration = normalized;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::FixedDuration(float seconds) {
    hasFixedDuration = true;
    duration = seconds;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Offset(float normalized) {
    offset = normalized;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::CanTransitionToSelf(bool value) {
    canTransitionToSelf = value;
    return *this;
}

// ---- states and layers ----

AnimatorStateTransition& AnimatorState::AddTransition(std::string destinationState) {
    transitions.emplace_back();
    transitions.back().destinationState = std::move(destinationState);
    return transitions.back();
}

AnimatorState& AnimatorState::AddBehaviourFactory(StateMachineBehaviourFactory factory) {
    // An empty std::function would throw when called to create an instance, so it is dropped here.
    if (factory) behaviours.push_back(std::move(factory));
    return *this;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClipData> clip) {
    // A name already in use is accepted as well; FindState then returns the earlier state.
    states.emplace_back();
    states.back().name = std::move(stateName);
    states.back().motion = std::move(clip);
    return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destinationState) {
    anyStateTransitions.emplace_back();
    anyStateTransitions.back().destinationState = std::move(destinationState);
    return anyStateTransitions.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddEntryTransition(std::string destinationState) {
    entryTransitions.emplace_back();
    entryTransitions.back().destinationState = std::move(destinationState);
    return entryTransitions.back();
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    // The pointer refers into the layer's own deque, so it lasts no longer than the layer.
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// ---- controller ----

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    // The default values keep their initialisers; the caller sets them through the returned
    // reference.
    return AddParameter(std::move(p));
}

AnimatorControllerParameter& AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return parameters_.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    layers_.emplace_back();
    layers_.back().name = std::move(name);
    layers_.back().defaultWeight = defaultWeight;
    return layers_.back();
}

AnimatorControllerLayer* AnimatorController::GetLayer(int index) {
    // The cast keeps the comparison signed. With two layers, indices 0 and 1 succeed, while -1 and
    // 2 give null.
    if (index < 0 || index >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[index];
}

std::vector<std::shared_ptr<const AnimationClipData>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClipData>> clips;
    // Clips are compared by pointer, so states using A, B, A yield A, B, but two separately
    // created copies of one clip are both listed. States without a clip are passed over.
    for (const auto& layer : layers_)
        for (const auto& state : layer.states)
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end())
                clips.push_back(state.motion);
    return clips;
}

// insert reports whether the key was new. The set is mutable, so animators holding a const
// controller still share one record.
bool AnimatorController::ReportOnce(const std::string& key) const { return reported_.insert(key).second; }

namespace detail {
std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw name from type_info is used. The text is copied before the
    // buffer is released.
    std::string out = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, hence free rather than delete; free accepts null after
    // a failure.
    std::free(demangled);
    return out;
}
}  // namespace detail

}  // namespace eng
