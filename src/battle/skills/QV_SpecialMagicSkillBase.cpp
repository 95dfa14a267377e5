/*
 * Builds the templates of the emblem skills in code and gives skill objects their shared
 * behaviour. Start ties the object to the hero, stops the hero's own actions and schedules the
 * end, and OnDestroy lets the hero act again. A derived skill with its own Start gets none of that
 * unless it calls this one. MakeBall serves skills that drop balls: it instantiates a ball
 * template and fills in the owner and damage, which the template leaves open.
 */
#include "battle/skills/QV_SpecialMagicSkillBase.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleContext.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/combat/destroyMe.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "battle/skills/QV_AddAttackSkill.h"
#include "battle/skills/QV_FireBreathSkill.h"
#include "battle/skills/QV_MapFireBallSkill.h"
#include "battle/skills/QV_TargetFireBallSkill.h"

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vector3;

// Seconds until a rain object is removed, counted apart from destroyTime, which only the base
// Start reads here.
constexpr float kRainLifetime = 4;

// A coloured look without colliders of its own, so that it never blocks or triggers anything.
void Look(eng::Transform* parent, eng::PrimitiveType type, Vector3 local, Vector3 scale, Color colour) {
    GameObject* part = eng::CreatePrimitive(type, "Look");
    part->transform()->SetParent(parent, false);
    part->transform()->SetLocalPosition(local);
    part->transform()->SetLocalScale(scale);
    // The primitive brings its own collider. It is removed at once rather than at the end of the
    // frame, so it cannot take part in a physics step.
    for (auto* collider : part->GetComponents<eng::Collider>()) eng::Object::DestroyImmediate(collider);
    part->GetComponent<eng::MeshRenderer>()->material()->set_color(colour);
}

// A falling ball: a trigger sphere whose hit node hurts what it touches on landing, and a
// burning patch as its second weapon.
void BuildBall(GameObject& root, Color colour, float radius, float life) {
    // The look is scaled by the diameter and shares its centre with the trigger, so a radius of
    // 0.6 gives a scale of 1.2. Change both together, or the ball will hit where it is not seen.
    Look(root.transform(), eng::PrimitiveType::Sphere, {0, 0.5f, 0}, Vector3(2 * radius, 2 * radius, 2 * radius), colour);
    auto* trigger = root.AddComponent<eng::SphereCollider>();
    trigger->set_isTrigger(true);
    trigger->set_center({0, 0.5f, 0});
    trigger->set_radius(radius);
    // No damage is set on this node or on the patch's node below, because it depends on the hero's
    // attack. MakeBall writes both after instantiating.
    auto* node = root.AddComponent<DetectorNode>();
    node->dmgType = DamageType::Normal;
    auto* ball = root.AddComponent<SubBallDetector>();
    ball->detectNode = node;
    ball->destroyTime = life;

    // The patch is a child with its own weapon and node, so it can carry burning damage while the
    // ball itself deals normal damage. It is as wide as the ball.
    GameObject* patch = GameObject::Create("Extra", root.transform());
    auto* area = patch->AddComponent<eng::BoxCollider>();
    area->set_isTrigger(true);
    area->set_size({2 * radius, 0.4f, 2 * radius});
    auto* extra = patch->AddComponent<WeaponHandler>();
    extra->weaponType = WeaponType::Punch;
    auto* extraNode = patch->AddComponent<DetectorNode>();
    extraNode->dmgType = DamageType::Burning;
    ball->dropExtra = extra;
}

void RegisterIfMissing(const char* path, eng::Prefab::Builder builder) {
    // Since known paths are skipped, RegisterTemplates can be called before each load at little
    // cost, and a template registered earlier under the same path wins.
    if (!eng::Resources::Exists(path)) eng::Resources::RegisterTemplate(path, std::move(builder));
}
}  // namespace

