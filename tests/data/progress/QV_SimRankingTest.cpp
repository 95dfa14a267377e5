/*
 * Tests the simulated-rival ranking and, at the end, the battle pass taken tiers. Most tests build
 * a ProfileWorld first, because the static calls under test work on the current profile, store,
 * log and clock that it sets up. A ranking starts in LoadData as a list held by the caller; the
 * refresh check and Sort then change that list in place, and saving goes through the same store
 * entry that LoadData reads. The player's own score and rank stay in the profile, outside the
 * rivals' list.
 */
#include "data/progress/QV_SimRanking.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/progress/ProgressServices.h"
#include "data/profile/QV_DailyReset.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;

// The ranking written is the ranking read back: names, scores, paces and stamps.
TEST(QVSimRanking, TheRankingIsSavedAndReadBack) {
    ProfileWorld world;
    std::vector<SimRankingClass> first = QV_SimRanking::LoadData();
    ASSERT_EQ(first.size(), static_cast<size_t>(QV_SimRanking::kRivalCount));
    for (const SimRankingClass& rival : first) {
        ASSERT_TRUE(rival.name);
        EXPECT_FALSE(rival.name->empty());
        EXPECT_EQ(rival.name->find('<'), std::string::npos) << "names are plain text";
    }
    // A changed score proves that the second load returns the saved list: a newly made one would
    // be unlikely to hold 12345 at index 7.
    first[7].score = 12345;
    ASSERT_TRUE(QV_SimRanking::SaveData(first));
    const std::vector<SimRankingClass> read = QV_SimRanking::LoadData();
    ASSERT_EQ(read.size(), first.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].name, first[i].name);
        EXPECT_EQ(read[i].score, first[i].score);
        EXPECT_EQ(read[i].SimPlayerHardworking, first[i].SimPlayerHardworking);
        EXPECT_EQ(read[i].lastRefreshTime, first[i].lastRefreshTime);
    }
    // A rejected entry is replaced by a new list of the same size, so the log is checked as well
    // as the values.
    EXPECT_FALSE(world.tw.log().Contains("ranking", eng::LogLevel::Error));
}

// Three whole intervals passed: each rival gains three times its pace, and its stamp moves on by
// three intervals, so a second check at once adds nothing.
TEST(QVSimRanking, RivalsAdvanceForEachWholeIntervalPassed) {
    ProfileWorld world;
    std::vector<SimRankingClass> list = QV_SimRanking::LoadData();
    // The refresh check edits the list in place, so the old scores and stamps must be copied
    // before the call.
    const std::vector<SimRankingClass> before = list;
    const DateTime start = QV_TimeUtils::GetTimeNow();
    // The extra 600 seconds fall in a fourth, unfinished interval and must earn nothing yet.
    // Because the stamp moves by whole intervals and not to the present time, those seconds still
    // count towards the next gain.
    world.SetNow(start.AddSeconds(3 * QV_SimRanking::kRefreshSec + 600));
    QV_SimRanking::CheckSimPlayerRefreshTime(list);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].score, before[i].score + 3 * QV_SimRanking::GainPerInterval(before[i].SimPlayerHardworking));
        EXPECT_EQ(list[i].lastRefreshTime, before[i].lastRefreshTime + 3LL * QV_SimRanking::kRefreshSec * eng::kTicksPerSecond);
    }
    const std::vector<SimRankingClass> advanced = list;
    QV_SimRanking::CheckSimPlayerRefreshTime(list);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].score, advanced[i].score);
    // the advance was saved
    const std::vector<SimRankingClass> read = QV_SimRanking::LoadData();
    ASSERT_EQ(read.size(), list.size());
    EXPECT_EQ(read[0].score, list[0].score);
}

// The player is ranked among the rivals by score, ahead of a rival on a tie.
TEST(QVSimRanking, SortRanksThePlayerAmongTheRivals) {
    struct Case {
        int playerScore;
        int rank;
    };
    // Against rivals at 300, 200 and 100, a score of 250 has one rival above it and gets rank 2. A
    // score of 200 also gets rank 2, since the tied rival is placed behind the player, and 0 comes
    // last at rank 4.
    for (Case c : {Case{1000, 1}, Case{300, 1}, Case{250, 2}, Case{200, 2}, Case{100, 3}, Case{0, 4}}) {
        SCOPED_TRACE(c.playerScore);
        ProfileWorld world;
        std::vector<SimRankingClass> list(3);
        // The scores are out of order on purpose, so the checks on list[0] and list[2] fail if
        // Sort leaves the list as it was.
        list[0].score = 100;
        list[1].score = 300;
        list[2].score = 200;
        // Sort takes the player's score from the profile and writes the rank back there, so this
        // must be set before the call.
        world.profile->mySimRanking.score = c.playerScore;
        QV_SimRanking::Sort(list, QV_TimeUtils::GetTimeNow());
        EXPECT_EQ(world.profile->mySimRanking.currentRank, c.rank);
        EXPECT_EQ(list[0].score, 300);
        EXPECT_EQ(list[2].score, 100);
        // The rivals' ranks leave a gap where the player stands; the list itself still holds just
        // the three rivals.
        for (const SimRankingClass& rival : list) EXPECT_NE(rival.currentRank, c.rank);
        EXPECT_TRUE(QV_SimRanking::GotTime);
    }
}

