/*
 * Hooks that animator states run on entering, updating and leaving, keeping the unit's battle
 * state in step with the move being played. Through the animator they reach the unit, its body
 * node and the parameter wrapper, and set flags, root motion, layer weights, mass or pet status.
 * Two things pass between states: the volley count, refilled by idle and run and spent by the
 * shooting state, and root motion, which idle switches off on the ice floor and later exits switch
 * back on. Facing comes from the one shared target of EnemyTargetHandler.
 */
#include "battle/session/AnimationStateBehaviours.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BodyNode.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/FormulaManager.h"

using eng::Animator;
using eng::AnimatorStateInfo;

namespace {
// On this floor the floor is ice: idle lets the unit slide on.
constexpr int kSlideFloor = 5;
// In time attack the second force is added to the first, so the unit is pushed with 30 in all, not
// 20.
constexpr float kSlideForce = 10.0f;
constexpr float kTimeAttackSlideForce = 20.0f;
// A share of the clip's normalized time, not seconds.
constexpr float kSprintFacingShare = 0.2f;
constexpr float kSubActionSeconds = 0.1f;
constexpr float kFreezeSeconds = 0.1f;
// The layers above the base that a damage move silences (the sixth only where there is one).
constexpr int kSilencedOnEnter = 2;
// May be higher than the number of layers a controller has, because SilenceLayer skips the missing
// ones: with three layers only 1 and 2 are written. Layer 0, the base that plays the move, must
// stay out of these loops.
constexpr int kSilencedEachFrame = 6;

// A layer the controller lacks is left alone (the move's layers differ per controller).
void SilenceLayer(Animator& animator, int layer) {
    if (layer < animator.layerCount()) animator.SetLayerWeight(layer, 0.0f);
}

void WriteShootCount(Animator& animator, AnimatorHandler* handler, int count) {
    // An int has no wrapper write; the wrapper's cache still decides whether the name exists.
    if (handler && handler->HasFloatAnimationParameter("ShootCount")) animator.SetInteger("ShootCount", count);
}

// Puts the count back to a full volley and tells the animator. With MultiShot at 3, three entries
// into the shooting state then leave 2, 1 and 0. The body's own count changes even when the
// controller has no ShootCount parameter.
void RefillVolley(Animator& animator, BodyNode* body, AnimatorHandler* handler) {
    if (!body) return;
    body->countShot = body->MultiShot;
    WriteShootCount(animator, handler, body->countShot);
}

// Without a handler no shot counts as pending, so the exits that ask this go on to restore root
// motion.
bool ShootPending(AnimatorHandler* handler) { return handler && handler->GetBoolAnimationParameter("ShootAttack"); }
}  // namespace

// Looked up on the animator's own object and kept, so later frames skip the search; while nothing
// is held, each call searches again.
DetectorHandler* UnitStateBehaviour::Unit(Animator& animator) {
    if (!_detectorHandler) _detectorHandler = animator.gameObject()->GetComponent<DetectorHandler>();
    return _detectorHandler.get();
}

// Not kept like the unit: the children are searched on each call, so callers fetch it once and
// pass it on.
BodyNode* UnitStateBehaviour::Body(Animator& animator) {
    return animator.gameObject()->GetComponentInChildren<BodyNode>(true);
}

AnimatorHandler* UnitStateBehaviour::Handler(Animator& animator) {
    return animator.gameObject()->GetComponent<AnimatorHandler>();
}

// Turns towards the shared target, and leaves the facing as it is when there is none. With
// `rootOnly` just the animator's root rotation is written and the transform is not set directly.
void UnitStateBehaviour::FaceTarget(Animator& animator, bool rootOnly) {
    EnemyTargetHandler* targeting = EnemyTargetHandler::instance;
    if (!targeting || !targeting->target) return;
    eng::Quaternion r = FormulaManager::getLookAtTargetRotation(targeting->target->transform()->position(),
                                                                animator.transform()->position());
    animator.set_rootRotation(r);
    if (!rootOnly) animator.transform()->SetRotation(r);
}

// The volley is refilled before the floor test, so it happens on every floor; only the slide below
// belongs to the ice.
void BehaviourIdle::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    if (!unit) return;
    // Coming to rest with a skill still marked as in use ends the invincibility buff; run does the
    // same.
    if (unit->isUsingSkill) unit->isBuffInvincible = false;
    RefillVolley(animator, Body(animator), Handler(animator));
    unit->isSprintAttack = false;
    if (BattleContext::CurrentMissionFloorNumber() != kSlideFloor) return;
    auto* body = animator.gameObject()->GetComponent<eng::Rigidbody>();
    // Root motion goes off before the push, so that the clip's own movement doesn't drive the unit
    // while the force carries it. This happens even without a rigidbody.
    animator.set_applyRootMotion(false);
    if (!body) return;
    body->AddForce(animator.transform()->forward() * kSlideForce);
    if (BattleRulesView::GameMode() == MultiPlayMode::TimeAttack)
        body->AddForce(animator.transform()->forward() * kTimeAttackSlideForce);
}

