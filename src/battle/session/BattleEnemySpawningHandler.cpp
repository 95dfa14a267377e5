/*
 * Fills a room with the enemies of its stage. InitEnemy resets the shared counters, empties the
 * hub's enemy list, picks a wave row or the run's boss, and calls CreateEnemy for one spawning
 * point after another with a short wait between them. CreateEnemy loads the template, adds the
 * fighter record and hands over to SetUpUnit, which lists, places and activates the unit. Dark
 * buffs come last because they are drawn from the filled list. The hub must exist before InitEnemy
 * starts, since that list belongs to it.
 */
#include "battle/session/BattleEnemySpawningHandler.h"

#include <algorithm>

#include "battle/combat/ProjectileDetector.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/enemies/AddDarkBuffToEnemy.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "data/rules/FormulaManager.h"
#include "data/stages/StaticWaveData.h"
#include "data/profile/SaveDataManager.h"

BattleEnemySpawningHandler* BattleEnemySpawningHandler::instance = nullptr;
int BattleEnemySpawningHandler::limitGunManCount = 3;
int BattleEnemySpawningHandler::numberOfGunMan = 0;
int BattleEnemySpawningHandler::skip2Gun = 0;
bool BattleEnemySpawningHandler::hasInitFirstEnemy = false;
int BattleEnemySpawningHandler::randomHelmetId = 0;
int BattleEnemySpawningHandler::randomChestId = 0;
int BattleEnemySpawningHandler::randomLegId = 0;
bool MapManager::isMapInited = false;
bool MapManager::isResumeMission = false;
bool MapManager::runLeft = false;

namespace {

constexpr const char* kTreasureBoxTemplate = "QVProject/Battle/QV_TreasureBox";
// the six kinds of dark buff and one more that only raises the hit points
constexpr int kDarkBuffPoolSize = 7;

// Statics outlive the objects that set them, so the starting values are restored by this
// registered function. The constant exists so that the registration runs during static
// initialisation.
const bool kReset = eng::StaticReset::Add([] {
    BattleEnemySpawningHandler::instance = nullptr;
    BattleEnemySpawningHandler::ResetGunManLimit(3);
    MapManager::isMapInited = false;
    MapManager::isResumeMission = false;
    MapManager::runLeft = false;
});

int IntroStep() {
    UserProfile* profile = SaveDataManager::GetProfile();
    // Without a profile the step is 0, which InitEnemy treats as being past the tutorial, since
    // that needs a negative step.
    return profile ? profile->userIntroStep : 0;
}

void AtHeightZero(eng::Transform& t) {
    eng::Vector3 p = t.position();
    p.y = 0;
    t.SetPosition(p);
}

}  // namespace

void BattleEnemySpawningPoint::Awake() {
    if (!isRandomRotate) return;
    eng::Vector3 euler = transform()->eulerAngles();
    // The turn is added to the yaw the point was placed with. SetUpUnit later copies the point's
    // rotation to the unit, so this also decides which way the enemy faces.
    euler.y += static_cast<float>(eng::Random::Range(0, 360));
    transform()->SetEulerAngles(euler);
}

void BattleEnemySpawningHandler::Awake() { instance = this; }

void BattleEnemySpawningHandler::OnDestroy() {
    // Another room's spawner may have taken over the pointer before this one is destroyed; the
    // check keeps that newer entry.
    if (instance == this) instance = nullptr;
}

void BattleEnemySpawningHandler::ResetGunManLimit(int defaultGunMan) {
    limitGunManCount = defaultGunMan;
    numberOfGunMan = 0;
    skip2Gun = 0;
    randomHelmetId = 0;
    randomChestId = 0;
    randomLegId = 0;
    hasInitFirstEnemy = false;
}

int BattleEnemySpawningHandler::SpawnCount(bool isBoss, bool tutorial, int rowLength, int pointCount) {
    if (isBoss) return 1;
    if (tutorial) return pointCount;
    // A row of 5 ids in a room with 3 points spawns 3 units. In the tutorial the count can exceed
    // the row, and WaveEnemyId then repeats the last id.
    return std::min(rowLength, pointCount);
}

