#pragma once
// The controller of the large bosses whose fights are a few animations: a melee attack with
// variants, a shot with variants and an anger roar. Without a target the boss walks about; with
// one it chases the hero to the attack distance, turns to face it, picks an attack, a shot or a
// roar at random, starts it by animator trigger, waits for the animation to run, and picks again.
#include "battle/enemies/EnemyAIController.h"

class BossAIController : public EnemyAIController {
public:
    static constexpr float kWalkSeconds = 1.5f;
    static constexpr float kFacingDegrees = 2.0f;
    static constexpr float kTurnShare = 0.1f;
    // An action whose state never starts (an animator without it, or one switched off) is
    // given up after this long, so the boss picks again instead of waiting for good.
    static constexpr float kActionStartGiveUp = 3.0f;

    bool needSmoothRotate = true;
    int maxAttackIndex = 1;
    int maxShootingIndex = 0;
    bool _isRotated = true;
    bool _isDone = true;

    void AI() override;
    // Animation events: run at the target at twice the running speed during an action, and stop.
    void DirectionMove();
    void StopDirectionMove();

protected:
    void Awake() override;

private:
    void IdleStep();
    void WalkStep();
    void ChaseStep();
    void ThinkingStep();
    // Attack, shot and roar share one shape: start the trigger until its state plays, then wait
    // for the state to end.
    void ActionStep(const char* name, int variants, bool stopAfterTrigger);
    void StartAction(AIStatus action);
    void EndOfAction();
    bool TargetLost() const;
    float LookYaw() const;

    float actionSetAt_ = 0;
};
