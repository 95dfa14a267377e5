/*
 * Builds the enemies' animator controllers in code and hands them out from a cache that fills on
 * first request. A table of styles sets each family's clip lengths, lunge, turning speed and
 * shake; one builder serves four families and a second the boss, and both turn a row into states,
 * timed clip events and transitions. A set parameter takes the body from idle, run or walk into a
 * move, which ends in the reset state and from there in idle. States must be added before the
 * transitions that start from them, because these look the state up by name and use the result at
 * once.
 */
#include "battle/enemies/EnemyAnimators.h"

#include <array>
#include <string>

#include "battle/enemies/EnemyStateBehaviours.h"
#include "battle/looks/MotionClips.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"

using eng::AnimationClipData;
using eng::AnimatorController;
using eng::AnimatorControllerLayer;
using eng::AnimatorState;
using Param = eng::AnimatorControllerParameterType;

namespace {

// The action flags are held by the controller until the action starts; the action's state takes
// the flag, so the reset state's way back to idle does not start the action again.
class ConsumeFlagOnEnter final : public eng::StateMachineBehaviour {
public:
    // Names the bool parameter to clear; Consuming fills it in when the behaviour is attached.
    std::string flag;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        animator.SetBool(flag, false);
    }
};

// How the moves of a family look and feel: clip lengths, reach of the lunge and turning speed.
struct FamilyStyle {
    // The prefix of the family's clip names and the ending of its controller's name, as in
    // "Melee_idle" and "EnemyMelee".
    const char* name;
    // Clip lengths in seconds. The builders place events at fractions of them, so changing a
    // length moves its events too: the Brute's attack of 1.5 s enables the weapon at 0.35 * 1.5 =
    // 0.525 s.
    float idle, run, attack, shot, action, skill, hit, death;
    float lunge;          // metres per second of the attack's root motion
    float turnSpeed;      // degrees per second while running
    float shakeOnAttack;  // seconds of camera shake at the blow; 0 for none
};

// Rows are picked by the enum's number, so their order must follow EnemyAnimFamily; a swapped row
// would give a family another one's timing without any error.
constexpr std::array<FamilyStyle, kEnemyAnimFamilyCount> kStyles{{
    {"Melee", 1.2f, 0.8f, 1.0f, 1.0f, 1.2f, 1.4f, 0.45f, 1.2f, 0.0f, 360.0f, 0.0f},
    {"Gunner", 1.4f, 0.8f, 0.9f, 1.1f, 1.0f, 1.4f, 0.4f, 1.2f, 0.0f, 300.0f, 0.0f},
    {"Brute", 1.6f, 1.0f, 1.5f, 1.4f, 1.8f, 2.0f, 0.5f, 1.6f, 1.5f, 218.0f, 0.2f},
    {"Boss", 2.0f, 1.0f, 1.8f, 1.6f, 2.2f, 2.4f, 0.5f, 2.0f, 2.0f, 180.0f, 0.35f},
    {"Flyer", 1.0f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 0.35f, 1.0f, 0.0f, 420.0f, 0.0f},
}};

std::shared_ptr<AnimationClipData> Clip(const FamilyStyle& style, const std::string& state, float length,
                                        bool loop = false) {
    return AnimationClipData::Make(std::string(style.name) + "_" + state, length, loop);
}

// Returns the same state, so that behaviours can be stacked on it. The setups passed in this code
// capture their values by copy and so do not depend on the builder's locals still being alive.
template <class T>
AnimatorState& With(AnimatorState& state, std::function<void(T&)> setup = {}) {
    return state.AddBehaviour<T>(std::move(setup));
}

// Only the pointer is captured, so the flag has to be a string literal or other text that outlives
// the setup.
AnimatorState& Consuming(AnimatorState& state, const char* flag) {
    return With<ConsumeFlagOnEnter>(state, [flag](ConsumeFlagOnEnter& b) { b.flag = flag; });
}

// Attack and Shooting are missing here on purpose of type: the action families declare them as
// bools, the boss as triggers, so each builder adds its own.
void AddCommonParameters(AnimatorController& controller) {
    for (const char* flag : {"Run", "Walk", "GetHit", "Working", "OnStab", "Skill", "Roll", "Defense", "MoveAround",
                             "OtherAction", "Hide", "HalfHpSkill", "HalfHpSkill2", "Spawn", "Dead", "Action"})
        controller.AddParameter(flag, Param::Bool);
    controller.AddParameter("AttackType", Param::Float);
    controller.AddParameter("Mode", Param::Int);
    controller.AddParameter("WeaponType", Param::Float);
}

