#pragma once
// A mode handler that keeps every base behaviour of the battle: its presence means "in a battle"
// (the spawner then uses the stage's statistics, the hub its mode hooks).
#include "battle/session/BattleBase.h"

namespace testing_support {

class PlainMode final : public BattleBase {
public:
    void SetQuestType(QuestType type) { questType_ = type; }
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

}  // namespace testing_support
