#pragma once
// The state behaviours of the enemies' animator controllers: they hand control between the
// animations and the enemy controller. They switch the AI on after an entrance, clear hit and
// action flags and plan the next decision when an action ends, stop the enemy during a hit
// reaction, turn it towards its target, and set layer weights and the agent's turning speed.
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"

class DetectorHandler;
class EnemyAIController;

// Finds and keeps the unit of the animator's object.
class EnemyStateBehaviour : public eng::StateMachineBehaviour {
protected:
    DetectorHandler* Cache(eng::Animator& animator);
    // The unit's enemy controller, or null (the steps that need it are skipped).
    static EnemyAIController* Controller(eng::Animator& animator);
    // Sets the root rotation to look from the unit to the point in the horizontal plane.
    static void Face(eng::Animator& animator, eng::Vector3 point);

    eng::Handle<DetectorHandler> _detectorHandler;
};

class EnemyAfterAppearBehavior : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourCounterBossBreak : public EnemyStateBehaviour {
public:
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourHalfHpSkill : public EnemyStateBehaviour {
public:
    // The running turret skill of the boss, registered by the skill when it starts.
    static eng::Handle<eng::GameObject> turretSkill;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourLookAt : public EnemyStateBehaviour {
public:
    bool isSavedLookTarget = false;
    bool isOneTime = false;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourResetEnemy : public EnemyStateBehaviour {
public:
    // The pause before the next decision when the enemy has nothing to follow.
    static constexpr float kNoTargetPause = 3.0f;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourResetEnemyGetHit : public eng::StateMachineBehaviour {
public:
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourResetGetHit : public EnemyStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourShooting : public EnemyStateBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class BehaviourSuperOrlenLookAt : public EnemyStateBehaviour {
public:
    // Share of the remaining turn taken each frame.
    static constexpr float kTurnShare = 0.2f;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class SetRotationSpeed : public EnemyStateBehaviour {
public:
    float NewRotationSpeedHere = 218;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};
