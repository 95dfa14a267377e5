// The stand-in player's campaign, headless: from a fresh profile, runs from the home screen with
// the coins and keys spent between them on the talent wheel, the black chest and the better
// pieces of gear, until area 1 is cleared and area 2 reached within the runs the campaign took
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

// Seed 1 clears area 1 on its fourth run; two more leave room for a change of the pilot's luck.
constexpr int kRunsToClearAreaOne = 6;

TEST(CampaignTour, AFreshProfileClearsAreaOneWithinItsRuns) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const auto goals = autoplay::TourGoals("campaign");
    ASSERT_TRUE(goals.has_value());
    ASSERT_FALSE(goals->empty());
    // the tour's goal: area 2 reached
    const std::vector<autoplay::TourGoal> toAreaTwo{goals->front()};
    const std::vector<autoplay::TourLine> lines = autoplay::PlayTour(run, toAreaTwo, nullptr, nullptr);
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
    ASSERT_FALSE(run.runs().empty());
    EXPECT_LE(static_cast<int>(run.runs().size()), kRunsToClearAreaOne);
    // only the last run cleared the area; every one before it ended by the hero's fall
    for (size_t i = 0; i + 1 < run.runs().size(); ++i) EXPECT_FALSE(run.runs()[i].cleared) << i;
    EXPECT_TRUE(run.runs().back().cleared);
    EXPECT_EQ(run.runs().back().area, 1);
    // what the runs brought was spent: the wheel turned, and its talents have levels
    int levels = 0;
    for (const auto& [talent, level] : profile->userPassiveAbilityMap) levels += level;
    EXPECT_GE(levels, static_cast<int>(run.runs().size()));
}

}  // namespace
