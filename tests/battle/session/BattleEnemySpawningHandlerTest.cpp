/*
 * Runs the enemy spawner in a small simulated battle and checks what stands in the room
 * afterwards. SpawnWorld builds the hub, a mode handler and the spawning points; a test then
 * registers enemy templates, sets the stage and runs the spawn routine for two simulated seconds.
 * Stage and mission id live in static fields of BattleManager, from which the spawner picks the
 * wave row or boss and the statistics row. The remaining tests call the spawner's counting rules,
 * its single-enemy creation and its warrior data builder directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/effects/HpBarHandler.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_BossHpBar.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/enemies/AddDarkBuffToEnemy.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/StaticEnemyData.h"
#include "platform/physics/Rigidbody.h"
#include "data/stages/StaticWaveData.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int kEnemyLayer = 9;

// The least mode handler: it only counts the result checks the spawner asks for.
class CountingMode final : public BattleBase {
public:
    int checks = 0;
    // The co_return makes this a coroutine that finishes as soon as it runs, so the mission start
    // adds nothing of its own.
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override { ++checks; }
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

// Enemy templates of the test: a damageable enemy with a floating rigid body (the rooms of the
// test have no floor), named after its id.
void RegisterEnemy(int id) {
    // Only registers the recipe; the lambda runs when an enemy is instantiated. The id appears in
    // the path alone, so every template builds the same components and tests tell them apart by
    // object name or unit id.
    eng::Resources::RegisterTemplate(eng::Format("Prefabs/Enemy/{0}", id), [](eng::GameObject& root) {
        auto* unit = root.AddComponent<DetectorHandler>();
        unit->roleType_ = RoleType::Enemy_Normal;
        root.AddComponent<eng::Rigidbody>()->set_useGravity(false);
        root.AddComponent<EnemyAIController>();
    });
}

struct DarkBuffCall {
    DetectorHandler* unit;
    int buff;
};

// A battle with a hub, a mode handler and one room whose spawner has `points` spawning points
// spread along x at varying heights (the spawner puts them on the ground).
class SpawnWorld {
public:
    explicit SpawnWorld(int points) {
        // The layer has to be known by name before anything spawns, as the wave test expects units
        // to end up on it.
        eng::LayerMask::Define(kEnemyLayer, "Enemy");
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        mode = eng::GameObject::Create("Mode")->AddComponent<CountingMode>();
        pw.tw.RunFrames(1);  // the mode's start draws its bosses and merchant stage first
        auto* room = eng::GameObject::Create("Room");
        spawner = eng::GameObject::Create("BattleEnemySpawningHandler", room->transform())
                      ->AddComponent<BattleEnemySpawningHandler>();
        for (int i = 0; i < points; ++i) {
            auto* point = eng::GameObject::Create(eng::Format("Point{0}", i), room->transform());
            // Point i stands at x = 3i and height 0.5i, so point 2 is at (6, 1, 2). Distinct x
            // values show which point a unit took, and the heights make the move to the ground
            // visible.
            point->transform()->SetPosition({static_cast<float>(3 * i), 0.5f * static_cast<float>(i), 2});
            spawner->spawningPoints.push_back(point->transform());
        }
        // A step of 10 keeps the spawner out of the tutorial; the tutorial test overwrites it with
        // -6.
        pw.profile->userIntroStep = 10;
    }

    // Sets every static field that a spawn reads, so nothing from an earlier test remains. The
    // mission id is derived from the other values: area 3, stage 12, dark gives 103012. Call it
    // before Spawn.
    void Stage(int area, int stage, int prefabId, bool dark) {
        BattleManager::missionFloorNumber = area;
        BattleManager::missionSessionId = stage;
        BattleManager::missionPrefabId = prefabId;
        BattleManager::isDarkMode = dark;
        BattleManager::missionId = BattleManager::MainMissionId(area, stage, dark);
    }

    void Spawn(bool isBoss) {
        spawner->StartCoroutine(spawner->InitEnemy(isBoss));
        // The routine spreads over frames; two simulated seconds let it finish, so callers can
        // check the result at once.
        pw.tw.RunSeconds(2);
    }

    std::vector<DetectorHandler*> Spawned() const {
        std::vector<DetectorHandler*> out;
        // The hub keeps handles, which can be empty, so only those that still point to a unit are
        // returned. The order is the hub's, and the wave test relies on it matching the row.
        for (auto& h : hub->enemys)
            if (h) out.push_back(h.get());
        return out;
    }

    // the dark buffs the spawner gave, one entry per buff (a unit drawn twice carries two)
    std::vector<DarkBuffCall> DarkBuffs() const {
        std::vector<DarkBuffCall> calls;
        for (DetectorHandler* unit : Spawned())
            for (AddDarkBuffToEnemy* buff : unit->gameObject()->GetComponents<AddDarkBuffToEnemy>())
                calls.push_back({unit, static_cast<int>(buff->myBuffs)});
        return calls;
    }

    testing_support::ProfileWorld pw;
    BattleManager* hub = nullptr;
    CountingMode* mode = nullptr;
    BattleEnemySpawningHandler* spawner = nullptr;
};

struct WaveCase {
    const char* name;
    int area, stage, prefabId;
    bool dark;
    int points;
    // Zero means that the count is derived as the smaller of row length and number of points; any
    // other value is expected as it stands.
    size_t expectedCount;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

const WaveCase kWaveCases[] = {
    // stage 23 of area 2: stage level 2, room 90231
    {"Area2Stage23", 2, 23, 31, false, 8, 0},
    {"FewerPointsThanIds", 1, 2, 6, false, 2, 2},
    {"DarkArea3Stage12", 3, 12, 11, true, 8, 0},
    {"Area14Stage39", 14, 39, 27, false, 10, 0},
};

class BattleEnemySpawningHandlerWave : public testing::TestWithParam<WaveCase> {};

// One index ties everything together: unit n carries id n of the wave row and stands on point n.
// The statistics come from the stage and are therefore the same for all units, apart from dark
// buffs.
TEST_P(BattleEnemySpawningHandlerWave, SpawnsTheRowOnThePointsWithTheStagesStatistics) {
    const WaveCase& c = GetParam();
    SpawnWorld w(c.points);
    // Area 2 with prefab 31 gives 90000 + 200 + 31 = 90231. The row is then looked up by area, by
    // stage level (23 / 10 = 2) and by this room.
    const int roomId = 90000 + c.area * 100 + c.prefabId;
    const WaveRow* row = StaticWaveData::FindWaveRow(800000 + c.area, c.stage / 10, roomId);
    ASSERT_NE(row, nullptr) << "room " << roomId;
    // A row may name an enemy more than once; the set registers each id a single time.
    for (int id : std::set<int>(row->begin(), row->end())) RegisterEnemy(id);
    RegisterEnemy(BattleEnemySpawningHandler::kFallbackEnemyId);
    w.Stage(c.area, c.stage, c.prefabId, c.dark);

    w.Spawn(false);

    const size_t expected = c.expectedCount ? c.expectedCount : std::min<size_t>(row->size(), c.points);
    std::vector<DetectorHandler*> units = w.Spawned();
    ASSERT_EQ(units.size(), expected);
    // Looked up with the mission id that Stage left behind, the same key the spawner has to use.
    StaticEnemyData::Row stats = StaticEnemyData::GetEnemyByMissionId(BattleManager::missionId);
    ASSERT_TRUE(stats);
    for (size_t n = 0; n < units.size(); ++n) {
        SCOPED_TRACE(n);
        DetectorHandler* unit = units[n];
        EXPECT_EQ(unit->id, (*row)[n]);
        EXPECT_EQ(unit->enemyId, (*row)[n]);
        EXPECT_EQ(unit->gameObject()->tag(), "Enemy");
        EXPECT_EQ(unit->gameObject()->layer(), kEnemyLayer);
        EXPECT_EQ(unit->teamIndex, 0);
        EXPECT_TRUE(unit->gameObject()->activeSelf());
        eng::Vector3 at = unit->transform()->position();
        eng::Vector3 point = w.spawner->spawningPoints[n]->position();
        EXPECT_FLOAT_EQ(at.x, point.x);
        EXPECT_FLOAT_EQ(at.z, point.z);
        // Both heights are checked because the spawner moves the point itself down: point 2
        // started at height 1 and must now be at 0 along with its unit.
        EXPECT_FLOAT_EQ(at.y, 0);
        EXPECT_FLOAT_EQ(point.y, 0);
        ASSERT_NE(unit->warrior, nullptr);
        EXPECT_EQ(unit->warrior->warriorLv, stats->level);
        // Buffs are drawn at random, so which units carry one is not known beforehand. Exact
        // statistics can be asked only of those without; for the others, raised hit points are
        // enough.
        if (unit->gameObject()->GetComponents<AddDarkBuffToEnemy>().empty()) {
            EXPECT_FLOAT_EQ(unit->MaxHp(), static_cast<float>(stats->maxHp));
            EXPECT_FLOAT_EQ(unit->baseAttack(), static_cast<float>(stats->attack));
        } else {
            EXPECT_GT(unit->MaxHp(), static_cast<float>(stats->maxHp)) << "every dark buff raises the hit points";
        }
        // Holds for buffed units too, so current hit points have to be filled up after a buff
        // raises the maximum.
        EXPECT_FLOAT_EQ(unit->currentHp, unit->MaxHp());
        EXPECT_EQ(unit->baseCriticalChangeRate(), 0);
        EXPECT_TRUE(unit->warrior->warriorGearSlot.empty()) << "a blank record has no gear to hold";
        auto* ai = unit->GetComponent<EnemyAIController>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->onAI);
        EXPECT_TRUE(ai->isReady);
        EXPECT_EQ(ai->enemyType, EnemyType::Active);
        EXPECT_FLOAT_EQ(ai->spawnPosition.x, point.x);
        EXPECT_FLOAT_EQ(ai->_detectClosestRange, c.dark ? 30.0f : 10.0f) << "dark stages triple the search range";
    }
    if (c.dark) {
        // Counts buffs, not units: the same unit may be drawn more than once.
        ASSERT_EQ(w.DarkBuffs().size(), 3u) << "from stage 10 on, three dark buffs";
        for (const auto& call : w.DarkBuffs()) {
            EXPECT_GE(call.buff, 0);
            EXPECT_LT(call.buff, kDarkModeEnemyBuffCount);
            ASSERT_NE(call.unit->hpBar(), nullptr);
            EXPECT_TRUE(call.unit->hpBar()->purpleBarShown) << "a dark-buffed unit shows the purple bar";
        }
    } else {
        EXPECT_TRUE(w.DarkBuffs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BattleEnemySpawningHandlerWave, testing::ValuesIn(kWaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleEnemySpawningHandler, SpawnCountAndIdRules) {
    struct Case {
        bool boss, tutorial;
        int row, points, expected;
    };
    // A boss stage gives 1 whatever the row holds. The tutorial gives one enemy per point, even
    // for an empty row. Otherwise the smaller number wins: 6 ids on 8 points give 6, and 9 ids on
    // 4 points give 4.
    const Case cases[] = {
        {true, false, 6, 8, 1}, {false, false, 6, 8, 6}, {false, false, 9, 4, 4},
        {false, true, 2, 5, 5},  {false, true, 0, 3, 3},  {false, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boss << c.tutorial << " row " << c.row << " points " << c.points);
        EXPECT_EQ(BattleEnemySpawningHandler::SpawnCount(c.boss, c.tutorial, c.row, c.points), c.expected);
    }
    // a short tutorial row repeats its last id; an empty one falls back
    EXPECT_EQ(BattleEnemySpawningHandler::WaveEnemyId({5, 7}, 4), 7);
    EXPECT_EQ(BattleEnemySpawningHandler::WaveEnemyId({}, 0), -1);
    // stages 50 and 60 lie past the four bosses of a run
    const std::array<int, 4> bosses{11, 22, 33, 44};
    // The position counts from 1, as it is the stage divided by 10: stage 20 gives 2 and so the
    // second entry, 22. Both 0 and anything above 4 give -1 and never reach the array.
    EXPECT_EQ(BattleEnemySpawningHandler::BossEnemyId(bosses, 2), 22);
    EXPECT_EQ(BattleEnemySpawningHandler::BossEnemyId(bosses, 5), -1);
    EXPECT_EQ(BattleEnemySpawningHandler::BossEnemyId(bosses, 0), -1);
}

TEST(BattleEnemySpawningHandler, BossStageSpawnsTheRunsBossAloneOnTheFirstPoint) {
    SpawnWorld w(4);
    // Set after the world is built, because the mode's start has by then drawn its own bosses and
    // would otherwise replace this list.
    w.mode->thisRoundBoss = {62001, 62002, 62003, 62004};
    RegisterEnemy(62002);
    // Dark mode is on deliberately: at stage 20 an ordinary wave would get dark buffs, so their
    // absence comes from the boss stage.
    w.Stage(3, 20, 0, true);

    w.Spawn(true);

    std::vector<DetectorHandler*> units = w.Spawned();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->id, 62002) << "stage 20 takes the second boss";
    EXPECT_EQ(units[0]->roleType(), RoleType::Enemy_Boss);
    EXPECT_FLOAT_EQ(units[0]->transform()->position().x, w.spawner->spawningPoints[0]->position().x);
    EXPECT_TRUE(w.DarkBuffs().empty()) << "a boss stage gets no dark buff";
}

TEST(BattleEnemySpawningHandler, ABossArrivesWithADarkBurstAtItsFeetAndSoldiersWithout) {
    // Each pass builds a new world with the same stage and templates, so the boss flag is the only
    // difference and no burst carries over from the first pass.
    for (bool isBoss : {true, false}) {
        SCOPED_TRACE(isBoss ? "boss stage" : "wave");
        SpawnWorld w(2);
        w.mode->thisRoundBoss = {62001, 62002, 62003, 62004};
        RegisterEnemy(62002);
        w.Stage(3, 20, 0, true);
        w.Spawn(isBoss);
        std::vector<DetectorHandler*> units = w.Spawned();
        const auto& bursts = PSEffectManager::Get().psEffects[PSEffectManager::kBossEntrance];
        if (!isBoss) {
            EXPECT_TRUE(bursts.empty());
            continue;
        }
        ASSERT_EQ(units.size(), 1u);
        ASSERT_EQ(bursts.size(), 1u);
        // The list holds handles, so this makes sure the burst still exists before its position is
        // read.
        ASSERT_TRUE(bursts[0]);
        EXPECT_NEAR(eng::Vector3::Distance(bursts[0]->transform()->position(), units[0]->transform()->position()), 0.0f,
                    1e-4f);
    }
}

TEST(BattleEnemySpawningHandler, BossPastTheRunsListIsLoggedAndTheFallBackStandsIn) {
    SpawnWorld w(2);
    w.mode->thisRoundBoss = {62001, 62002, 62003, 62004};
    RegisterEnemy(BattleEnemySpawningHandler::kFallbackEnemyId);
    // Stage 50 gives position 5 in a list of four, so no boss is found. Only the fallback template
    // is registered, and it has to take the boss role all the same.
    w.Stage(2, 50, 0, false);

    w.Spawn(true);

    std::vector<DetectorHandler*> units = w.Spawned();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_NE(units[0]->gameObject()->name().find("60001"), std::string::npos);
    EXPECT_EQ(units[0]->roleType(), RoleType::Enemy_Boss);
    EXPECT_TRUE(w.pw.tw.log().Contains("no boss in this run's list for stage 50", eng::LogLevel::Error));
}

TEST(BattleEnemySpawningHandler, AnIdWithoutTemplateSpawnsTheFallBackEnemy) {
    SpawnWorld w(1);
    RegisterEnemy(BattleEnemySpawningHandler::kFallbackEnemyId);
    std::vector<eng::Handle<DetectorHandler>> list;
    // Id 0 has no template. The body comes from the fallback, while the unit keeps the id that was
    // asked for, so the object's name and the unit's id differ below.
    DetectorHandler* unit = w.spawner->CreateEnemy(0, w.spawner->spawningPoints[0].get(), nullptr, false, nullptr, false, list);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit->gameObject()->name().find("60001"), std::string::npos);
    EXPECT_EQ(unit->id, 0);
    ASSERT_EQ(list.size(), 1u);
    // CreateEnemy leaves the unit inactive with its AI off; the wave test finds both switched on
    // once the whole spawn routine has run.
    EXPECT_FALSE(unit->gameObject()->activeSelf()) << "spawned hidden";
    EXPECT_FALSE(unit->GetComponent<EnemyAIController>()->onAI);
}

TEST(BattleEnemySpawningHandler, TutorialRoomFillsEveryPointAndNeverHasAChest) {
    SpawnWorld w(4);
    w.pw.profile->userIntroStep = -6;
    for (int id : {60016, 60001}) RegisterEnemy(id);
    int chests = 0;
    // The counter is captured by reference and rises only when a chest is instantiated, not on
    // registration.
    eng::Resources::RegisterTemplate("QVProject/Battle/QV_TreasureBox", [&](eng::GameObject&) { ++chests; });
    auto* bossBar = eng::GameObject::Create("BossBar")->AddComponent<QV_BossHpBar>();
    bossBar->display = eng::GameObject::Create("BossBarDisplay");
    auto* meter = eng::GameObject::Create("Meter")->AddComponent<QV_BattleExpMeter>();
    meter->display = eng::GameObject::Create("MeterDisplay");
    // Hidden beforehand, so that finding it shown after the spawn proves the spawner switched it
    // on.
    meter->display->SetActive(false);
    w.Stage(1, 3, 0, false);
    w.pw.tw.random().Push(0.0);  // would give the chest outside the tutorial

    w.Spawn(false);

    EXPECT_FALSE(bossBar->display->activeSelf());
    EXPECT_TRUE(meter->display->activeSelf());

    // room -6 holds two ids; the tutorial repeats the last for the other points
    std::vector<DetectorHandler*> units = w.Spawned();
    ASSERT_EQ(units.size(), 4u);
    for (DetectorHandler* unit : units) EXPECT_EQ(unit->id, 60016);
    EXPECT_EQ(chests, 0);
}

TEST(BattleEnemySpawningHandler, OneInEighteenStagesGetsAChestOnTheGround) {
    SpawnWorld w(3);
    eng::GameObject* chest = nullptr;
    // Keeps the address of the instantiated chest, so null afterwards means that none was made.
    eng::Resources::RegisterTemplate("QVProject/Battle/QV_TreasureBox", [&](eng::GameObject& root) { chest = &root; });
    auto* boxPoint = eng::GameObject::Create("Box");
    // Height 3 differs from the ground, so the expected 0 shows that the chest was put down while
    // keeping the point's x of 7.
    boxPoint->transform()->SetPosition({7, 3, 7});
    w.spawner->treasureBoxPoint = boxPoint->transform();
    RegisterEnemy(60001);
    w.Stage(1, 2, 6, false);
    // Pushed after the world is built, since the mode's start also draws random numbers and could
    // use the value up first.
    w.pw.tw.random().Push(0.0);  // the draw from 0..17 gives 0

    w.Spawn(false);

    ASSERT_NE(chest, nullptr);
    EXPECT_FLOAT_EQ(chest->transform()->position().x, 7);
    EXPECT_FLOAT_EQ(chest->transform()->position().y, 0);
}

TEST(BattleEnemySpawningHandler, ResumedFightStageSpawnsNothingAndAsksForTheResult) {
    SpawnWorld w(4);
    RegisterEnemy(60001);
    w.Stage(1, 2, 6, false);
    // Set before the spawn, which reads it. The wave table shows that this same stage spawns
    // enemies when not resumed, so an empty room here is due to this flag alone.
    MapManager::isResumeMission = true;

    w.Spawn(false);

    EXPECT_TRUE(w.Spawned().empty());
    // With no enemy left to defeat, nothing else would trigger the result check, so the spawner
    // has to ask for it exactly once.
    EXPECT_EQ(w.mode->checks, 1);
}

TEST(BattleEnemySpawningHandler, SpawningPointTakesItsUnitAndHandsOnItsKind) {
    // No points in the spawner's own list: the point is passed straight to CreateEnemy.
    SpawnWorld w(0);
    RegisterEnemy(60001);
    auto* pointObject = eng::GameObject::Create("Point");
    pointObject->transform()->SetEulerAngles({0, 30, 0});
    auto* point = pointObject->AddComponent<BattleEnemySpawningPoint>();
    // Has to be set before the enemy is created, as the kind is handed to its AI during that call.
    // Stay differs from the Active that wave enemies get, so a default would be noticed.
    point->enemyType = EnemyType::Stay;
    std::vector<eng::Handle<DetectorHandler>> list;
    DetectorHandler* unit = w.spawner->CreateEnemy(60001, pointObject->transform(), point, true, nullptr, true, list);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(point->enemy(), unit);
    EXPECT_EQ(unit->GetComponent<EnemyAIController>()->enemyType, EnemyType::Stay);
    EXPECT_FALSE(unit->GetComponent<eng::Rigidbody>()->isKinematic()) << "the body's own setting comes back";
}

TEST(GenerateEnemyWarriorData, StatisticsComeFromTheStagesRowOnlyWithAModeHandler) {
    // A bare TestWorld is used because SpawnWorld always adds a mode handler, and the first half
    // needs a battle without one.
    testing_support::TestWorld tw;
    EnemyData blank;
    blank.prefabId = 61078;
    BattleManager::missionId = BattleManager::MainMissionId(3, 12, true);
    ASSERT_EQ(BattleManager::missionId, 103012);

    // Without a mode handler the mission id is ignored, although it names a stage that has a row,
    // and all statistics stay zero.
    EnemyWarriorData none = BattleEnemySpawningHandler::GenerateEnemyWarriorData(blank, RoleType::Enemy_MiniBoss);
    EXPECT_EQ(none.abilitiesData.hp, 0);
    EXPECT_EQ(none.abilitiesData.attack, 0);
    EXPECT_EQ(none.userWarrior.warriorLv, 0);

    eng::GameObject::Create("Mode")->AddComponent<CountingMode>();
    StaticEnemyData::Row row = StaticEnemyData::GetEnemyByMissionId(103012);
    ASSERT_TRUE(row);
    EnemyWarriorData a = BattleEnemySpawningHandler::GenerateEnemyWarriorData(blank, RoleType::Enemy_MiniBoss);
    // Only the prefab changes between the two calls, so equal results show that the statistics
    // depend on the stage and not on the enemy.
    blank.prefabId = 60001;
    EnemyWarriorData b = BattleEnemySpawningHandler::GenerateEnemyWarriorData(blank, RoleType::Enemy_MiniBoss);
    EXPECT_FLOAT_EQ(a.abilitiesData.hp, static_cast<float>(row->maxHp));
    EXPECT_FLOAT_EQ(a.abilitiesData.attack, static_cast<float>(row->attack));
    EXPECT_EQ(a.userWarrior.warriorLv, row->level);
    EXPECT_EQ(a.abilitiesData.hp, b.abilitiesData.hp) << "two enemies of a stage share the block";
    EXPECT_EQ(a.userWarrior.warriorLv, b.userWarrior.warriorLv);
    EXPECT_EQ(a.abilitiesData.criticalChangeRate, 0);
    EXPECT_EQ(a.abilitiesData.criticalDamageRate, 0);

    EnemyWarriorData zombie = BattleEnemySpawningHandler::GenerateEnemyWarriorData(blank, RoleType::Enemy_Zombie);
    // A zombie gets the stage's values scaled down: 80 % of the hit points and 75 % of the attack,
    // so a row with 1000 and 100 would give 800 and 75.
    EXPECT_FLOAT_EQ(zombie.abilitiesData.hp, static_cast<float>(row->maxHp) * 0.8f);
    EXPECT_FLOAT_EQ(zombie.abilitiesData.attack, static_cast<float>(row->attack) * 0.75f);
}

TEST(GenerateEnemyWarriorData, KnownGearFillsItsSlotsAndUnknownIdsLeaveThemOut) {
    testing_support::TestWorld tw;
    EnemyData record;
    record.weaponId = 11001;  // the catalogue's first weapon
    // Three ways of having no gear: zero, a negative id and a positive id that the catalogue
    // lacks. None of them may leave an empty entry behind.
    record.helmetId = 0;
    record.chestId = -1;
    record.legsId = 999999;
    EnemyWarriorData data = BattleEnemySpawningHandler::GenerateEnemyWarriorData(record, RoleType::Enemy_MiniBoss);
    const UserWarrior& w = data.userWarrior;
    // Stops the test here if the weapon is missing, since the at() calls below would throw.
    ASSERT_EQ(w.warriorGearSlot.size(), 1u);
    ASSERT_TRUE(w.warriorGearSlot.at(1));
    EXPECT_EQ(w.warriorGearSlot.at(1)->itemId, 11001);
    // The weapon slot does not hold the item itself but the key of its entry in the gear map: slot
    // 0 refers to entry 1, whose item is 11001.
    EXPECT_EQ(w.warriorWeaponSlot.at(0), 1);
    EXPECT_EQ(w.warriorEquipSlot.count(EquipmentType::Helmet), 0u);
    EXPECT_EQ(w.warriorEquipSlot.count(EquipmentType::Legs), 0u);
}

}  // namespace
