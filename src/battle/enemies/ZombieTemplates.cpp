/*
 * Builds three zombie templates and their two animator controllers entirely in code.
 * RegisterTemplates ties each resource path to a builder; the builder calls Body for the parts all
 * three share, Brain for the AI component and its ranges, and then adds what is special to its
 * kind. The plain and the shielded zombie run on one shared controller, the boomer on its own.
 * State names, parameter names, event names and the order of layers and enableObjects are
 * contracts with the code that drives the zombies, so they have to change on both sides together.
 */
#include "battle/enemies/ZombieTemplates.h"

#include <string>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/enemies/AddDarkBuffToEnemy.h"
#include "battle/enemies/EnemyAIZombieBoomerController.h"
#include "battle/enemies/EnemyAIZombieController.h"
#include "battle/enemies/EnemyShieldDetectorHandler.h"
#include "battle/enemies/ZombieDetectorHandler.h"
#include "battle/looks/BodyLooks.h"
#include "battle/looks/MeshKit.h"
#include "battle/looks/MotionClips.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

using eng::AnimationClipData;
using eng::AnimatorController;
using eng::GameObject;
using Param = eng::AnimatorControllerParameterType;

namespace {

std::shared_ptr<AnimationClipData> Clip(const std::string& name, float length, bool loop = false) {
    return AnimationClipData::Make("Zombie_" + name, length, loop);
}

std::shared_ptr<AnimatorController> Build(bool boomer) {
    auto controller = std::make_shared<AnimatorController>(boomer ? "Boomer" : "Zombie");
    // Both controllers declare the same parameters, although the boomer gets no Hide, MoveAround
    // or Shooting state below, so code that sets them need not ask which kind it drives.
    for (const char* flag : {"Run", "Hide", "MoveAround", "OtherAction", "QTE", "Dead", "GetHit", "Working", "OnStab"})
        controller->AddParameter(flag, Param::Bool);
    for (const char* value : {"RunSpeed", "RandomValue", "AttackType", "ZombieType", "WeaponType"})
        controller->AddParameter(value, Param::Float);
    controller->AddParameter("Attack", Param::Trigger);
    controller->AddParameter("Shooting", Param::Trigger);

    auto& base = controller->AddLayer("Base", 1.0f);
    base.AddState("Idle", Clip("idle", 1.2f, true));
    base.defaultState = "Idle";
    auto& run = base.AddState("Run", Clip("run", 0.8f, true));
    // Its layerType stays at the default 0, so the hit layer is raised while Run plays and drops
    // back to weight 0 when Run is left.
    run.AddBehaviour<BehaviourZombieSetAnimationLayer>();
    run.AddTransition("Idle").IfNot("Run").Duration(0.1f);
    // FindState hands out a const pointer; the cast is legitimate because the state belongs to the
    // controller being built here, which is not const.
    auto* idle = const_cast<eng::AnimatorState*>(base.FindState("Idle"));
    idle->AddTransition("Run").If("Run").Duration(0.1f);

    auto attackClip = Clip(boomer ? "boom" : "attack", boomer ? 1.2f : 1.0f);
    if (boomer) {
        attackClip->AddEvent(1.0f, "BoomerSelfDestruct");
    } else {
        // The weapon detects hits only from 0.35 to 0.55 of a clip 1.0 long, the part between
        // these two events. The boomer's clip has no such window: its single event sets off the
        // blast instead.
        attackClip->AddEvent(0.35f, "EnableWeaponDetection");
        attackClip->AddEvent(0.55f, "DisableWeaponDetection");
    }
    auto& attack = base.AddState("Attack", attackClip);
    // No condition is attached, so the attack plays to its end and falls back to Idle by itself.
    attack.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
    for (const char* from : {"Idle", "Run"})
        const_cast<eng::AnimatorState*>(base.FindState(from))->AddTransition("Attack").If("Attack").Duration(0.05f);

    if (!boomer) {
        auto& shot = base.AddState("Shooting", Clip("spit", 1.0f));
        shot.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
        auto& taunt = base.AddState("OtherAction", Clip("taunt", 1.2f));
        taunt.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
        // This clip loops, so unlike the shot and the taunt it has no natural end and is left when
        // the flag drops.
        auto& strafe = base.AddState("MoveAround", Clip("strafe", 1.0f, true));
        strafe.AddTransition("Idle").IfNot("MoveAround").Duration(0.1f);
        for (const char* from : {"Idle", "Run"}) {
            auto* state = const_cast<eng::AnimatorState*>(base.FindState(from));
            state->AddTransition("Shooting").If("Shooting").Duration(0.05f);
            state->AddTransition("OtherAction").If("OtherAction").Duration(0.05f);
            state->AddTransition("MoveAround").If("MoveAround").Duration(0.1f);
        }
        auto& hide = base.AddState("Hide", Clip("hide", 1.0f, true));
        hide.AddTransition("HideToStand").IfNot("Hide").Duration(0.05f);
        auto& stand = base.AddState("HideToStand", Clip("stand_up", 0.8f));
        stand.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
        // Hiding can interrupt any state except death. Without the Dead condition, a zombie that
        // dies with Hide still set would be pulled out of its death animation; without the ban on
        // self-transitions, the state would restart for as long as the flag is on.
        base.AddAnyStateTransition("Hide").If("Hide").IfNot("Dead").CanTransitionToSelf(false).Duration(0.05f);
        // No transition in this function leads into the two bite states; what they get here is
        // just the way back to Idle once their clip has run.
        auto& lunge = base.AddState("Zombie_BiteAttack", Clip("bite_lunge", 1.2f));
        lunge.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
        auto& hold = base.AddState("Zombie_BiteAttack_QTE", Clip("bite_hold", 2.5f));
        hold.AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
    }
    // Has no transition out, so a zombie that reaches it stays down.
    base.AddState("Dead", Clip("dead", 1.4f));
    base.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false).Duration(0.1f);

