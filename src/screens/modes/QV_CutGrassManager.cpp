/*
 * Streams zombies into an arena until 50 are alive at once. PrepareMission starts the
 * StartNextStage routine, which waits for the map and then calls StreamTick once per spawn gap;
 * each tick derives the mission id from `counter`, makes a zombie and lets the derived arena aim
 * it. Update separately writes the number alive to the battle meter. The static
 * BattleManager::missionId is shared state, and StreamTick swaps it briefly while a zombie is
 * made.
 */
#include "screens/modes/QV_CutGrassManager.h"

#include <algorithm>
#include <stdexcept>

#include "battle/combat/CollectItemHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/session/BattleManager.h"
#include "battle/session/ModeHandlers.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "platform/core/StaticReset.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"

QV_CutGrassManager* QV_CutGrassManager::instance = nullptr;

namespace {
// the game can play this mode
const bool kListed = mode_handlers::Register<QV_CutGrassManager>();
const bool kReset = eng::StaticReset::Add([] { QV_CutGrassManager::instance = nullptr; });
// the main areas' stages the enemy table holds statistics for
constexpr int kStatsFirst = 1001;
constexpr int kStatsStages = 40;

// Being noreturn, it lets the overrides below do without a return value. InitMission is no
// coroutine either, so it throws at the call itself and not when the routine is run.
[[noreturn]] void NotInThisMode(const char* what) {
    throw std::logic_error(std::string("the cut-grass arena has no ") + what);
}

FontPro* Counter() {
    QV_BattleExpMeter* meter = QV_BattleExpMeter::instance;
    return meter ? meter->enemyLabel.get() : nullptr;
}
}  // namespace

// --- the stream

int ZombieStreamMode::MissionIdAfter(int spawned) {
    // Spawns 0 to 9 give 1000001, the tenth raises it to 1000002, and from 990 on it stays at
    // 1000100. A negative count is taken as 0.
    return std::min(std::max(spawned, 0) / 10 + kFirstMissionId, kLastMissionId);
}

// Mission 1000012 has rank 11 and uses stage 1012; from 1000040 on, the rank stays at 39 and the
// stage at 1040.
int ZombieStreamMode::StatsMissionId(int missionId) {
    const int rank = std::clamp(missionId - kFirstMissionId, 0, kStatsStages - 1);
    return kStatsFirst + rank;
}

std::string ZombieStreamMode::CounterText(int alive) { return std::to_string(alive) + "/50"; }

eng::Color ZombieStreamMode::CounterColour(int alive) {
    // Red must be tested first, since 40 is also above the yellow limit. Yellow is left with 25 to
    // 39.
    if (alive >= kRedFrom) return eng::Color(1, 0, 0, 1);
    if (alive > kYellowAbove) return eng::Color(1, 0.92f, 0.016f, 1);
    return eng::Color(1, 1, 1, 1);
}

void ZombieStreamMode::Update() {
    // the arena's own per-frame step: the counter, and no result check
    const BattleManager* hub = BattleManager::instance;
    FontPro* label = Counter();
    if (!hub || !label) return;
    const int alive = static_cast<int>(hub->enemys.size());
    label->SetText(CounterText(alive));
    label->SetColor(CounterColour(alive));
}

DetectorHandler* ZombieStreamMode::StreamTick() {
    BattleManager* hub = BattleManager::instance;
    if (!hub || hub->isPauseBattle()) return nullptr;
    BattleManager::missionId = MissionIdAfter(counter);
    if (!spawningHandler || spawningHandler->spawningPoints.empty()) {
        eng::Log::Error("The zombie arena has no spawning point; the stream ends");
        // Ends the loop in StartNextStage, which would otherwise log this error every second.
        streamEnded_ = true;
        return nullptr;
    }
    const auto& points = spawningHandler->spawningPoints;
    const int point = eng::Random::Range(0, static_cast<int>(points.size()));
    const int missionId = BattleManager::missionId;
    // The id is swapped only around CreateEnemy, so that the zombie gets its statistics from a
    // stage the table holds, and is put back at once for everything else that reads it.
    BattleManager::missionId = StatsMissionId(missionId);
    DetectorHandler* zombie =
        spawningHandler->CreateEnemy(kZombieId, points[point].get(), nullptr, true, nullptr, true, hub->enemys);
    BattleManager::missionId = missionId;
    // CreateEnemy may give nothing; the tick then still collects the pickups and raises the
    // counter.
    if (zombie) {
        Aim(*zombie, point);
        const eng::Vector3 at = zombie->transform()->position();
        zombie->transform()->SetPosition({at.x, 0, at.z});
    }
    CollectItemHandler::CollectAllItem();
    ++counter;
    return zombie;
}

eng::Routine ZombieStreamMode::StartNextStage() {
    StartMission();
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowExpMeter(true);
    screens.ShowBossHpBar(false);
    // Waits at most one second for the map's batching, then goes on regardless, so a map that
    // never reports it cannot hold up the stream.
    const float deadline = eng::Time::time() + kBatchingWait;
    while (!MapManager::meshBatchingDone && eng::Time::time() <= deadline) co_await eng::NextFrame();
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    BattleManager::missionId = kFirstMissionId;
    if (FontPro* label = Counter()) label->gameObject()->SetActive(true);
    streamEnded_ = false;
    while (!streamEnded_) {
        const BattleManager* hub = BattleManager::instance;
        // The limit is checked before each wait: with 49 alive one more zombie comes, and the next
        // check ends the loop. A paused battle only makes ticks pass without a spawn.
        if (!hub || static_cast<int>(hub->enemys.size()) >= kMaxAlive) break;
        co_await eng::WaitForSeconds(kSpawnGap);
        StreamTick();
    }
    // 50 alive at once: the stream is over for good, the run goes on with them
    streamEnded_ = true;
}

// --- cut grass

void QV_CutGrassManager::Awake() {
    BattleBase::Awake();
    instance = this;
}

void QV_CutGrassManager::OnDestroy() {
    // A later arena may already have set itself as `instance`; only the current one clears it.
    if (instance == this) instance = nullptr;
    BattleBase::OnDestroy();
}

eng::Routine QV_CutGrassManager::InitMission() { NotInThisMode("mission set-up"); }
void QV_CutGrassManager::CheckMissionResult() { NotInThisMode("result check"); }
bool QV_CutGrassManager::HasHumanError() { NotInThisMode("error check"); }

void QV_CutGrassManager::AwakeMission() { InitPlayer(); }

void QV_CutGrassManager::PrepareMission() {
    // Stops a stream already running, so a repeated call does not leave two of them spawning side
    // by side.
    StopAllCoroutines();
    StartCoroutine(StartNextStage());
}

// The spawning point does not matter here, as the detection range alone sends the zombie after the
// hero. One without an AI controller is left as it is.
void QV_CutGrassManager::Aim(DetectorHandler& zombie, int) {
    if (EnemyAIController* ai = zombie.enemyAIController()) ai->_detectClosestRange = kDetectRange;
}
