#pragma once
// A headless battle room for the enemy tests: a floor with a nav mesh, optional walls, the battle
// hub with its hero (a unit tagged "Player" with a body the enemies can see), an optional mode
// handler, and enemies made of an animator of one family, the animator wrapper, the unit, a path
// seeker and a controller.
#include <gtest/gtest.h>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyAnimators.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/PlainMode.h"
#include "support/TestWorld.h"

namespace enemy_testing {

inline constexpr int kFloorLayer = 9;
inline constexpr int kWallLayer = 10;

using testing_support::PlainMode;

// Counts the returns to idle that get past the guards' entry.
class CountingController : public EnemyAIController {
public:
    int resets = 0;
    int paths = 0;
    void ResetToIdle() override {
        ++resets;
        EnemyAIController::ResetToIdle();
    }
    void OnPathComplete(const eng::NavPath&) override { ++paths; }
};

struct EnemyRoom {
    testing_support::TestWorld tw{{.seed = 7, .frameTime = 0.02f}};
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    PlainMode* mode = nullptr;
    DetectorHandler* hero = nullptr;

    explicit EnemyRoom(bool inBattle = true) {
        if (inBattle) mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
        eng::GameObject* floor = eng::GameObject::Create("Floor");
        floor->set_layer(kFloorLayer);
        floor->transform()->SetPosition({0, -0.25f, 0});
        floor->AddComponent<eng::BoxCollider>()->set_size({40, 0.5f, 40});
    }
    eng::GameObject* Wall(eng::Vector3 center, eng::Vector3 size) {
        eng::GameObject* wall = eng::GameObject::Create("Wall");
        wall->set_layer(kWallLayer);
        wall->transform()->SetPosition(center);
        wall->AddComponent<eng::BoxCollider>()->set_size(size);
        return wall;
    }
    // After the walls, before the moving bodies.
    void BuildNav() {
        ASSERT_TRUE(eng::BuildNavMeshFromColliders({.floorLayers = 1 << kFloorLayer, .obstacleLayers = 1 << kWallLayer}));
    }
    DetectorHandler* Hero(eng::Vector3 at, float hp = 100) {
        eng::GameObject* go = eng::GameObject::Create("Hero");
        go->set_tag("Player");
        go->transform()->SetPosition(at);
        auto* capsule = go->AddComponent<eng::CapsuleCollider>();
        capsule->set_center({0, 1, 0});
        auto* body = go->AddComponent<eng::Rigidbody>();
        body->set_isKinematic(true);
        hero = go->AddComponent<DetectorHandler>();
        hero->roleType_ = RoleType::Player;
        hero->_baseHp = hp;
        hero->currentHp = hp;
        hub->player = hero;
        return hero;
    }
    template <class T = CountingController>
    T* Enemy(eng::Vector3 at, RoleType role = RoleType::Enemy_Normal,
             EnemyAnimFamily family = EnemyAnimFamily::Melee) {
        eng::GameObject* go = eng::GameObject::Create("Enemy");
        go->set_tag("Enemy");
        go->transform()->SetPosition(at);
        go->AddComponent<eng::Animator>(enemy_animators::Controller(family));
        go->AddComponent<AnimatorHandler>();
        auto* unit = go->AddComponent<DetectorHandler>();
        unit->roleType_ = role;
        unit->_baseHp = 50;
        unit->currentHp = 50;
        go->AddComponent<eng::Seeker>();
        auto* controller = go->AddComponent<T>();
        controller->walkSpeed = 3;
        controller->spawnPosition = at;
        hub->enemys.push_back(unit);
        return controller;
    }
    static eng::Animator& AnimatorOf(EnemyAIController& c) { return *c.gameObject()->GetComponent<eng::Animator>(); }
    static AnimatorHandler& HandlerOf(EnemyAIController& c) { return *c.gameObject()->GetComponent<AnimatorHandler>(); }
    static DetectorHandler& UnitOf(EnemyAIController& c) { return *c.gameObject()->GetComponent<DetectorHandler>(); }
    // Jumps to a state now, as a move started by the controller would.
    static void PlayNow(EnemyAIController& c, const char* state) {
        AnimatorOf(c).Play(state);
        AnimatorOf(c).Evaluate(0);
    }
};

}  // namespace enemy_testing
