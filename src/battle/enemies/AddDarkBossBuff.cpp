/*
 * Carries out the special power of a boss in dark mode. Start() picks the power once: copies and a
 * second boss are spawned immediately, while fire balls and summoned enemies come from coroutines
 * that loop until the boss is dead. Spawned units are created through the shared spawner into the
 * battle manager's enemy list and then scaled here, so without those two objects nothing is
 * spawned.
 */
#include "battle/enemies/AddDarkBossBuff.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kFirstWaitSeconds = 4;
constexpr float kBallGapSeconds = 0.1f;
constexpr int kBallsPerVolley = 4;
constexpr float kWakeUpSeconds = 0.2f;
constexpr float kWakeUpHoldSeconds = 1.5f;

// A random point of the battle floor, which is laid out around the origin.
eng::Vector3 RandomFloorPoint() {
    const int x = eng::Random::Range(-8, 8);
    const int z = eng::Random::Range(-20, 20);
    return {static_cast<float>(x), 0, static_cast<float>(z)};
}

// One factor applies to maximum health, current health and base attack alike: 5 for the boss
// copies, 0.75 for summoned enemies.
void Scale(DetectorHandler& unit, float factor) {
    unit.SetMaxHp(unit.MaxHp() * factor);
    unit.currentHp *= factor;
    unit.setBaseAttack(unit.baseAttack() * factor);
}

BattleEnemySpawningPoint* PointOf(eng::Transform* t) {
    return t != nullptr ? t->gameObject()->GetComponent<BattleEnemySpawningPoint>() : nullptr;
}

}  // namespace

DetectorHandler* AddDarkBossBuff::detector() {
    // Looked up on first use and kept; an empty handle leads to a new lookup.
    if (!_detector) _detector = gameObject()->GetComponent<DetectorHandler>();
    return _detector.get();
}

void AddDarkBossBuff::Start() {
    if (!isCopy) AddBossBuff();
}

bool AddDarkBossBuff::BossDead() {
    DetectorHandler* unit = detector();
    // A missing unit counts as dead, so the loops of the timed powers end instead of running
    // without an owner.
    return unit == nullptr || unit->IsDead();
}

void AddDarkBossBuff::AddBossBuff() {
    switch (bossBuff) {
        case DarkBossBuff::SmallBoss_X2:
            if (DetectorHandler* unit = detector()) DoSmallBoss_X2(unit->enemyId, 2);
            break;
        case DarkBossBuff::RandomFireBall: StartCoroutine(DoRandomFireBall()); break;
        case DarkBossBuff::SummonMiniEnemy: StartCoroutine(DoSummonEnemy()); break;
        case DarkBossBuff::SummonBoss: DoSmallBoss_X2(summonId, 1); break;
        default: break;
    }
}

// Units are placed from the spawning point at index 1 on, so a count of 2 uses points 1 and 2.
// With only two points in the list the second unit is left out. Each unit is tied to the point
// component found at index 1, wherever it is placed.
void AddDarkBossBuff::DoSmallBoss_X2(int enemyId, int count) {
    auto* spawner = BattleEnemySpawningHandler::instance;
    auto* hub = BattleManager::instance;
    if (spawner == nullptr || hub == nullptr) return;
    const auto& points = spawner->spawningPoints;
    if (points.size() < 2) return;
    BattleEnemySpawningPoint* spawnPoint = PointOf(points[1].get());
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i) + 1;
        if (at >= points.size() || !points[at]) return;
        DetectorHandler* copy = spawner->CreateEnemy(enemyId, points[at].get(), spawnPoint, true, nullptr, true, hub->enemys);
        if (copy == nullptr) return;
        eng::Transform* t = copy->transform();
        t->SetLocalScale(t->localScale() * kCopyScale);
        Scale(*copy, kCopyFactor);
        // A copy comes with the same component and would use the power again, which would go on
        // without end. The flag is set after CreateEnemy() returns, so this relies on the copy's
        // Start() running later than that.
        if (auto* power = copy->GetComponent<AddDarkBossBuff>()) power->isCopy = true;
        copy->roleType_ = RoleType::Enemy_MiniBoss;
    }
}