int BattleEnemySpawningHandler::WaveEnemyId(const std::vector<int>& row, int n) {
    if (row.empty()) return -1;
    // Past the end of the row the last id is repeated: in a row of 2 ids, n = 4 is cut to index 1.
    return row[std::min<size_t>(static_cast<size_t>(n), row.size() - 1)];
}

int BattleEnemySpawningHandler::BossEnemyId(const std::array<int, 4>& bosses, int stageLevel) {
    // Levels count from 1 and the array from 0: stage 40 is level 4 and reads index 3, while stage
    // 50 is level 5 and gives -1, as does level 0.
    if (stageLevel < 1 || stageLevel > static_cast<int>(bosses.size())) return -1;
    return bosses[static_cast<size_t>(stageLevel - 1)];
}

int BattleEnemySpawningHandler::DarkBuffCount(bool dark, int stage) {
    if (!dark || stage % 10 == 0) return 0;
    // below stage 10 the bounds are reversed; the engine's draw then gives 1
    int r = eng::Random::Range(1, stage / 10);
    // A draw of 1 gives 1 + 2 = 3, and the clamp holds larger draws at 3 as well.
    return std::clamp(r + 2, 1, 3);
}

eng::Transform* BattleEnemySpawningHandler::PointAt(size_t index) const {
    // Null stands both for an index past the end and for a point that has been freed, so callers
    // must check the result.
    return index < spawningPoints.size() ? spawningPoints[index].get() : nullptr;
}

DetectorHandler* BattleEnemySpawningHandler::CreateEnemy(int in_id, eng::Transform* in_location,
                                                         BattleEnemySpawningPoint* in_spawnPoint, bool in_onAI,
                                                         DetectorHandler* in_foundTarget, bool in_isActiveEnemy,
                                                         std::vector<eng::Handle<DetectorHandler>>& in_detectorList) {
    EnemyData record;
    record.prefabId = in_id;
    eng::Prefab prefab = eng::Resources::LoadTemplate(eng::Format("Prefabs/Enemy/{0}", in_id));
    // Catches both the -1 of the look-ups above and an id whose template is missing. The unit
    // still records in_id further down, not the fall-back's id.
    if (!prefab) prefab = eng::Resources::LoadTemplate(eng::Format("Prefabs/Enemy/{0}", kFallbackEnemyId));
    if (!prefab) {
        eng::Log::ErrorF("no template for enemy {0}, nor for the fall-back enemy {1}", in_id, kFallbackEnemyId);
        return nullptr;
    }
    // The unit starts far below the floor and is moved up by SetUpUnit. Without an in_location it
    // stays down here until the caller places it.
    eng::GameObject* object = prefab.Instantiate(eng::Vector3{0, -100, 0}, eng::Quaternion::identity());
    DetectorHandler* unit = object->GetComponent<DetectorHandler>();
    if (!unit) {
        eng::Log::ErrorF("the template of enemy {0} has no damageable unit", in_id);
        eng::Object::Destroy(object);
        return nullptr;
    }
    // The record has to be on the object before SetUpUnit runs, because that method fetches it to
    // connect the warrior and the abilities.
    auto* holder = object->AddComponent<EnemyWarriorRecord>();
    holder->data = GenerateEnemyWarriorData(record, RoleType::Enemy_MiniBoss);
    SetUpUnit(*unit, in_location, in_spawnPoint, in_onAI, in_foundTarget, in_isActiveEnemy, in_detectorList);
    unit->enemyId = in_id;
    unit->id = in_id;
    ProjectileDetector::StockShots(*unit);
    return unit;
}