// An entry that cannot be read is kept aside, logged, and a new list takes its place.
TEST(QVSimRanking, AnUnreadableEntryIsKeptAsideAndANewListMade) {
    ProfileWorld world;
    const eng::StoreEntrySetting& entry = SaveDataManager::storeSettings().ranking;
    // The text is saved under the entry's own name and password, so the store can return it; what
    // fails is the parsing of the JSON, which breaks off after the score key.
    ASSERT_EQ(SaveDataManager::Store().SaveString(entry.name, "[{\"score\": ", entry.password), eng::StoreStatus::Ok);
    const std::vector<SimRankingClass> list = QV_SimRanking::LoadData();
    EXPECT_EQ(list.size(), static_cast<size_t>(QV_SimRanking::kRivalCount));
    EXPECT_TRUE(world.tw.log().Contains("the ranking could not be read", eng::LogLevel::Error));
    EXPECT_TRUE(world.tw.log().Contains("kept aside", eng::LogLevel::Error));
    bool keptAside = false;
    for (const auto& file : std::filesystem::directory_iterator(SaveDataManager::Store().Folder())) {
        if (file.path().filename().string().find(entry.name + ".bad-") == 0) keptAside = true;
    }
    EXPECT_TRUE(keptAside);
    // the new list is readable
    world.tw.log().Clear();
    EXPECT_EQ(QV_SimRanking::LoadData().size(), list.size());
    EXPECT_FALSE(world.tw.log().Contains("ranking", eng::LogLevel::Error));
}

// Five reward rows of rising ranks, each rank in one row, more for a better rank.
TEST(QVSimRanking, TheRewardTableCoversTheRanksOnce) {
    QV_SimRanking::InitReward();
    ASSERT_EQ(QV_SimRanking::Rewards().size(), 5u);
    int previous = 1'000'000;
    for (int rank = 1; rank <= QV_SimRanking::kRivalCount + 1; ++rank) {
        SCOPED_TRACE(rank);
        const int gems = QV_SimRanking::RewardOfRank(rank);
        EXPECT_GT(gems, 0);
        // Equality is allowed because neighbouring ranks can share a reward row.
        EXPECT_LE(gems, previous);
        previous = gems;
    }
    EXPECT_EQ(QV_SimRanking::RewardOfRank(51), 0);
}

// The taken tiers are the season's: the roll-over clears both tracks.
TEST(QVBattlePassTaken, TheSeasonRollOverClearsTheTakenTiers) {
    ProfileWorld world;
    ProfileChecker::CheckProfile();
    const int normal = static_cast<int>(QV_AchievementType::Campaign_Normal);
    const int vip = static_cast<int>(QV_AchievementType::Campaign_VIP);
    // A progress of 260 reaches tier 4 but not tier 5, which the two refused calls below rely on:
    // one is already taken, the other not reached.
    world.profile->userAchievementMap.insert_or_assign(normal, UserSetting(normal, 0, 260.0));
    world.profile->userAchievementMap.insert_or_assign(vip, UserSetting(vip, 0, 1.0));
    ASSERT_TRUE(QV_BattlePass::TakeNormal(4));
    ASSERT_TRUE(QV_BattlePass::TakeVIP(4));
    EXPECT_FALSE(QV_BattlePass::TakeNormal(4));
    EXPECT_FALSE(QV_BattlePass::TakeNormal(5)) << "not reached";
    EXPECT_TRUE(QV_BattlePass::IsNormalTaken(4));
    EXPECT_FALSE(QV_BattlePass::IsNormalTaken(3));
    QV_DailyReset::CampaignReset();
    // Progress is put back to 260 so that a false answer comes from the cleared taken marks and
    // not from lost progress. The at call throws if the roll-over removed the entry.
    world.profile->userAchievementMap.at(normal).setDoubleValue(260.0);
    EXPECT_FALSE(QV_BattlePass::IsNormalTaken(4));
    EXPECT_FALSE(QV_BattlePass::IsVIPTaken(4));
}

}  // namespace
