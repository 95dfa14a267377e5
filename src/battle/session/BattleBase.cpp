/*
 * Holds the state and steps shared by the battle modes: rewards, boss choice, enemy spawning, the
 * hero's placement and the hand-out of attack turns. Awake publishes the handler through the
 * static instance and clears several of the run's counters; Start then prepares the hero and draws
 * the bosses. Update calls the mode's CheckMissionResult once the init and mission flags are both
 * set and a three second wait has passed. Rewards and counters are static, so they outlive one
 * handler and are cleared explicitly.
 */
#include "battle/session/BattleBase.h"

#include <algorithm>
#include <vector>

#include "battle/session/BattleEvents.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/session/ModeHandlers.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/effects/FollowCameraMode.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "data/stages/AreaDesign.h"
#include "data/stages/StaticWaveData.h"

BattleBase* BattleBase::instance = nullptr;
float BattleBase::rewardGold = 0;
int BattleBase::currentBattleXP = 0;
std::map<int, int> BattleBase::rewardItems;
int BattleBase::killedEnemyInThisMission = 0;
int BattleBase::CountDropWeapon = 0;
bool BattleBase::isOpenedDoor = false;

namespace {
// Registers the reset during static initialisation; kReset exists only to run that call. A new
// static member needs a line here as well as its definition, or its value survives the reset.
const bool kReset = eng::StaticReset::Add([] {
    BattleBase::instance = nullptr;
    BattleBase::rewardGold = 0;
    BattleBase::currentBattleXP = 0;
    BattleBase::rewardItems.clear();
    BattleBase::killedEnemyInThisMission = 0;
    BattleBase::CountDropWeapon = 0;
    BattleBase::isOpenedDoor = false;
});
}

void BattleBase::setRewardGold(float value) {
    rewardGold = value;
    if (BattleEvents* events = BattleEvents::Current()) events->coinsCollected.Invoke(value);
}

void BattleBase::setCurrentBattleXP(int value) {
    currentBattleXP = value;
    if (BattleEvents* events = BattleEvents::Current()) events->experienceGained.Invoke(value);
}

void BattleBase::InitValue() {
    setRewardGold(0);
    setCurrentBattleXP(0);
}

void BattleBase::AddReward(int itemId) { ++rewardItems[itemId]; }

int BattleBase::AreaMaxStage() {
    std::optional<int> max = BattleManager::isDarkMode
                                 ? QV_AreaDesign::MaxDarkStage(BattleManager::missionFloorNumber)
                                 : QV_AreaDesign::MaxStage(BattleManager::missionFloorNumber);
    return max.value_or(40);
}

void BattleBase::Awake() {
    instance = this;
    rewardItems.clear();
    killedEnemyInThisMission = 0;
    CountDropWeapon = 0;
    rewardGold = 0;
    mode_handlers::TellStarted(TypeName());
}

void BattleBase::OnDestroy() {
    // A newer handler may have taken over instance before this one is destroyed; its pointer must
    // stay.
    if (instance == this) instance = nullptr;
}

void BattleBase::Start() {
    // Without a manager the limit is forced to 1; a ProtectNpc mission adds one to the set limit,
    // 1 becoming 2.
    if (BattleManager::instance == nullptr)
        limitedNumberOfEnemyAttack = 1;
    else if (questType_ == QuestType::ProtectNpc)
        limitedNumberOfEnemyAttack += 1;
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    if (hero) {
        hero->extraAtk = 0;
        hero->extraShootAtk = 0;
        hero->extraHp = 0;
    }
    GenThisRoundBoss();
    // Draws from 1 to 39, as the upper bound is excluded, and draws again on 5, 10, 15 and so on
    // up to 35.
    do {
        shopingChickenArea = eng::Random::Range(1, 40);
    } while (shopingChickenArea % 5 == 0);
    if (BodyNode* rig = hero ? hero->gameObject()->GetComponentInChildren<BodyNode>(true) : nullptr) {
        if (rig->currentEffect) eng::Object::Destroy(rig->currentEffect->gameObject());
        if (rig->meleeAttackRangeCircle) rig->meleeAttackRangeCircle->SetLocalScale(eng::Vector3::one());
    }
    ApplyProfileCameraMode();
}

