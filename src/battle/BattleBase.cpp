/*
 * Carries a battle from stage to stage: Start draws the area's bosses, Update waits a moment and
 * then checks the result, and FinishedMission moves the stage number on. Gold, experience and item
 * rewards are static, so they can be read without an object, and the setters for gold and
 * experience also tell a listener. The stage limit, boss draw and mission id are worked out from
 * BattleManager's static area, stage and dark flag, which must be set before Start.
 */
#include "battle/BattleBase.h"

#include <algorithm>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleQuestCounterManager.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "stages/AreaDesign.h"
#include "stages/StaticWaveData.h"

BattleBase* BattleBase::instance = nullptr;
float BattleBase::rewardGold = 0;
std::function<void(float)> BattleBase::rewardGoldCallback;
int BattleBase::currentBattleXP = 0;
std::function<void(int)> BattleBase::rewardBattleXPCallback;
std::map<int, int> BattleBase::rewardItems;
int BattleBase::killedEnemyInThisMission = 0;
int BattleBase::CountDropWeapon = 0;
bool BattleBase::isOpenedDoor = false;

namespace {
// Statics outlive a scene, so the reset drops the callbacks too; a kept one could call into an
// object already gone.
const bool kReset = eng::StaticReset::Add([] {
    BattleBase::instance = nullptr;
    BattleBase::rewardGold = 0;
    BattleBase::rewardGoldCallback = nullptr;
    BattleBase::currentBattleXP = 0;
    BattleBase::rewardBattleXPCallback = nullptr;
    BattleBase::rewardItems.clear();
    BattleBase::killedEnemyInThisMission = 0;
    BattleBase::CountDropWeapon = 0;
    BattleBase::isOpenedDoor = false;
});
}

void BattleBase::setRewardGold(float value) {
    rewardGold = value;
    if (rewardGoldCallback) rewardGoldCallback(value);
}

void BattleBase::setCurrentBattleXP(int value) {
    currentBattleXP = value;
    if (rewardBattleXPCallback) rewardBattleXPCallback(value);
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
}

void BattleBase::OnDestroy() {
    // A newer object may have taken over in its Awake, and then the pointer must stay.
    if (instance == this) instance = nullptr;
}

void BattleBase::Start() {
    if (BattleManager::instance == nullptr)
        limitedNumberOfEnemyAttack = 1;
    else if (questType_ == QuestType::ProtectNpc)
        limitedNumberOfEnemyAttack += 1;
    if (BattleManager::instance && BattleManager::instance->player) {
        BattleManager::instance->player->extraAtk = 0;
        BattleManager::instance->player->extraShootAtk = 0;
    }
    GenThisRoundBoss();
    do {
        // Multiples of 5 are drawn again, so 12 can stay but 15 or 20 cannot.
        shopingChickenArea = eng::Random::Range(1, 40);
    } while (shopingChickenArea % 5 == 0);
}

void BattleBase::Update() {
    if (!hasInit_ || !onMission_) return;
    if (hardCodeWait < 3.0f) {
        // The time adds up while a mission runs, so the first result check comes after at least 3
        // seconds.
        hardCodeWait += eng::Time::deltaTime();
        return;
    }
    CheckMissionResult();
}

void BattleBase::StartMission() {
    if (BattleQuestCounterManager::instance) BattleQuestCounterManager::instance->Clear();
}

void BattleBase::FinishedMission() {
    // The last stage stays put. Otherwise the id follows the new stage: area 3, stage 7 becomes
    // stage 8 with id 3008, or 103008 in the dark.
    if (BattleManager::missionSessionId >= AreaMaxStage()) return;
    BattleManager::missionSessionId += 1;
    BattleManager::missionId = BattleManager::MainMissionId(
        BattleManager::missionFloorNumber, BattleManager::missionSessionId, BattleManager::isDarkMode);
}

void BattleBase::GenThisRoundBoss() {
    int mapId = (BattleManager::isDarkMode ? 800100 : 800000) + BattleManager::missionFloorNumber;
    const bossWave* record = StaticWaveData::GetBossData(mapId);
    int maxStage = AreaMaxStage();
    // Cleared before the null check, so an area without a record keeps no bosses from an earlier
    // draw.
    thisRoundBoss = {};
    if (record == nullptr) return;
    std::vector<int> pool;
    for (int i = 4; i < 8; ++i) {
        if (record->randBoss[i] < 1) continue;
        // Inserting each candidate at a random place, the end included, shuffles entries 4 to 7
        // while they are read.
        int at = eng::Random::Range(0, static_cast<int>(pool.size()) + 1);
        pool.insert(pool.begin() + at, record->randBoss[i]);
    }
    if (maxStage < 10) return;
    // an area longer than forty stages still has four boss slots
    int slots = std::min<int>(maxStage / 10, static_cast<int>(thisRoundBoss.size()));
    size_t next = 0;
    // Entries 0 to 3 name fixed bosses, and a value below 1 asks for one from the pool. With 30
    // stages there are three slots; if all are open and the pool holds 7 and 9, they get 7, 9, 7.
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
    if (!playerStartPoint || !hub || !hub->player) return;
    PresetStartMissionPosition();
    if (auto* body = hub->player->GetComponent<eng::Rigidbody>()) body->set_velocity(eng::Vector3{});
}

void BattleBase::ExitMissionButton() {
    if (!_finishedMissionAction) return;
    eng::Tween::Cancel(gameObject());
    // Taken out and cleared before the call, so a second press does nothing and the action may set
    // a new one.
    auto action = std::move(_finishedMissionAction);
    _finishedMissionAction = nullptr;
    action();
}

void BattleBase::TeleportToNextStage() {
    // The object is looked up when the delay ends, since this one may be destroyed within the 1.5
    // seconds.
    eng::Tween::DelayedCall(1.5f, [] {
        if (BattleBase::instance) BattleBase::instance->PrepareMission();
    });
}
