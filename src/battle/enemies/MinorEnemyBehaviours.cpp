/*
 * Small behaviours that sit beside the main enemy controller: a free-flying gun, a push on
 * appearing, a turn towards the target and a box that releases a hidden enemy. The drone works by
 * polling two clocks in Update, the push by two delayed calls, the turn by a message and the box
 * by a trigger. They share no state with one another; they act on the animator, body or controller
 * found on the enemy, and mostly skip a step when that part is missing.
 */
#include "battle/enemies/MinorEnemyBehaviours.h"

#include <algorithm>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/effects/SoundHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "data/rules/FormulaManager.h"

using eng::Vector3;

// ---- QV_RandomMove ----

void QV_RandomMove::Start() { transform()->SetParent(nullptr, true); }

// Turns only if the point is more than about 0.0001 away, because a zero vector gives no direction
// to look in.
void QV_RandomMove::Face(Vector3 point) {
    Vector3 own = transform()->position();
    if ((point - own).sqrMagnitude() > 1e-8f) transform()->SetRotation(eng::Quaternion::LookRotation(point - own));
}

// Start has detached the drone from its owner, so it is not destroyed along with it; the check
// here does that. Two separate clocks follow: countExtraTime for shots and countTime for new
// places to fly to.
void QV_RandomMove::Update() {
    if (!owner || owner->IsDead()) {
        eng::Object::Destroy(gameObject());
        return;
    }
    float now = eng::Time::time();
    eng::GameObject* shooter = PrijectileObj ? PrijectileObj->gameObject() : nullptr;
    // The gun is on only from the frame of a shot until the next Update, which falls into this
    // branch and turns it off. Each shot is thus a fresh activation.
    if (now < countExtraTime) {
        if (shooter) shooter->SetActive(false);
    } else {
        Face(targetPos);
        // The pause varies by whole seconds around ShootPerTime: with 3 and a draw of -1 it is 2.
        // The minimum keeps a small setting from giving a zero or negative pause.
        float pause = ShootPerTime + static_cast<float>(eng::Random::Range(-1, 2));
        countExtraTime = now + std::max(pause, kMinShotPause);
        SoundHandler::Play("QVQuorinSound/Shooting", false, 1);
        if (shooter) shooter->SetActive(true);
        if (BattleManager::instance && BattleManager::instance->player)
            Face(BattleManager::instance->player->transform()->position());
        // Makes its own position the target, so the drone hangs still after a shot until countTime
        // picks a new place.
        targetPos = transform()->position();
    }
    // The next place depends on time, not on arrival, so the drone may turn off before reaching
    // the last one. The points are in world coordinates, not relative to the owner.
    if (now > countTime) {
        countTime = now + static_cast<float>(eng::Random::Range(2, 4));
        float x = static_cast<float>(eng::Random::Range(-8, 10));
        float z = static_cast<float>(eng::Random::Range(-18, 18));
        targetPos = Vector3(x, kHoverHeight, z);
        Face(targetPos);
    }
    // moveTime is used as a speed in units per second. MoveTowards stops at the target instead of
    // overshooting.
    transform()->SetPosition(Vector3::MoveTowards(transform()->position(), targetPos, moveTime * eng::Time::deltaTime()));
}

// ---- SuperAddForceEnemy ----

void SuperAddForceEnemy::Start() {
    // The thrown layer applies at once, before the push at 0.2 seconds, and lasts until Land at 1
    // second. Both calls hold a handle, so an enemy destroyed in between is skipped.
    gameObject()->set_layer(kThrownLayer);
    eng::Tween::DelayedCall(gameObject(), 0.2f, [self = eng::Handle<SuperAddForceEnemy>(this)] {
        if (self) self->Push();
    });
    eng::Tween::DelayedCall(gameObject(), 1.0f, [self = eng::Handle<SuperAddForceEnemy>(this)] {
        if (self) self->Land();
    });
}

