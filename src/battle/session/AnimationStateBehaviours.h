#pragma once
// The small behaviours the fighters' animator controllers carry on their states: through them
// the animation drives game state (the shot volley, root motion, facing the target, the sprint
// attack flag, random parameters, layer weights). Each finds the unit on the animator's object
// the first time it runs.
#include <string>

#include "platform/anim/Animator.h"

class AnimatorHandler;
class BodyNode;
class DetectorHandler;
class QV_PetHandler;

// Finds and keeps the unit of the animator's object.
class UnitStateBehaviour : public eng::StateMachineBehaviour {
protected:
    DetectorHandler* Unit(eng::Animator& animator);
    static BodyNode* Body(eng::Animator& animator);
    static AnimatorHandler* Handler(eng::Animator& animator);
    // Both the root rotation and, unless `rootOnly`, the transform turn toward the lock-on target.
    static void FaceTarget(eng::Animator& animator, bool rootOnly = false);

    eng::Handle<DetectorHandler> _detectorHandler;
};

class BehaviourIdle : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourRun : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviorPlayerShootAttack : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviorPlayerMeleeAttack : public UnitStateBehaviour {
public:
    bool enableWeapon = false;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviorPlayerMeleeSprintAttack : public UnitStateBehaviour {
public:
    bool enableWeapon = false;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourAttack : public UnitStateBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourBackStab : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourExpression : public UnitStateBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;

private:
    bool weaponsHidden_ = false;
};

class BehaviourCounterAttack : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// A move of its own damage power: the upper layers stay silent while it plays.
class BehaviourDamageManipulation : public UnitStateBehaviour {
public:
    float damagePower = 1.0f;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// Enemies are pushed around, the hero barely in boss and arena fights.
class BehaviourSetMass : public UnitStateBehaviour {
public:
    static constexpr float kEnemyMass = 80.0f;
    static constexpr float kImmovableMass = 99999.0f;
    static constexpr float kHeroMass = 10.0f;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// Stops the unit dead on entering the state, then lets it move again a moment later.
class BehaviorFreezePosition : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourSubAction : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class CustomAnimatorRandom : public eng::StateMachineBehaviour {
public:
    int MaxAnimationHere = 2;
    AnimatorHandler* animatorHandler = nullptr;
    std::string paramKey;
    bool usingAnimator = false;
    eng::Animator* animatorHere = nullptr;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class SuperSetLayerWeight : public eng::StateMachineBehaviour {
public:
    int layerNumber = 0;
    float targetWeight = 0.0f;
    float _lerpSpeed = 1.0f;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class ResetChatacterParameter : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class ResetChatacterRoll : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// The pet's attack and skill states tell its thinking that they play.
class BehaviourPetAttackNew : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;

protected:
    eng::Handle<QV_PetHandler> _detectorHandler;
    QV_PetHandler* Pet(eng::Animator& animator);
};

class BehaviourPetSkill : public BehaviourPetAttackNew {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class RunEnd_CanChangeTarget : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// States that only find their unit, or do nothing at all.
class BehaviourAnimationIK : public UnitStateBehaviour {
public:
    bool onLeftHandIK = true;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override { Unit(animator); }
};
class BehaviourDefense : public UnitStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override { Unit(animator); }
};
class BehaviourBackflip : public UnitStateBehaviour {};
class BehaviourKnockDown : public UnitStateBehaviour {};
class SpendCharacterSP : public eng::StateMachineBehaviour {};
class RegenCharacterEnergy : public eng::StateMachineBehaviour {
public:
    float scale = 1.0f;
    bool mustRegen = true;
};

// The receivers of the hero's clip events on a model without the hero's components.
class NoError : public eng::Behaviour {
protected:
    void Awake() override;
};