eng::Routine BattleBase::InitEnemy(BattleEnemySpawningHandler* spawner, std::vector<WaveData>& waves,
                                   DetectorHandler* target, int gunManLimit) {
    BattleEnemySpawningHandler::ResetGunManLimit(gunManLimit);
    // The routine sleeps between spawns, and either object may be destroyed meanwhile, so both are
    // kept as handles and read anew each time. waves is a plain reference: the caller must keep
    // the vector alive and unresized until the routine ends.
    eng::Handle<BattleEnemySpawningHandler> held = spawner;
    eng::Handle<DetectorHandler> chased = target;
    for (WaveData& wave : waves) {
        wave.enemys.clear();
        for (int i = 0; i < wave.numberOfEnemies; ++i) {
            if (!held) co_return;
            const auto& points = held->spawningPoints;
            if (points.empty()) {
                eng::Log::Error("a wave has no spawning point to stand on; it is skipped");
                break;
            }
            // Missing ids become -1: with 3 enemies and 2 ids, the third gets -1.
            const int id = static_cast<int>(wave.enemyIds.size()) > i ? wave.enemyIds[static_cast<size_t>(i)] : -1;
            eng::Transform* point = points[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(points.size())))].get();
            if (point) {
                held->CreateEnemy(id, point, point->GetComponent<BattleEnemySpawningPoint>(), true, chased.get(), false,
                                  wave.enemys);
            }
            co_await eng::WaitForSeconds(0.06f);
        }
    }
}

void BattleBase::DisableAllEnemyAI() {
    if (!BattleManager::instance) return;
    for (auto& enemy : BattleManager::instance->enemys) {
        if (!enemy) continue;
        auto* ai = enemy->GetComponent<EnemyAIController>();
        // Enemies without an AI controller stay active.
        if (!ai) continue;
        ai->onAI = false;
        if (HpBarHandler* bar = enemy->hpBar()) bar->gameObject()->SetActive(false);
        enemy->gameObject()->SetActive(false);
    }
}

void BattleBase::SetTargetHp(DetectorHandler* target, float hp) {
    if (!target) return;
    ExtraAbilitiesData bonus;
    bonus.hp = hp;
    target->InitEnemyAbilitiesData(bonus, true);
}

void BattleBase::IsAllowEnemyAIAttack() {
    sortedEnemies.clear();
    auto* hub = BattleManager::instance;
    if (!hub) return;
    DetectorHandler* hero = hub->player.get();
    auto listed = [this](DetectorHandler* unit) {
        for (auto& entry : _allowedAttackList)
            if (entry.get() == unit) return true;
        return false;
    };
    // Splits the enemies: those outside the limit are allowed at once, the rest become candidates
    // unless they already hold a turn.
    for (auto& enemy : hub->enemys) {
        if (!enemy) continue;
        auto* ai = enemy->GetComponent<EnemyAIController>();
        if (!ai) continue;
        DetectorHandler* target = ai->targetDetector();
        const bool chasesHeroOrObject =
            target && (target == hero || target->roleType() == RoleType::Object);
        if (enemy->roleType() != RoleType::Enemy_Normal || !chasesHeroOrObject) {
            ai->isAllowAttack = true;
        } else if (!listed(enemy.get())) {
            sortedEnemies.push_back(enemy);
        }
    }
    const float now = eng::Time::time();
    // Walks backwards so that erasing an entry does not shift those still to be checked. A unit
    // whose turn ends here was not gathered above, so it can be a candidate again on the next call
    // at the earliest.
    for (int i = static_cast<int>(_allowedAttackList.size()) - 1; i >= 0; --i) {
        DetectorHandler* unit = _allowedAttackList[static_cast<size_t>(i)].get();
        auto* ai = unit ? unit->GetComponent<EnemyAIController>() : nullptr;
        if (!unit || unit->IsDead() || (ai && ai->allowAttackTime > 0 && ai->allowAttackTime <= now))
            _allowedAttackList.erase(_allowedAttackList.begin() + i);
    }
    const int limit = limitedNumberOfEnemyAttack;
    // With a limit of 2 and one turn running, one place is free. A lowered limit can make this
    // negative, and then nobody is picked.
    const int free = limit - static_cast<int>(_allowedAttackList.size());
    for (int k = 0; k < free && !sortedEnemies.empty() && static_cast<int>(_allowedAttackList.size()) < limit; ++k) {
        const int pick = eng::Random::Range(0, static_cast<int>(sortedEnemies.size()));
        // Both pointers are used unchecked because the loop above gathered only existing units
        // with a controller.
        DetectorHandler* chosen = sortedEnemies[static_cast<size_t>(pick)].get();
        auto* ai = chosen->GetComponent<EnemyAIController>();
        ai->isAllowAttack = true;
        ai->allowAttackTime = now + static_cast<float>(eng::Random::Range(3, 6));
        _allowedAttackList.push_back(chosen);
        sortedEnemies.erase(sortedEnemies.begin() + pick);
    }
    for (auto& rest : sortedEnemies)
        if (rest)
            if (auto* ai = rest->GetComponent<EnemyAIController>()) ai->isAllowAttack = false;
}

