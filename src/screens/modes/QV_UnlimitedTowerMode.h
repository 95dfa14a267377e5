#pragma once
// The unlimited tower's mode handler: an endless climb. Floor 0 is the entry yard of the tower's
// map model, where the hero picks one battle skill; every later floor is a random room of the
// tower's own set filled with one room's enemies of a random normal area, made stronger by the
// floor, and every tenth floor holds a single boss instead. The floor counter is the hub's
// session number. A run ends only on the tower result, when both tower heroes are down or the
// player ends it from the tower's battle display.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/maps/MapRefs.h"
#include "platform/Engine.h"

class TowerModeRules;

class QV_UnlimitedTowerMode final : public BattleBase {
public:
    static QV_UnlimitedTowerMode* instance;
    QV_UnlimitedTowerMode();
    ~QV_UnlimitedTowerMode() override;

    static constexpr int kMissionId = 1001;
    static constexpr int kMapSkin = 98;
    static constexpr int kRoomCount = 45;
    static constexpr int kNormalAreas = 12;
    static constexpr const char* kMapModel = "QVProject/MapModel/800098";
    static constexpr const char* kEnvironment = "Maps/800098/Env_Day";
    // "Room-clear bonus!"
    static constexpr int kNoHitText = 210020;
    // A missing room or an empty enemy list is drawn again this many times before the floor
    // falls back to the boss arena or to area 1's rows: a table gap must not stall the climb.
    static constexpr int kRoomDraws = 10;
    static constexpr int kEnemyDraws = 30;

    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
    eng::Handle<MapPrefabRef> mapPrefab;
    eng::Handle<eng::GameObject> lastprefab;
    // One environment for the whole run.
    eng::Handle<eng::GameObject> environment;
    bool ending = false;
    int mapSkinNumber = kMapSkin;
    int nextRandMap = 1;
    int nextRandSession = 0;
    // The room standing for the current floor; 0 on floor 0.
    int roomId = 0;

    // What a unit of the floor starts with.
    struct Scaled {
        float hp = 0;
        float attack = 0;
    };
    // hp + 350 f and attack + 15 f; a boss (hp + 350 f) x 4 and (attack + 15 f) x 2.
    static Scaled ScaleEnemy(float hp, float attack, int floor, bool boss);
    static bool IsBossFloor(int floor) { return floor > 0 && floor % 10 == 0; }
    // 99800 on a boss floor, else 99800 + the drawn room.
    static int RoomId(int floor, int randomRoom);
    static std::string RoomPath(int roomId);
    // The enemies of one room of a normal area's wave table under a weather variant; empty when
    // the table has no such row.
    static std::vector<int> WaveEnemies(int area, int weather, int room);
    // Area 1's first row, the last resort of a floor whose draws all came up empty.
    static std::vector<int> FallbackEnemies();
    // The room of a floor: drawn until one exists (the draw kept in `drawn`), at most kRoomDraws
    // times, then the boss arena with a logged error; none when even that is missing.
    static std::optional<int> PickRoom(int floor, const std::function<bool(int roomId)>& exists, int& drawn);
    // The enemies of a floor: rooms of random normal areas under random weather variants, drawn
    // until one has a row, at most kEnemyDraws times, then area 1's rows with a logged error.
    // `area` and `room` end as the draw that answered.
    static std::vector<int> PickEnemies(int floor, int& area, int& room,
                                        const std::function<std::vector<int>(int area, int weather, int room)>& rows);

    eng::Routine InitMission() override;
    void CheckMissionResult() override {}
    void PrepareMission() override;
    void AwakeMission() override;
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}

    // The floor's end: runs once per floor, when its last enemy falls and, on floor 0, when the
    // skill choice closes.
    void EndWave();
    eng::Routine StartNextStage();

    // The units this floor placed (the boss alone on a boss floor).
    const std::vector<eng::Handle<DetectorHandler>>& floorEnemies() const { return floorEnemies_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadRoom();
    DetectorHandler* Spawn(int enemyId, size_t pointIndex, bool boss);
    void PayNoHitSkills();

    std::unique_ptr<TowerModeRules> rules_;
    std::vector<eng::Handle<DetectorHandler>> floorEnemies_;
};
