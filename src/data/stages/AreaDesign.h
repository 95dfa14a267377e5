#pragma once
// The shape of the main mode's areas: how many stages each normal and dark area has, and what
// reaching every tenth stage of an area pays.
#include <array>
#include <map>
#include <optional>

class QV_AreaDesign {
public:
    // area -> stage count: areas 1..30 and 97 have 40 stages; dark areas 1..30 have 40.
    static const std::map<int, int>& areaMaxStage();
    static const std::map<int, int>& DarkAreaMaxStage();

    // The stage count of an area; none, logged, for an area the table lacks. Readers ask only
    // for the areas of the current run.
    static std::optional<int> MaxStage(int areaId);
    static std::optional<int> MaxDarkStage(int areaId);
};

class QV_StageRewardData {
public:
    // The milestone reward of an area: coins (shown as energy by the unused stage-reward popup),
    // gems, green keys (item 10020) and black keys (item 10021). Every area and milestone gives
    // a row: areas outside 1..6 share one row, milestones other than 10..50 pay 5, 10, 0, 0.
    static std::array<int, 4> GetStageReward(int area, int milestone);
};
