/*
 * Exercises GameServices over the fixture's folder: sign-in, saved games, damage detection and
 * achievements. Writing, reading and unlocking are refused before a sign-in, while
 * AchievementState answers without one. A saved game has its own directory under saves with data,
 * metadata and an optional cover, and a successful write replaces the whole set. Achievements are
 * read back by a second instance, which shows that they live in the folder rather than in the
 * object.
 */
#include "platform/services/GameServices.h"

#include <gtest/gtest.h>

#include "platform/storage/StoreTestSupport.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// Just the opening bytes of a PNG with no picture behind them, enough to be accepted as a cover
// and compared after reading.
const Bytes kCover = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

class GameServicesTest : public storetest::FolderFixture {
protected:
    // The fixed clock lets a test expect an exact modification time. The empty callback shows that
    // SignIn can be called without anyone waiting for the answer.
    GameServices SignedIn() {
        GameServices services(folder_, [] { return std::int64_t{1'700'000'000'000}; });
        services.SignIn({});
        return services;
    }
    std::filesystem::path Slot() const { return folder_ / "saves" / "Brivane_Save01"; }
};

}  // namespace

TEST_F(GameServicesTest, SignInSucceedsUnlessSetToFailAndGuardsEveryCall) {
    GameServices services(folder_);
    // Refused calls are recorded as well: these three head the list that Calls() returns at the
    // end.
    EXPECT_EQ(services.WriteSavedGame("Brivane_Save01", AsBytes("x"), "", 0ms), GameServiceStatus::NotSignedIn);
    EXPECT_EQ(services.ReadSavedGame("Brivane_Save01").status, GameServiceStatus::NotSignedIn);
    EXPECT_EQ(services.UnlockAchievement("7"), GameServiceStatus::NotSignedIn);
    services.SetSignInFails(true);
    // Starts as the opposite of the expected answer, so a callback that never runs fails the
    // check.
    bool answer = true;
    services.SignIn([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    services.SetSignInFails(false);
    services.SignIn([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(services.Calls(), (std::vector<std::string>{"write Brivane_Save01", "read Brivane_Save01", "unlock 7",
                                                           "signin failed", "signin ok"}));
}

TEST_F(GameServicesTest, SavedGameKeepsDataMetadataAndCover) {
    GameServices services = SignedIn();
    EXPECT_EQ(services.ReadSavedGame("Brivane_Save01").status, GameServiceStatus::NotFound);
    ASSERT_EQ(services.WriteSavedGame("Brivane_Save01", AsBytes("{\"userLv\":3}"), "Level 3", 3600s, kCover),
              GameServiceStatus::Ok);
    SavedGame game = services.ReadSavedGame("Brivane_Save01");
    ASSERT_EQ(game.status, GameServiceStatus::Ok);
    EXPECT_EQ(BytesToString(game.data), "{\"userLv\":3}");
    EXPECT_EQ(game.coverPng, kCover);
    EXPECT_EQ(game.info.name, "Brivane_Save01");
    EXPECT_EQ(game.info.description, "Level 3");
    EXPECT_EQ(game.info.playedTime, 3600s);
    EXPECT_EQ(game.info.modifiedUnixMillis, 1'700'000'000'000);
    EXPECT_TRUE(game.info.hasCover);

    // a rewrite without a cover replaces the old files; nothing else is left behind
    ASSERT_EQ(services.WriteSavedGame("Brivane_Save01", AsBytes("v2"), "Level 4", 4000s), GameServiceStatus::Ok);
    game = services.ReadSavedGame("Brivane_Save01");
    EXPECT_EQ(BytesToString(game.data), "v2");
    EXPECT_FALSE(game.info.hasCover);
    // A default-made iterator marks the end, so this counts the directory's entries: data and
    // metadata. A leftover cover or an old data file would raise it above 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Slot()), {}), 2);
    ASSERT_EQ(services.ListSavedGames().size(), 1u);
    EXPECT_EQ(services.ListSavedGames()[0].size, 2u);

    // Both bad writes, a cover that is no PNG and a name that climbs out of the saves folder, must
    // be refused without touching the slot; reading "v2" back shows that.
    EXPECT_EQ(services.WriteSavedGame("Brivane_Save01", AsBytes("v3"), "", 0s, AsBytes("not a png")),
              GameServiceStatus::InvalidArgument);
    EXPECT_EQ(services.WriteSavedGame("../outside", AsBytes("v3"), "", 0s), GameServiceStatus::InvalidArgument);
    EXPECT_EQ(BytesToString(services.ReadSavedGame("Brivane_Save01").data), "v2");
    EXPECT_EQ(services.DeleteSavedGame("Brivane_Save01"), GameServiceStatus::Ok);
    EXPECT_EQ(services.ReadSavedGame("Brivane_Save01").status, GameServiceStatus::NotFound);
}

TEST_F(GameServicesTest, DamagedDataIsReportedNotReturned) {
    GameServices services = SignedIn();
    ASSERT_EQ(services.WriteSavedGame("Brivane_Save01", AsBytes("whole"), "", 0s, kCover), GameServiceStatus::Ok);
    for (const auto& item : std::filesystem::directory_iterator(Slot())) {
        // Only the start of the data file's name is relied on, and rfind with position 0 tests
        // just that prefix. "whale" is as long as "whole", so the damage cannot be noticed by size
        // alone.
        if (item.path().filename().string().rfind("data-", 0) == 0) storetest::WriteBytes(item.path(), AsBytes("whale"));
    }
    SavedGame game = services.ReadSavedGame("Brivane_Save01");
    EXPECT_EQ(game.status, GameServiceStatus::Damaged);
    EXPECT_TRUE(game.data.empty());
    EXPECT_TRUE(log_->Contains("saved game 'Brivane_Save01' is damaged", LogLevel::Warning));
}

TEST_F(GameServicesTest, AchievementsPersistAcrossRuns) {
    {
        GameServices services = SignedIn();
        EXPECT_EQ(services.UnlockAchievement("TotalStagePass"), GameServiceStatus::Ok);
        EXPECT_EQ(services.IncrementAchievement("WatchAdsAmount", 60, 100), GameServiceStatus::Ok);
        EXPECT_FALSE(services.AchievementState("WatchAdsAmount").unlocked);
        // 60 + 50 = 110 passes the target of 100 and unlocks the achievement. The steps are not
        // capped at the target, and the refused -1 leaves them at 110.
        EXPECT_EQ(services.IncrementAchievement("WatchAdsAmount", 50, 100), GameServiceStatus::Ok);
        EXPECT_EQ(services.IncrementAchievement("WatchAdsAmount", -1), GameServiceStatus::InvalidArgument);
    }
    // Never signs in: the states come from the folder, and an unknown name reads as locked.
    GameServices next(folder_);
    EXPECT_TRUE(next.AchievementState("TotalStagePass").unlocked);
    EXPECT_TRUE(next.AchievementState("WatchAdsAmount").unlocked);
    EXPECT_EQ(next.AchievementState("WatchAdsAmount").steps, 110);
    EXPECT_FALSE(next.AchievementState("Unknown").unlocked);
}