void BehaviourIdle::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    // With a shot pending, root motion stays off through the shot and BehaviorPlayerShootAttack
    // turns it on again when it exits.
    if (BattleContext::CurrentMissionFloorNumber() == kSlideFloor && !ShootPending(Handler(animator)))
        animator.set_applyRootMotion(true);
}

// Running closes whatever the last move left open: the sprint flag, the projectile and a
// half-spent volley. Root motion goes on here on every floor, which also ends an ice slide.
void BehaviourRun::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    if (!unit) return;
    if (unit->isUsingSkill) unit->isBuffInvincible = false;
    unit->isSprintAttack = false;
    BodyNode* body = Body(animator);
    if (body) body->DisableProjectile();
    animator.set_applyRootMotion(true);
    RefillVolley(animator, body, Handler(animator));
    if (CharacterJoystickHandler::instance) CharacterJoystickHandler::instance->SetCannotMoveTrue();
}

void BehaviourRun::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (BattleContext::CurrentMissionFloorNumber() != kSlideFloor) return;
    AnimatorHandler* handler = Handler(animator);
    // If idle is already playing, its entry has switched root motion off for the slide, and
    // switching it on here would undo that. A pending shot is left alone for the same reason as in
    // idle's exit.
    if (!ShootPending(handler) && !(handler && handler->IsPlaying("Idle"))) animator.set_applyRootMotion(true);
}

void BehaviorPlayerShootAttack::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Called only to fill the cache; a missing unit doesn't stop the shot from being counted.
    Unit(animator);
    BodyNode* body = Body(animator);
    if (!body) return;
    // One entry is one shot. The count is not refilled here, so the next volley depends on passing
    // through idle or run.
    body->countShot -= 1;
    WriteShootCount(animator, Handler(animator), body->countShot);
}

void BehaviorPlayerShootAttack::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    FaceTarget(animator);
}

void BehaviorPlayerShootAttack::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    // Runs on any floor, and covers the case where idle or run left root motion off for a pending
    // shot.
    animator.set_applyRootMotion(true);
}

void BehaviorPlayerMeleeAttack::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    FaceTarget(animator);
}

void BehaviorPlayerMeleeSprintAttack::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // Set for the length of this state; idle and run clear the flag as well on entry.
    if (DetectorHandler* unit = Unit(animator)) unit->isSprintAttack = true;
}

void BehaviorPlayerMeleeSprintAttack::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) {
    // The unit follows the target only for the first fifth of the move, then keeps its heading, so
    // a target that steps aside later is not tracked.
    if (info.normalizedTime < kSprintFacingShare) FaceTarget(animator);
}

void BehaviorPlayerMeleeSprintAttack::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (DetectorHandler* unit = Unit(animator)) unit->isSprintAttack = false;
}

void BehaviourAttack::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    Unit(animator);
    // Root only, unlike the player's attacks, which also turn the transform.
    FaceTarget(animator, true);
}

void BehaviourBackStab::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (!Unit(animator)) return;
    if (AnimatorHandler* handler = Handler(animator)) handler->SetAnimatorParameter("OnStab", true);
}

void BehaviourExpression::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    // The hiding runs in the update but only once per stay. The mark is set before the body is
    // looked up, so a missing body is not searched for again each frame.
    if (weaponsHidden_) return;
    weaponsHidden_ = true;
    if (BodyNode* body = Body(animator)) body->DisableWeapon();
}

void BehaviourExpression::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (BodyNode* body = Body(animator)) body->EnableWeapon();
    // Cleared so that the next expression hides the weapons again.
    weaponsHidden_ = false;
}

void BehaviourCounterAttack::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    if (!unit) return;
    // The ready effect has done its job once the counter starts; the handle may be empty, and then
    // there is nothing to destroy.
    if (eng::GameObject* ready = unit->counterReadyParticle.get()) eng::Object::Destroy(ready);
}

void BehaviourDamageManipulation::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // The first two layers are silenced at once, even without a unit, so they don't blend over the
    // start of the damage move.
    for (int layer = 1; layer <= kSilencedOnEnter; ++layer) SilenceLayer(animator, layer);
    if (DetectorHandler* unit = Unit(animator)) unit->SetDamagePower(damagePower);
}

void BehaviourDamageManipulation::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (!Unit(animator)) return;
    // Repeated each frame because other code can raise a weight during the move, as
    // SuperSetLayerWeight does. Nothing here raises the weights again afterwards.
    for (int layer = 1; layer <= kSilencedEachFrame; ++layer) SilenceLayer(animator, layer);
}

// Mass is chosen on entry and not updated during the state. Enemies get theirs first and never
// reach the quest test.
void BehaviourSetMass::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    auto* body = unit ? unit->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    if (unit->IsGameEnemy()) {
        body->set_mass(kEnemyMass);
        return;
    }
    // Without a battle the quest value is only a placeholder, since bossFight tests the instance
    // too; the scene name alone can still make the unit immovable.
    QuestType quest = BattleBase::instance ? BattleBase::instance->questType() : QuestType::Collect;
    bool bossFight = BattleBase::instance && (quest == QuestType::KillBoss || quest == QuestType::AdventureBoss ||
                                              quest == QuestType::Arena);
    body->set_mass(bossFight || eng::SceneManager::GetActiveScene().name == "200001" ? kImmovableMass : kHeroMass);
}

