// One frame of a busy room: 100 hero bullets in flight (curling, so that they cross the room
// and meet enemies) against 30 enemies with bodies; bullets that hit or run out are replaced.
#include <benchmark/benchmark.h>

#include <cmath>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/WeaponLayers.h"
#include "battle/combat/WeaponTemplates.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "support/FakeBattleContext.h"
#include "support/TestWorld.h"

namespace {

// Least number of bullets in flight at the start of a timed frame: the refill makes up the
// shortfall and never removes a surplus.
constexpr int kBullets = 100;
constexpr int kEnemies = 30;

void BM_HundredBulletsThirtyEnemiesFrame(benchmark::State& state) {
    testing_support::TestWorld tw({.seed = 7, .frameTime = 0.02f});
    weapon_templates::RegisterTemplates();
    WeaponLayers::Ensure();
    auto* hero = eng::GameObject::Create("hero")->AddComponent<DetectorHandler>();
    hero->gameObject()->set_tag("Player");
    hero->roleType_ = RoleType::Player;
    hero->teamIndex = -1;
    hero->_baseShootAttack = 1;
    std::vector<DetectorHandler*> enemies;
    for (int i = 0; i < kEnemies; ++i) {
        // Enemies stand 12 degrees apart, on rings of radius 2, 3.5 and 5 in turn: i = 4 gives 48
        // degrees at radius 3.5.
        const float a = 2 * eng::Mathf::PI * static_cast<float>(i) / kEnemies;
        const float r = 2.0f + static_cast<float>(i % 3) * 1.5f;
        auto* go = eng::GameObject::Create("enemy");
        go->set_tag("Enemy");
        go->transform()->SetPosition({r * std::cos(a), 0, r * std::sin(a)});
        go->AddComponent<eng::BoxCollider>()->set_size({0.6f, 2, 0.6f});
        auto* unit = go->AddComponent<DetectorHandler>();
        unit->roleType_ = RoleType::Enemy_Normal;
        unit->teamIndex = 1;
        // Set far above the hero's attack of 1, so that hits hardly dent an enemy and the crowd
        // stays the same from frame to frame.
        unit->_baseHp = 1e9f;
        unit->currentHp = 1e9f;
        enemies.push_back(unit);
    }
    testing_support::FakeBattleContext battle;
    battle.hero = hero;
    battle.enemies = enemies;
    auto* gunObject = eng::GameObject::Create("gun", hero->transform());
    // Made inactive before the detector is added; the bullets come from the explicit GetProjectile
    // calls in the loop.
    gunObject->SetActive(false);
    auto* gun = gunObject->AddComponent<ProjectileDetector>();
    gun->owner = hero;
    gun->Templates = {eng::Resources::LoadTemplate(std::string(weapon_templates::kHeroBulletPrefix) + "0")};
    gun->speedOfShoot = 8;
    int made = 0;
    for (auto _ : state) {
        // Counting and refilling stay outside the clock, so only RunFrames is measured.
        state.PauseTiming();
        int live = 0;
        for (auto& b : ProjectileMover::allbullet)
            if (b && !b->gameObject()->IsDestroyPending()) ++live;
        for (int i = live; i < kBullets; ++i) {
            ProjectileMover* bullet = gun->GetProjectile({0, 1, 0});
            // 37 shares no factor with 360, so 360 bullets in a row get different headings: 0, 37,
            // 74, and the eleventh gets 370 % 360 = 10.
            bullet->AssignAngle(static_cast<float>((made * 37) % 360), 0);
            bullet->rotation = 3;
            ++made;
        }
        state.ResumeTiming();
        tw.RunFrames(1);
    }
    // A total that includes the opening fill, so it grows with the number of iterations and is not
    // a rate per frame.
    state.counters["bullets made"] = static_cast<double>(made);
}
BENCHMARK(BM_HundredBulletsThirtyEnemiesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