eng::Routine AddDarkBossBuff::DoRandomFireBall() {
    // Death is checked once per cycle, before the wait. A cycle is 4 s of waiting and then four
    // balls 0.1 s apart, about 4.4 s.
    while (!BossDead()) {
        co_await eng::WaitForSeconds(kFirstWaitSeconds);
        for (int i = 0; i < kBallsPerVolley; ++i) {
            co_await eng::WaitForSeconds(kBallGapSeconds);
            eng::Prefab ball = eng::Resources::LoadTemplate(kFireBallTemplate);
            if (!ball) {
                eng::Log::ErrorF("the fire ball template {0} is missing", kFireBallTemplate);
                continue;
            }
            eng::GameObject* go = ball.Instantiate(RandomFloorPoint(), eng::Quaternion::identity());
            go->transform()->SetLocalScale({kBallScale, kBallScale, kBallScale});
            // The nodes of the ball are given this boss as their owner, since the template cannot
            // know which unit dropped it.
            for (DetectorNode* node : go->GetComponentsInChildren<DetectorNode>(true)) node->detectorHandler = detector();
        }
    }
}

void AddDarkBossBuff::SummonOne() {
    auto* spawner = BattleEnemySpawningHandler::instance;
    auto* hub = BattleManager::instance;
    if (spawner == nullptr || hub == nullptr || spawner->spawningPoints.empty()) return;
    eng::Transform* first = spawner->spawningPoints[0].get();
    if (first == nullptr) return;
    DetectorHandler* summon = spawner->CreateEnemy(summonId, first, PointOf(first), true, nullptr, true, hub->enemys);
    if (summon == nullptr) return;
    // The enemy is created at the first spawning point, as the spawner needs one, and only then
    // moved to its random place.
    summon->transform()->SetPosition(RandomFloorPoint());
    Scale(*summon, kSummonFactor);
    summon->isSummon = true;
    summon->roleType_ = RoleType::Enemy_MiniBoss;
    eng::Handle<EnemyAIController> ai = summon->GetComponent<EnemyAIController>();
    eng::Handle<AnimatorHandler> animator = summon->GetComponent<AnimatorHandler>();
    // The pace is remembered before the first delayed call sets it to 0. The enemy is halted 0.2 s
    // after the summon and gets its pace back 1.5 s later, so it walks off after 1.7 s. Controller
    // and animator are held by handles and tested again in each call, because the enemy may have
    // lost them by then.
    const float tempSpeed = ai ? ai->walkSpeed : 0;
    eng::GameObject* owner = summon->gameObject();
    // it stands up where it landed before walking off
    eng::Tween::DelayedCall(owner, kWakeUpSeconds, [ai, animator, tempSpeed, owner] {
        if (animator) animator->Play("WakeUp");
        if (ai) ai->walkSpeed = 0;
        eng::Tween::DelayedCall(owner, kWakeUpHoldSeconds, [ai, animator, tempSpeed] {
            if (animator) animator->Play("WakeUp");
            if (ai) ai->walkSpeed = tempSpeed;
        });
    });
}

eng::Routine AddDarkBossBuff::DoSummonEnemy() {
    while (!BossDead()) {
        co_await eng::WaitForSeconds(static_cast<float>(eng::Random::Range(5, 10)));
        auto* hub = BattleManager::instance;
        // The cap is tested once per round and only above 25: a list of 25 still gets a new batch,
        // one of 26 waits for the next round. The jump leads back to the death check and a new
        // wait, so a full field costs no busy loop.
        if (hub == nullptr || hub->enemys.size() > static_cast<size_t>(kSummonCap)) continue;
        int summoned = 0;
        do {
            SummonOne();
            ++summoned;
        } while (summoned < eng::Random::Range(1, 3));
    }
}
