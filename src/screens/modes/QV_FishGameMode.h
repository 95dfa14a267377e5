#pragma once
// The fish game: two open fields one after the other, each opened by a camera fly-in from the
// treasure to the hero; 50 runners head for the treasure while 10 hunters go for the hero. The
// portal of each field is open from the start; after the second field comes the result. The
// HUD counts the units that fell.
#include <string>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/ModeRules.h"
#include "battle/session/QV_TeleportMaster.h"

// One field's exit portal and its spawning points.
class QV_FishGameMap final : public eng::Behaviour {
public:
    eng::Handle<QV_Teleport> Teleport;
    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
};

// What the fish game's two components both carry: the run's counters, the treasure the runners
// make for, where the camera's fly-in starts and the point it follows, the camera's own view
// kept for after it, and the field loaded last.
struct FishGameFields {
    int totalPlayer = 456;
    int alivePlayer = 456;
    eng::Handle<DetectorHandler> targetObj;
    eng::Handle<eng::Transform> MoneyBall;
    eng::Handle<eng::Transform> tempTarget;
    float oriDist = 0;
    float oriMouseY = 0;
    int currentMap = 0;
};

// The run's counters, which the HUD reads and every fallen unit lowers.
class QV_FishGameModeV2 final : public eng::Behaviour, public FishGameFields {
public:
    static QV_FishGameModeV2* instance;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Rules final : public ModeRules {
    public:
        void FishGamePlayerDied() override {
            if (instance) instance->alivePlayer -= 1;
        }
    };
    Rules rules_;
    bool provided_ = false;
};

class QV_FishGameMode final : public BattleBase, public FishGameFields {
public:
    static constexpr int kRunners = 50;
    static constexpr int kHunters = 10;
    static constexpr int kRunnerId = 98001;
    static constexpr int kHunterId = 63001;
    static constexpr int kRunnerLayer = 9;
    static constexpr float kHunterAttack = 2000;
    static constexpr float kRunnerGap = 0.2f;
    static constexpr int kLastMap = 2;

    eng::Handle<QV_FishGameMap> mapPrefab;

    static std::string MapPath(int map) { return "QVProject/FishGameMap/" + std::to_string(70000 + map); }
    // The point of the map's spawner a unit takes: the n-th of the points, round again.
    static int PointOf(int n, int points) { return points > 0 ? n % points : 0; }

    eng::Routine InitMission() override;
    void CheckMissionResult() override {}
    void PrepareMission() override;
    void AwakeMission() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
    void EndWave() {}

    eng::Routine StartNextStage();
    eng::Routine Round1();

protected:
    void Start() override;
};

namespace fish_game_scene {

inline constexpr const char* kScene = "900008_FishGame";
inline constexpr const char* kSceneV2 = "900008_FishGameV2";
// Both scenes, the two fields and their environment, once per program.
void Register();

}  // namespace fish_game_scene
