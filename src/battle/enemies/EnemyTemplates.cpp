/*
 * Turns the rows of the enemy table into finished game objects and answers lookups on that table.
 * RegisterTemplates stores one builder per row, and each builder runs BuildEnemy, which puts body,
 * physics, animator, hit points, weapons and extras on the root in that order and adds the
 * controller last. The controller comes from a shared table of makers that is read at build time,
 * so a maker installed later changes only enemies built after it. Helpers such as MeleeWeapon and
 * Shooter keep pointers to the unit and the body node, so those two must exist before the helpers
 * run.
 */
#include "battle/enemies/EnemyTemplates.h"

#include <algorithm>
#include <array>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/combat/WeaponTemplates.h"
#include "battle/combat/destroyMe.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyTemplateRows.h"
#include "battle/enemies/MinorEnemyBehaviours.h"
#include "battle/looks/BodyLooks.h"
#include "battle/looks/MeshKit.h"
#include "battle/looks/WeaponLooks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

using eng::Color;
using eng::GameObject;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vector3;

namespace enemy_templates {

namespace {

// One slot per controller kind, indexed by the enum's value. As a local static it is constructed
// at the first call, so a maker can be installed even while other statics are still being
// initialised. An empty slot means the common controller.
std::array<ControllerMaker, kEnemyControllerKindCount>& Makers() {
    static std::array<ControllerMaker, kEnemyControllerKindCount> makers;
    return makers;
}

// Splits 0xRRGGBB into channels from 0 to 1, multiplies each by the shade and caps it at 1; alpha
// is always 1. For 0x804020 and shade 0.5 red is 128 / 255 * 0.5, about 0.25. With shade 1.5 a
// channel of 0xFF would be 1.5 and is cut to 1, so brightening a strong colour can shift its hue.
Color ColourOf(unsigned rgb, float shade = 1.0f) {
    auto channel = [&](int shift) { return std::min(1.0f, static_cast<float>((rgb >> shift) & 0xFF) / 255.0f * shade); };
    return Color(channel(16), channel(8), channel(0), 1);
}

// Makes one coloured primitive and strips the colliders it was created with. Effects that must
// touch something, such as the balls and the fire trail, therefore add their own trigger to the
// root afterwards.
GameObject* Part(Transform* parent, PrimitiveType type, const char* name, Vector3 local, Vector3 scale, Color colour,
                 Vector3 euler = {}) {
    GameObject* part = eng::CreatePrimitive(type, name, parent, local, scale, colour);
    part->transform()->SetLocalRotation(eng::Quaternion::Euler(euler));
    // the look only: pieces must not block the enemy's own sight lines or its path
    for (auto* collider : part->GetComponents<eng::Collider>()) eng::Object::DestroyImmediate(collider);
    return part;
}

// The body of a row: its kind sets the build (a brute is broad, a flyer hovers on wings, a boss
// is crowned and caped), its shape what it wears, its colour and size the rest.
looks::BodyStyle StyleOf(const EnemyTemplateRow& row) {
    namespace w = looks::wear;
    // The shape assigns the wear flags with =, and the kind and family then add theirs with |=.
    // The shape's switch must stay first, or it would wipe what the others added.
    looks::BodyStyle style;
    style.height = row.size;
    style.main = ColourOf(row.colour);
    style.legs = ColourOf(row.colour, 0.5f);
    style.trim = ColourOf(row.colour, 0.55f);
    style.accent = ColourOf(row.colour, 1.5f);
    style.skin = Color(0.78f, 0.68f, 0.6f, 1);
    switch (row.shape) {
        case EnemyBodyShape::Humanoid: style.wear = w::ShortHair; break;
        case EnemyBodyShape::Horned: style.wear = w::Horns | w::Helmet; break;
        case EnemyBodyShape::Armoured: style.wear = w::ShoulderPlates | w::ChestPlate | w::Helmet; break;
        case EnemyBodyShape::Hooded: style.wear = w::Hood; break;
        case EnemyBodyShape::Crested: style.wear = w::Crest | w::Helmet; break;
        case EnemyBodyShape::Round: style.wear = w::Shell | w::ShortHair; break;
        case EnemyBodyShape::Spiky: style.wear = w::Spikes | w::ShortHair; break;
    }
    if (row.kind == EnemyKind::Gunner) style.wear |= w::Goggles;
    switch (row.family) {
        case EnemyAnimFamily::Flyer: style.wear |= w::Hover | w::Wings; break;
        case EnemyAnimFamily::Brute:
            style.breadth = 1.6f;
            style.bulk = 1.5f;
            style.wear |= w::ShoulderPlates;
            break;
        default: break;
    }
    // This follows the family so that max keeps the larger build: a brute boss stays at breadth
    // 1.6 and bulk 1.5, while another boss gets at least 1.35 and 1.3. The accent made from the
    // row's colour is replaced here.
    if (row.kind == EnemyKind::Boss) {
        style.breadth = std::max(style.breadth, 1.35f);
        style.bulk = std::max(style.bulk, 1.3f);
        style.wear |= w::Crown | w::Cape;
        style.accent = Color(0.7f, 0.1f, 0.15f, 1);  // the cape
    }
    return style;
}

// Builds the hit part of the weapon: a trigger box, its handler and the damage node, all tied to
// the unit. It hangs on the right weapon node, or on the root when no such node is found. The box
// starts disabled, so carrying the weapon hits nobody until something enables it.
DetectorNode* MeleeWeapon(GameObject& root, BodyNode& body, DetectorHandler& unit, const EnemyTemplateRow& row) {
    Transform* hand = root.transform()->Find("WeaponNode_Right");
    GameObject* weapon = GameObject::Create("Weapon", hand ? hand : root.transform());
    bool heavy = hero_templates::HandTypeOf(row.weapon) == WeaponHandType::TwoHand;
    float length = (heavy ? 1.1f : 0.7f) * row.size;
    // the swing's volume reaches as far as the enemy stops from its target, so a blow struck
    // from the stop distance lands
    float reach = std::max(length, row.stopDistance);
    auto* box = weapon->AddComponent<eng::BoxCollider>();
    box->set_isTrigger(true);
    // Along z the box runs from 0.15 behind the weapon's origin to 0.15 beyond the reach. With
    // size 1, a one-handed weapon and a stop distance of 1.5, the length is 0.7, the reach becomes
    // 1.5 and the box covers -0.15 to 1.65. Across, it is shifted to one side and covers -0.8 to
    // 0.2 times the size.
    box->set_center({-0.3f * row.size, 0, reach * 0.5f});
    box->set_size({1.0f * row.size, 1.0f * row.size, reach + 0.3f});
    box->set_enabled(false);
    auto* handler = weapon->AddComponent<WeaponHandler>();
    handler->weaponType = row.weapon;
    handler->weaponHandType = hero_templates::HandTypeOf(row.weapon);
    handler->owner = &unit;
    auto* node = weapon->AddComponent<DetectorNode>();
    node->detectorHandler = &unit;
    node->dmgType = DamageType::Normal;
    body.weaponRight = handler;
    return node;
}

// Builds a gun under the parent, used both for the enemy's own shots and for the drone. Height and
// forward offset grow with the row's size, also when the parent is the drone.
ProjectileDetector* Shooter(Transform* parent, DetectorHandler& unit, const EnemyTemplateRow& row, const char* name) {
    GameObject* go = GameObject::Create(name, parent);
    // The gun is switched off before its detector is added and is returned that way, so building
    // an enemy fires nothing. For the drone, QV_RandomMove switches it on for each shot.
    go->SetActive(false);
    go->transform()->SetLocalPosition({0, 1.2f * row.size, 0.5f * row.size});
    GameObject* muzzle = GameObject::Create("ShootPt", go->transform());
    auto* shooter = go->AddComponent<ProjectileDetector>();
    shooter->owner = &unit;
    shooter->shootPt = muzzle->transform();
    // Records the muzzle's local position as built, so it has to come after the muzzle is created.
    shooter->OriPos = muzzle->transform()->localPosition();
    shooter->shootType = row.shot;
    // The Lob trait decides three things together: the throw-and-drop flight, the circle and the
    // bullet template. Changing one alone would mix the two kinds of shot.
    bool lob = row.Has(enemy_traits::Lob);
    shooter->isThrowAndDrop = lob;
    shooter->needCreateCircle = lob;
    shooter->Templates = {eng::Resources::LoadTemplate(lob ? weapon_templates::kEnemyLobBullet : weapon_templates::kEnemyBullet)};
    shooter->speedOfShoot = row.kind == EnemyKind::Boss ? 11.0f : 9.0f;
    return shooter;
}

// The drone starts 3 above the enemy as its child, but its mover detaches it in Start. After that
// the owner pointer is its only tie to the enemy, and the mover uses it to remove the drone when
// the enemy dies.
void AddDrone(GameObject& root, DetectorHandler& unit, const EnemyTemplateRow& row) {
    GameObject* drone = GameObject::Create("Drone", root.transform());
    drone->transform()->SetLocalPosition({0, 3.0f, 0});
    looks::MeshKit kit;
    kit.Paint(ColourOf(row.colour, 1.4f)).Taper({0, -0.08f, 0}, 0.22f, 0.26f, 0.16f, {}, 8);
    kit.Paint(ColourOf(row.colour, 0.5f)).Ball({0, 0.1f, 0}, {0.14f, 0.1f, 0.14f}, 6, 3);
    kit.Paint(Color(0.3f, 0.32f, 0.36f, 1)).Taper({0, -0.02f, 0.2f}, 0.04f, 0.035f, 0.22f, {90, 0, 0}, 6);
    for (float x : {-0.3f, 0.3f}) kit.Paint(Color(1.0f, 0.45f, 0.2f, 1)).Ball({x, 0, 0}, {0.08f, 0.05f, 0.08f}, 6, 3);
    looks::AttachModel(drone->transform(), "DroneBody", kit.Finish("Drone"));
    auto* mover = drone->AddComponent<QV_RandomMove>();
    mover->owner = &unit;
    mover->ShootPerTime = 3;
    mover->PrijectileObj = Shooter(drone->transform(), unit, row, "DroneGun");
}

EnemyAIController* CommonController(GameObject& root, const EnemyTemplateRow&) {
    return root.AddComponent<EnemyAIController>();
}

// Copies the settings shared by all controllers. It runs after the maker, so whatever a maker
// writes to these fields is overwritten; a maker should fill only its own.
void ApplySettings(EnemyAIController& ai, const EnemyTemplateRow& row) {
    ai.walkSpeed = row.walkSpeed;
    ai.runSpeed = row.runSpeed;
    ai._detectClosestRange = row.detectRange;
    ai._idleMaxTime = row.idleMax;
    ai.stopDistance = row.stopDistance;
    ai.stopDistanceGun = row.stopDistanceGun;
    ai.AI_ATTACK_RATE = row.attackRate;
    ai.AI_SHOOTING_RATE = row.shootingRate;
    ai.AI_OtherACTION_RATE = row.otherActionRate;
    // The path size follows the body: at size 1.5 the radius is 0.675 and the height 3. The height
    // equals that of the capsule in BuildEnemy, and the radius is a little wider than the
    // capsule's 0.6, so paths keep some clearance. Change both places together.
    ai.radius = 0.45f * row.size;
    ai.height = 2.0f * row.size;
    ai.repathRate = 0.5f;
    // The speed limit starts at 0 whatever the row says; the row's speeds go only into walkSpeed
    // and runSpeed.
    ai.maxSpeed = 0;
}

// These name lists are what RequiredStates and RequiredParameters return. They must match the
// strings used in the animators and in the calls that set parameters, such as "Spawn" in
// SuperAddForceEnemy, since nothing ties them together at compile time.
constexpr const char* kActionStates[] = {"Idle", "Run", "Attack", "Shooting", "Action", "HalfHpSkill",
                                         "GetHit", "Dead", "Reset", "Appear"};
constexpr const char* kBossStates[] = {"Idle", "Walk", "Run", "Attack", "Shooting", "Anger", "JumpAttack",
                                       "HalfHpSkill", "Dead", "Reset", "Appear"};
constexpr const char* kZombieStates[] = {"Idle", "Run", "Attack", "Dead"};
constexpr const char* kActionParameters[] = {"Run", "Attack", "Shooting", "Action", "AttackType", "HalfHpSkill",
                                             "HalfHpSkill2", "GetHit", "Working", "OnStab", "WeaponType", "Spawn"};
constexpr const char* kBossParameters[] = {"Walk", "Run", "GetHit", "AttackType", "Attack", "Shooting",
                                           "Anger", "JumpAttack", "HalfHpSkill", "Working", "OnStab"};
constexpr const char* kZombieParameters[] = {"Run", "Attack", "GetHit"};

void RegisterSummons() {
    using eng::Resources;
    Resources::RegisterTemplate(kWarningMark, [](GameObject& root) {
        Color red(1, 0.15f, 0.1f, 1);
        Part(root.transform(), PrimitiveType::Cube, "Bar", {0, 0.45f, 0}, {0.12f, 0.55f, 0.12f}, red);
        Part(root.transform(), PrimitiveType::Cube, "Dot", {0, 0.05f, 0}, {0.12f, 0.12f, 0.12f}, red);
    });
    struct Circle {
        const char* path;
        float radius, life;
        Color colour;
    };
    // Each lambda copies its entry, because the temporary list is gone once the loop ends and the
    // builder can run much later. The ring is scaled to twice the radius: 1.5 gives a disc 3
    // across.
    for (const Circle& c : {Circle{kWarningCircle, 1.5f, 1.5f, {1, 0.3f, 0.1f, 1}}, Circle{kBlastCircle, 3.0f, 2.5f, {1, 0.6f, 0.1f, 1}}}) {
        Resources::RegisterTemplate(c.path, [c](GameObject& root) {
            Part(root.transform(), PrimitiveType::Cylinder, "Ring", {}, {2 * c.radius, 0.02f, 2 * c.radius}, c.colour);
            root.AddComponent<destroyMe>()->deathtimer = c.life;
        });
    }
    struct Ball {
        const char* path;
        float radius, life, damage;
        Color colour;
    };
    // The trigger has the same centre and radius as the visible sphere, so what is seen is what
    // hits. The centre lies at 0.5, so the ball of radius 0.6 dips 0.1 below its root. The entries
    // are copied into the lambda for the same reason as the circles.
    for (const Ball& b : {Ball{kFireBall, 0.6f, 3.0f, 0, {1, 0.4f, 0.05f, 1}}, Ball{kSmallBall, 0.35f, 2.0f, 0, {0.6f, 0.2f, 1, 1}}}) {
        Resources::RegisterTemplate(b.path, [b](GameObject& root) {
            Part(root.transform(), PrimitiveType::Sphere, "Ball", {0, 0.5f, 0}, Vector3(2 * b.radius, 2 * b.radius, 2 * b.radius), b.colour);
            auto* trigger = root.AddComponent<eng::SphereCollider>();
            trigger->set_isTrigger(true);
            trigger->set_center({0, 0.5f, 0});
            trigger->set_radius(b.radius);
            auto* node = root.AddComponent<DetectorNode>();
            node->dmgType = DamageType::Normal;
            auto* ball = root.AddComponent<SubBallDetector>();
            ball->detectNode = node;
            ball->destroyTime = b.life;
        });
    }
    // A flat patch that burns: the node is set for repeated hits and the trigger is 0.6 high
    // although the flames are only a thin disc. The object removes itself through its timer of 4.
    Resources::RegisterTemplate(kFireTrail, [](GameObject& root) {
        Part(root.transform(), PrimitiveType::Cylinder, "Flames", {}, {0.9f, 0.05f, 0.9f}, Color(1, 0.35f, 0.05f, 1));
        auto* trigger = root.AddComponent<eng::BoxCollider>();
        trigger->set_isTrigger(true);
        trigger->set_size({0.9f, 0.6f, 0.9f});
        auto* weapon = root.AddComponent<WeaponHandler>();
        weapon->weaponType = WeaponType::Punch;
        auto* node = root.AddComponent<DetectorNode>();
        node->isManyHit = true;
        node->hitPerSec = 0.5f;
        node->dmgType = DamageType::Burning;
        root.AddComponent<destroyMe>()->deathtimer = 4;
    });
    Resources::RegisterTemplate(kTotem, [](GameObject& root) {
        Part(root.transform(), PrimitiveType::Cylinder, "Totem", {0, 0.8f, 0}, {0.5f, 0.8f, 0.5f}, Color(0.5f, 0.3f, 0.8f, 1));
        root.AddComponent<destroyMe>()->deathtimer = 8;
    });
}

}  // namespace

std::span<const EnemyTemplateRow> Rows() { return enemy_template_rows::kRows; }

// Binary search, so the table must stay sorted by ascending id; a row out of order could become
// impossible to find. For an unknown id the search stops at the next larger one or at the end, and
// the id comparison turns both into null. The pointer refers to the table itself.
const EnemyTemplateRow* Row(int id) {
    auto rows = Rows();
    auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const EnemyTemplateRow& r, int v) { return r.id < v; });
    return it != rows.end() && it->id == id ? &*it : nullptr;
}

