/*
 * Runs a zombie's hits, its death and its bite contacts. ZombieDead starts the death animation and
 * schedules the body drop, then splits: a boomer dying without an attacker blasts its surroundings
 * first and is marked dead afterwards, while every other death is marked at once and goes straight
 * to clean-up. The delayed steps are tied to the game object and cancelled when it is destroyed.
 * The bite volume gathers units between EnableDetector and DisableDetector, and both empty its
 * list, so the targets have to be read before it is switched off.
 */
#include "battle/enemies/ZombieDetectorHandler.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyAIZombieController.h"
#include "battle/enemies/EnemyShieldDetectorHandler.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace {

bool Alive(DetectorHandler* unit) { return unit != nullptr && !unit->IsDead(); }

// Indexes out of range and empty entries are passed over, so a rig without blast objects is left
// as it is.
void SetActiveEntry(BodyNode* rig, size_t index, bool on) {
    if (rig == nullptr || index >= rig->enableObjects.size() || !rig->enableObjects[index]) return;
    rig->enableObjects[index]->SetActive(on);
}

}  // namespace

void ZombieDetectorHandler::Awake() {
    roleType_ = RoleType::Enemy_Zombie;
    gameObject()->set_tag("Enemy");
    DetectorHandler::Awake();
}

void ZombieDetectorHandler::OnDestroy() {
    eng::Tween::Cancel(gameObject());
    DetectorHandler::OnDestroy();
}

void ZombieDetectorHandler::GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition,
                                   std::optional<DamageInfo> damageInfo, bool mustGetHit) {
    // a bare hit from nowhere (the scenery) does not touch a zombie; a hit that says what it is does
    if (attacker == nullptr && !damageInfo) return;
    // Without damage info the caller's mustGetHit is dropped, so such a hit cannot be forced
    // through.
    DetectorHandler::GetHit(attacker, hitPosition, damageInfo, damageInfo ? mustGetHit : false);
}

void ZombieDetectorHandler::ZombieDead(DetectorHandler* attacker) {
    auto* ai = gameObject()->GetComponent<EnemyAIController>();
    if (ai != nullptr) ai->StartDead();
    // the death sound is played by the death handling of every zombie
    if (AnimatorHandler* animator = animatorHandler()) {
        animator->SetAnimatorParameter("RandomValue", static_cast<float>(eng::Random::Range(0, 4)));
        animator->SetAnimatorParameter("Dead", true);
    }
    DeadToResetAnimator();
    // The callbacks hold a handle and test it instead of using a bare this, since they run long
    // after this call has returned.
    eng::Handle<ZombieDetectorHandler> self = this;
    eng::Tween::DelayedCall(gameObject(), kDropSeconds, [self] {
        if (self) self->DelayDropItem();
    });
    // A boomer killed by someone has an attacker, so it takes the other branch and dies without a
    // blast.
    if (attacker == nullptr && zombieType == ZombieType::Boomer) {
        BoomerDead();
        eng::Tween::DelayedCall(gameObject(), kBoomerCleanUpSeconds, [self] {
            if (self) self->DeadToDestoryEnemy();
        });
        eng::Tween::DelayedCall(gameObject(), kBoomerHideSeconds, [self] {
            if (self) self->BoomerDestory();
        });
    } else {
        // Set straight away here, whereas BoomerDead sets it only once its hits have been dealt.
        isDead = true;
        if (auto* zombie = dynamic_cast<EnemyAIZombieController*>(ai)) zombie->ResetBite(true);
        DeadToDestoryEnemy();
    }
    if (BodyNode* rig = bodyNode()) {
        for (auto& object : rig->deadToDisableObjects)
            if (object) object->SetActive(false);
    }
}

