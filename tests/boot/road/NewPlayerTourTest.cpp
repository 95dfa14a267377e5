// The stand-in player's tour of a new player's way in, headless from an empty profile: the
// first-run layout, the tutorial rooms to the result page and on into area 1, home, each tap the
// intro guide points at, and the pet guide. The profile's intro step is checked as each goal ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/home/QV_CheckIntro.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(NewPlayerTour, AnEmptyProfileIsLedFromTheFirstRunToACompleteHomeScreen) {
    ASSERT_TRUE(autoplay::TourIsForANewPlayer("new-player"));
    EXPECT_FALSE(autoplay::TourIsForANewPlayer("home-pages"));
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    std::vector<std::string> moments;
    autoplay::RoadRun run(tw.world(), tw.host(),
                          {.pastIntro = false,
                           .onMoment = [&](autoplay::RoadMoment m) { moments.emplace_back(autoplay::RoadRun::MomentName(m)); }});
    autoplay::TourRecord tourRecord;
    const auto goals = autoplay::TourGoals("new-player");
    ASSERT_TRUE(goals.has_value());
    std::vector<std::string> pictures;
    std::vector<int> steps;
    const std::vector<autoplay::TourLine> lines = autoplay::PlayTour(
        run, *goals, [&](const std::string& name) { pictures.push_back(name); },
        [&](const autoplay::TourLine&) {
            const UserProfile* profile = SaveDataManager::GetProfile();
            steps.push_back(profile ? profile->userIntroStep : -999);
        });
    ASSERT_EQ(lines.size(), goals->size() + 1);
    for (const autoplay::TourLine& line : lines) {
        SCOPED_TRACE(line.goal);
        EXPECT_TRUE(line.reached) << line.why;
    }
    // launch, first-run layout, first run, the run in area 1, the welcome pack, the five guided
    // taps, the main page, the event door, the pet guide
    const std::vector<int> expected{-11, -11, 0, 0, 1, 2, 3, 4, 5, 6, 8, 8, 8};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(QV_CheckIntro::Live(), nullptr) << "the blocker is gone once the home screen is complete";
    EXPECT_EQ(run.tutorialRooms(), (std::vector<std::string>{"TUT1", "TUT3", "TUT6"}));
    ASSERT_EQ(run.runs().size(), 2u) << "the first run and the one it went on into";
    EXPECT_TRUE(run.runs()[0].wentOn);
    EXPECT_EQ(run.runs()[1].area, 1);
    for (const char* wanted : {"first-run", "intro-step1"})
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), wanted), pictures.end()) << wanted;
    EXPECT_NE(std::find(moments.begin(), moments.end(), "tut-glide"), moments.end());
    for (const auto& record : tw.log().Records()) {
        EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
        EXPECT_EQ(record.message.find("No sound clip"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("is not in the assets; a placeholder is drawn"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("lists no gear to tap"), std::string::npos) << record.message;
    }
    testing_support::ExpectCleanTourLog(tw);
    testing_support::ExpectRunsBookedByTheirModes(tourRecord);
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
