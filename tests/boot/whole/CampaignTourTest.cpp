// The stand-in player's campaign, headless: from a fresh profile, runs from the home screen with
// the coins and keys spent between them on the talent wheel, the black chest and the better
// pieces of gear, until area 1 is cleared and area 2 reached, within the runs the campaign took
// when it was measured; no error in the log, and the spending shows in the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/RoadRun.h"
#include "boot/autoplay/Tours.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/stages/AreaDesign.h"
#include "support/TestWorld.h"

namespace {

// Seed 1 clears area 1 on its 26th run; the rest leaves room for a change of the pilot's luck.
constexpr int kRunsToClearAreaOne = 35;
// The battle meter's level as the cleared run ends: each level is a skill choice, and a run of
// 40 stages gathers the coins for several.
constexpr int kLeastBattleLevelOfTheClearedRun = 3;

TEST(CampaignTour, AFreshProfileClearsAreaOneWithinItsRuns) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const auto goals = autoplay::TourGoals("campaign");
    ASSERT_TRUE(goals.has_value());
    ASSERT_EQ(goals->size(), 1u) << "the tour's goal: area 2 reached";
    const std::vector<autoplay::TourLine> lines = autoplay::PlayTour(run, *goals, nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
    }
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile);
    EXPECT_GE(profile->GetNormalAreaCount(), 2);
    EXPECT_EQ(profile->userMissionData.at(1), QV_AreaDesign::MaxStage(1).value_or(40));

    // area 1 is played until its one cleared run, which ends the campaign; every run before it
    // ended by the hero's fall
    const auto& runs = run.runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_LE(static_cast<int>(runs.size()), kRunsToClearAreaOne);
    for (size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_FALSE(runs[i].cleared) << i;
    EXPECT_TRUE(runs.back().cleared);
    for (const auto& r : runs) EXPECT_EQ(r.area, 1);
    // the cleared run is not the first of the session: its coins still raised its battle level
    ASSERT_FALSE(run.stages().empty());
    EXPECT_GE(run.stages().back().battleLevel, kLeastBattleLevelOfTheClearedRun);

    // what the runs brought was spent: the wheel turned, and its talents have levels; its price
    // rises with every turn, so the later runs buy fewer
    int levels = 0;
    for (const auto& [talent, level] : profile->userPassiveAbilityMap) levels += level;
    EXPECT_GE(levels * 3, static_cast<int>(runs.size()));
}

}  // namespace
