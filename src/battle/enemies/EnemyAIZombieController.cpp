/*
 * Runs a zombie's decisions and its grab attack, and supplies the targeting, turning and idling
 * steps in zombie_ai that work on an EnemyAIController. AI() settles hiding and turning speed
 * first, then the target, then the smooth turn, and last calls one step for the current status.
 * Approach steps close in on the target, and StepThinking makes the weighted choice of what
 * follows. A bite spans many frames: StepBite times it, Grab freezes both units and pauses the
 * other enemies, QTECompleted releases the animations, and ResetBite gives back what Grab took.
 * _isDone and _biteTime carry the bite's progress between frames.
 */
#include "battle/enemies/EnemyAIZombieController.h"

#include <cmath>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/effects/MotionCameraHandler.h"
#include "battle/enemies/EnemyAnimators.h"
#include "battle/enemies/ZombieDetectorHandler.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "data/rules/FormulaManager.h"

using eng::Vector3;

namespace {

constexpr float kHiddenTurn = 0;
constexpr float kAwakeTurn = 4800;
constexpr float kStrafeTurn = 0.5f;
// Largest yaw difference, in degrees, at which a smooth turn counts as finished.
constexpr float kFacedDegrees = 10;
constexpr float kHeroOffset = 0.48f;
constexpr float kCloseUpSide = 0.9f;
constexpr float kCloseUpLerp = 0.05f;
constexpr float kPushBack = -50;
// Lowest roll that turns a chosen Attack into Shooting: 90 stays an attack, 91 becomes a shot.
constexpr int kShotChanceFrom = 91;

bool Alive(const DetectorHandler* unit) { return unit != nullptr && !unit->IsDead(); }

bool ProtectQuest() { return BattleBase::instance && BattleBase::instance->questType() == QuestType::ProtectNpc; }

// Falls back to FreezeRotation when there is no unit or no body, so Grab has a value to store in
// either case.
eng::RigidbodyConstraints ConstraintsOf(DetectorHandler* unit) {
    auto* body = unit ? unit->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
    return body ? body->constraints() : eng::RigidbodyConstraints::FreezeRotation;
}

void Constrain(DetectorHandler* unit, eng::RigidbodyConstraints c) {
    if (unit == nullptr) return;
    if (auto* body = unit->gameObject()->GetComponent<eng::Rigidbody>()) body->set_constraints(c);
}

void ResetTrigger(AnimatorHandler* handler, const char* name) {
    if (handler == nullptr) return;
    if (eng::Animator* animator = handler->getAnimator()) enemy_animators::ResetTriggerIfPresent(*animator, name);
}

}  // namespace

