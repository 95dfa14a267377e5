#pragma once
// The maze mode: a run through the rooms of one floor of the maze set. The hero walks room to
// room through the stage's four doors, fights in each room not cleared in this run, picks up
// the keys that open locked doors and wins by clearing the exit room. The run changes only its
// own copy of the floor; the rooms entered are kept in the profile across runs.
#include <array>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/ModeRules.h"
#include "data/maze/MazeSet.h"

class QV_MazeDoor;
class QV_TreasureBox;

// The component on every room model: the room's own spawner.
class QV_MazeMap final : public eng::Behaviour {
public:
    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
};

class QV_MazeManager final : public BattleBase {
public:
    static constexpr float kSpawnInterval = 0.05f;

    // The running maze handler, or null.
    static QV_MazeManager* Current();

    eng::Handle<QV_MazeMap> mazeMap;
    int currentMazeFloor = 1;
    int currentMazeIndex = 0;
    int lastIndex = 0;
    std::array<eng::Handle<QV_MazeDoor>, 4> Doors;  // up, down, left, right
    DirectionType lastEnterDoor = DirectionType::Up;
    BattleMazeFloorData currentFloorMazeData;
    BattleSingleMazeData currentBattleSingleMazeData;
    std::vector<eng::Handle<QV_TreasureBox>> treasureBoxList;
    int teleportCount = 0;
    int dayTime = 0;
    eng::Handle<eng::GameObject> environment;
    // the set held no such floor: the start ended with a notice and the way home
    bool floorMissing = false;

    eng::Routine InitMission() override;
    void CheckMissionResult() override;
    void PrepareMission() override;
    void AwakeMission() override;
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}

    void LoadStaticDataToCurrentData();
    void SetLastEnterDoor(DirectionType dir);
    void EndWave();
    void StartWave(int doorIndex);
    void MazeSetup();
    // The hero's key counts: the minimap's when it stands, else the mode's own.
    int NormalKeys() const;
    int BossKeys() const;
    void SetNormalKeys(int value);
    void SetBossKeys(int value);
    // The room the index names in the run's floor, or null.
    BattleSingleMazeData* Room(int index);
    // The stage door of a side (null for another direction or a scene without it).
    QV_MazeDoor* DoorOnSide(DirectionType dir) const;
    // Notices in the middle of the screen (also what the tests read).
    void ShowNotice(const std::string& text);
    const std::vector<std::string>& notices() const { return notices_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    class Rules final : public ModeRules {
    public:
        explicit Rules(QV_MazeManager& mode) : mode_(mode) {}
        std::vector<eng::Vector2>* MazeList(MazeFloorList which) override;
        int CurrentMazeIndex() const override { return mode_.currentMazeIndex; }
        void RefreshRoom(int room) override;
        void KeyFound(bool boss) override;
        void ShowNotice(const std::string& text) override { mode_.ShowNotice(text); }

    private:
        QV_MazeManager& mode_;
    };

    eng::Routine StartNextStage();
    eng::Routine SpawnRoom(std::vector<int> ids);
    void RefreshMiniMapCell(int room);

    Rules rules_{*this};
    int normalKeys_ = 0;
    int bossKeys_ = 0;
    std::vector<std::string> notices_;
};
