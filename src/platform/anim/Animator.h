#pragma once
// The animator: runs a controller's state machine on its object. It plays and cross-fades
// states, answers what plays, holds the parameters, moves the object by root motion, calls
// state behaviours and fires the clips' events. Nothing is drawn here; the renderer reads the
// current states, their normalised times and the IK goals.
//
// Stepping: the AnimationSystem steps every enabled animator in the systems' Update phase (after
// the behaviours' Update, routines and delayed calls), by the frame's scaled time, or unscaled
// time with AnimatorUpdateMode::UnscaledTime, times `speed`. Play and CrossFade take effect at
// the animator's next step, as in the engine the game was made for; Evaluate(0) applies them now.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Avatar.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Math.h"

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// A component that moves the object itself when root motion is on (the rigid body: it moves the
// body instead of the transform). Returning false lets the animator move the transform.
class RootMotionReceiver {
public:
    virtual ~RootMotionReceiver() = default;
    virtual bool ApplyRootMotion(Animator& animator, Vector3 worldDeltaPosition, Quaternion deltaRotation) = 0;
};

// A behaviour on the animator's object that sets IK goals: called once per step for every layer
// of the controller that has its IK pass on.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator final : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> controller);
    ~Animator() override;

    static int StringToHash(std::string_view name) { return eng::StringToHash(name); }

    // ---- controller and avatar ----
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swapping the controller rebinds.
    void set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    // Back to the default states at time 0, parameters and layer weights to their defaults, new
    // state behaviour instances; pending plays are dropped. No exit callbacks run.
    void Rebind();
    const std::shared_ptr<const Avatar>& avatar() const { return avatar_; }
    void set_avatar(std::shared_ptr<const Avatar> avatar) { avatar_ = std::move(avatar); }
    bool isHuman() const { return avatar_ && avatar_->isHuman(); }
    // The bone's transform under this object, or null without an avatar or such a bone.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // ---- playback ----
    float speed() const { return speed_; }
    void set_speed(float speed);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void set_updateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Without it, deactivating the object resets the animator (Rebind) when it comes back.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void set_keepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Jumps to the state. `layer` -1 looks through every layer; the name may be the full path
    // "Layer.State". Without a time, a state already playing goes on and another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = kKeepTime);
    // Blends to the state over a duration in passes of the current state.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    // Steps the animator now by `deltaTime` seconds (times `speed`), whatever its update mode.
    void Evaluate(float deltaTime);

    // ---- queries ----
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // GetCurrentAnimatorStateInfo(layerIndex).IsName(stateName), without working out the rest
    // of the info: behaviours ask it of every unit every frame.
    bool IsCurrentState(int layerIndex, std::string_view stateName) const;
    // The destination while a transition runs; an empty info otherwise.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layerIndex) const;
    bool HasState(int layerIndex, int stateHash) const;

    // ---- parameters ----
    // A parameter the controller lacks is ignored (reads give false or 0), with one warning.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    AnimatorControllerParameter GetParameter(int index) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsParameterControlledByCurve(std::string_view) const { return false; }

    // ---- layers ----
    int layerCount() const;
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    // ---- root motion ----
    bool applyRootMotion() const { return applyRootMotion_; }
    void set_applyRootMotion(bool apply) { applyRootMotion_ = apply; }
    // The object's own pose: what the root motion moves.
    Quaternion rootRotation() const;
    void set_rootRotation(Quaternion rotation);
    Vector3 rootPosition() const;
    void set_rootPosition(Vector3 position);
    // What the last step's root motion gave (world space), applied or not.
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }
    Vector3 velocity() const { return velocity_; }
    Vector3 angularVelocity() const { return angularVelocity_; }

    // ---- IK goals, kept for the renderer ----
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    // ---- the drawn pose ----
    // Turns the bones under this object as the playing clips' bone tracks say (each layer over
    // the ones below, by its weight; a blend between states blends their poses) and keeps the
    // rest pose to put back. The animation system poses every animator just before the frame is
    // drawn and puts the bones back after it, so the rules (colliders, reach, hit points) always
    // see the rest pose and only what is drawn moves.
    void ApplyPose() { Pose(true); }
    void RestorePose();
    // The same with `moveBones` false works out only the fade of the pose and moves no bone.
    void Pose(bool moveBones);
    bool posed() const { return !posedBones_.empty(); }
    // How opaque the body is in the last pose (a death ends in a fade); 1 when not posed.
    float poseVisibility() const { return poseVisibility_; }

    // ---- state behaviours ----
    template <class T>
    T* GetBehaviour() const {
        for (StateMachineBehaviour* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (StateMachineBehaviour* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    struct Binding;
    struct BoundCondition;
    struct BoundTransition;
    struct BoundState;
    struct StatePlay;
    struct LayerRun;
    struct Request;
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct RootMotionSum {
        Vector3 local;
        float yaw = 0.0f;
    };
    enum class Callback { Enter, Update, Exit };

    // The animation system's step: the frame's time for this animator's update mode.
    void Step(float frameDelta);
    // One step of `dt` animator seconds (speed applied) over `frameDelta` seconds of the clock.
    void Advance(float dt, float frameDelta);
    bool StepLayer(int layerIndex, float dt, RootMotionSum& rootMotion);
    bool ApplyRequest(int layerIndex);
    bool StartEntry(int layerIndex);
    bool BeginSwitch(int layerIndex, int state, double normalizedTime, double durationSeconds, bool anyState);
    bool CompleteTransition(int layerIndex);
    bool EvaluateTransitions(int layerIndex);
    bool Call(int layerIndex, const StatePlay& play, Callback callback);
    bool FireEvents(int layerIndex, const StatePlay& play);
    bool StillBound(unsigned generation) const;
    void ApplyRootMotionSum(const RootMotionSum& sum, float frameDelta);
    void RunIKPass();

    struct ParamValue;
    ParamValue* Param(int hash, std::string_view nameForLog, AnimatorControllerParameterType wanted, bool acceptTrigger);
    const ParamValue* Param(int hash, std::string_view nameForLog, AnimatorControllerParameterType wanted,
                            bool acceptTrigger) const;
    // Bools also reach triggers; an empty name means the caller gave an id.
    void WriteParam(int hash, std::string_view name, AnimatorControllerParameterType kind, double value);
    ParamValue ReadParam(int hash, std::string_view name, AnimatorControllerParameterType kind) const;
    bool ConditionHolds(const BoundCondition& condition) const;
    bool TransitionPasses(const BoundTransition& transition, const StatePlay& play) const;
    void ConsumeTriggers(const BoundTransition& transition);
    bool FindState(int hash, int layer, int& layerOut, int& stateOut, std::string_view nameForLog, const char* caller);
    void QueueRequest(int hash, std::string_view nameForLog, int layer, const char* caller, Request request);
    AnimatorStateInfo MakeInfo(int layerIndex, const StatePlay& play) const;
    double StateLength(int layerIndex, int state) const;  // seconds of one pass at the state's speed
    double StateRate(int layerIndex, int state) const;    // passes per animator second
    const LayerRun* Layer(int layerIndex, const char* caller) const;
    // Warns once per controller (or once per animator without one) about `key`.
    void WarnOnce(const std::string& key, const std::string& message) const;
    std::string Describe() const;  // "the animator of 'Name'"
    static std::string Sentence(std::string message);  // capitalised to start a log line
    std::vector<StateMachineBehaviour*> AllBehaviours() const;

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<const Avatar> avatar_;
    std::unique_ptr<Binding> binding_;
    std::vector<std::unique_ptr<Binding>> retired_;  // rebound during a step; freed after it
    unsigned generation_ = 0;                         // bumped on every rebind
    int stepDepth_ = 0;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool rebindOnEnable_ = false;
    bool applyRootMotion_ = false;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    IKGoal ik_[4];
    int systemSlot_ = -1;
    mutable std::unordered_set<std::string> reported_;  // warnings given without a controller
    struct PosedBone {
        Handle<Transform> bone;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<PosedBone> posedBones_;  // rest values of the bones the pose moved, to put back
    float poseVisibility_ = 1.0f;
};

}  // namespace eng