    // Must remain the second layer added: BehaviourZombieSetAnimationLayer addresses it by index
    // 1. It starts at weight 0, so a hit reaction has no visible effect until that behaviour
    // raises it.
    auto& hitLayer = controller->AddLayer("HitLayer", 0.0f);
    hitLayer.AddState("Empty", Clip("empty", 1.0f, true));
    hitLayer.defaultState = "Empty";
    auto& hit = hitLayer.AddState("GetHit", Clip("get_hit", 0.4f));
    hit.AddTransition("Empty").ExitTime(1.0f).Duration(0.05f);
    looks::AnimateController(*controller, {.zombie = true, .boomer = boomer});
    return controller;
}

// What sets one zombie's body apart from another's. The size scales both the model and the
// capsule, while the breadth goes to the model alone, so a broad zombie is no wider to the
// physics.
struct ZombieLook {
    int id;
    ZombieType kind;
    eng::Color colour;
    float size;
    unsigned wear = looks::wear::Hunch;
    float breadth = 1.0f;
};

// Grey-green skin, torn clothes of the look's colour, bent forward.
looks::BodyStyle ZombieStyle(const ZombieLook& look) {
    looks::BodyStyle style;
    style.height = look.size;
    style.breadth = look.breadth;
    style.skin = eng::Color(0.55f, 0.66f, 0.45f, 1);
    style.main = look.colour;
    style.legs = looks::Shade(look.colour, 0.5f);
    style.trim = eng::Color(0.25f, 0.22f, 0.2f, 1);
    style.accent = eng::Color(0.3f, 0.35f, 0.25f, 1);
    style.wear = look.wear;
    return style;
}

