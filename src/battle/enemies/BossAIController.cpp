/*
 * Runs a boss as a state machine: each call of AI() finds a target if needed, turns the boss and
 * then performs one step of the current status. Idle leads to a walk or a chase, the chase ends
 * within attack distance, and thinking picks an attack, a shot or a roar. ActionStep() plays the
 * chosen action and EndOfAction() returns to chasing or thinking. `_target` is the opponent, while
 * `target` is the transform the movement follows; a boss can have the first without the second.
 */
#include "battle/enemies/BossAIController.h"

#include <cmath>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/BossAnimatorStates.h"
#include "battle/enemies/EnemyAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "data/rules/FormulaManager.h"

using eng::Quaternion;
using eng::Vector3;

void BossAIController::Awake() {
    EnemyAIController::Awake();
    // Messages are matched by their text, so these names must stay equal to the ones that are
    // sent.
    RegisterMessage("DirectionMove", [this](const eng::MessageArg&) { DirectionMove(); });
    RegisterMessage("StopDirectionMove", [this](const eng::MessageArg&) { StopDirectionMove(); });
}

bool BossAIController::TargetLost() const { return !_target || _target->IsDead(); }

// Needs a valid `_target`, which both callers test beforehand.
float BossAIController::LookYaw() const {
    Vector3 own = transform()->position();
    return FormulaManager::getLookAtTargetRotation(_target->transform()->position(), own).eulerAngles().y;
}

void BossAIController::AI() {
    DetectorHandler* unit = detectorHandler();
    if (unit && unit->IsDead()) return;
    // The hero is looked up whenever there is no transform to follow, so clearing `target` is
    // enough to have him picked up again on the next call.
    if (!target && BattleManager::instance) {
        DetectorHandler* hero = BattleManager::instance->player.get();
        if (hero && !hero->IsDead()) FoundedTarget(hero);
    }
    AnimatorHandler* handler = animatorHandler();
    boss_animator_states::LeaveSpentResetState(handler);
    if (needSmoothRotate && !_isRotated && _target) {
        // Each call turns by a share of the angle that is left, so the turn slows down near its
        // end and may never match exactly. ThinkingStep() therefore accepts a small difference.
        // LerpAngle takes the short way round, also across 0 degrees.
        float yaw = eng::Mathf::LerpAngle(transform()->eulerAngles().y, LookYaw(), kTurnShare);
        transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        if (handler) handler->SetAnimatorParameter("Walk", true);
    }
    if (handler && handler->GetBoolAnimationParameter("GetHit")) handler->SetAnimatorParameter("GetHit", false);

    switch (_status) {
        case AIStatus::Idle: IdleStep(); break;
        case AIStatus::Walk: WalkStep(); break;
        case AIStatus::Chase: ChaseStep(); break;
        case AIStatus::ThinkingAction: ThinkingStep(); break;
        case AIStatus::Attack: ActionStep("Attack", maxAttackIndex, false); break;
        case AIStatus::Shooting: ActionStep("Shooting", maxShootingIndex, true); break;
        case AIStatus::Anger: ActionStep("Anger", -1, true); break;
        default: break;
    }
}

void BossAIController::IdleStep() {
    if (_idleTime > 0) {
        _idleTime -= eng::Time::deltaTime();
        StopMove();
        return;
    }
    if (target) {
        set_status(AIStatus::Chase);
        return;
    }
    reachedEndOfPath = false;
    set_status(_target ? AIStatus::Chase : AIStatus::Walk);
    _walkTime = eng::Time::time();
    _walkPosition = RandRunPosition();
    // The length of the next pause is drawn on leaving this one, as the time left has run down to
    // zero or below.
    _idleTime = RandIdleTime();
}

void BossAIController::WalkStep() {
    // The walk also ends by time, so a point the boss cannot reach does not hold it in this state.
    if (!TargetReached() && eng::Time::time() < _walkTime + kWalkSeconds) {
        MovePosition(_walkPosition, walkSpeed);
        ResetAnimatorValue();
        if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("Walk", true);
        return;
    }
    ResetToIdle();
}

void BossAIController::ChaseStep() {
    if (TargetLost()) {
        ResetToIdle();
        return;
    }
    float distance = Vector3::Distance(transform()->position(), _target->transform()->position());
    if (distance > getAttackStopDistance()) {
        // a frozen or frosted boss chases slowed like every other enemy
        maxSpeed = Slowed(runSpeed);
        target = _target->transform();
        ResetAnimatorValue();
        if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("Run", true);
        return;
    }
    StopMove();
    NextAction();
}

