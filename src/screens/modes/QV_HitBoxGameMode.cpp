/*
 * Runs the arena as one coroutine: PrepareMission starts StartNextStage, which readies the arena
 * and then calls StreamStep every kSpawnGap seconds until it returns false. The stream's place is
 * held in c and en_c, so a step spawns at most one enemy and returns. The run ends inside
 * StreamStep, which asks for the result itself; the separate result check only throws.
 */
#include "screens/modes/QV_HitBoxGameMode.h"

#include <algorithm>
#include <stdexcept>

#include "battle/combat/CollectItemHandler.h"
#include "battle/effects/SoundHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "platform/core/StaticReset.h"
#include "battle/session/ModeHandlers.h"

QV_HitBoxGameMode* QV_HitBoxGameMode::instance = nullptr;

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<QV_HitBoxGameMode>();
const bool kReset = eng::StaticReset::Add([] { QV_HitBoxGameMode::instance = nullptr; });
constexpr float kBatchingWait = 1.0f;
constexpr float kDoorWait = 2.0f;

[[noreturn]] void NotInThisMode(const char* what) {
    throw std::logic_error(std::string("the hit-box arena has no ") + what);
}
}  // namespace

void QV_HitBoxGameMode::Awake() {
    BattleBase::Awake();
    instance = this;
}

void QV_HitBoxGameMode::OnDestroy() {
    // Cleared only while it still points here, so a newer arena that has taken the slot keeps it.
    if (instance == this) instance = nullptr;
    BattleBase::OnDestroy();
}

// Not a coroutine body: the throw comes at the call itself, and NotInThisMode being noreturn makes
// a return value needless.
eng::Routine QV_HitBoxGameMode::InitMission() { NotInThisMode("mission set-up"); }
void QV_HitBoxGameMode::CheckMissionResult() { NotInThisMode("result check"); }
bool QV_HitBoxGameMode::HasHumanError() { NotInThisMode("error check"); }

void QV_HitBoxGameMode::AwakeMission() {
    if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::HitBox;
    InitPlayer();
    if (BattleManager::instance && BattleManager::instance->player) BattleManager::instance->player->teamIndex = -1;
}

void QV_HitBoxGameMode::PrepareMission() {
    // Ends a stream already running; two of them would advance the same c and en_c.
    StopAllCoroutines();
    StartCoroutine(StartNextStage());
}

bool QV_HitBoxGameMode::StreamStep() {
    BattleManager* hub = BattleManager::instance;
    if (!hub || resultAsked) return false;
    CollectItemHandler::CollectAllItem();
    const int kinds = static_cast<int>(enemyId.size());
    if (c < kinds) {
        // A full arena or a paused battle uses up no turn: c and en_c stay, and the same kind is
        // tried at the next step.
        if (static_cast<int>(hub->enemys.size()) >= kMaxAlive || hub->isPauseBattle()) return true;
        BattleManager::missionId = kMissionId;
        if (!spawningHandler || spawningHandler->spawningPoints.empty()) {
            eng::Log::Error("The hit-box arena has no spawning point; the stream ends");
            // Marks the list as used up, so the next step waits for the remaining enemies and
            // still reaches the result.
            c = kinds;
            return true;
        }
        const auto& points = spawningHandler->spawningPoints;
        eng::Transform* point = points[eng::Random::Range(0, static_cast<int>(points.size()))].get();
        const int id = enemyId[std::min(c, kinds - 1)];
        // the enemy table has no rows of the mini-games' mission id: the stream fights with area
        // 1's first stage statistics
        BattleManager::missionId = kStatsMissionId;
        DetectorHandler* unit = spawningHandler->CreateEnemy(id, point, nullptr, true, nullptr, true, hub->enemys);
        BattleManager::missionId = kMissionId;
        if (unit) {
            if (EnemyAIController* ai = unit->enemyAIController()) {
                ai->_detectClosestRange = 10000;
                ai->AI_ATTACK_RATE = 0;
                ai->AI_SHOOTING_RATE = 0;
            }
            const eng::Vector3 at = unit->transform()->position();
            unit->transform()->SetPosition({at.x, 0, at.z});
        }
        spawned.push_back(id);
        // With kEachKind 3, en_c reaching 3 moves c from 0 to 1 and reaching 6 moves it to 2; four
        // kinds make 12 turns.
        if (++en_c % kEachKind == 0) ++c;
        return true;
    }
    for (const auto& enemy : hub->enemys)
        if (enemy && !enemy->IsDead()) return true;
    // Set before the result is shown, so a further call stops at the top and does not ask twice.
    resultAsked = true;
    hub->ShowResult();
    return false;
}

eng::Routine QV_HitBoxGameMode::StartNextStage() {
    StartMission();
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowExpMeter(true);
    screens.ShowBossHpBar(false);
    screens.HideExpMeterCounters();
    // Waits at most 1 s for the batching; if it has not finished by then, the stage starts all the
    // same.
    const float deadline = eng::Time::time() + kBatchingWait;
    while (!MapManager::meshBatchingDone && eng::Time::time() <= deadline) co_await eng::NextFrame();
    for (auto& point : hitBoxSpawnPt)
        if (point) point->CreateBox();
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    BattleManager::missionId = kMissionId;
    co_await eng::WaitForSeconds(kDoorWait);
    for (auto& door : threeDoor)
        if (door) door->Play("OpenDoor");
    SoundHandler::Play("DoorOpenSound", false, 1);
    SoundHandler::Play("DoorFireOpen", false, 1);
    c = 0;
    en_c = 0;
    while (StreamStep()) co_await eng::WaitForSeconds(kSpawnGap);
}