void BattleEnemySpawningHandler::SetUpUnit(DetectorHandler& unit, eng::Transform* in_location,
                                           BattleEnemySpawningPoint* in_spawnPoint, bool in_onAI,
                                           DetectorHandler* in_foundTarget, bool in_isActiveEnemy,
                                           std::vector<eng::Handle<DetectorHandler>>& in_detectorList) {
    // Wires a new unit in a fixed order: parent, tag and list entry first, then the warrior, AI
    // type and abilities, then target, position and activation, and the ready flag at the end.
    eng::GameObject& object = *unit.gameObject();
    // the units belong to the map, not to the room, so a room can go while its units stay
    if (MapGroupRef::instance) object.transform()->SetParent(MapGroupRef::instance->transform(), true);
    object.set_tag("Enemy");
    // Keeps a unit from standing in the list twice. The stage counts as cleared when this list is
    // empty, so its entries must match the units.
    bool listed = std::any_of(in_detectorList.begin(), in_detectorList.end(),
                              [&](const eng::Handle<DetectorHandler>& h) { return h.get() == &unit; });
    if (!listed) in_detectorList.push_back(&unit);

    auto* body = object.GetComponent<eng::Rigidbody>();
    // The body is held kinematic so that physics does not push it during the setup. The earlier
    // state is remembered because a template may be kinematic by design.
    bool wasKinematic = body && body->isKinematic();
    if (body) body->set_isKinematic(true);

    EnemyWarriorRecord* record = object.GetComponent<EnemyWarriorRecord>();
    unit.teamIndex = 0;
    unit.warrior = record ? &record->data.userWarrior : nullptr;

    EnemyAIController* ai = object.GetComponent<EnemyAIController>();
    if (ai) ai->onAI = in_onAI;
    if (in_spawnPoint) {
        in_spawnPoint->SetEnemy(&unit);
        if (ai) ai->enemyType = in_spawnPoint->enemyType;
        // When in_location is given as well, its rotation replaces this one below. InitEnemy
        // passes the same point for both, so the two agree there.
        object.transform()->SetRotation(in_spawnPoint->transform()->rotation());
    } else if (ai) {
        ai->enemyType = EnemyType::Active;
    }
    if (record) unit.InitEnemyAbilitiesData(record->data.abilitiesData, true);
    if (ai && in_location) ai->spawnPosition = in_location->position();

    FormulaManager::SetLayer(&object, "Enemy");
    if (body) body->set_isKinematic(wasKinematic);
    if (ai && in_foundTarget) ai->FoundedTarget(in_foundTarget);
    if (in_location) object.transform()->SetPositionAndRotation(in_location->position(), in_location->rotation());
    object.SetActive(in_isActiveEnemy);
    // Set last, so that a true flag means that the target, position and active state are already
    // in place.
    if (ai) ai->isReady = true;
}

void BattleEnemySpawningHandler::PlaceTreasureBox() {
    eng::Transform* at = treasureBoxPoint.get();
    // The room's own chest point has priority. Otherwise the chest shares a random enemy point,
    // and a room with neither gets no chest.
    if (!at && !spawningPoints.empty())
        at = PointAt(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(spawningPoints.size()))));
    eng::Prefab box = eng::Resources::LoadTemplate(kTreasureBoxTemplate);
    if (!box || !at) {
        if (!box) eng::Log::Warning("the treasure chest has no template; the stage has none");
        return;
    }
    eng::GameObject* chest = box.Instantiate(at->position(), at->rotation());
    AtHeightZero(*chest->transform());
}

void BattleEnemySpawningHandler::AddDarkBuffs(int count) {
    auto* hub = BattleManager::instance;
    // The list must not be empty, or the draw below would have no valid index.
    if (count <= 0 || !hub || hub->enemys.empty()) return;
    for (int i = 0; i < count; ++i) {
        // Units are drawn with replacement, so one unit can be chosen twice and a freed one still
        // uses up its turn. The count is therefore an upper limit on how many units get a buff.
        auto& chosen = hub->enemys[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(hub->enemys.size())))];
        int buff = eng::Random::Range(0, kDarkBuffPoolSize);
        if (!chosen) continue;
        AddDarkBuffToEnemy::GiveTo(*chosen, buff);
        if (HpBarHandler* bar = chosen->hpBar()) bar->ShowPurpleHpBar();
    }
    // Once a stage has buffs, the whole list notices the hero from further away, not just the
    // chosen units: a range of 5 becomes 15.
    for (auto& unit : hub->enemys) {
        if (!unit) continue;
        if (auto* ai = unit->GetComponent<EnemyAIController>()) ai->_detectClosestRange *= 3;
    }
}