// Pushes along the direction's forward axis, or at random along one of four: 1 is back, 2 right, 3
// left, and 0 keeps forward. As a velocity change the force ignores mass, so 6 adds 6 units per
// second. Root motion goes off so that the animation does not compete with the push.
void SuperAddForceEnemy::Push() {
    gameObject()->set_layer(kThrownLayer);
    eng::Transform* dir = direction ? direction.get() : transform();
    Vector3 push = dir->forward() * force;
    if (isRandomDir) {
        switch (eng::Random::Range(0, 4)) {
            case 1: push = -dir->forward() * force; break;
            case 2: push = dir->right() * force; break;
            case 3: push = -dir->right() * force; break;
            default: break;
        }
    }
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->AddForce(push, eng::ForceMode::VelocityChange);
    if (auto* animator = gameObject()->GetComponent<eng::Animator>()) {
        animator->set_applyRootMotion(false);
        animator->SetBool("Spawn", true);
    }
}

// Undoes what Push changed on the animator and moves the enemy to the landed layer. It does not
// touch the velocity; what is left of the push fades by the body's drag.
void SuperAddForceEnemy::Land() {
    if (auto* animator = gameObject()->GetComponent<eng::Animator>()) {
        animator->set_applyRootMotion(true);
        animator->SetBool("Spawn", false);
    }
    gameObject()->set_layer(kLandedLayer);
}

// ---- LaunchSkillController ----

DetectorHandler* LaunchSkillController::detectorHandler() {
    // Looked up on first use and again whenever the handle has become empty.
    if (!_detectorHandler) _detectorHandler = gameObject()->GetComponent<DetectorHandler>();
    return _detectorHandler.get();
}

void LaunchSkillController::Awake() {
    RegisterMessage("RotateToPlayer", [this](const eng::MessageArg&) { RotateToPlayer(); });
}

// Despite the name it turns to the controller's current target, and does nothing without one. The
// rotation is set on the animator's root, not on the transform.
void LaunchSkillController::RotateToPlayer() {
    auto* controller = gameObject()->GetComponent<EnemyAIController>();
    if (!controller || !controller->targetDetector()) return;
    auto* animator = gameObject()->GetComponent<eng::Animator>();
    if (!animator) return;
    Vector3 there = controller->targetDetector()->transform()->position();
    animator->set_rootRotation(FormulaManager::getLookAtTargetRotation(there, transform()->position()));
}

// ---- TreasureBoxDetector ----

void TreasureBoxDetector::ShowMonster(bool on) {
    // Only the renderers are switched, including those on inactive children, so the hidden enemy
    // itself stays active.
    if (!MainMonster) return;
    for (auto* renderer : MainMonster->GetComponentsInChildren<eng::Renderer>(true)) renderer->set_enabled(on);
}

// Hides the enemy and sets its detection range to 0, so that it does not pick a target before the
// box is touched.
void TreasureBoxDetector::Awake() {
    ShowMonster(false);
    if (enableHere) enableHere->SetActive(false);
    if (main_Detector)
        if (auto* controller = main_Detector->gameObject()->GetComponent<EnemyAIController>())
            controller->_detectClosestRange = 0;
}

void TreasureBoxDetector::Start() {
    if (main_Gameobject) {
        // Puts the object on the ground plane by setting its height to 0 and keeping x and z.
        Vector3 p = main_Gameobject->transform()->position();
        main_Gameobject->transform()->SetPosition({p.x, 0, p.z});
    }
}

// Only the player opens the box. The enemy is shown, plays its animation and is handed the player
// directly as its target, while the range goes from 0 to 100 so it can keep detecting on its own.
void TreasureBoxDetector::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    ShowMonster(true);
    if (enableHere) enableHere->SetActive(true);
    if (main_Detector) {
        eng::GameObject* monster = main_Detector->gameObject();
        if (auto* handler = monster->GetComponent<AnimatorHandler>()) handler->Play(animName);
        if (auto* controller = monster->GetComponent<EnemyAIController>()) {
            controller->isAttacking = true;
            controller->_detectClosestRange = 100;
            // The controller stores its target twice, as a transform and as a unit; both are set
            // together so that they name the same object.
            controller->target = other->transform();
            controller->_target = other->gameObject()->GetComponent<DetectorHandler>();
        }
    }
    // Switching the box off keeps it from being triggered again.
    gameObject()->SetActive(false);
}
