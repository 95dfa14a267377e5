// 10,000 hits resolved through the whole pipeline: the hero's melee and gun hits on an enemy with
// element skills taken (burn, poison and frostbite buffs merging on every hit), the guards, the
// critical roll, the damage order and falling hit points.
#include <benchmark/benchmark.h>

#include "skills/BattleSkillManager.h"
#include "combat/BuffDetectorHandler.h"
#include "combat/CombatSeams.h"
#include "combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

constexpr int kHits = 10000;

void BM_TenThousandHits(benchmark::State& state) {
    testing_support::TestWorld tw;
    BattleSkillManager::listOfSkillInt = {13, 15, 56};
    auto* hero = eng::GameObject::Create("hero")->AddComponent<DetectorHandler>();
    hero->roleType_ = RoleType::Player;
    hero->_baseAttack = 40;
    hero->_baseShootAttack = 30;
    hero->_baseCriticalChangeRate = 20;
    auto* enemy = eng::GameObject::Create("enemy")->AddComponent<DetectorHandler>();
    enemy->roleType_ = RoleType::Enemy_Normal;
    enemy->_baseHp = 1e9f;
    for (auto _ : state) {
        enemy->currentHp = enemy->MaxHp();
        for (int i = 0; i < kHits; ++i) {
            DamageInfo info(i % 2 == 0 ? SkillTreeType::isGunFire : SkillTreeType::None);
            enemy->GetHit(hero, {}, info);
        }
        benchmark::DoNotOptimize(enemy->currentHp);
    }
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_TenThousandHits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