eng::Routine BattleEnemySpawningHandler::InitEnemy(bool isBoss) {
    ResetGunManLimit(3);
    auto* hub = BattleManager::instance;
    if (!hub) {
        eng::Log::Error("enemies cannot be spawned without a battle hub");
        co_return;
    }
    // Drops the handles without destroying the units, so leftover enemies must be removed by the
    // caller, as StartNextStage does.
    hub->enemys.clear();

    const int area = BattleManager::missionFloorNumber;
    const int stage = BattleManager::missionSessionId;
    // With area 2, prefab 3 and stage 25 the wave keys are room 90000 + 200 + 3 = 90203, map
    // 800002 and level 2.
    int roomId = RoomId(area, BattleManager::missionPrefabId);
    int stageLevel = StageLevel(stage);
    const int introStep = IntroStep();
    const bool tutorial = introStep < 0;
    // In the early intro steps a boss request is played as an ordinary wave.
    if (introStep < -3) isBoss = false;
    if (tutorial) {
        stageLevel = 0;
        BattleScreens& screens = BattleScreens::Get();
        screens.ShowBossHpBar(false);
        screens.ShowExpMeter(true);
    }
    // In area 1 the tutorial's waves are keyed by the step itself, so step -5 looks for room -5
    // instead of a computed room key.
    if (tutorial && area == 1) roomId = introStep;

    const WaveRow* row = StaticWaveData::FindWaveRow(MapId(area), stageLevel, roomId);
    if (!isBoss && !row)
        eng::Log::ErrorF("no wave for room {0} of map {1} at stage level {2}", roomId, MapId(area), stageLevel);
    // Works on a copy, so the ids do not depend on the table during the waits. With no row the
    // copy is empty: outside the tutorial nothing spawns, while in it each point gets the
    // fall-back enemy.
    const WaveRow ids = row ? *row : WaveRow{};
    const int count = SpawnCount(isBoss, tutorial, static_cast<int>(ids.size()), static_cast<int>(spawningPoints.size()));

    if (MapManager::isResumeMission && !hub->isSmallArea) {
        // the saved stage was already fought; the empty room is finished by the usual check
        if (BattleBase::instance) BattleBase::instance->CheckMissionResult();
        co_return;
    }

    for (auto& item : hub->breakableItems)
        if (item) eng::Object::Destroy(item->gameObject());
    hub->breakableItems.clear();

    // The draw runs from 0 to 17, so about one stage in 18 has a chest. A resumed stage that
    // returned above gets none.
    if (!tutorial && eng::Random::Range(0, 18) == 0) PlaceTreasureBox();

    for (int n = 0; n < count; ++n) {
        eng::Transform* point = PointAt(static_cast<size_t>(n));
        hub = BattleManager::instance;  // the hub may have gone during the last wait
        // A freed point ends the whole loop; the points after it are not filled.
        if (!point || !hub) break;
        AtHeightZero(*point);
        int id = -1;
        if (isBoss) {
            id = BattleBase::instance ? BossEnemyId(BattleBase::instance->thisRoundBoss, stageLevel) : -1;
            if (id == -1) eng::Log::ErrorF("no boss in this run's list for stage {0}; the fall-back enemy stands in", stage);
        } else {
            id = WaveEnemyId(ids, n);
        }
        DetectorHandler* unit =
            CreateEnemy(id, point, point->GetComponent<BattleEnemySpawningPoint>(), true, nullptr, true, hub->enemys);
        if (unit) AtHeightZero(*unit->transform());
        co_await eng::WaitForSeconds(kSpawnInterval);
        if (isBoss) {
            if (unit) {
                unit->roleType_ = RoleType::Enemy_Boss;
                PSEffectManager::Get().BossEntrance(*unit);
            }
            break;
        }
    }

    // Uses the stage number read before the waits, so a change of stage meanwhile does not alter
    // the count.
    AddDarkBuffs(DarkBuffCount(BattleManager::isDarkMode, stage));
}