// Adds the components every zombie needs and returns the unit, so that a builder can wire further
// parts to it. The model comes first because the HP bar is placed from the body that BuildBody
// returns.
ZombieDetectorHandler* Body(GameObject& root, const ZombieLook& look, std::shared_ptr<AnimatorController> animator) {
    const looks::BodyStyle style = ZombieStyle(look);
    looks::PlaceHpBarOverHead(root.transform(), *looks::BuildBody(root, style), style);
    auto* body = root.AddComponent<eng::Rigidbody>();
    body->set_useGravity(false);
    // With gravity off and the height frozen, a zombie keeps the height it was placed at and moves
    // in the plane; frozen rotation keeps collisions from tipping it over.
    body->set_constraints(eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionY);
    body->set_drag(4);
    auto* capsule = root.AddComponent<eng::CapsuleCollider>();
    // A centre at size and a height of twice the size put the capsule's foot at the root's origin.
    // For the boomer, size 1.15 gives a capsule from 0 to 2.3 with a radius of 0.46.
    capsule->set_center({0, look.size, 0});
    capsule->set_radius(0.4f * look.size);
    capsule->set_height(2 * look.size);
    root.AddComponent<eng::Animator>(std::move(animator))->set_applyRootMotion(true);
    root.AddComponent<AnimatorHandler>();
    auto* unit = root.AddComponent<ZombieDetectorHandler>();
    unit->zombieType = look.kind;
    unit->id = look.id;
    unit->enemyId = look.id;
    unit->_baseHp = 100;
    unit->currentHp = 100;
    root.AddComponent<BodyNode>()->Setup();
    root.AddComponent<eng::Seeker>();
    return unit;
}

// A template because the boomer's AI is a different class from the others'. The distances are
// common starting values, and a builder may override them on the returned controller, as the
// boomer does with its stopDistance.
template <class Controller>
Controller* Brain(GameObject& root, float walk, float run) {
    auto* ai = root.AddComponent<Controller>();
    ai->walkSpeed = walk;
    ai->runSpeed = run;
    ai->stopDistance = 1.2f;
    ai->stopDistanceGun = 6;
    ai->_detectClosestRange = 9;
    return ai;
}

void BuildZombie(GameObject& root) {
    ZombieDetectorHandler* unit = Body(root, {zombie_templates::kZombieId, ZombieType::None, {0.45f, 0.6f, 0.4f, 1}, 1.0f},
                                       zombie_templates::ZombieController());
    GameObject* mouth = GameObject::Create("Mouth", root.transform());
    mouth->transform()->SetLocalPosition({0, 1.6f, 0.2f});
    unit->mouthPoint = mouth->transform();
    GameObject* bite = GameObject::Create("BiteDetector", root.transform());
    bite->transform()->SetLocalPosition({0, 1.2f, 0.6f});
    auto* volume = bite->AddComponent<eng::SphereCollider>();
    volume->set_isTrigger(true);
    volume->set_radius(0.5f);
    // The volume reaches from 0.1 to 1.1 in front of the root and so overlaps the zombie's own
    // capsule of radius 0.4; the owner set here lets the node leave that body out of its targets.
    bite->AddComponent<ZombieBiteDetectorNode>()->detectorHandler = unit;
    auto* ai = Brain<EnemyAIZombieController>(root, 1.6f, 3.6f);
    ai->AI_Bite_RATE = 20;
}

// A look-only ball: no collider, so it blocks neither sight lines nor paths.
GameObject* Piece(GameObject& root, const char* name, eng::Color colour) {
    looks::MeshKit kit;
    kit.Paint(eng::Color(colour.r, colour.g, colour.b, 1)).Ball({}, {0.5f, 0.5f, 0.5f}, 9, 6);
    GameObject* ball = looks::AttachModel(root.transform(), name, kit.Finish(name));
    // see-through by the material's alpha, so it is drawn blended over the body
    ball->GetComponent<eng::MeshRenderer>()->material()->set_color(eng::Color(1, 1, 1, colour.a));
    return ball;
}

void BuildBoomer(GameObject& root) {
    Body(root, {zombie_templates::kBoomerId, ZombieType::Boomer, {0.7f, 0.55f, 0.25f, 1}, 1.15f,
                looks::wear::Hunch | looks::wear::Belly, 1.4f},
         zombie_templates::BoomerController());
    auto* rig = root.GetComponent<BodyNode>();
    // entry 0: the blast shown from the explosion on; entry 1: the swollen glow it bursts
    GameObject* blast = Piece(root, "Blast", eng::Color(1.0f, 0.55f, 0.15f, 0.6f));
    blast->transform()->SetLocalScale({4, 4, 4});
    // Stays off until BoomerDead switches entry 0 on.
    blast->SetActive(false);
    GameObject* glow = Piece(root, "Glow", eng::Color(0.75f, 1.0f, 0.3f, 0.45f));
    glow->transform()->SetLocalPosition({0, 1.2f, 0});
    // The order counts, since ZombieDetectorHandler picks these by index: swapped, the explosion
    // would show from the start and vanish at the blast.
    rig->enableObjects = {blast, glow};
    Brain<EnemyAIZombieBoomerController>(root, 1.4f, 4.2f)->stopDistance = 1.5f;
}

