#pragma once
// The enemy room with the mini-boss and boss kinds: a brute-family enemy carrying the action
// controller, a boss-family enemy carrying the boss controller, and the small pieces the skill
// actions place (a room spawner, summon templates).
#include "EnemyRoom.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/enemies/BossAIController.h"
#include "battle/enemies/EnemyAIMiniBossHandler.h"
#include "platform/core/Resources.h"

namespace enemy_testing {

struct MiniBossRoom : EnemyRoom {
    using EnemyRoom::EnemyRoom;

    EnemyAIMiniBossHandler* MiniBoss(eng::Vector3 at) {
        auto* boss = Enemy<EnemyAIMiniBossHandler>(at, RoleType::Enemy_MiniBoss, EnemyAnimFamily::Brute);
        UnitOf(*boss)._baseHp = 400;
        UnitOf(*boss).currentHp = 400;
        return boss;
    }
    BossAIController* Boss(eng::Vector3 at) {
        auto* boss = Enemy<BossAIController>(at, RoleType::Enemy_Boss, EnemyAnimFamily::Boss);
        boss->runSpeed = 4;
        return boss;
    }
    // Stand-ins that only count for the summon cap.
    void FillEnemies(int living, int dead = 0) {
        for (int i = 0; i < living + dead; ++i) {
            auto* unit = eng::GameObject::Create("Filler")->AddComponent<DetectorHandler>();
            unit->roleType_ = RoleType::Enemy_Normal;
            unit->isDead = i >= living;
            hub->enemys.push_back(unit);
        }
    }
    // A room spawner with one spawning point at the origin.
    BattleEnemySpawningHandler* Spawner() {
        auto* room = eng::GameObject::Create("Room");
        auto* spawner = eng::GameObject::Create("BattleEnemySpawningHandler", room->transform())
                            ->AddComponent<BattleEnemySpawningHandler>();
        auto* point = eng::GameObject::Create("Point0", room->transform());
        point->AddComponent<BattleEnemySpawningPoint>();
        spawner->spawningPoints.push_back(point->transform());
        return spawner;
    }
    static eng::Transform* Marker(const char* name, eng::Vector3 at) {
        auto* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
};

// The enemy template a summon slot names: a plain enemy with a controller.
inline void RegisterSummonedEnemy(int id) {
    eng::Resources::RegisterTemplate(eng::Format("Prefabs/Enemy/{0}", id), [](eng::GameObject& root) {
        auto* unit = root.AddComponent<DetectorHandler>();
        unit->roleType_ = RoleType::Enemy_Normal;
        root.AddComponent<eng::Rigidbody>()->set_useGravity(false);
        root.AddComponent<EnemyAIController>();
    });
}

}  // namespace enemy_testing
