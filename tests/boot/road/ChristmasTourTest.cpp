// The stand-in player's Christmas tour, headless: the Christmas tower page's exchange and its
// daily video, the hit-box arena started by its scene name and played to its result, and F1 into
// the Christmas arena, played until the boss snowman falls and the Christmas result has booked
// its experience; every goal within its time and no error in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/autoplay/RoadRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

TEST(ChristmasTour, TheExchangeTheHitBoxArenaAndTheSnowballArenaArePlayed) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, run, "christmas");
    EXPECT_EQ(pictures, (std::vector<std::string>{"hitbox", "christmas"}));
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->ChristmasAdsCount, 1) << "the day's video is counted";
    // the hit-box arena ended on a result page the pilot answered, no new area opened by it;
    // the Christmas arena on its own result, which books its 10 experience and nothing else
    ASSERT_EQ(run.runs().size(), 2u);
    EXPECT_LE(profile->GetNormalAreaCount(), 1);
    const autoplay::RoadRunEnd& christmas = run.runs()[1];
    EXPECT_EQ(christmas.experienceBooked, 10);
    EXPECT_EQ(christmas.coinsBooked, 0);
    EXPECT_TRUE(christmas.loot.empty());
    EXPECT_EQ(christmas.accountExperience, run.runs()[0].accountExperience + 10);
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
