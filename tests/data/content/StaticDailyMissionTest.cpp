/*
 * Pins down the daily mission tables: step thresholds per mission, activity points paid for a
 * finished mission, and the activity boxes for the days of the week. The tests call Init before
 * they read the static tables, and they reduce boxes to id and amount pairs so that whole boxes
 * compare at once. Building the tables a second time is covered too, because they are static and
 * shared by the tests in a process.
 */
#include <gtest/gtest.h>

#include "data/content/StaticDailyMission.h"

namespace {

using D = DailyMissionType;

// Keeps the order and repeated ids, so a box holding item 10001 twice with 5 each yields two
// pairs, not one pair with 10.
std::vector<std::pair<int, int>> Contents(const std::vector<ConstGameItemPtr>& box) {
    std::vector<std::pair<int, int>> contents;
    for (const auto& item : box) contents.emplace_back(item->itemId, item->carryNumber);
    return contents;
}

}  // namespace

TEST(StaticDailyMission, ChestCountersHaveStepsButNoRewards) {
    StaticDailyMission::Init();
    EXPECT_EQ(StaticDailyMission::missionRequire().at(D::DailyWatchedAds), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(StaticDailyMission::missionRequire().at(D::DailyBattleTimes), (std::vector<int>{1, 5, 10}));
    EXPECT_FALSE(StaticDailyMission::missionReward().contains(D::DailyWatchedAds));
    EXPECT_FALSE(StaticDailyMission::missionReward().contains(D::DailyBattleTimes));
}

TEST(StaticDailyMission, OneStepMissionsPayActivityPoints) {
    StaticDailyMission::Init();
    // The 14 paying missions plus the two chest counters make 16. Adding a mission means changing
    // these counts and the map below together.
    EXPECT_EQ(StaticDailyMission::missionRequire().size(), 16u);
    EXPECT_EQ(StaticDailyMission::missionReward().size(), 14u);
    const std::map<D, int> activity = {
        {D::GetOfflineReward_1, 10}, {D::GetDailyGift_1, 15}, {D::BuyEnergy_1, 15},       {D::FuseGear_1, 10},
        {D::UpgradeGear_1, 10},      {D::UpgradeHero_1, 10},  {D::PlayNormalMode_1, 10}, {D::PlayHardMode_1, 10},
        {D::PlaySpeedRun_1, 10},     {D::DrawGreenBox_1, 15}, {D::DrawBlackBox_1, 20},   {D::AddMoney_1, 20},
        {D::GetDailyGem_1, 10},      {D::WatchFilm_1, 10},
    };
    for (const auto& [type, points] : activity) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(StaticDailyMission::missionRequire().at(type), std::vector<int>{1});
        const auto& steps = StaticDailyMission::missionReward().at(type);
        // ASSERT rather than EXPECT, because steps[0] is read next and needs a step to exist.
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(Contents(steps[0]), (std::vector<std::pair<int, int>>{{StaticDailyMission::kActivityItemId, points}}));
        EXPECT_EQ(steps[0][0]->itemType, ItemType::Activity);
    }
}

TEST(StaticDailyMission, ActivityBoxesOfEachDay) {
    StaticDailyMission::Init();
    EXPECT_EQ(StaticDailyMission::dailyActivityRequire(), (std::vector<int>{0, 20, 40, 60, 100}));
    const auto& days = StaticDailyMission::dailyActivityReward();
    ASSERT_EQ(days.size(), 7u);
    using Box = std::vector<std::pair<int, int>>;
    const auto& thursday = days.at(StaticDailyMission::DayKey(DayOfWeek::Thursday));
    // Four boxes stand against five thresholds, since the threshold list opens with 0.
    ASSERT_EQ(thursday.size(), 4u);
    EXPECT_EQ(Contents(thursday[0]), (Box{{10000, 300}}));
    EXPECT_EQ(Contents(thursday[1]), (Box{{10000, 500}, {10001, 5}, {10001, 5}}));
    EXPECT_EQ(Contents(thursday[2]), (Box{{10000, 700}, {10001, 15}}));
    EXPECT_EQ(Contents(thursday[3]), (Box{{10000, 1000}, {10001, 10}, {10001, 50}}));
    EXPECT_EQ(Contents(days.at(StaticDailyMission::DayKey(DayOfWeek::Sunday))[3]),
              (Box{{10000, 1000}, {10002, 10}, {10001, 50}}));
    EXPECT_EQ(Contents(days.at(StaticDailyMission::DayKey(DayOfWeek::Saturday))[1]),
              (Box{{10000, 500}, {10008, 5}, {10001, 5}}));
    // Keys run from 1 for Sunday to 7 for Saturday, not from 0.
    EXPECT_EQ(StaticDailyMission::DayKey(DayOfWeek::Sunday), 1);
    EXPECT_EQ(StaticDailyMission::DayKey(DayOfWeek::Saturday), 7);
}

TEST(StaticDailyMission, InitAgainLeavesTheSameTables) {
    StaticDailyMission::Init();
    StaticDailyMission::Init();
    // A second Init must replace the contents, not append to them: appending would turn five
    // thresholds into ten and the single reward step into two.
    EXPECT_EQ(StaticDailyMission::dailyActivityRequire().size(), 5u);
    EXPECT_EQ(StaticDailyMission::missionReward().at(D::WatchFilm_1).size(), 1u);
    EXPECT_EQ(StaticDailyMission::dailyActivityReward().at(3).size(), 4u);
}
