/*
 * Builds a small battle room in code and registers it as a scene under a name. The build registers
 * the templates first, then creates the hub with its wave watcher, the hero, the traps, the
 * enemies and the camera, because the later steps instantiate those templates and fill in the hub.
 * Once the room runs, RoomWave reads the hub's enemy list in its frame update and, when the list
 * is empty, has the pickups collected a single time.
 */
#include "battle/combat/TrapRoomScene.h"

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/HeroTemplates.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/PickupDrops.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/TrapTemplates.h"
#include "battle/combat/WeaponLayers.h"
#include "battle/combat/WeaponTemplates.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace trap_templates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

constexpr int kBowId = 12001;

// Takes the fallen off the hub's list and, once the room is clear, ends the wave so that the
// coins fly to the hero.
class RoomWave final : public eng::Behaviour {
protected:
    void Update() override {
        BattleManager* hub = BattleManager::instance;
        if (hub == nullptr || done_) return;
        // An entry goes when its unit is dead or its handle no longer points to one.
        std::erase_if(hub->enemys, [](const eng::Handle<DetectorHandler>& e) { return !e || e->IsDead(); });
        // An empty list counts as a cleared room, so the enemies must be listed before the first
        // Update. BuildTrapRoom adds them in the same call that adds this component.
        if (!hub->enemys.empty()) return;
        // Latches the end of the wave: enemies listed later do not lead to a second collection.
        done_ = true;
        CollectItemHandler::CollectAllItem();
    }

private:
    bool done_ = false;
};

void AddEnemy(BattleManager& hub, Vector3 at) {
    GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Capsule, "Enemy");
    go->set_tag("Enemy");
    // The lift of 1 is half the collider's height of 2, so a unit placed at y = 0 spans 0 to 2 and
    // stands on the floor.
    go->transform()->SetPosition(at + Vector3(0, 1, 0));
    go->GetComponent<eng::MeshRenderer>()->material()->set_color(Color(0.8f, 0.2f, 0.25f, 1));
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->set_size({1, 2, 1});
    auto* unit = go->AddComponent<DetectorHandler>();
    unit->roleType_ = RoleType::Enemy_Normal;
    unit->teamIndex = 1;
    unit->_baseHp = 50;
    unit->currentHp = 50;
    hub.enemys.push_back(unit);
}

void BuildTrapRoom() {
    hero_templates::RegisterTemplates();
    weapon_templates::RegisterTemplates();
    // Without a qualifier this is the RegisterTemplates of trap_templates, which must run before
    // the traps and chests are instantiated further down.
    RegisterTemplates();
    WeaponLayers::Ensure();
    auto& settings = eng::RenderSettings::Current();
    settings.ambientLight = Color(0.42f, 0.42f, 0.46f, 1);
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 0.85f;
    GameObject* floor = eng::CreatePrimitive(eng::PrimitiveType::Plane, "Floor");
    floor->transform()->SetLocalScale({1.6f, 1, 2.4f});
    floor->GetComponent<eng::MeshRenderer>()->material()->set_color(Color(0.5f, 0.56f, 0.46f, 1));

    GameObject* battle = GameObject::Create("Battle");
    auto* hub = battle->AddComponent<BattleManager>();
    battle->AddComponent<EnemyTargetHandler>();
    battle->AddComponent<RoomWave>();
    auto* mode = GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    mode->SetOnMission(true);
    // The sink belongs to no scene object, so it outlasts this call; building the room again
    // replaces it.
    CombatLoot::sink = std::make_shared<PickupDrops>();

    GameObject* heroObject = eng::Resources::Instantiate(hero_templates::kHeroTemplate, {0, 0, -3},
                                                         eng::Quaternion::identity());
    auto* hero = heroObject->GetComponent<DetectorHandler>();
    // AddEnemy gives the enemies 1, so the two sides differ.
    hero->teamIndex = -1;
    hero->_baseHp = 100;
    hero->currentHp = 100;
    hero->_baseAttack = 25;
    hero->_baseShootAttack = 25;
    // The template may already bring a collider or a body; adding only what is absent avoids a
    // second one.
    if (!heroObject->GetComponent<eng::CapsuleCollider>())
        heroObject->AddComponent<eng::CapsuleCollider>()->set_center({0, 1, 0});
    if (!heroObject->GetComponent<eng::Rigidbody>()) heroObject->AddComponent<eng::Rigidbody>();
    // Kinematic, so gravity and collision forces do not move the hero.
    heroObject->GetComponent<eng::Rigidbody>()->set_isKinematic(true);
    auto* body = heroObject->GetComponent<BodyNode>();
    body->ChangeWeaponVisual(kBowId);
    weapon_templates::ArmHeroShooters(*body);
    hub->player = hero;

    eng::Resources::Instantiate(kSpikeTrap, {0, 0, -1}, eng::Quaternion::identity());
    eng::Resources::Instantiate(kFlameTrap, {-3.5f, 0, 1}, eng::Quaternion::identity());
    eng::Resources::Instantiate(kCrate, {0, 0, 2.5f}, eng::Quaternion::identity());
    eng::Resources::Instantiate(kTreasureBox, {3.5f, 0, 4}, eng::Quaternion::identity());
    for (Vector3 at : {Vector3(-1.2f, 0, 6.5f), Vector3(0, 0, 7.5f), Vector3(1.2f, 0, 6.5f)}) AddEnemy(*hub, at);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.55f, 0.7f, 0.85f, 1);
    cameraObject->transform()->SetPosition({7, 9, -9});
    cameraObject->transform()->LookAt(Vector3(0, 0, 2));
}

}  // namespace

void RegisterTrapRoomScene() {
    // A repeated call finds the name taken and does nothing.
    if (!eng::SceneManager::IsRegistered(kTrapRoomScene)) eng::SceneManager::Register(kTrapRoomScene, BuildTrapRoom);
}

}  // namespace trap_templates
