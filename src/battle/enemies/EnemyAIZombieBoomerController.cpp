/*
 * Steers one enemy frame by frame: AI() refreshes the target, applies a turning step and then runs
 * the step for the current status. Idle leads to Chase when there is a target and to Walk
 * otherwise, while Chase and Attack both close the distance and then call Arm(), which raises
 * isBoomTime and triggers the attack animation. The damage itself comes through the
 * "BoomerSelfDestruct" message registered in Awake(), separately from the status steps.
 * ThinkingAction chooses between Attack and Idle, and isBoomTime overrides that choice.
 */
#include "battle/enemies/EnemyAIZombieBoomerController.h"

#include <cmath>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/EnemyAIZombieController.h"
#include "battle/enemies/EnemyAnimators.h"
#include "platform/anim/Animator.h"

using eng::Vector3;

namespace {
bool Alive(const DetectorHandler* unit) { return unit != nullptr && !unit->IsDead(); }
}  // namespace

void EnemyAIZombieBoomerController::Awake() {
    EnemyAIController::Awake();
    RegisterMessage("BoomerSelfDestruct", [this](const eng::MessageArg&) { BoomerSelfDestruct(); });
}

bool EnemyAIZombieBoomerController::LivingTarget() const { return Alive(_target.get()); }

AIStatus EnemyAIZombieBoomerController::RandomAIByActionRate(bool in_hasAttack) const {
    // There is no draw here: a positive rate together with in_hasAttack gives Attack on each call,
    // however small the rate is.
    return AI_ATTACK_RATE > 0 && in_hasAttack ? AIStatus::Attack : AIStatus::Idle;
}

int EnemyAIZombieBoomerController::SelfDestructDamage(float maxHp) {
    // Under the default rounding mode 50.25 hit points give 100.5 and so 100, while 50.75 give
    // 101.5 and so 102.
    return static_cast<int>(std::nearbyint(static_cast<double>(maxHp) * 2));
}

void EnemyAIZombieBoomerController::BoomerSelfDestruct() {
    DetectorHandler* self = detectorHandler();
    if (self == nullptr) return;
    DamageInfo info;
    info.type = DamageType::Normal;
    info.damage = SelfDestructDamage(self->MaxHp());
    self->GetHit(nullptr, transform()->position() + Vector3{0, 1, 0}, info, true);
}

void EnemyAIZombieBoomerController::RunToTarget() {
    AnimatorHandler* anim = animatorHandler();
    // Withdraws an attack trigger that is still pending, so that it cannot start the attack during
    // the run.
    if (anim)
        if (eng::Animator* a = anim->getAnimator()) enemy_animators::ResetTriggerIfPresent(*a, "Attack");
    maxSpeed = runSpeed;
    target = _target ? _target->transform() : nullptr;
    ResetAnimatorValue();
    if (anim) {
        anim->SetAnimatorParameter("RunSpeed", 1.0f);
        anim->SetAnimatorParameter("Run", true);
    }
}

void EnemyAIZombieBoomerController::Arm() {
    target = nullptr;
    // Nothing in this class lowers the flag again. Arm() leaves the status unchanged, so AI()
    // comes back here on later frames for as long as the status stays Chase or Attack and the
    // target lives.
    isBoomTime = true;
    if (AnimatorHandler* anim = animatorHandler()) {
        anim->SetAnimatorParameter("Run", false);
        if (eng::Animator* animator = anim->getAnimator()) animator->SetTrigger("Attack");
        anim->SetAnimatorParameter("AttackType", 0.0f);
    }
}

void EnemyAIZombieBoomerController::AI() {
    DetectorHandler* self = detectorHandler();
    if (self == nullptr || self->IsDead()) return;
    AnimatorHandler* anim = animatorHandler();

    if (BattleBase::instance)
        zombie_ai::TakeBestTarget(*this, *self, targetList);
    else
        LookToDetectPlayer();
    zombie_ai::SmoothTurnStep(*this, needSmoothRotate, _isRotated, smoothRotateSpeed);

    const float now = eng::Time::time();
    switch (status()) {
        case AIStatus::Idle: zombie_ai::IdleStep(*this); return;
        case AIStatus::Walk:
            // The time limit ends a walk whose point is not reached within 1.5 seconds; _walkTime
            // was stamped by IdleStep.
            if (TargetReached() || now >= _walkTime + 1.5f) {
                NextAction();
                return;
            }
            MovePosition(_walkPosition, walkSpeed);
            ResetAnimatorValue();
            if (anim) {
                anim->SetAnimatorParameter("RunSpeed", 0.0f);
                anim->SetAnimatorParameter("Run", true);
            }
            return;
        case AIStatus::Chase:
        case AIStatus::Attack: {
            if (!LivingTarget()) {
                ResetToIdle();
                return;
            }
            const float d = Vector3::Distance(transform()->position(), _target->transform()->position());
            const float s = getAttackStopDistance();
            if (status() == AIStatus::Chase) {
                // The half unit of slack applies to Chase only. With s = 2, a boomer at 2.3 arms
                // when chasing but runs on when its status is Attack, until it is at 2 or nearer.
                if (!isBoomTime && d > s + 0.5f) {
                    RunToTarget();
                } else {
                    maxSpeed = 0;
                    Arm();
                }
            } else if (isBoomTime || d <= s) {
                Arm();
            } else {
                RunToTarget();
            }
            return;
        }
        case AIStatus::ThinkingAction: {
            if (!LivingTarget()) {
                ResetToIdle();
                return;
            }
            if (anim && (anim->IsPlaying("Idle") || anim->IsPlaying("Run"))) {
                if (zombie_ai::ThinkingTurnDone(*transform(), _target->transform()->position(), needSmoothRotate,
                                                _breakRotateTime, _isRotated)) {
                    _breakRotateTime = 0;
                    _canThinking = true;
                    _isRotated = true;
                }
            }
            // A finished turn allows one decision: the flag is consumed here, and the next
            // decision needs it raised again.
            if (!_canThinking) return;
            _canThinking = false;
            if (isBoomTime) {
                set_status(AIStatus::Attack);
                return;
            }
            const AIStatus a = RandomAIByActionRate(isAllowAttack);
            ResetAnimatorValue();
            if (a == AIStatus::Attack)
                set_status(AIStatus::Attack);
            else
                ResetToIdle();
            return;
        }
        default: return;
    }
}