std::string TemplatePath(int id) { return kTemplatePrefix + std::to_string(id); }

// The default covers all four zombie kinds, the boomer included. A new kind that is not a zombie
// needs its own case, or it would be given the zombie role.
RoleType RoleOf(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Soldier:
        case EnemyKind::Gunner: return RoleType::Enemy_Normal;
        case EnemyKind::MiniBoss: return RoleType::Enemy_MiniBoss;
        case EnemyKind::Boss: return RoleType::Enemy_Boss;
        default: return RoleType::Enemy_Zombie;
    }
}

// Replaces any earlier maker of the kind. Passing an empty function puts that kind back on the
// common controller.
void SetControllerMaker(EnemyControllerKind kind, ControllerMaker maker) { Makers()[static_cast<int>(kind)] = std::move(maker); }

void ResetControllerMakers() { Makers() = {}; }

// The zombie and boomer controllers share the default list, as they do in RequiredParameters.
std::span<const char* const> RequiredStates(EnemyControllerKind kind) {
    switch (kind) {
        case EnemyControllerKind::Action: return kActionStates;
        case EnemyControllerKind::Boss: return kBossStates;
        default: return kZombieStates;
    }
}

std::span<const char* const> RequiredParameters(EnemyControllerKind kind) {
    switch (kind) {
        case EnemyControllerKind::Action: return kActionParameters;
        case EnemyControllerKind::Boss: return kBossParameters;
        default: return kZombieParameters;
    }
}