// Idle, run, the reset state, the entrance, the hit reaction and death: what every family has.
void AddLocomotion(AnimatorControllerLayer& base, const FamilyStyle& style, bool reactsToHits) {
    base.AddState("Idle", Clip(style, "idle", style.idle, true));
    base.defaultState = "Idle";
    auto& run = base.AddState("Run", Clip(style, "run", style.run, true));
    float turn = style.turnSpeed;
    With<SetRotationSpeed>(run, [turn](SetRotationSpeed& b) { b.NewRotationSpeedHere = turn; });
    // Walking reuses the run length stretched by 1.4: a Melee run of 0.8 s gives a walk of 1.12 s.
    base.AddState("Walk", Clip(style, "walk", style.run * 1.4f, true));
    // The reset work happens on entry, so the clip only has to be passed through: 0.05 s, then a
    // blend of 0.05 s into idle.
    auto& reset = base.AddState(enemy_animators::kResetState, Clip(style, "reset", 0.05f));
    With<BehaviourResetEnemy>(reset);
    reset.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
    auto& appear = base.AddState(enemy_animators::kAppearState, Clip(style, "appear", 1.0f));
    // This behaviour acts when the state is left, so the transition below is what brings a spawned
    // enemy's collider, gravity and AI to life.
    With<EnemyAfterAppearBehavior>(appear);
    appear.AddTransition("Idle").ExitTime(1.0f).Duration(0.1f);

    // The boss passes false: hits cannot pull its body out of a move, and it shows them only on
    // the hit layers.
    if (reactsToHits) {
        auto& hit = base.AddState("GetHit", Clip(style, "get_hit", style.hit));
        With<BehaviourResetGetHit>(hit);
        hit.AddTransition(enemy_animators::kResetState).ExitTime(1.0f).Duration(0.05f);
        // The reaction can cut into whatever the base layer plays, but a dead body does not
        // flinch, and a further hit does not restart a reaction already running.
        base.AddAnyStateTransition("GetHit").If("GetHit").IfNot("Dead").CanTransitionToSelf(false).Duration(0.05f);
    }
    auto dead = Clip(style, "dead", style.death);
    base.AddState("Dead", dead);
    // No way out of Dead is added here. The flag may stay on, so without the ban on self
    // transitions the death clip would keep starting over.
    base.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false).Duration(0.1f);
}

void AddMovesTransitions(AnimatorControllerLayer& base, std::initializer_list<std::pair<const char*, const char*>> moves,
                         bool triggers) {
    // A move can start from standing, running or walking, so the enemy need not stop first; the
    // action families' four moves make 3 * 4 = 12 transitions.
    for (const char* from : {"Idle", "Run", "Walk"}) {
        // The lookup returns a const pointer, but the layer is still being built and is not const,
        // so writing through the cast is allowed. AddLocomotion must have run, as it creates these
        // three states.
        auto* state = const_cast<AnimatorState*>(base.FindState(from));
        for (const auto& [flag, to] : moves) {
            auto& t = state->AddTransition(to).If(flag).Duration(0.1f);
            // A bool flag can still be on when the enemy dies, so the action families' moves also
            // require Dead to be off.
            if (!triggers) t.IfNot("Dead");
        }
    }
    auto* idle = const_cast<AnimatorState*>(base.FindState("Idle"));
    auto* run = const_cast<AnimatorState*>(base.FindState("Run"));
    auto* walk = const_cast<AnimatorState*>(base.FindState("Walk"));
    idle->AddTransition("Run").If("Run").Duration(0.1f);
    idle->AddTransition("Walk").If("Walk").Duration(0.1f);
    // Run has no direct change to walk: once its flag is off the body passes through idle, which
    // then answers the Walk flag.
    run->AddTransition("Idle").IfNot("Run").Duration(0.1f);
    walk->AddTransition("Run").If("Run").Duration(0.1f);
    walk->AddTransition("Idle").IfNot("Walk").Duration(0.1f);
}

// The hit-reaction layers: the hit pipeline plays "GetHit" on them over whatever the body does;
// the first one's weight is read when the controller starts and restored after hits.
void AddHitLayer(AnimatorController& controller, const FamilyStyle& style) {
    // The base layer is added first, so these become layers 1 and 2. BehaviourCounterBossBreak
    // mutes them by those numbers, so a layer inserted before them would break it.
    for (const char* name : {"HitLayer", "HitLayer2"}) {
        auto& layer = controller.AddLayer(name, 1.0f);
        layer.AddState("Empty", Clip(style, "empty", 1.0f, true));
        layer.defaultState = "Empty";
        auto& hit = layer.AddState("GetHit", Clip(style, std::string(name) + "_get_hit", style.hit));
        With<BehaviourResetEnemyGetHit>(hit);
        hit.AddTransition("Empty").ExitTime(1.0f).Duration(0.05f);
    }
}