namespace zombie_ai {

// Yaw from one point to the other, brought into 0 to 360. fmod keeps the sign of its input, so -90
// stays negative and needs the added turn to become 270.
float LookYaw(Vector3 from, Vector3 to) {
    float yaw = FormulaManager::getLookAtTargetRotation(to, from).eulerAngles().y;
    yaw = std::fmod(yaw, 360.0f);
    return yaw < 0 ? yaw + 360.0f : yaw;
}

// Closes the fraction t of the remaining angle, going the short way round: from 350 towards 10
// with t = 0.5 it arrives at north. Pitch and roll are set to zero, so the unit stays upright even
// when the point is higher or lower.
void TurnTowards(eng::Transform& self, Vector3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float yaw = eng::Mathf::LerpAngle(self.eulerAngles().y, LookYaw(self.position(), to), t);
    self.SetRotation(eng::Quaternion::Euler(0, yaw, 0));
}

// Refills the caller's list on each call and returns the nearest living unit of another team, or
// null when none qualifies. The player is listed first and only a strictly smaller distance
// replaces the best, so the player wins a tie against a protected object.
DetectorHandler* SearchTarget(const eng::Transform& self, int ownTeam, std::vector<eng::Handle<DetectorHandler>>& list) {
    list.clear();
    if (auto* hub = BattleManager::instance) {
        list.push_back(hub->player);
        list.insert(list.end(), hub->protectedObjects.begin(), hub->protectedObjects.end());
    }
    const bool protect = ProtectQuest();
    DetectorHandler* best = nullptr;
    float bestDistance = 0;
    for (auto& entry : list) {
        DetectorHandler* unit = entry.get();
        if (!Alive(unit)) continue;
        const float d = Vector3::Distance(self.position(), unit->transform()->position());
        // The radius applies only in a ProtectNpc quest, and to the player as much as to the
        // protected objects. In other battles distance only ranks the candidates.
        if (protect && d > EnemyAIZombieController::kProtectRadius) continue;
        if (unit->teamIndex == ownTeam) continue;
        if (best == nullptr || bestDistance > d) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

int StrafeVariant(float distance) {
    if (distance >= 7) return 3;
    if (distance <= 4) return 2;
    return eng::Random::Range(0, 2);
}

// Tells whether the unit faces the point well enough to decide. Without smoothing it snaps round
// and is done at once, touching neither reference. With smoothing it only measures: clearing
// isRotated lets SmoothTurnStep do the turning on later frames, and the caller must raise it again
// once this returns true.
bool ThinkingTurnDone(eng::Transform& self, Vector3 to, bool smooth, float& breakRotateTime, bool& isRotated) {
    if (!smooth) {
        self.SetRotation(FormulaManager::getLookAtTargetRotation(to, self.position()));
        return true;
    }
    const float now = eng::Time::time();
    // The deadline is drawn once per turn, 5 to 7.5 seconds ahead, and later calls keep it. The
    // caller sets it back to zero when the turn ends, otherwise the next turn would inherit an
    // expired deadline.
    if (breakRotateTime <= 0) breakRotateTime = now + 4 + eng::Random::Range(1.0f, 3.5f);
    isRotated = false;
    float own = std::fmod(self.eulerAngles().y, 360.0f);
    if (own < 0) own += 360.0f;
    // compared by value: a turn across north is finished by the turn itself, or given up
    return std::fabs(own - LookYaw(self.position(), to)) <= kFacedDegrees || now > breakRotateTime;
}

// Switches only to a living candidate that differs from the current target. When the search finds
// nobody the current target stays, so dead targets are left for the status steps to handle.
void TakeBestTarget(EnemyAIController& ai, DetectorHandler& self, std::vector<eng::Handle<DetectorHandler>>& list) {
    DetectorHandler* best = SearchTarget(*ai.transform(), self.teamIndex, list);
    if (Alive(best) && best != ai.targetDetector()) {
        ai.Set_target(nullptr);
        ai.FoundedTarget(best);
    }
}

// Turns by a share of the angle still left, so the turn slows as it nears its goal: at speed 0.1 a
// gap of 90 degrees shrinks by 9, then by 8.1. The lower bound of 0.001 keeps a zero or negative
// speed from stopping the turn altogether.
void SmoothTurnStep(EnemyAIController& ai, bool smooth, bool isRotated, float speed) {
    DetectorHandler* target = ai.targetDetector();
    if (ai.lockHold || !smooth || isRotated || target == nullptr) return;
    TurnTowards(*ai.transform(), target->transform()->position(), std::max(0.001f, speed));
    // the walk on the spot while turning
    if (AnimatorHandler* anim = ai.animatorHandler()) {
        anim->SetAnimatorParameter("Run", true);
        anim->SetAnimatorParameter("RunSpeed", 0.0f);
    }
}

// Stands still until _idleTime has run down, then sets up the next status in a single call.
void IdleStep(EnemyAIController& ai) {
    if (ai._idleTime > 0) {
        ai._idleTime -= eng::Time::deltaTime();
        ai.maxSpeed = 0;
        return;
    }
    ai.reachedEndOfPath = false;
    ai.set_status(ai.targetDetector() ? AIStatus::Chase : AIStatus::Walk);
    // Walk start and destination are stored even when the next status is Chase; the walk steps
    // measure their time limit from this stamp.
    ai._walkTime = eng::Time::time();
    ai._walkPosition = ai.RandRunPosition();
    // Draws the length of the next pause in advance. With _idleMaxTime = 2 it lies between 0.5 and
    // 2.5 seconds.
    ai._idleTime = eng::Random::Range(0.5f, ai._idleMaxTime + 0.5f);
}

}  // namespace zombie_ai

void EnemyAIZombieController::OnEnable() {
    EnemyAIController::OnEnable();
    if (AnimatorHandler* handler = animatorHandler()) handler->SetAnimatorParameter("ZombieType", static_cast<float>(_zombieType));
}

bool EnemyAIZombieController::LivingTarget() const { return Alive(_target.get()); }

// Called once per frame's decision; the steps below rely on its check that the detector exists and
// is alive, and StepHide uses the detector without testing it again.
void EnemyAIZombieController::AI() {
    DetectorHandler* self = detectorHandler();
    if (self == nullptr || self->IsDead()) return;
    AnimatorHandler* anim = animatorHandler();

    // While hidden and not woken, the status is forced back to Hide on each pass, whatever else
    // changed it. Once woken but still marked hidden, neither branch applies, so the zombie keeps
    // its turning speed of zero until StepHide clears _onHide.
    if (_onHide && !_onWakeup) {
        if (status() != AIStatus::Hide) set_status(AIStatus::Hide);
        rotationSpeed = kHiddenTurn;
    } else if (!_onHide) {
        if (lockHold) {
            // A held zombie loses its turning speed here. When the hold ends, the next branch sees
            // the zero and restores it.
            rotationSpeed = 0;
        } else if (rotationSpeed <= 0 && !(anim && (anim->IsPlaying("Hide") || anim->IsPlaying("HideToStand"))) &&
                   !self->IsInvincibleAnimation(SkillTreeType::None)) {
            // Runs once per recovery, because the positive speed set next makes the condition fail
            // on later frames. It waits for the hiding and rising animations to end, so the bar is
            // not refreshed while the zombie is still getting up.
            self->RefreshHpBar();
            rotationSpeed = kAwakeTurn;
        }
    }

    if (BattleBase::instance) {
        zombie_ai::TakeBestTarget(*this, *self, targetList);
    } else if (_onHide) {
        // Outside a battle a hidden zombie takes no target; it only watches whether the hero comes
        // within _detectClosestRange, which wakes it.
        DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
        if (hero && Vector3::Distance(transform()->position(), hero->transform()->position()) <= _detectClosestRange)
            _onWakeup = true;
    } else {
        LookToDetectPlayer();
    }

    // Works with the _isRotated left by an earlier StepThinking, so a turn requested there begins
    // on the following pass.
    zombie_ai::SmoothTurnStep(*this, needSmoothRotate, _isRotated, smoothRotateSpeed);

    switch (status()) {
        case AIStatus::Idle: zombie_ai::IdleStep(*this); break;
        case AIStatus::Walk: StepWalk(); break;
        // Chase passes no trigger because toThinking makes StepApproach return before it would use
        // one. A new caller that passes false must supply a trigger name.
        case AIStatus::Chase: StepApproach(getAttackStopDistance(), nullptr, true); break;
        case AIStatus::Attack: StepApproach(stopDistance, "Attack", false); break;
        case AIStatus::Shooting: StepApproach(stopDistanceGun, "Shooting", false); break;
        case AIStatus::ThinkingAction: StepThinking(); break;
        case AIStatus::MoveAround: StepMoveAround(); break;
        case AIStatus::OtherAction: StepOtherAction(); break;
        case AIStatus::Hide: StepHide(); break;
        case AIStatus::Attack_Bite: StepBite(); break;
        default: break;
    }
}

void EnemyAIZombieController::StepWalk() {
    // Gives up after 3.5 seconds, so an unreachable point cannot hold the zombie in this status.
    if (TargetReached() || eng::Time::time() >= _walkTime + 3.5f) {
        ResetToIdle();
        return;
    }
    MovePosition(_walkPosition, walkSpeed);
    ResetAnimatorValue();
    if (AnimatorHandler* anim = animatorHandler()) {
        anim->SetAnimatorParameter("RunSpeed", 0.0f);
        anim->SetAnimatorParameter("Run", true);
    }
}

void EnemyAIZombieController::RunToTarget() {
    maxSpeed = runSpeed;
    target = _target ? _target->transform() : nullptr;
    ResetAnimatorValue();
    if (AnimatorHandler* anim = animatorHandler()) {
        anim->SetAnimatorParameter("RunSpeed", 1.0f);
        anim->SetAnimatorParameter("Run", true);
    }
}

// Shared by Chase, Attack and Shooting: run while too far away, otherwise either go on to the next
// decision or fire the trigger. With reach = 2 the zombie still runs at 2.6 and acts at 2.5.
void EnemyAIZombieController::StepApproach(float reach, const char* trigger, bool toThinking) {
    if (!LivingTarget()) {
        ResetToIdle();
        return;
    }
    AnimatorHandler* anim = animatorHandler();
    const float d = Vector3::Distance(transform()->position(), _target->transform()->position());
    if (d > reach + 0.5f) {
        ResetTrigger(anim, "Attack");
        RunToTarget();
        return;
    }
    if (toThinking) {
        maxSpeed = 0;
        NextAction();
        return;
    }
    if (anim) {
        anim->SetAnimatorParameter("AttackType", static_cast<float>(_selectedAttackIndex));
        if (eng::Animator* animator = anim->getAnimator()) animator->SetTrigger(trigger);
    }
    // Leaving the status at once makes one decision fire the trigger once. If the target is still
    // within reach, the following Chase step goes on to NextAction.
    set_status(AIStatus::Chase);
}

// Picks an action in proportion to its rate. With rates of 60 for Attack, 30 for OtherAction and
// 10 for Attack_Bite the sum is 100, and a draw of 75 passes over 60 and stops at 90, giving
// OtherAction. Attack and bite take part only with in_hasAttack, and Idle is the answer when no
// rate counts.
AIStatus EnemyAIZombieController::RandomAIByActionRate(bool in_hasAttack) {
    std::vector<std::pair<AIStatus, float>> weights;
    if (AI_ATTACK_RATE > 0 && in_hasAttack) weights.emplace_back(AIStatus::Attack, AI_ATTACK_RATE);
    if (AI_OtherACTION_RATE > 0) weights.emplace_back(AIStatus::OtherAction, AI_OtherACTION_RATE);
    if (AI_Bite_RATE > 0 && in_hasAttack) weights.emplace_back(AIStatus::Attack_Bite, AI_Bite_RATE);
    if (weights.empty()) return AIStatus::Idle;
    float sum = 0;
    for (const auto& w : weights) sum += w.second;
    const float r = eng::Random::Range(0.0f, sum);
    float running = 0;
    for (const auto& w : weights) {
        running += w.second;
        if (running >= r) return w.first;
    }
    return AIStatus::Idle;
}

void EnemyAIZombieController::StepThinking() {
    if (!LivingTarget()) {
        ResetToIdle();
        return;
    }
    AnimatorHandler* anim = animatorHandler();
    // Facing is judged only while the zombie stands or runs, so a decision is not reached through
    // the turn while another animation is still playing.
    if (anim && (anim->IsPlaying("Idle") || anim->IsPlaying("Run"))) {
        if (zombie_ai::ThinkingTurnDone(*transform(), _target->transform()->position(), needSmoothRotate, _breakRotateTime,
                                        _isRotated)) {
            _breakRotateTime = 0;
            _canThinking = true;
            _isRotated = true;
        }
    }
    if (!_canThinking) return;
    // Consumes the permission, so one completed turn leads to one choice.
    _canThinking = false;
    const AIStatus choice = RandomAIByActionRate(isAllowAttack);
    ResetAnimatorValue();
    switch (choice) {
        case AIStatus::Attack:
            set_status(eng::Random::Range(0, 100) >= kShotChanceFrom ? AIStatus::Shooting : AIStatus::Attack);
            break;
        case AIStatus::OtherAction:
            if (eng::Random::Range(0, 3) == 0) {
                _selectedAttackIndex = eng::Random::Range(0, 2);
                set_status(AIStatus::OtherAction);
            } else {
                maxSpeed = 0;
                set_status(AIStatus::MoveAround);
            }
            break;
        case AIStatus::Attack_Bite:
            // _isDone is also raised by StepHide and by an earlier grab. Left true, it would make
            // StepBite skip its start and act as if the prey were already held; the negative time
            // marks a bite that has not begun.
            _isDone = false;
            _biteTime = -1;
            set_status(AIStatus::Attack_Bite);
            break;
        default: ResetToIdle(); break;
    }
}

void EnemyAIZombieController::StepMoveAround() {
    AnimatorHandler* anim = animatorHandler();
    if (LivingTarget()) {
        zombie_ai::TurnTowards(*transform(), _target->transform()->position(), kStrafeTurn);
        const float now = eng::Time::time();
        // Zero means the strafe has not started; any other value is the time at which it ends. The
        // variant is therefore picked once, from the distance at the start, and not changed as the
        // two move.
        if (_totalMoveAroundTime == 0) {
            const float d = Vector3::Distance(transform()->position(), _target->transform()->position());
            if (anim) {
                anim->SetAnimatorParameter("RandomValue", static_cast<float>(zombie_ai::StrafeVariant(d)));
                anim->SetAnimatorParameter("MoveAround", true);
            }
            _totalMoveAroundTime = now + eng::Random::Range(1.5f, 3.5f);
            return;
        }
        if (now <= _totalMoveAroundTime) return;
        // Back to zero so that the next strafe starts afresh and picks its own variant and
        // duration.
        _totalMoveAroundTime = 0;
    }
    if (anim) anim->SetAnimatorParameter("MoveAround", false);
    ResetToIdle();
    NextAction();
}

void EnemyAIZombieController::StepOtherAction() {
    AnimatorHandler* anim = animatorHandler();
    if (LivingTarget()) {
        zombie_ai::TurnTowards(*transform(), _target->transform()->position(), kStrafeTurn);
        // Raises the flag on each pass until the animator has really entered the state. The pass
        // after that drops the flag and moves on, and a dead target takes the same way out.
        if (!(anim && anim->IsPlaying("OtherAction"))) {
            if (anim) {
                anim->SetAnimatorParameter("AttackType", static_cast<float>(_selectedAttackIndex));
                anim->SetAnimatorParameter("OtherAction", true);
            }
            return;
        }
    }
    if (anim) anim->SetAnimatorParameter("OtherAction", false);
    ResetToIdle();
    NextAction();
}

void EnemyAIZombieController::StepHide() {
    AnimatorHandler* anim = animatorHandler();
    if (_onWakeup) {
        if (anim) {
            anim->SetAnimatorParameter("Hide", false);
            // Waking takes several frames: the flag is dropped first, and this return repeats
            // until both the hiding and the rising animation are over. With no animator the zombie
            // wakes at once.
            if (anim->IsPlaying("Hide") || anim->IsPlaying("HideToStand")) return;
        }
        _onHide = false;
        set_status(AIStatus::ThinkingAction);
        return;
    }
    // The entry into hiding below runs once; _isDone blocks it on later frames.
    if (_isDone) return;
    ResetAnimatorValue();
    if (HpBarHandler* bar = detectorHandler()->hpBar()) bar->DisableHpBar();
    _isDone = true;
    if (anim) anim->SetAnimatorParameter("Hide", true);
}

// Decides whether the bite takes hold. A unit that is already held or invincible in one of the
// tested ways is refused first, then the angle and distance limits apply, both inclusive. A target
// without an animator passes, since there is no move to judge it by.
bool EnemyAIZombieController::CanGrab(DetectorHandler& target, float angle, float distance) {
    if (target.onBite || target.isInvincible || target.isBuffInvincible || target.isRollInvincible ||
        target.IsInvincibleAnimation(SkillTreeType::None))
        return false;
    if (angle > kGrabAngle || distance > kGrabDistance) return false;
    AnimatorHandler* anim = target.animatorHandler();
    if (anim == nullptr) return true;
    for (const char* free : {"Idle", "Run", "Gun", "Rifle", "NoEnergy"})
        if (anim->IsPlaying(free)) return true;
    // in any other move it is caught only while it attacks: its attack states carry the tag "Attack"
    eng::Animator* animator = anim->getAnimator();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsTag("Attack");
}

// Runs the bite over many frames. It starts once the zombie stands in Idle, waits, then tests for
// a grab on each pass until one succeeds or time runs out. Started at time 10, _biteTime is 10.1,
// tests begin at 10.6, and from 11.1 a failed test ends the attempt. After a grab it only waits
// for the end of the animation.
void EnemyAIZombieController::StepBite() {
    DetectorHandler* prey = _target.get();
    AnimatorHandler* anim = animatorHandler();
    if (!Alive(prey)) {
        if (auto* close = MotionCameraHandler::instance()) close->DisableMotion();
        // a hold must never outlive its hero: everything it froze is given back
        ResetBite(false);
        // Comes after ResetBite because that may call NextAction, whose outcome must not replace
        // the return to idle.
        ResetToIdle();
        _biteTime = -1;
        return;
    }
    const float now = eng::Time::time();
    if (_biteTime <= 0 && !_isDone) {
        if (!(anim && anim->IsPlaying("Idle"))) return;
        // Another zombie may have caught the prey in the meantime; this attempt then ends before
        // its animation starts.
        if (prey->onBite) {
            NextAction();
            _biteTime = -1;
            return;
        }
        _biteTime = now + 0.1f;
        anim->Play("Zombie_BiteAttack");
        transform()->SetRotation(FormulaManager::getLookAtTargetRotation(prey->transform()->position(), transform()->position()));
        return;
    }
    if (now < _biteTime + 0.5f) return;
    if (_isDone) {
        // The zombie's own return to Idle marks the end of the hold, and that is when everything
        // is released.
        if (anim && anim->IsPlaying("Idle")) ResetBite(false);
        return;
    }
    const Vector3 toPrey = prey->transform()->position() - transform()->position();
    // Measured against the full offset, height included, so a prey well above or below widens the
    // angle as well as the distance.
    const float angle = Vector3::Angle(transform()->forward(), toPrey);
    const float d = toPrey.magnitude();
    if (CanGrab(*prey, angle, d)) {
        Grab(*prey);
        return;
    }
    if (now >= _biteTime + 1) {
        NextAction();
        _biteTime = -1;
    }
}

// Begins the hold, and ResetBite must follow to end it. Whatever is changed here and given back
// later is recorded before it is changed.
void EnemyAIZombieController::Grab(DetectorHandler& prey) {
    DetectorHandler* self = detectorHandler();
    pausedByBite_.clear();
    if (auto* hub = BattleManager::instance) {
        for (auto& entry : hub->enemys) {
            if (!entry || entry.get() == self) continue;
            auto* ai = entry->gameObject()->GetComponent<EnemyAIController>();
            // Only controllers that are running are paused and remembered, so ResetBite does not
            // switch on one that was already off for another reason.
            if (ai == nullptr || !ai->onAI) continue;
            ai->onAI = false;
            pausedByBite_.push_back(ai);
        }
    }
    // Both values must be read before the bodies are frozen; read later, they would be FreezeAll
    // and the release would leave both units stuck.
    preyConstraints_ = ConstraintsOf(&prey);
    ownConstraints_ = ConstraintsOf(self);
    Constrain(&prey, eng::RigidbodyConstraints::FreezeAll);
    Constrain(self, eng::RigidbodyConstraints::FreezeAll);
    prey.onBite = true;
    _isDone = true;
    // QTECompleted and ResetBite find the held unit through this field.
    if (auto* zombie = dynamic_cast<ZombieDetectorHandler*>(self)) zombie->biteTarget = &prey;
    prey.DisableWeaponDetection();
    AnimatorHandler* anim = animatorHandler();
    AnimatorHandler* preyAnim = prey.animatorHandler();
    // Lowered on both sides before the hold animations start, because QTECompleted leaves the
    // parameter true and that value could still be there from an earlier hold.
    if (anim) anim->SetAnimatorParameter("QTE", false);
    if (preyAnim) preyAnim->SetAnimatorParameter("QTE", false);
    if (anim) anim->Play("Zombie_BiteAttack_QTE");
    if (preyAnim) preyAnim->Play("Player_BiteAttack_QTE");
    // Places the prey 0.48 units in front of the zombie and turns it to face its captor, so the
    // two animations line up.
    const Vector3 hold = transform()->position() + transform()->forward() * kHeroOffset;
    prey.transform()->SetPosition(hold);
    prey.transform()->SetRotation(FormulaManager::getLookAtTargetRotation(transform()->position(), hold));

    MotionCameraHandler* close = MotionCameraHandler::instance();
    close->myCamera()->set_cullingMask(eng::LayerMask::GetMask({"Default", "IgnoreRaycast", "TransparentFX", "OtherPlayer", "Ground"}));
    eng::Animator* preyAnimator = prey.gameObject()->GetComponent<eng::Animator>();
    eng::Animator* ownAnimator = gameObject()->GetComponent<eng::Animator>();
    eng::Transform* right = preyAnimator ? preyAnimator->GetBoneTransform(eng::HumanBodyBones::RightShoulder) : nullptr;
    eng::Transform* left = preyAnimator ? preyAnimator->GetBoneTransform(eng::HumanBodyBones::LeftShoulder) : nullptr;
    eng::Transform* head = ownAnimator ? ownAnimator->GetBoneTransform(eng::HumanBodyBones::Head) : nullptr;
    // A missing animator or bone falls back to the unit's own transform, so the close-up has
    // points to work with.
    if (right == nullptr) right = prey.transform();
    if (left == nullptr) left = prey.transform();
    if (head == nullptr) head = transform();
    const Vector3 side = transform()->right();
    Vector3 cameraAt = transform()->position();
    if (v3rdPersonCamera* battle = v3rdPersonCamera::instance())
        if (eng::Camera* camera = battle->myCamera()) cameraAt = camera->transform()->position();
    // Compares the battle camera's distance to a spot beside each shoulder and takes the nearer
    // side. With 2.4 on the right and 1.8 on the left it films from the left; equal distances go
    // to the right.
    const float dR = Vector3::Distance(cameraAt, right->position() + side * kCloseUpSide);
    const float dL = Vector3::Distance(cameraAt, left->position() - side * kCloseUpSide);
    if (dR > dL)
        close->EnableMotion(left, head, side * -kCloseUpSide, kCloseUpLerp);
    else
        close->EnableMotion(right, head, side * kCloseUpSide, kCloseUpLerp);
    // The callback runs later, when the zombie may be gone, so it holds a handle that it can test
    // and not a bare pointer.
    eng::Handle<EnemyAIZombieController> me = this;
    close->StartMotionQTE(kHoldSeconds, [me] {
        if (me) me->QTECompleted();
    });
}

// Lets both animations leave the hold. The prey's body stays frozen and onBite stays set until
// StepBite sees the zombie in Idle and calls ResetBite.
void EnemyAIZombieController::QTECompleted() {
    AnimatorHandler* anim = animatorHandler();
    if (anim) anim->SetAnimatorParameter("QTE", true);
    auto* zombie = dynamic_cast<ZombieDetectorHandler*>(detectorHandler());
    if (zombie && zombie->biteTarget)
        if (AnimatorHandler* preyAnim = zombie->biteTarget->animatorHandler()) preyAnim->SetAnimatorParameter("QTE", true);
    if (eng::Rigidbody* body = rigidBody()) {
        // Has to come before the push: under FreezeAll the body could not move. The force constant
        // is negative, so the zombie is driven backwards.
        body->set_constraints(eng::RigidbodyConstraints::FreezeRotation);
        body->AddForce(transform()->forward() * kPushBack);
    }
}

// Undoes Grab. With no held unit it changes nothing but the already empty biteTarget, so an
// attempt that never caught anyone can pass through here, and a second call does not restore
// twice.
void EnemyAIZombieController::ResetBite(bool in_immediate) {
    auto* zombie = dynamic_cast<ZombieDetectorHandler*>(detectorHandler());
    if (zombie == nullptr) return;
    if (DetectorHandler* held = zombie->biteTarget.get()) {
        for (auto& ai : pausedByBite_)
            if (ai) ai->onAI = true;
        pausedByBite_.clear();
        if (auto* close = MotionCameraHandler::instance()) close->DisableMotion();
        if (v3rdPersonCamera* battle = v3rdPersonCamera::instance())
            if (eng::Camera* camera = battle->myCamera()) camera->set_enabled(true);
        NextAction();
        // An immediate release also cuts the prey's animation short; otherwise it plays to its own
        // end.
        if (in_immediate)
            if (AnimatorHandler* preyAnim = held->animatorHandler()) preyAnim->Play("Idle");
        // both bodies move as they did before the grab
        Constrain(held, preyConstraints_);
        // Replaces the FreezeRotation that QTECompleted may have set with the value stored at the
        // grab.
        Constrain(zombie, ownConstraints_);
        // the hero can be caught again by a later bite
        held->onBite = false;
    }
    // Cleared last, since the release above works on the unit it names.
    zombie->biteTarget = nullptr;
}
