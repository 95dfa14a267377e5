// 10,000 hits resolved through the whole pipeline: the hero's melee and gun hits on an enemy with
// element skills taken (burn, poison and frostbite buffs merging on every hit), the guards, the
// critical roll, the damage order, falling hit points, the damage texts, sparks, sounds and the
// hp bar. Ten hits land in each frame of a busy fight, so the world steps a frame after every
// ten, recycling the texts and sparks as a battle would.
#include <benchmark/benchmark.h>

#include "battle/skills/BattleSkillManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Device.h"
#include "data/profile/QV_PlayerPref.h"
#include "support/TestWorld.h"

namespace {

constexpr int kHits = 10000;
constexpr int kHitsPerFrame = 10;

// The hero and a sturdy enemy in a fresh world, with the element skills taken.
struct Duel {
    testing_support::TestWorld tw;
    DetectorHandler* hero = nullptr;
    DetectorHandler* enemy = nullptr;

    Duel() {
        // the battle's follow camera, which the hero's melee hits shake
        eng::GameObject::Create("camera")->AddComponent<v3rdPersonCamera>();
        BattleSkillManager::listOfSkillInt = {13, 15, 56};
        hero = eng::GameObject::Create("hero")->AddComponent<DetectorHandler>();
        hero->roleType_ = RoleType::Player;
        hero->_baseAttack = 40;
        hero->_baseShootAttack = 30;
        hero->_baseCriticalChangeRate = 20;
        enemy = eng::GameObject::Create("enemy")->AddComponent<DetectorHandler>();
        enemy->roleType_ = RoleType::Enemy_Normal;
        enemy->_baseHp = 1e9f;
    }
    void Hits(int hitsPerFrame) {
        enemy->currentHp = enemy->MaxHp();
        for (int i = 0; i < kHits; ++i) {
            DamageInfo info(i % 2 == 0 ? SkillTreeType::isGunFire : SkillTreeType::None);
            enemy->GetHit(hero, {}, info);
            if (hitsPerFrame > 0 && i % hitsPerFrame == hitsPerFrame - 1) tw.RunFrames(1);
        }
        benchmark::DoNotOptimize(enemy->currentHp);
    }
};

// Everything a player sees and hears of each hit, ten hits to a frame.
void BM_TenThousandHits(benchmark::State& state) {
    Duel duel;
    for (auto _ : state) duel.Hits(kHitsPerFrame);
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_TenThousandHits)->Unit(benchmark::kMillisecond);

// The hit rules alone: damage texts, sound and effects switched off, no frames.
void BM_TenThousandHitsRulesOnly(benchmark::State& state) {
    Duel duel;
    QV_PlayerPref::SetDamageTextOn(false);
    QV_PlayerPref::SetSoundOn(false);
    eng::QualitySettings::SetQualityLevel(0);
    for (auto _ : state) duel.Hits(0);
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_TenThousandHitsRulesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
