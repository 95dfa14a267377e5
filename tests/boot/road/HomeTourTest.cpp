// The stand-in player's tour of the home screen's pages, headless: every tab tapped and every
// page reached by swiping, the free black chest drawn and its draw page closed, a piece of gear
// tapped and equipped, a pet's page opened, the daily missions tab opened, each within its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "platform/ui/Text.h"
#include "screens/home/HomeTab.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(HomeTour, EveryGoalOfTheHomePagesTourIsReachedWithThePointerAlone) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    autoplay::TourRecord tourRecord;
    const auto goals = autoplay::TourGoals("home-pages");
    ASSERT_TRUE(goals.has_value());
    std::vector<std::string> pictures;
    const std::vector<autoplay::TourLine> lines =
        autoplay::PlayTour(run, *goals, [&](const std::string& name) { pictures.push_back(name); }, nullptr);
    ASSERT_EQ(lines.size(), goals->size() + 1) << "the home screen first, then each goal";
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
        EXPECT_GT(line.simulatedSeconds, 0.0f);
    }
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        EXPECT_EQ(record.message.find("No sound clip"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("is not in the assets; a placeholder is drawn"), std::string::npos) << record.message;
    }
    const std::vector<std::string> expected{"page0", "page1", "page3", "page4", "page2", "gear-popup", "pet-page"};
    EXPECT_EQ(pictures, expected);
    ASSERT_NE(HomeTab::Instance(), nullptr);
    EXPECT_EQ(HomeTab::Instance()->CurrentPos(), HomeTab::kAchievementPage);
    // every label of the pages reads a text of the table, as the game launched it
    for (eng::Text* text : HomeTab::Instance()->gameObject()->GetComponentsInChildren<eng::Text>(true)) {
        SCOPED_TRACE(text->gameObject()->name());
        EXPECT_EQ(text->text().find("<Er:"), std::string::npos) << text->text();
    }
    testing_support::ExpectCleanTourLog(tw);
    testing_support::ExpectRunsBookedByTheirModes(tourRecord);
    testing_support::ExpectProfileReloadsEqual(tw);
}

// Each opening of the home screen from a profile set up as a player would have it: the popups
// of its greeting put away in the order they come, the status panels' pages opened and closed.
TEST(HomeTour, EveryOpeningOfTheHomeChecksTourGreetsThePlayerAndEachPanelOpensItsPage) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "home-checks");
    for (const char* wanted : {"unlock-raid", "rate", "treasure", "missions-doors", "battlepass", "ranking"})
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), wanted), pictures.end()) << wanted;
    testing_support::ExpectProfileReloadsEqual(tw);
}

TEST(HomeTour, AnUnknownTourHasNoGoalsAndTheKnownOnesAreListed) {
    EXPECT_FALSE(autoplay::TourGoals("no-such-tour").has_value());
    const std::vector<std::string> names = autoplay::TourNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "home-pages"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "home-checks"), names.end());
}

}  // namespace
