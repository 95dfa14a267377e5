/*
 * Ties animator states to the enemy controller: entering, playing or leaving a state switches the
 * AI on, turns the body, sets speeds or marks shooting. The behaviours find the unit and its
 * controller on the animator's own object and pass results on through the controller's fields. The
 * central step is the reset after a move, which clears what the move left behind and sets the time
 * of the next decision. Code reached without a controller skips that part.
 */
#include "battle/enemies/EnemyStateBehaviours.h"

#include <algorithm>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyAnimators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "data/rules/FormulaManager.h"

using eng::Animator;
using eng::AnimatorStateInfo;

// Static, so all enemies share one slot; whichever enters its half-health skill destroys the
// object held there.
eng::Handle<eng::GameObject> BehaviourHalfHpSkill::turretSkill;

namespace {
// The unit's weapon hit detectors go off through its own receiver of the weapons' switch.
void DisableWeaponDetection(DetectorHandler& unit) { unit.gameObject()->SendMessage("DisableWeaponDetection"); }
}  // namespace

// Looks the unit up once and again only if the handle has gone empty; the result is null when the
// object has no such component.
DetectorHandler* EnemyStateBehaviour::Cache(Animator& animator) {
    if (!_detectorHandler) _detectorHandler = animator.gameObject()->GetComponent<DetectorHandler>();
    return _detectorHandler.get();
}

EnemyAIController* EnemyStateBehaviour::Controller(Animator& animator) {
    return animator.gameObject()->GetComponent<EnemyAIController>();
}

// Turns the body at once, without easing, unlike the gradual turn in BehaviourSuperOrlenLookAt.
void EnemyStateBehaviour::Face(Animator& animator, eng::Vector3 point) {
    animator.set_rootRotation(FormulaManager::getLookAtTargetRotation(point, animator.transform()->position()));
}

void EnemyAfterAppearBehavior::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    eng::GameObject* go = animator.gameObject();
    if (auto* collider = go->GetComponent<eng::Collider>()) collider->set_enabled(true);
    if (auto* body = go->GetComponent<eng::Rigidbody>()) body->set_useGravity(true);
    auto* controller = go->GetComponent<EnemyAIController>();
    if (!controller) return;
    if (BattleManager::instance) controller->FoundedTarget(BattleManager::instance->player.get());
    // Set last, so that the AI starts with its body solid and, when a battle is running, with the
    // hero already passed to it as target.
    controller->onAI = true;
}

void BehaviourCounterBossBreak::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    // Repeated each frame because the hit handling restores layer weights; the count check spares
    // controllers with fewer layers.
    for (int layer : {1, 2})
        if (layer < animator.layerCount()) animator.SetLayerWeight(layer, 0);
}

void BehaviourHalfHpSkill::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (turretSkill) eng::Object::Destroy(turretSkill.get());
    animator.SetBool("HalfHpSkill", false);
}

// Without isSavedLookTarget the body faces the target once, here. With it, facing is left to the
// updates, which follow the saved target through the first half of the clip; the exit then forgets
// that target.
void BehaviourLookAt::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Cache(animator);
    if (isSavedLookTarget) return;
    EnemyAIController* controller = Controller(animator);
    if (controller && controller->target) Face(animator, controller->target->position());
}

void BehaviourLookAt::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) {
    DetectorHandler* unit = _detectorHandler.get();
    if (!unit || isOneTime || !isSavedLookTarget || !unit->savedLookatTarget) return;
    if (info.normalizedTime < 0.5f) Face(animator, unit->savedLookatTarget->position());
}

void BehaviourLookAt::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Cache(animator);
    if (isSavedLookTarget && unit && unit->savedLookatTarget) unit->savedLookatTarget = nullptr;
}

void BehaviourResetEnemy::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Cache(animator);
    // Cleared before the unit check, so a late hit flag cannot start a reaction even on an object
    // without a unit.
    animator.SetBool("GetHit", false);
    if (!unit) return;
    if (AnimatorHandler* handler = unit->gameObject()->GetComponent<AnimatorHandler>()) {
        handler->SetAnimatorParameter("HalfHpSkill", false);
        handler->SetAnimatorParameter("HalfHpSkill2", false);
    }
    EnemyAIController* controller = Controller(animator);
    switch (unit->roleType()) {
        case RoleType::Enemy_Boss:
            // A trigger set during the last action would otherwise start another move as soon as
            // idle is reached. The boss's branch leaves lockHold and the weapon detectors as they
            // are.
            for (const char* trigger : {"Shooting", "JumpAttack", "Attack"}) enemy_animators::ResetTriggerIfPresent(animator, trigger);
            break;
        case RoleType::Enemy_Zombie:
            DisableWeaponDetection(*unit);
            if (controller) controller->lockHold = false;
            break;
        default:
            if (controller) controller->lockHold = false;
            DisableWeaponDetection(*unit);
            break;
    }
    if (!controller) return;
    controller->BackToIdle();
    controller->isAttacking = false;
    float pause = kNoTargetPause;
    if (controller->target) {
        float idleMax = controller->_idleMaxTime;
        // With a target the pause is drawn from the last half second below the maximum, but from
        // no less than 0.5 s: a maximum of 2 gives 1.5 to 2 s, one of 0.8 gives 0.5 to 0.8 s.
        pause = eng::Random::Range(std::max(0.5f, idleMax - 0.5f), idleMax);
    }
    controller->nextActionTime = eng::Time::time() + pause;
}

void BehaviourResetEnemyGetHit::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    animator.SetBool("GetHit", false);
}

void BehaviourResetGetHit::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layer) {
    animator.SetBool("GetHit", false);
    // On a layer above the base the reaction only overlays the body, so movement goes on; on the
    // base layer the enemy stops until the state is left.
    if (layer != 0) return;
    Cache(animator);
    if (EnemyAIController* controller = Controller(animator)) controller->maxSpeed = 0;
}

void BehaviourResetGetHit::OnStateExit(Animator& animator, const AnimatorStateInfo&, int layer) {
    if (layer != 0) return;
    // a frostbitten enemy stays slow after its hit reaction
    if (EnemyAIController* controller = Controller(animator)) controller->maxSpeed = controller->Slowed(controller->walkSpeed);
}

void BehaviourShooting::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Cache(animator);
    // Stays true exactly as long as the state is active, since the exit clears it even when the
    // shot is cut short.
    if (EnemyAIController* controller = Controller(animator)) controller->startShooting = true;
}

void BehaviourShooting::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}

void BehaviourShooting::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    Cache(animator);
    if (EnemyAIController* controller = Controller(animator)) controller->startShooting = false;
}

void BehaviourSuperOrlenLookAt::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = _detectorHandler.get();
    // The first update only finds the unit; turning starts with the next one.
    if (!unit) {
        Cache(animator);
        return;
    }
    EnemyAIController* controller = Controller(animator);
    if (!unit->SuperLookAt || !controller || !controller->target) return;
    // Written on every frame of the turn, so the controller stays in its attack status while the
    // boss is still aiming.
    controller->set_status(AIStatus::Attack);
    eng::Quaternion facing =
        FormulaManager::getLookAtTargetRotation(controller->target->position(), animator.transform()->position());
    // the share is of the angle still to turn, so a turn keeps its pace however wide it is
    animator.set_rootRotation(eng::Quaternion::Slerp(animator.rootRotation(), facing, kTurnShare));
}

// Nothing is restored on exit, so the speed holds until something else sets it.
void SetRotationSpeed::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    Cache(animator);
    if (EnemyAIController* controller = Controller(animator)) controller->rotationSpeed = NewRotationSpeedHere;
}