void ZombieDetectorHandler::BoomerDead() {
    BodyNode* rig = bodyNode();
    SetActiveEntry(rig, 0, true);
    SetDamagePower(2);
    // The handles are copied into a separate list because a hit may kill a unit, and a change to
    // the hub's own lists during the loop would break an iteration over them.
    std::vector<eng::Handle<DetectorHandler>> inReach;
    if (auto* hub = BattleManager::instance) {
        inReach.push_back(hub->player);
        inReach.insert(inReach.end(), hub->protectedObjects.begin(), hub->protectedObjects.end());
        inReach.insert(inReach.end(), hub->enemys.begin(), hub->enemys.end());
    }
    const eng::Vector3 center = transform()->position();
    DamageInfo blast;
    blast.type = DamageType::Normal;
    blast.damage = static_cast<int>(currentAttack());
    blasting_ = true;
    for (auto& entry : inReach) {
        DetectorHandler* unit = entry.get();
        // The boomer has to be skipped by identity: blasting_ makes it read alive, so the Alive
        // test alone would let it hit itself if it is in the enemy list.
        if (unit == this || !Alive(unit)) continue;
        const eng::Vector3 at = unit->transform()->position();
        // The blast does not weaken with distance: a unit 4.9 away is sent the same damage as one
        // 1 away, and a unit exactly 5 away gets none.
        if (eng::Vector3::Distance(at, center) >= kBlastRadius) continue;
        unit->GetHit(this, at + eng::Vector3{0, 1, 0}, blast);
    }
    blasting_ = false;
    if (auto* ai = gameObject()->GetComponent<EnemyAIController>()) ai->ShakeCamera(kBlastShakeSeconds);
    SetActiveEntry(rig, 1, false);
    isDead = true;
}

void ZombieDetectorHandler::DelayDropItem() { enemy_bodies::DropBody(*this, kStillSeconds); }

void ZombieDetectorHandler::BoomerDestory() { SetActiveEntry(bodyNode(), 0, false); }

void ZombieDetectorHandler::BiteBloodEffect() {
    if (!mouthPoint) return;
    PSEffectManager::Get().BloodEffect(static_cast<int>(WeaponType::HeavyToolWeapon), mouthPoint->position(), false,
                                       static_cast<int>(roleType()));
}

// ---- the bite's contact volume ----

void ZombieBiteDetectorNode::Awake() {
    if (eng::Collider* c = myCollider()) c->set_enabled(false);
}

eng::Collider* ZombieBiteDetectorNode::myCollider() {
    if (!_collider) _collider = gameObject()->GetComponent<eng::Collider>();
    return _collider.get();
}

void ZombieBiteDetectorNode::EnableDetector() {
    ResetDetector();
    if (eng::Collider* c = myCollider()) c->set_enabled(true);
}

void ZombieBiteDetectorNode::DisableDetector() {
    ResetDetector();
    if (eng::Collider* c = myCollider()) c->set_enabled(false);
}

bool ZombieBiteDetectorNode::HasTarget(const eng::Transform* target) const {
    for (const auto& unit : _targets)
        if (unit && unit->transform() == target) return true;
    return false;
}

void ZombieBiteDetectorNode::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr) return;
    eng::GameObject* object = other->gameObject();
    // With the flag off, only objects tagged Player are taken, and each is recorded once even if
    // it enters again. With it on, other units and repeated entries are recorded too.
    if (!isMultipleSameTarget && (object->tag() != "Player" || HasTarget(object->transform()))) return;
    if (detectorHandler && object == detectorHandler->gameObject()) return;
    if (auto* unit = object->GetComponent<DetectorHandler>()) _targets.push_back(unit);
}

// ---- the layer behaviour ----

void BehaviourZombieSetAnimationLayer::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    if (!_detectorHandler) _detectorHandler = animator.gameObject()->GetComponent<DetectorHandler>();
    // The weight is set again on each update of the state, and only when layerType is 0;
    // OnStateExit lowers it whatever the type.
    if (_detectorHandler && layerType == 0) animator.SetLayerWeight(1, 1);
}

void BehaviourZombieSetAnimationLayer::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    if (_detectorHandler) animator.SetLayerWeight(1, 0);
}
