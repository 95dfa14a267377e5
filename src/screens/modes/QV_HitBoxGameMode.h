#pragma once
// The hit-box arena: wooden boxes rise at the arena's box points and are kicked into a stream
// of enemies that never attack; a broken box is raised again at once. Each enemy kind of the
// list comes three times, one every 0.2 s at most while fewer than 50 stand and the battle is not
// paused; when the list is used up and all are dead the run ends on the general result.
#include <vector>

#include "battle/combat/QV_HitBox_BoxData.h"
#include "battle/session/BattleBase.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"

// The arena's display: nothing of its own.
class QV_HitBoxGameUI final : public eng::Behaviour {};

class QV_HitBoxGameMode final : public BattleBase {
public:
    static QV_HitBoxGameMode* instance;
    static constexpr int kMissionId = 1000001;
    // The statistics its enemies are made with: area 1's first stage.
    static constexpr int kStatsMissionId = 1001;
    static constexpr int kMaxAlive = 50;
    static constexpr int kEachKind = 3;
    static constexpr float kSpawnGap = 0.2f;

    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
    std::vector<eng::Handle<QV_HitBox_BoxData>> hitBoxSpawnPt;
    std::vector<eng::Handle<eng::Animation>> threeDoor;
    std::vector<int> enemyId;

    // What the stream has spawned so far.
    int c = 0;
    int en_c = 0;
    std::vector<int> spawned;
    bool resultAsked = false;

    eng::Routine InitMission() override;
    void CheckMissionResult() override;
    void PrepareMission() override;
    void AwakeMission() override;
    bool HasHumanError() override;
    void RefreshMissionProgress(QuestType, int) override {}

    // One step of the stream, every 0.2 s: pickups collected, then one enemy spawned or, with
    // the list used up and every enemy dead, the result asked for. False once the run is over.
    bool StreamStep();
    eng::Routine StartNextStage();

protected:
    void Awake() override;
    void OnDestroy() override;
};