// Expects a fresh root, since it adds components without looking for existing ones. The order
// matters: the unit and body node come before the weapons that point to them, and the seeker and
// everything else come before the controller, so a maker finds a complete enemy.
void BuildEnemy(GameObject& root, const EnemyTemplateRow& row) {
    root.set_tag("Enemy");
    const looks::BodyStyle style = StyleOf(row);
    looks::PlaceHpBarOverHead(root.transform(), *looks::BuildBody(root, style), style);
    // the weapon drawn in the hand that swings it; the hit node stays where the rules put it
    looks::Rig bones = looks::FindRig(root.transform());
    looks::HoldWeapon(bones[static_cast<int>(looks::Bone::RightHand)], row.weapon, ColourOf(row.colour, 0.35f));
    if (looks::WornOnBothHands(row.weapon))
        looks::HoldWeapon(bones[static_cast<int>(looks::Bone::LeftHand)], row.weapon, ColourOf(row.colour, 0.35f));

    auto* body = root.AddComponent<eng::Rigidbody>();
    // Without gravity and with height and rotation frozen, the physics can only slide the enemy
    // across the ground. Collisions cannot tip or turn it, and the drag slows down a push such as
    // that of SuperAddForceEnemy.
    body->set_useGravity(false);
    body->set_constraints(eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionY);
    body->set_drag(4);
    auto* capsule = root.AddComponent<eng::CapsuleCollider>();
    capsule->set_center({0, 1.0f * row.size, 0});
    capsule->set_radius(0.4f * row.size);
    capsule->set_height(2.0f * row.size);

    auto* animator = root.AddComponent<eng::Animator>(enemy_animators::Controller(row.family));
    animator->set_applyRootMotion(true);
    animator->SetFloat("WeaponType", static_cast<float>(static_cast<int>(row.weapon)));
    root.AddComponent<AnimatorHandler>();

    auto* unit = root.AddComponent<DetectorHandler>();
    unit->roleType_ = RoleOf(row.kind);
    unit->zombieType = row.kind == EnemyKind::Boomer       ? ZombieType::Boomer
                       : row.kind == EnemyKind::ZombieTank ? ZombieType::Tank
                       : row.kind == EnemyKind::ZombieDog  ? ZombieType::Dog
                                                           : ZombieType::None;
    unit->id = row.id;
    unit->enemyId = row.id;
    // The row holds no hit points, so every enemy leaves here with 100 of 100.
    unit->_baseHp = 100;
    unit->currentHp = 100;
    auto* rig = root.AddComponent<BodyNode>();
    rig->Setup();
    // Only a gunner without any attack goes without a melee weapon; every other kind gets one even
    // when its attack index is 0.
    if (row.maxAttackIndex > 0 || row.kind != EnemyKind::Gunner) MeleeWeapon(root, *rig, *unit, row);
    // The shot count of a burst is written both as the setting and as the running count, so the
    // first burst starts full.
    if (row.maxShootingIndex > 0) {
        rig->projectileDetector = Shooter(root.transform(), *unit, row, "Projectile");
        rig->MultiShot = row.volley;
        rig->countShot = row.volley;
    }
    if (row.Has(enemy_traits::Drone)) AddDrone(root, *unit, row);
    if (row.Has(enemy_traits::Thrown)) {
        auto* push = root.AddComponent<SuperAddForceEnemy>();
        push->force = 6;
        push->direction = root.transform();
        push->isRandomDir = true;
    }
    if (row.Has(enemy_traits::Turn)) root.AddComponent<LaunchSkillController>();

    root.AddComponent<eng::Seeker>();
    const ControllerMaker& maker = Makers()[static_cast<int>(row.controller)];
    // A missing maker and a maker that returns null both end in the common controller, so
    // ApplySettings always has one to fill.
    EnemyAIController* ai = maker ? maker(root, row) : nullptr;
    if (!ai) ai = CommonController(root, row);
    ApplySettings(*ai, row);
}

// Shooter loads a bullet template while an enemy is being built, so the weapon templates have to
// be there first. They are registered only when the enemy bullet cannot be loaded yet, which
// leaves an existing set untouched.
void RegisterTemplates() {
    if (!eng::Resources::LoadTemplate(weapon_templates::kEnemyBullet).valid()) weapon_templates::RegisterTemplates();
    RegisterSummons();
    // The builder keeps a reference to the row, not a copy, so the table has to outlive the
    // registered templates.
    for (const EnemyTemplateRow& row : Rows())
        eng::Resources::RegisterTemplate(TemplatePath(row.id), [&row](GameObject& root) { BuildEnemy(root, row); });
}

}  // namespace enemy_templates
