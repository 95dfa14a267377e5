// The maze progress inside the saved profile: profiles written before the maze was played still
// load, and a damaged floor record costs only itself.
#include <gtest/gtest.h>

#include "data/profile/ProfileJson.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// Coins of 4321 stand for the rest of the profile: tests check them to see that trouble with the
// floors didn't spread.
eng::Json SavedProfile() {
    UserProfile profile;
    profile.userCoin = 4321;
    profile.mazeFloorData[1].openedIndex = {0, 1, 2};
    profile.mazeFloorData[2].openedIndex = {5};
    return *eng::Json::Parse(ProfileToJsonText(profile)).value;
}

TEST(ProfileMazeProgress, AProfileWithoutMazeProgressLoads) {
    eng::Json old = SavedProfile();
    // Asserting the removal proves that the member was there under this name; otherwise the test
    // would read an ordinary new profile.
    ASSERT_TRUE(old.Remove("mazeFloorData"));
    const ProfileReadResult read = ProfileFromJsonText(old.Print());
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_TRUE(read.profile->mazeFloorData.empty());
    EXPECT_EQ(read.profile->userCoin, 4321);
}

TEST(ProfileMazeProgress, TheOpenedRoomsReadBack) {
    const ProfileReadResult read = ProfileFromJsonText(SavedProfile().Print());
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_EQ(read.profile->mazeFloorData.at(1).openedIndex, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(read.profile->mazeFloorData.at(2).openedIndex, (std::vector<int>{5}));
}

// A damaged floor record is logged and dropped; the other floors and the rest of the profile load.
TEST(ProfileMazeProgress, ADamagedFloorRecordCostsOnlyItself) {
    struct Case {
        const char* name;
        eng::Json progress;
        std::size_t floorsKept;
    };
    eng::Json badList = SavedProfile()["mazeFloorData"];
    // Only floor 2 is damaged, so floor 1 is the one expected to remain.
    badList["2"].Set("openedIndex", "all of them");
    eng::Json badKey = SavedProfile()["mazeFloorData"];
    // Adds a copy of floor 2 under a key that isn't a number. The real floors 1 and 2 stay intact,
    // hence two are kept.
    badKey.Set("second", badKey["2"]);
    const Case cases[] = {
        {"a list that is text", badList, 1},
        {"a key that is no number", badKey, 2},
        {"progress that is no object", eng::Json("lost"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the read, because its log is where the message about the dropped
        // record is looked for.
        ProfileWorld world;
        eng::Json saved = SavedProfile();
        saved.Set("mazeFloorData", c.progress);
        const ProfileReadResult read = ProfileFromJsonText(saved.Print());
        ASSERT_TRUE(read.profile) << read.error;
        EXPECT_EQ(read.profile->userCoin, 4321);
        EXPECT_EQ(read.profile->mazeFloorData.size(), c.floorsKept);
        // With no floors kept, at(1) would throw, so the contents are compared only when floor 1
        // should have survived.
        if (c.floorsKept > 0) {
            EXPECT_EQ(read.profile->mazeFloorData.at(1).openedIndex, (std::vector<int>{0, 1, 2}));
        }
        EXPECT_TRUE(world.tw.log().Contains("maze progress", eng::LogLevel::Error));
    }
}

}  // namespace