void BehaviorFreezePosition::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    auto* body = unit ? unit->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    body->set_constraints(eng::RigidbodyConstraints::FreezeAll);
    eng::Handle<eng::Rigidbody> held = body;
    // The release comes from this timer 0.1 seconds later, not from leaving the state. It sets
    // FreezeRotation whatever the constraints were before, and the handle is tested because the
    // body may be gone by then.
    eng::Tween::DelayedCall(unit->gameObject(), kFreezeSeconds, [held] {
        if (held) held->set_constraints(eng::RigidbodyConstraints::FreezeRotation);
    });
}

void BehaviourSubAction::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    eng::Handle<Animator> held = &animator;
    // The flag is dropped 0.1 seconds after entry, even if the animator has moved on to another
    // state by then.
    eng::Tween::DelayedCall(animator.gameObject(), kSubActionSeconds, [held] {
        if (held) held->SetBool("SubAction", false);
    });
}

void CustomAnimatorRandom::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    int n = eng::Random::Range(0, MaxAnimationHere);
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::string& name = paramKey.empty() ? std::string("CustomAnimatorRandomValue") : paramKey;
    if (usingAnimator) {
        animatorHere = &animator;
        // Two routes to the same parameter: straight to the animator, or through the wrapper
        // below, which is kept after the first lookup. The whole number is written as a float, so
        // 2 becomes 2.0.
        animator.SetFloat(name, static_cast<float>(n));
        return;
    }
    if (!animatorHandler) animatorHandler = animator.gameObject()->GetComponent<AnimatorHandler>();
    if (animatorHandler) animatorHandler->SetAnimatorParameter(name, static_cast<float>(n));
}

void SuperSetLayerWeight::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // A single step per entry, not a fade over time: from weight 0 to target 1 with _lerpSpeed
    // 0.25, the first entry gives 0.25 and the second 0.4375. A speed of 1 reaches the target at
    // once.
    animator.SetLayerWeight(layerNumber,
                            eng::Mathf::Lerp(animator.GetLayerWeight(layerNumber), targetWeight, _lerpSpeed));
}

void ResetChatacterParameter::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    eng::Transform* hero = BattleContext::CurrentHeroTransform();
    AnimatorHandler* handler = Handler(animator);
    if (!unit || !hero || !handler) return;
    // The current hero keeps its Run value; other units have it cleared. Dead is cleared for both,
    // but nothing happens at all until a hero exists.
    if (unit->transform() != hero) handler->SetAnimatorParameter("Run", false);
    handler->SetAnimatorParameter("Dead", false);
}

void ResetChatacterRoll::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    DetectorHandler* unit = Unit(animator);
    AnimatorHandler* handler = Handler(animator);
    if (!handler) return;
    // Here a missing unit counts as not being the hero, so Roll is cleared for it too. Only the
    // hero's Roll is left as it stands, while both gun attack flags are cleared for everyone.
    if (!unit || unit->transform() != BattleContext::CurrentHeroTransform()) handler->SetAnimatorParameter("Roll", false);
    handler->SetAnimatorParameter("GunAttack", false);
    handler->SetAnimatorParameter("RifleAttack", false);
}

// Searches upwards from the animator, so the pet handler may sit on a parent of the animated
// model. The result is kept like the unit's.
QV_PetHandler* BehaviourPetAttackNew::Pet(Animator& animator) {
    if (!_detectorHandler) _detectorHandler = animator.gameObject()->GetComponentInParent<QV_PetHandler>();
    return _detectorHandler.get();
}

void BehaviourPetAttackNew::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (QV_PetHandler* pet = Pet(animator)) pet->status = QV_PetHandler::PetStatus::Attacking;
}

void BehaviourPetAttackNew::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    // Attack and skill states both hand the pet back to Thinking on exit.
    if (QV_PetHandler* pet = Pet(animator)) pet->status = QV_PetHandler::PetStatus::Thinking;
}

void BehaviourPetSkill::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (QV_PetHandler* pet = Pet(animator)) pet->status = QV_PetHandler::PetStatus::Skilling;
}

void BehaviourPetSkill::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (QV_PetHandler* pet = Pet(animator)) pet->status = QV_PetHandler::PetStatus::Thinking;
}

void RunEnd_CanChangeTarget::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    // The flag is static, so the end of any run with this behaviour reopens target changes for
    // everything that reads it.
    EnemyTargetHandler::canChangeTarget = true;
}

// Gives each of these messages a handler that does nothing, so an object without the real receiver
// can still play clips that send them. The names must match the events exactly, underscores
// included.
void NoError::Awake() {
    for (const char* event : {"DisableWeaponDetection", "SetSprintAttackFalse", "______________2DPlaySound",
                              "DisableProjectile", "__PlaySound", "SetCannotMoveFalse", "EnableProjectile",
                              "__ShakeCameraElastic"})
        RegisterMessage(event, [](const eng::MessageArg&) {});
}
