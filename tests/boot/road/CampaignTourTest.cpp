// The stand-in player's campaign, headless: from a fresh profile, runs from the home screen with
// the coins and keys spent between them on the talent wheel, the black chest and the better
// pieces of gear, until area 1 is cleared and area 2 reached, then area 2 cleared and area 3
// reached, each within the runs the campaign took when it was measured; no error in the log, and
// the spending shows in the profile.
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

// Seed 1 clears area 1 on its fourth run and area 2 on the run after; the rest leaves room for a
// change of the pilot's luck.
constexpr int kRunsToClearAreaOne = 6;
constexpr int kRunsToClearAreaTwo = 3;

TEST(CampaignTour, AFreshProfileClearsAreasOneAndTwoWithinTheirRuns) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const auto goals = autoplay::TourGoals("campaign");
    ASSERT_TRUE(goals.has_value());
    // the tour's goals: area 2 reached, then area 3
    ASSERT_EQ(goals->size(), 2u);
    const std::vector<autoplay::TourLine> lines = autoplay::PlayTour(run, *goals, nullptr, nullptr);
    ASSERT_EQ(lines.size(), 3u);
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
    }
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile);
    EXPECT_GE(profile->GetNormalAreaCount(), 3);
    for (int area : {1, 2}) EXPECT_EQ(profile->userMissionData.at(area), QV_AreaDesign::MaxStage(area).value_or(40)) << area;

    // each area is played until its one cleared run, which ends its part of the campaign; every
    // run before that ended by the hero's fall
    const auto& runs = run.runs();
    std::vector<size_t> cleared;
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].cleared) cleared.push_back(i);
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ(cleared.back(), runs.size() - 1);
    EXPECT_LT(static_cast<int>(cleared[0]), kRunsToClearAreaOne);
    EXPECT_LE(static_cast<int>(cleared[1] - cleared[0]), kRunsToClearAreaTwo);
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].area, i <= cleared[0] ? 1 : 2) << i;

    // what the runs brought was spent: the wheel turned, and its talents have levels
    int levels = 0;
    for (const auto& [talent, level] : profile->userPassiveAbilityMap) levels += level;
    EXPECT_GE(levels, static_cast<int>(runs.size()));
}

}  // namespace