void BattleBase::Update() {
    if (!hasInit_ || !onMission_) return;
    // The wait counts only while both flags are set, and is not restarted here: a later mission
    // waits again only if hardCodeWait is put back to 0.
    if (hardCodeWait < 3.0f) {
        hardCodeWait += eng::Time::deltaTime();
        return;
    }
    CheckMissionResult();
}

void BattleBase::StartMission() {
    if (BattleQuestCounterManager::instance) BattleQuestCounterManager::instance->Clear();
}

void BattleBase::FinishedMission() {
    // The last stage is not passed: with 40 stages, 39 moves on to 40 and 40 stays.
    if (BattleManager::missionSessionId >= AreaMaxStage()) return;
    BattleManager::missionSessionId += 1;
    BattleManager::missionId = BattleManager::MainMissionId(
        BattleManager::missionFloorNumber, BattleManager::missionSessionId, BattleManager::isDarkMode);
}

void BattleBase::GenThisRoundBoss() {
    // Floor 3 gives 800003, or 800103 in dark mode.
    int mapId = (BattleManager::isDarkMode ? 800100 : 800000) + BattleManager::missionFloorNumber;
    const bossWave* record = StaticWaveData::GetBossData(mapId);
    int maxStage = AreaMaxStage();
    // Cleared before the early returns, so bosses of an earlier draw do not linger.
    thisRoundBoss = {};
    if (record == nullptr) return;
    std::vector<int> pool;
    for (int i = 4; i < 8; ++i) {
        if (record->randBoss[i] < 1) continue;
        // Inserting each candidate at a random place, both ends included, shuffles the pool.
        int at = eng::Random::Range(0, static_cast<int>(pool.size()) + 1);
        pool.insert(pool.begin() + at, record->randBoss[i]);
    }
    if (maxStage < 10) return;
    // an area longer than forty stages still has four boss slots
    int slots = std::min<int>(maxStage / 10, static_cast<int>(thisRoundBoss.size()));
    size_t next = 0;
    for (int k = 0; k < slots; ++k) {
        if (record->randBoss[k] >= 1) {
            thisRoundBoss[k] = record->randBoss[k];
        } else if (!pool.empty()) {
            // a record with fewer candidates than random slots reuses them in pool order
            thisRoundBoss[k] = pool[next % pool.size()];
            ++next;
        } else {
            eng::Log::ErrorF("boss record of map {0} has no candidate for boss stage {1}", mapId, k + 1);
        }
    }
}

eng::Vector3 BattleBase::getNearPlayerSpawningPointPosition() {
    return playerStartPoint ? playerStartPoint->position() : eng::Vector3{};
}

void BattleBase::PresetStartMissionPosition() {
    auto* hub = BattleManager::instance;
    if (!playerStartPoint || !hub || !hub->player) return;
    hub->player->transform()->SetPosition(playerStartPoint->position());
    hub->player->transform()->SetEulerAngles(playerStartPoint->eulerAngles());
    hub->player->teamIndex = -1;
}

void BattleBase::InitPlayer() {
    auto* hub = BattleManager::instance;
    // PresetStartMissionPosition makes the same check but returns silently, so it is repeated here
    // before the velocity and animation are touched.
    if (!playerStartPoint || !hub || !hub->player) return;
    PresetStartMissionPosition();
    if (auto* body = hub->player->GetComponent<eng::Rigidbody>()) body->set_velocity(eng::Vector3{});
    if (AnimatorHandler* animator = hub->player->animatorHandler()) animator->Play("Idle");
}

void BattleBase::ExitMissionButton() {
    if (!_finishedMissionAction) return;
    eng::Tween::Cancel(gameObject());
    // The action is taken out before it runs, so a repeated press finds nothing, and an action
    // that assigns a follow-up keeps it.
    auto action = std::move(_finishedMissionAction);
    _finishedMissionAction = nullptr;
    action();
}

void BattleBase::TeleportToNextStage() {
    // The instance is looked up when the delay ends, since this handler may be gone or replaced
    // within 1.5 seconds.
    eng::Tween::DelayedCall(1.5f, [] {
        if (BattleBase::instance) BattleBase::instance->PrepareMission();
    });
}