// Serves Melee, Gunner, Brute and Flyer. Their moves start from bools that each move's state
// clears on entry.
std::shared_ptr<AnimatorController> BuildAction(EnemyAnimFamily family) {
    const FamilyStyle& style = kStyles[static_cast<int>(family)];
    auto controller = std::make_shared<AnimatorController>(std::string("Enemy") + style.name);
    AddCommonParameters(*controller);
    for (const char* flag : {"Attack", "Shooting"}) controller->AddParameter(flag, Param::Bool);
    auto& base = controller->AddLayer("Base Layer");
    AddLocomotion(base, style, true);

    auto attack = Clip(style, "attack", style.attack);
    // Forward root motion for the whole clip; the families with a lunge of 0 strike on the spot.
    attack->rootVelocity = {0, 0, style.lunge};
    attack->AddEvent(0.0f, "RotateToPlayer");
    attack->AddEvent(0.0f, "Z_SetLookAtTargetTrue");
    // The look at the target ends at 30% of the clip, just before the weapon is live from 35% to
    // 55%. For the Brute that is 0.45 s, then 0.525 s to 0.825 s.
    attack->AddEvent(0.3f * style.attack, "Z_SetLookAtTargetFalse");
    attack->AddEvent(0.35f * style.attack, "EnableWeaponDetection");
    // Added only for lunging families; the matching False event below has the same condition, and
    // the two must stay paired or the switch would be left on.
    if (style.lunge > 0) attack->AddEvent(0.35f * style.attack, "Z_SetDirectionAttackTrue");
    if (style.shakeOnAttack > 0) attack->AddEvent(0.45f * style.attack, "ShakeCamera", style.shakeOnAttack);
    attack->AddEvent(0.55f * style.attack, "DisableWeaponDetection");
    if (style.lunge > 0) attack->AddEvent(0.55f * style.attack, "Z_SetDirectionAttackFalse");
    attack->AddEvent(0.9f * style.attack, "Z_AllLookFalse");
    auto& attackState = Consuming(base.AddState("Attack", attack), "Attack");
    With<BehaviourLookAt>(attackState);

    auto shot = Clip(style, "shooting", style.shot);
    shot->AddEvent(0.0f, "Z_SetLookAtTargetTrue");
    shot->AddEvent(0.4f * style.shot, "EnableProjectile");
    // Here the look at the target lasts into the firing window: a Gunner's shot of 1.1 s enables
    // the projectile at 0.44 s, stops looking at 0.55 s and disables the projectile at 0.66 s.
    shot->AddEvent(0.5f * style.shot, "Z_SetLookAtTargetFalse");
    shot->AddEvent(0.6f * style.shot, "DisableProjectile");
    auto& shotState = Consuming(base.AddState("Shooting", shot), "Shooting");
    With<BehaviourShooting>(shotState);

    auto action = Clip(style, "action", style.action);
    if (style.shakeOnAttack > 0) action->AddEvent(0.5f * style.action, "ShakeCamera", style.shakeOnAttack);
    Consuming(base.AddState("Action", action), "Action");

    auto skill = Clip(style, "half_hp_skill", style.skill);
    skill->AddEvent(0.5f * style.skill, "xSpawnEnemy", 0);
    if (style.shakeOnAttack > 0) skill->AddEvent(0.5f * style.skill, "ShakeCamera", style.shakeOnAttack);
    auto& skillState = Consuming(base.AddState("HalfHpSkill", skill), "HalfHpSkill");
    // Holds both hit layers at weight 0 while the skill plays, so hits do not show over it.
    With<BehaviourCounterBossBreak>(skillState);

    // Each move must leave through the reset state, which clears isAttacking on the controller and
    // sets the time of the next action; a move without this exit would leave the enemy stuck at
    // its end.
    for (const char* move : {"Attack", "Shooting", "Action", "HalfHpSkill"})
        const_cast<AnimatorState*>(base.FindState(move))
            ->AddTransition(enemy_animators::kResetState)
            .ExitTime(1.0f)
            .Duration(0.05f);
    AddMovesTransitions(base, {{"HalfHpSkill", "HalfHpSkill"}, {"Attack", "Attack"}, {"Shooting", "Shooting"},
                               {"Action", "Action"}},
                        false);
    AddHitLayer(*controller, style);
    return controller;
}

