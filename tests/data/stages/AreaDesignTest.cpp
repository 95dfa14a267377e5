/*
 * Checks two lookup tables for areas: how many stages an area has, and what a stage milestone
 * pays. They treat unknown input differently. A stage count that is not in the table comes back
 * empty with an error logged, whereas a reward lookup answers every area and milestone tried here
 * with four numbers.
 */
#include "data/stages/AreaDesign.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

TEST(QVAreaDesign, AreasHaveFortyStages) {
    testing_support::TestWorld tw;
    // The normal table has one entry more than the dark one, which fits area 97: it has a normal
    // count but no dark one.
    EXPECT_EQ(QV_AreaDesign::areaMaxStage().size(), 31u);
    EXPECT_EQ(QV_AreaDesign::DarkAreaMaxStage().size(), 30u);
    EXPECT_EQ(QV_AreaDesign::MaxStage(1), 40);
    EXPECT_EQ(QV_AreaDesign::MaxStage(30), 40);
    EXPECT_EQ(QV_AreaDesign::MaxStage(97), 40);
    EXPECT_EQ(QV_AreaDesign::MaxDarkStage(30), 40);
}

TEST(QVAreaDesign, AreaOutsideTheTableHasNoCount) {
    testing_support::TestWorld tw;
    // Callers have to check for the empty result. Area numbers are not clamped, so 0, 31 and the
    // neighbours of 97 find nothing.
    for (int area : {31, 96, 98, 0, -1}) EXPECT_EQ(QV_AreaDesign::MaxStage(area), std::nullopt) << area;
    for (int area : {31, 97, 0}) EXPECT_EQ(QV_AreaDesign::MaxDarkStage(area), std::nullopt) << area;
    EXPECT_TRUE(tw.log().Contains("normal area 31 has no stage count", eng::LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("dark area 97 has no stage count", eng::LogLevel::Error));
}

struct RewardCase {
    const char* name;
    int area, milestone;
    std::array<int, 4> reward;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class QVStageRewardData : public ::testing::TestWithParam<RewardCase> {};

TEST_P(QVStageRewardData, MilestonePaysItsCell) {
    const auto& c = GetParam();
    EXPECT_EQ(QV_StageRewardData::GetStageReward(c.area, c.milestone), c.reward);
}

// Milestones without a cell fall back to {5, 10, 0, 0}, as area 1 at 50 and area 4 at 0 do. A
// leading 5 alone does not mark the fallback, because area 3 at 50 has its own {5, 20, 0, 0}.
// Areas outside the usual numbers still get a full reward: area 0 at 50 pays the same as area 8 at
// 50, and area 12 at 40 the same as area 6.
INSTANTIATE_TEST_SUITE_P(
    Cells, QVStageRewardData,
    ::testing::ValuesIn(std::vector<RewardCase>{
        {"Area1At10", 1, 10, {100, 10, 0, 0}},
        {"Area1At40", 1, 40, {500, 10, 0, 0}},
        {"Area1At50Falls", 1, 50, {5, 10, 0, 0}},
        {"Area2At15Falls", 2, 15, {5, 10, 0, 0}},
        {"Area2At40", 2, 40, {1000, 10, 0, 0}},
        {"Area3At30", 3, 30, {1600, 15, 0, 0}},
        {"Area3At50", 3, 50, {5, 20, 0, 0}},
        {"Area4At30", 4, 30, {3000, 15, 1, 0}},
        {"Area4At50", 4, 50, {5, 20, 1, 0}},
        {"Area5At20", 5, 20, {3200, 10, 0, 0}},
        {"Area5At50", 5, 50, {5, 20, 0, 1}},
        {"Area6At40", 6, 40, {5000, 15, 1, 0}},
        {"Area7At10", 7, 10, {5000, 10, 0, 0}},
        {"Area8At50", 8, 50, {10000, 20, 0, 1}},
        {"Area12At40", 12, 40, {5000, 15, 1, 0}},
        {"Area0At50", 0, 50, {10000, 20, 0, 1}},
        {"NegativeAreaAt30", -3, 30, {5000, 15, 1, 0}},
        {"Area7At60Falls", 7, 60, {5, 10, 0, 0}},
        {"MilestoneZeroFalls", 4, 0, {5, 10, 0, 0}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QVStageRewardDataFresh, EveryCallGivesItsOwnArray) {
    auto first = QV_StageRewardData::GetStageReward(3, 10);
    // Overwriting one result must not reach the next caller, who still gets 1200 for the same
    // cell.
    first[0] = 0;
    EXPECT_EQ(QV_StageRewardData::GetStageReward(3, 10)[0], 1200);
}

}  // namespace