void BossAIController::ThinkingStep() {
    if (TargetLost()) {
        ResetToIdle();
        return;
    }
    float lookYaw = LookYaw();
    if (!needSmoothRotate) transform()->SetRotation(Quaternion::Euler(0, lookYaw, 0));
    float yaw = eng::Mathf::Repeat(transform()->eulerAngles().y, 360.0f);
    bool facing = !needSmoothRotate || std::fabs(yaw - eng::Mathf::Repeat(lookYaw, 360.0f)) <= kFacingDegrees;
    if (!facing) {
        // Clearing the flag hands the turn over to AI(), which rotates on the following calls
        // until the facing test here passes.
        _isRotated = false;
        return;
    }
    if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("Walk", false);
    _isRotated = true;
    // Each branch has a one in three chance. A draw the boss has no variants for changes nothing,
    // so the status stays and the next call draws again. A roar needs a second draw of one in
    // four, which makes 1/12 per call.
    int r = eng::Random::Range(0, 3);
    if (r == 2) {
        if (maxShootingIndex >= 1) {
            StartAction(AIStatus::Shooting);
            _selectedAttackIndex = eng::Random::Range(0, maxShootingIndex);
        }
    } else if (r == 1) {
        if (maxAttackIndex >= 1) {
            StartAction(AIStatus::Attack);
            _selectedAttackIndex = eng::Random::Range(0, maxAttackIndex);
            StopMove();
        }
    } else {
        // no roar straight after a roar, unless roaring is all the boss can do: it would
        // otherwise stand thinking for good
        bool onlyRoar = maxAttackIndex < 1 && maxShootingIndex < 1;
        if ((_preStatus != AIStatus::Anger || onlyRoar) && eng::Random::Range(0, 4) == 0)
            StartAction(AIStatus::Anger);
    }
}

// Actions must begin here: ActionStep() relies on the cleared flag to know that the animation has
// not played yet, and on the time stamp to give up.
void BossAIController::StartAction(AIStatus action) {
    set_status(action);
    _isDone = false;
    actionSetAt_ = eng::Time::time();
}

void BossAIController::ActionStep(const char* name, int variants, bool stopAfterTrigger) {
    // A count of -1 means the action has no variants, so no index is checked and no AttackType is
    // set. With 3 variants the indices 0 to 2 pass and 3 sends the boss back to idle.
    bool outOfVariants = variants >= 0 && _selectedAttackIndex >= variants;
    if (TargetLost() || outOfVariants) {
        ResetToIdle();
        return;
    }
    AnimatorHandler* handler = animatorHandler();
    eng::Animator* animator = handler ? handler->getAnimator() : nullptr;
    if (handler && handler->IsPlaying(name)) {
        _isDone = true;
        // Once the animation runs, a trigger that is still pending is dropped, or it could start
        // the same action a second time.
        if (animator) enemy_animators::ResetTriggerIfPresent(*animator, name);
        return;
    }
    // Two ways lead out: the animation has played and is over, or it did not start within the time
    // allowed. The second keeps the boss from waiting forever on an animation that never comes.
    if (_isDone || eng::Time::time() - actionSetAt_ > kActionStartGiveUp) {
        if (animator) enemy_animators::ResetTriggerIfPresent(*animator, name);
        EndOfAction();
        return;
    }
    if (handler && variants >= 0) handler->SetAnimatorParameter("AttackType", static_cast<float>(_selectedAttackIndex));
    // Reached on each call until the animation is seen playing, so the trigger is set again if it
    // was lost meanwhile.
    if (animator) animator->SetTrigger(name);
    if (stopAfterTrigger) StopMove();
}

void BossAIController::EndOfAction() {
    _isDone = true;
    // An even draw between closing in again and choosing the next action on the spot.
    set_status(eng::Random::Range(0, 2) == 0 ? AIStatus::Chase : AIStatus::ThinkingAction);
}

void BossAIController::DirectionMove() {
    // The rush runs at twice the running speed, and the slowdown is applied to the doubled value,
    // so a slowed boss rushes slower too.
    maxSpeed = Slowed(runSpeed * 2.0f);
    target = _target ? _target->transform() : nullptr;
    ResetAnimatorValue();
}

void BossAIController::StopDirectionMove() {
    target = nullptr;
    StopMove();
}
