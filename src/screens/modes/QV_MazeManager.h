#pragma once
// The maze mode's handler as the battle's result sees it: the floor in play.
#include "battle/session/BattleBase.h"

class QV_MazeManager final : public BattleBase {
public:
    int currentMazeFloor = 1;
    int currentMazeIndex = 0;

    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};
