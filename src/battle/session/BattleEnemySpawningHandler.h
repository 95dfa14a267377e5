#pragma once
// The enemy spawner every room carries (as its child "BattleEnemySpawningHandler"): it puts the
// enemies of a stage on the room's spawning points, the wave of a fight room from the wave
// table, the boss of a boss stage from the run's boss list, and in dark areas gives a few of
// them a dark buff. Its CreateEnemy is the one way any enemy of any mode enters a battle.
#include <array>
#include <functional>
#include <vector>

#include "battle/session/GenerateEnemyWarriorData.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/AIStatus.h"
#include "battle/enemies/EnemyData.h"
#include "platform/Engine.h"

// A spawning point of a room: the kind of AI the unit spawned here gets, and that unit.
class BattleEnemySpawningPoint final : public eng::Behaviour {
public:
    EnemyType enemyType = EnemyType::Active;
    bool isRandomRotate = true;

    DetectorHandler* enemy() const { return enemy_.get(); }
    void SetEnemy(DetectorHandler* in_detector) { enemy_ = in_detector; }

protected:
    void Awake() override;  // turns the point by a random whole number of degrees

private:
    eng::Handle<DetectorHandler> enemy_;
};

// One wave of a wave list.
struct WaveData {
    int numberOfEnemies = 3;
    // the id of the n-th unit; units past the list get -1, the fall-back enemy
    std::vector<int> enemyIds;
    std::vector<eng::Handle<DetectorHandler>> enemys;
};

// Keeps a spawned enemy's fighter record alive as long as the unit, which points at its warrior.
class EnemyWarriorRecord final : public eng::Behaviour {
public:
    EnemyWarriorData data;
};

class BattleEnemySpawningHandler final : public eng::Behaviour {
public:
    static BattleEnemySpawningHandler* instance;
    // Per-wave gun-man state, reset at the start of every spawn.
    static int limitGunManCount;
    static int numberOfGunMan;
    static int skip2Gun;
    static bool hasInitFirstEnemy;
    static int randomHelmetId;
    static int randomChestId;
    static int randomLegId;

    static constexpr int kFallbackEnemyId = 60001;
    static constexpr float kSpawnInterval = 0.1f;

    // In spawning order; the boss of a boss stage takes the first.
    std::vector<eng::Handle<eng::Transform>> spawningPoints;
    eng::Handle<eng::Transform> treasureBoxPoint;

    // Spawns the stage's enemies 0.1 s apart.
    eng::Routine InitEnemy(bool isBoss);

    // Creates one enemy and sets it up before returning; null only when not even the fall-back
    // enemy has a template.
    DetectorHandler* CreateEnemy(int in_id, eng::Transform* in_location, BattleEnemySpawningPoint* in_spawnPoint,
                                 bool in_onAI, DetectorHandler* in_foundTarget, bool in_isActiveEnemy,
                                 std::vector<eng::Handle<DetectorHandler>>& in_detectorList);

    static void ResetGunManLimit(int defaultGunMan);

    // The stage's fighter record: statistics from the enemy table row of the current mission id
    // (only while a mode handler runs), level and gear record from the input.
    static EnemyWarriorData GenerateEnemyWarriorData(const EnemyData& in_enemyData, RoleType roleType);

    // The wave table's keys for a stage.
    static int RoomId(int area, int prefabId) { return 90000 + area * 100 + prefabId; }
    static int MapId(int area) { return 800000 + area; }
    static int StageLevel(int stage) { return stage / 10; }
    // How many units a stage spawns: one boss; during the tutorial every point; else the
    // shorter of the wave row and the points.
    static int SpawnCount(bool isBoss, bool tutorial, int rowLength, int pointCount);
    // The id of unit n of a wave row; -1 (the fall-back enemy) for an empty row.
    static int WaveEnemyId(const std::vector<int>& row, int n);
    // The boss of a stage level from the run's list; -1 past the list's end.
    static int BossEnemyId(const std::array<int, 4>& bosses, int stageLevel);
    // How many units of a dark stage get a buff; 0 where none do (boss stages, normal areas).
    static int DarkBuffCount(bool dark, int stage);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetUpUnit(DetectorHandler& unit, eng::Transform* in_location, BattleEnemySpawningPoint* in_spawnPoint,
                   bool in_onAI, DetectorHandler* in_foundTarget, bool in_isActiveEnemy,
                   std::vector<eng::Handle<DetectorHandler>>& in_detectorList);
    eng::Transform* PointAt(size_t index) const;
    void PlaceTreasureBox();
    void AddDarkBuffs(int count);
};