void QV_SpecialMagicSkillBase::RegisterTemplates() {
    RegisterIfMissing(kFireBreathPath, [](GameObject& root) {
        // a cone of fire in front of the hero
        GameObject* flame = GameObject::Create("Flame", root.transform());
        // The flame is centred 2 ahead and its trigger is 4 long, so it reaches from the hero's
        // position to 4 in front. The look is a child of its own, so its scale does not stretch
        // the trigger.
        flame->transform()->SetLocalPosition({0, 1, 2});
        Look(flame->transform(), eng::PrimitiveType::Cube, {}, {1.5f, 0.6f, 4}, Color(1, 0.45f, 0.05f, 0.8f));
        auto* area = flame->AddComponent<eng::BoxCollider>();
        area->set_isTrigger(true);
        area->set_size({2, 1.5f, 4});
        auto* weapon = flame->AddComponent<WeaponHandler>();
        weapon->weaponType = WeaponType::Punch;
        auto* node = flame->AddComponent<DetectorNode>();
        node->isManyHit = true;
        node->hitPerSec = 0.25f;
        node->dmgType = DamageType::Burning;
        auto* skill = root.AddComponent<QV_FireBreathSkill>();
        skill->weaponHandler = weapon;
        skill->skillId = 1;
        // The base Start reads this as the delay before the object is destroyed, and thereby as
        // how long it can hold the hero.
        skill->destroyTime = 2.5f;
    });
    // the two rains schedule no end of their own: their templates give them a lifetime longer
    // than their last ball
    RegisterIfMissing(kMapFireBallPath, [](GameObject& root) {
        root.AddComponent<QV_MapFireBallSkill>();
        root.AddComponent<destroyMe>()->deathtimer = kRainLifetime;
    });
    RegisterIfMissing(kTargetFireBallPath, [](GameObject& root) {
        // Eight balls at 0.1 seconds apart are all dropped after about 0.8 seconds, well before
        // the object goes at 4.
        root.AddComponent<QV_TargetFireBallSkill>()->BallNumber = 8;
        root.AddComponent<destroyMe>()->deathtimer = kRainLifetime;
    });
    RegisterIfMissing(kAddAttackPath, [](GameObject& root) {
        Look(root.transform(), eng::PrimitiveType::Cylinder, {}, {1.6f, 0.02f, 1.6f}, Color(1, 0.2f, 0.1f, 0.6f));
        auto* skill = root.AddComponent<QV_AddAttackSkill>();
        skill->destroyTime = 10;
        skill->effectValue = 0.3f;
    });
    // The two balls differ in colour and radius only. Both get 3 seconds, and the second one's
    // patch is 2 wide against 1.2.
    RegisterIfMissing(kMapBallPath, [](GameObject& root) { BuildBall(root, Color(1, 0.4f, 0.05f, 1), 0.6f, 3); });
    RegisterIfMissing(kTargetBallPath, [](GameObject& root) { BuildBall(root, Color(0.2f, 0.5f, 1, 1), 1.0f, 3); });
}

DetectorHandler* QV_SpecialMagicSkillBase::Hero() {
    // the hub installs this as its player; without a hub there is no hero
    return BattleContext::CurrentHero();
}

void QV_SpecialMagicSkillBase::AttachTo(DetectorHandler& hero) {
    transform()->SetParent(hero.transform(), false);
    transform()->SetLocalPosition(eng::Vector3::zero());
    // The world rotation is copied after parenting, so the object has no turn of its own and
    // follows the hero from then on.
    transform()->SetRotation(hero.transform()->rotation());
    transform()->SetLocalScale(eng::Vector3::one());
}

void QV_SpecialMagicSkillBase::Start() {
    DetectorHandler* hero = Hero();
    if (hero != nullptr) {
        // The weapon's node has to know its hero, and both the weapon and its node may be absent.
        if (weaponHandler)
            if (DetectorNode* node = weaponHandler->detectorNode()) node->detectorHandler = hero;
        AttachTo(*hero);
        hero->isUsingSkill = true;
        hero->canRotate = false;
        hero->isBuffInvincible = true;
        // Remembering the hero is what allows OnDestroy to undo the hold. Without it the hero
        // would stay unable to rotate.
        heldHero_ = hero;
    }
    // This stands outside the hero check, so an object that found no hero is removed as well.
    Destroy(gameObject(), destroyTime);
}

void QV_SpecialMagicSkillBase::OnDestroy() {
    // only a hero this object stopped is set free: another skill object's hold stays
    DetectorHandler* hero = heldHero_.get();
    // The handle is empty when Start found no hero, when a derived Start held none, or when the
    // hero was freed first.
    if (hero == nullptr) return;
    hero->isUsingSkill = false;
    hero->canRotate = true;
    heldHero_ = nullptr;
}

void QV_SpecialMagicSkillBase::PlaySkillAnimation() {
    // The battle resumes even if there turns out to be no hero or animator, since those checks
    // come later.
    if (BattleManager* hub = BattleManager::instance) hub->ResumeBattle();
    DetectorHandler* hero = Hero();
    AnimatorHandler* anim = hero != nullptr ? hero->animatorHandler() : nullptr;
    if (anim == nullptr) return;
    anim->Play("Skill");
    anim->SetAnimatorParameter("Skill", static_cast<float>(skillId));
}

// This and the next method let the hero go before the object ends. They act on the current hero,
// not on the remembered one, and OnDestroy later sets the same values again without harm.
void QV_SpecialMagicSkillBase::SetCanRotateTrue() {
    if (DetectorHandler* hero = Hero()) hero->canRotate = true;
}

void QV_SpecialMagicSkillBase::SetIsUsingSkillFalse() {
    if (DetectorHandler* hero = Hero()) hero->isUsingSkill = false;
}

SubBallDetector* QV_SpecialMagicSkillBase::MakeBall(const char* path, eng::Vector3 position, DetectorHandler& hero,
                                                    float damage) {
    // Registering here lets a ball be made even if no cast has registered the templates yet.
    RegisterTemplates();
    GameObject* go = eng::Resources::LoadTemplate(path).Instantiate(position, eng::Quaternion::identity());
    auto* ball = go != nullptr ? go->GetComponent<SubBallDetector>() : nullptr;
    if (ball == nullptr) {
        eng::Log::ErrorF("{0} is not a ball", path);
        // An instance without the ball component is destroyed so that it does not stay in the
        // scene. The caller then gets null.
        if (go != nullptr) Destroy(go);
        return nullptr;
    }
    ball->owner = &hero;
    if (ball->detectNode) ball->detectNode->dmg = damage;
    if (ball->dropExtra)
        if (DetectorNode* node = ball->dropExtra->detectorNode()) node->dmg = kExtraDamageShare * damage;
    return ball;
}