// Differs from the action families in three ways: its main moves start from triggers, it has no
// hit reaction on the base layer, and it adds moves of its own.
std::shared_ptr<AnimatorController> BuildBoss() {
    const FamilyStyle& style = kStyles[static_cast<int>(EnemyAnimFamily::Boss)];
    auto controller = std::make_shared<AnimatorController>("EnemyBoss");
    AddCommonParameters(*controller);
    // A trigger is used up by the transition it starts, so these states need no behaviour to clear
    // it. Ones left over from an action are reset in BehaviourResetEnemy.
    for (const char* trigger : {"Attack", "Shooting", "Anger", "JumpAttack"}) controller->AddParameter(trigger, Param::Trigger);
    auto& base = controller->AddLayer("Base Layer");
    AddLocomotion(base, style, false);

    auto attack = Clip(style, "attack", style.attack);
    attack->rootVelocity = {0, 0, style.lunge};
    // Between these two events BehaviourSuperOrlenLookAt turns the boss gradually. With a clip of
    // 1.8 s that is 0.18 s to 0.63 s, and the weapon follows from 0.72 s to 1.08 s.
    attack->AddEvent(0.1f * style.attack, "SuperLookAtOn");
    attack->AddEvent(0.35f * style.attack, "SuperLookAtOff");
    attack->AddEvent(0.4f * style.attack, "EnableWeaponDetection");
    attack->AddEvent(0.45f * style.attack, "ShakeCamera", style.shakeOnAttack);
    attack->AddEvent(0.6f * style.attack, "DisableWeaponDetection");
    With<BehaviourSuperOrlenLookAt>(base.AddState("Attack", attack));

    auto shot = Clip(style, "shooting", style.shot);
    shot->AddEvent(0.35f * style.shot, "EnableProjectile");
    shot->AddEvent(0.65f * style.shot, "DisableProjectile");
    auto& shotState = base.AddState("Shooting", shot);
    // Two behaviours share the state: one marks the controller as shooting for its duration, the
    // other faces the target.
    With<BehaviourShooting>(shotState);
    With<BehaviourLookAt>(shotState);

    auto jump = Clip(style, "jump_attack", style.skill);
    // The jump borrows the skill length of 2.4 s, so this event falls at 0.48 s and the shake at
    // 1.44 s.
    jump->AddEvent(0.2f * style.skill, "xJumpToPlayer", 0.8f);
    jump->AddEvent(0.6f * style.skill, "ShakeCamera", style.shakeOnAttack);
    base.AddState("JumpAttack", jump);

    auto anger = Clip(style, "anger", style.action);
    anger->AddEvent(0.4f * style.action, "ShakeCamera", style.shakeOnAttack);
    With<BehaviourCounterBossBreak>(base.AddState("Anger", anger));

    auto skill = Clip(style, "half_hp_skill", style.skill);
    skill->AddEvent(0.5f * style.skill, "xSpawnEnemy", 0);
    // HalfHpSkill is a bool for the boss too, but this behaviour clears it on entry itself, so
    // Consuming is not needed.
    With<BehaviourHalfHpSkill>(base.AddState("HalfHpSkill", skill));
    Consuming(base.AddState("Action", Clip(style, "action", style.action)), "Action");
    // the taunt the first tutorial room's boss gives before it comes on
    Consuming(base.AddState("OtherAction", Clip(style, "other_action", style.action)), "OtherAction");

    for (const char* move : {"Attack", "Shooting", "JumpAttack", "Anger", "HalfHpSkill", "Action", "OtherAction"})
        const_cast<AnimatorState*>(base.FindState(move))
            ->AddTransition(enemy_animators::kResetState)
            .ExitTime(1.0f)
            .Duration(0.05f);
    AddMovesTransitions(base, {{"HalfHpSkill", "HalfHpSkill"}, {"Attack", "Attack"}, {"Shooting", "Shooting"},
                               {"JumpAttack", "JumpAttack"}, {"Anger", "Anger"}, {"Action", "Action"}},
                        true);
    AddHitLayer(*controller, style);
    return controller;
}

}  // namespace

namespace enemy_animators {

// The controller is shared, so a change made through the returned pointer reaches every enemy of
// the family.
std::shared_ptr<AnimatorController> Controller(EnemyAnimFamily family) {
    static std::array<std::shared_ptr<AnimatorController>, kEnemyAnimFamilyCount> built;
    auto& slot = built[static_cast<int>(family)];
    if (!slot) {
        slot = family == EnemyAnimFamily::Boss ? BuildBoss() : BuildAction(family);
        bool heavy = family == EnemyAnimFamily::Brute || family == EnemyAnimFamily::Boss;
        // Runs once, on the finished controller, before anyone receives it; Brute and Boss count
        // as heavy.
        looks::AnimateController(*slot, {.flyer = family == EnemyAnimFamily::Flyer, .heavy = heavy});
    }
    return slot;
}

// The view points at a literal in the constant table, so it stays valid for the whole run.
std::string_view FamilyName(EnemyAnimFamily family) { return kStyles[static_cast<int>(family)].name; }

void ResetTriggerIfPresent(eng::Animator& animator, std::string_view name) {
    // The type is compared as well as the name: "Attack" is a trigger for the boss but a bool
    // elsewhere, and the bool must keep its value.
    for (const auto& parameter : animator.parameters())
        if (parameter.name == name && parameter.type == Param::Trigger) animator.ResetTrigger(name);
}

}  // namespace enemy_animators