void BuildShielded(GameObject& root) {
    Body(root, {zombie_templates::kShieldedId, ZombieType::Tank, {0.4f, 0.45f, 0.55f, 1}, 1.1f,
                looks::wear::Hunch | looks::wear::Helmet | looks::wear::ShoulderPlates, 1.15f},
         zombie_templates::ZombieController());
    auto* ai = Brain<EnemyAIZombieController>(root, 1.4f, 3.0f);
    GameObject* shield = GameObject::Create("Shield", root.transform());
    shield->transform()->SetLocalPosition({0, 1.0f, 0.7f});
    shield->AddComponent<eng::BoxCollider>()->set_size({1.2f, 1.6f, 0.2f});
    // a battered door of planks held in front: what the collider stops
    looks::MeshKit kit;
    // The planks stand at x = -0.45, -0.15, 0.15 and 0.45. Their height value falls by 0.06 each
    // time, from 1.5 to 1.32, and their shade alternates between 0.85 and 0.95, which gives the
    // door its uneven look.
    for (int i = 0; i < 4; ++i)
        kit.Paint(looks::Shade(eng::Color(0.5f, 0.36f, 0.22f, 1), 0.85f + 0.1f * static_cast<float>(i % 2)))
            .Box({-0.45f + 0.3f * static_cast<float>(i), 0, 0}, {0.28f, 1.5f - 0.06f * static_cast<float>(i), 0.12f});
    kit.Paint(eng::Color(0.35f, 0.36f, 0.4f, 1)).Box({0, 0.45f, -0.07f}, {1.2f, 0.1f, 0.04f}).Box({0, -0.45f, -0.07f}, {1.2f, 0.1f, 0.04f});
    looks::AttachModel(shield->transform(), "ShieldModel", kit.Finish("Shield"));
    // The shield is a unit of its own with 80 HP, kept apart from the 100 HP of the zombie that
    // carries it.
    auto* unit = shield->AddComponent<EnemyShieldDetectorHandler>();
    unit->roleType_ = RoleType::Enemy_Normal;
    unit->_baseHp = 80;
    unit->currentHp = 80;
    GameObject* ward = GameObject::Create("ShotShield", root.transform());
    // Switched off before the component is added, so its controller and effect time are filled in
    // while the object is inactive.
    ward->SetActive(false);
    auto* timed = ward->AddComponent<QV_EnemyShield>();
    timed->enemyAIController = ai;
    timed->effectTime = 3;
}

}  // namespace

namespace zombie_templates {

// Built on the first call and then handed to every caller, so a change made to the returned
// controller shows on plain and shielded zombies alike.
std::shared_ptr<AnimatorController> ZombieController() {
    static std::shared_ptr<AnimatorController> shared = Build(false);
    return shared;
}

std::shared_ptr<AnimatorController> BoomerController() {
    static std::shared_ptr<AnimatorController> shared = Build(true);
    return shared;
}

void RegisterTemplates() {
    // The id that ends the path is the same constant its builder writes into the unit's id and
    // enemyId, so a template and its unit agree.
    const auto path = [](int id) { return "Prefabs/Enemy/" + std::to_string(id); };
    eng::Resources::RegisterTemplate(path(kZombieId), BuildZombie);
    eng::Resources::RegisterTemplate(path(kBoomerId), BuildBoomer);
    eng::Resources::RegisterTemplate(path(kShieldedId), BuildShielded);
}

void Install() { RegisterTemplates(); }

}  // namespace zombie_templates
