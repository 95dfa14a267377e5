/*
 * Builds a small battle that runs by itself. The constructor registers templates, then makes the
 * hub, the camera and the armed hero, and AddEnemy puts targets on the hub's list. The hub, hero
 * and bow pointers refer to components of world objects, so they are usable only while that world
 * lives.
 */
#include "support/BowRoom.h"

#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponLayers.h"
#include "battle/combat/WeaponTemplates.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace testing_support {

BowRoom::BowRoom(eng::Vector3 heroAt, float attack, float hp) {
    // Registration comes first because the hero is instantiated from its template further down.
    hero_templates::RegisterTemplates();
    weapon_templates::RegisterTemplates();
    WeaponLayers::Ensure();
    eng::GameObject* battle = eng::GameObject::Create("Battle");
    hub = battle->AddComponent<BattleManager>();
    battle->AddComponent<EnemyTargetHandler>();
    eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->AddComponent<eng::Camera>();
    auto* camera = cameraObject->AddComponent<v3rdPersonCamera>();

    eng::GameObject* heroObject =
        eng::Resources::Instantiate(hero_templates::kHeroTemplate, heroAt, eng::Quaternion::identity());
    hero = heroObject->GetComponent<DetectorHandler>();
    // Differs from the team 1 given to enemies in AddEnemy.
    hero->teamIndex = -1;
    hero->_baseHp = hp;
    hero->currentHp = hp;
    hero->_baseAttack = attack;
    hero->_baseShootAttack = attack;
    // a body for the enemies' bullets to meet, unless the template brings its own
    if (!heroObject->GetComponent<eng::Collider>())
        heroObject->AddComponent<eng::CapsuleCollider>()->set_center({0, 1, 0});
    // Kinematic, so collisions and gravity do not move the hero.
    if (!heroObject->GetComponent<eng::Rigidbody>()) heroObject->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
    auto* body = heroObject->GetComponent<BodyNode>();
    // The bow goes into the hero's hands before its shooters are armed.
    body->ChangeWeaponVisual(kBowId);
    bow = weapon_templates::ArmHeroShooters(*body);
    hub->player = hero;
    camera->Init();
}

// Can be called repeatedly, also while the battle runs. The box is centred 1 above the object's
// origin and is 2 high, so with `at` on the floor it reaches from the floor to height 2.
DetectorHandler* BowRoom::AddEnemy(eng::Vector3 at, float hp) {
    eng::GameObject* go = eng::GameObject::Create("Enemy");
    go->set_tag("Enemy");
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->set_center({0, 1, 0});
    box->set_size({1, 2, 1});
    auto* unit = go->AddComponent<DetectorHandler>();
    unit->roleType_ = RoleType::Enemy_Normal;
    unit->teamIndex = 1;
    unit->_baseHp = hp;
    unit->currentHp = hp;
    // The tag alone does not put the unit on the hub's own list, so it is added here.
    hub->enemys.push_back(unit);
    return unit;
}

}  // namespace testing_support
