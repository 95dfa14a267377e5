#pragma once
// Cut grass: zombies keep coming, one a second at a random spawning point, and hunt the hero,
// who mows them down. They grow stronger every ten spawns; the counter on the battle meter shows
// how many are alive out of 50, and once 50 are alive at the same time the stream stops for good
// (the run goes on with them). The arena has no end of its own and pays nothing.
//
// The plants-versus-zombies arena runs the same stream, with its zombies sent at the model of
// their lane; both are a ZombieStreamMode.
#include <string>

#include "battle/session/BattleBase.h"
#include "platform/Engine.h"

// The stream both arenas share: its routine, its counter on the meter and what each spawn is.
class ZombieStreamMode : public BattleBase {
public:
    static constexpr int kFirstMissionId = 1000001;
    static constexpr int kLastMissionId = 1000100;
    static constexpr int kMaxAlive = 50;
    static constexpr int kZombieId = 60001;
    static constexpr float kSpawnGap = 1.0f;
    static constexpr float kBatchingWait = 1.0f;
    // the counter's colours: yellow above 24 alive, red from 40
    static constexpr int kYellowAbove = 24;
    static constexpr int kRedFrom = 40;

    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
    int counter = 0;  // zombies spawned so far

    // The mission id after `spawned` zombies: one higher every ten, up to the last.
    static int MissionIdAfter(int spawned);
    // The enemy table's statistics stand for the main areas only: the stream's zombies fight
    // with those of area 1's stage of the same rank (the highest there is beyond it).
    static int StatsMissionId(int missionId);
    static std::string CounterText(int alive);
    static eng::Color CounterColour(int alive);

    // One tick of the stream once its second has passed: nothing while the battle is paused;
    // otherwise the mission id is set, a zombie made at a random point, the pickups collected and
    // the count raised. The zombie made, or none.
    DetectorHandler* StreamTick();
    // Whether the stream has stopped for good (50 were alive at once).
    bool streamEnded() const { return streamEnded_; }

    eng::Routine StartNextStage();

protected:
    // How this arena's zombie, made at spawning point `point`, hunts.
    virtual void Aim(DetectorHandler& zombie, int point) = 0;
    // The meter's counter, every frame.
    void Update() override;

private:
    bool streamEnded_ = false;
};

class QV_CutGrassManager final : public ZombieStreamMode {
public:
    static QV_CutGrassManager* instance;
    // a cut-grass zombie finds the hero anywhere in the arena
    static constexpr float kDetectRange = 10000.0f;

    eng::Handle<eng::Transform> objTarget;  // not read

    eng::Routine InitMission() override;
    void CheckMissionResult() override;
    void PrepareMission() override;
    void AwakeMission() override;
    bool HasHumanError() override;
    void RefreshMissionProgress(QuestType, int) override {}

protected:
    void Aim(DetectorHandler& zombie, int point) override;
    void Awake() override;
    void OnDestroy() override;
};
