#pragma once
// The zombie's body: a unit that marks itself a zombie, ignores bare hits without an attacker,
// keeps the hero its bite holds and runs the zombie death, with the boomer's blast when a
// boomer blows itself up. Also the bite's contact volume and the animator state behaviour that
// raises the hit-reaction layer while a zombie state runs.
#include <optional>
#include <vector>

#include "battle/combat/DetectorHandler.h"
#include "platform/anim/AnimatorController.h"

namespace eng {
class Collider;
}

class ZombieDetectorHandler final : public DetectorHandler {
public:
    static constexpr float kDropSeconds = 1;
    static constexpr float kStillSeconds = 0.5f;
    static constexpr float kBoomerCleanUpSeconds = 10;
    static constexpr float kBoomerHideSeconds = 13.5f;
    static constexpr float kBlastRadius = 5;
    static constexpr float kBlastShakeSeconds = 0.2f;

    eng::Handle<DetectorHandler> biteTarget;
    eng::Handle<eng::Transform> mouthPoint;

    void GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, std::optional<DamageInfo> damageInfo,
                bool mustGetHit = false) override;
    // The blast comes from the boomer while it dies: its own hits must not be dropped as coming
    // from a dead attacker, so it reads alive for the length of the blast.
    bool IsDead() const override { return !blasting_ && DetectorHandler::IsDead(); }
    void ZombieDead(DetectorHandler* attacker) override;

    // Called by the bite animation.
    void BiteBloodEffect();
    void BoomerDead();
    void DelayDropItem();
    void BoomerDestory();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool blasting_ = false;
};

// The bite's trigger volume, switched on and off by the zombie's animation events; it records
// the units it touches between switches.
class ZombieBiteDetectorNode final : public eng::Behaviour {
public:
    eng::Handle<ZombieDetectorHandler> detectorHandler;
    bool isMultipleSameTarget = false;

    eng::Collider* myCollider();
    void EnableDetector();
    void DisableDetector();
    void CodeToDisableDetector() { DisableDetector(); }
    void ResetDetector() { _targets.clear(); }
    bool HasTarget(const eng::Transform* target) const;
    const std::vector<eng::Handle<DetectorHandler>>& targets() const { return _targets; }

protected:
    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    eng::Handle<eng::Collider> _collider;
    std::vector<eng::Handle<DetectorHandler>> _targets;
};

// Raises the zombie animator's second layer (the hit reaction's) while its state runs.
class BehaviourZombieSetAnimationLayer final : public eng::StateMachineBehaviour {
public:
    int layerType = 0;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;

private:
    eng::Handle<DetectorHandler> _detectorHandler;
};
