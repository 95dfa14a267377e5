/*
 * Checks that daily mission steps and activity boxes pay when reached, and pay only once, even
 * across a save and reload. Progress and the number of steps taken share one record in
 * DailyMission; claiming a step adds to DailyMisisonActivity, and those points in turn open the
 * boxes. The tests therefore follow one order: set progress or points, ask whether something can
 * be claimed, claim it, then ask again. Most build a world with a profile, and one uses a world
 * without any.
 */
#include <gtest/gtest.h>

#include "data/content/StaticDailyMission.h"
#include "data/progress/ProgressServices.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;
using D = DailyMissionType;

// A Thursday: its activity boxes add gems where other days add a material.
const DateTime kThursday = DateTime::FromDate(2025, 3, 6, 12, 0, 0);

// Reads the save back and makes it the current profile, as a restarted game would.
UserProfile* Restart() {
    // Replaces the current profile object, so callers must go on with the returned pointer.
    // Whatever was not saved before this call is gone.
    SaveDataManager::LoadUserProfile_Locally();
    return SaveDataManager::GetProfile();
}

// Counts only the activity item, since a reward list may hold other items as well.
int PaidActivity(const std::vector<GameItemPtr>& paid) {
    int points = 0;
    for (const GameItemPtr& item : paid) {
        if (item->itemId == StaticDailyMission::kActivityItemId) points += item->carryNumber;
    }
    return points;
}

TEST(DailyMissionClaim, WhetherTheNextStepCanBeClaimed) {
    struct Case {
        const char* name;
        D type;
        int progress;
        int taken;  // the record's id
        bool claimable;
        int takenAfter;
    };
    // The record's id doubles as the count of steps taken. An id of 107 is a kind number from an
    // earlier save, so it must read as no step taken, and the claim then stores 1.
    const Case cases[] = {
        {"not reached", D::PlayNormalMode_1, 0, 0, false, 0},
        {"reached", D::PlayNormalMode_1, 1, 0, true, 1},
        {"reached twice over is still one step", D::DrawBlackBox_1, 5, 0, true, 1},
        {"its one step already paid", D::DrawBlackBox_1, 5, 1, false, 1},
        {"a chest counter pays nothing here", D::DailyWatchedAds, 9, 0, false, 0},
        {"the other chest counter", D::DailyBattleTimes, 10, 0, false, 0},
        // earlier saves made records with their kind as id, before any step could be taken
        {"a record of an earlier save", D::PlayHardMode_1, 1, 107, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld pw;
        // Overwrites a record the new world may already hold for this kind, so the row alone
        // decides progress and steps.
        pw.profile->DailyMission.insert_or_assign(static_cast<int>(c.type),
                                                  UserSetting(c.taken, c.progress, 0.0));
        EXPECT_EQ(QV_DailyMission::CanClaim(c.type), c.claimable);
        // Only this row's mission has progress, so the overall answer must match the single one.
        EXPECT_EQ(QV_DailyMission::AnyToClaim(), c.claimable);
        const int before = pw.profile->DailyMisisonActivity;
        const bool paid = !QV_DailyMission::Claim(c.type).empty();
        EXPECT_EQ(paid, c.claimable);
        EXPECT_EQ(QV_DailyMission::StepsTaken(c.type), c.takenAfter);
        // Holds for each row: a row either could not be claimed to begin with or has just had its
        // single step paid.
        EXPECT_FALSE(QV_DailyMission::CanClaim(c.type));
        EXPECT_EQ(pw.profile->DailyMisisonActivity > before, c.claimable);
    }
}

TEST(DailyMissionClaim, AReachedStepPaysOnceAcrossASaveAndReload) {
    ProfileWorld pw;
    QV_DailyMission::AddMissionProgress(D::DrawBlackBox_1, 1);
    const std::vector<GameItemPtr> paid = QV_DailyMission::Claim(D::DrawBlackBox_1);
    // The returned list and the stored balance are checked apart, since a claim could report a
    // reward without adding it, or the reverse.
    EXPECT_EQ(PaidActivity(paid), 20);
    EXPECT_EQ(pw.profile->DailyMisisonActivity, 20);
    // a second press pays nothing
    EXPECT_TRUE(QV_DailyMission::Claim(D::DrawBlackBox_1).empty());
    EXPECT_EQ(pw.profile->DailyMisisonActivity, 20);
    // nor does a restart: the claim went to disk with what it paid
    UserProfile* restarted = Restart();
    ASSERT_NE(restarted, nullptr);
    // A different object shows that the values below were read from the save and are not left over
    // in memory.
    EXPECT_NE(restarted, pw.profile);
    EXPECT_EQ(restarted->DailyMisisonActivity, 20);
    EXPECT_EQ(QV_DailyMission::StepsTaken(D::DrawBlackBox_1), 1);
    EXPECT_FALSE(QV_DailyMission::CanClaim(D::DrawBlackBox_1));
    EXPECT_TRUE(QV_DailyMission::Claim(D::DrawBlackBox_1).empty());
    EXPECT_EQ(restarted->DailyMisisonActivity, 20);
    // the table's own reward is left as it was for tomorrow's claims
    EXPECT_EQ(StaticDailyMission::missionReward().at(D::DrawBlackBox_1)[0][0]->carryNumber, 20);
}

TEST(DailyMissionClaim, TheActivityBoxesOpenAtTheirPointsOnceEach) {
    struct Case {
        int points;
        bool open[QV_DailyMission::kBoxCount];
    };
    // Rows sit on both sides of a limit: 19 and 20 for box 0, 59 and 60 for box 2, 99 and 100 for
    // box 3. Box 1 is closed at 20 and open at 59.
    const Case cases[] = {
        {0, {false, false, false, false}},  {19, {false, false, false, false}}, {20, {true, false, false, false}},
        {59, {true, true, false, false}},   {60, {true, true, true, false}},    {99, {true, true, true, false}},
        {100, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        ProfileWorld pw(kThursday);
        pw.profile->DailyMisisonActivity = c.points;
        // The boxes are opened in turn on one profile, so the row with 100 points also shows that
        // opening a box does not spend them.
        for (int box = 0; box < QV_DailyMission::kBoxCount; ++box) {
            SCOPED_TRACE(box);
            EXPECT_EQ(QV_DailyMission::CanOpenBox(box), c.open[box]);
            const int coins = pw.profile->userCoin;
            // A box that is out of reach gives an empty list, and the checks below make sure it is
            // neither marked as opened nor paid.
            EXPECT_EQ(QV_DailyMission::OpenBox(box).empty(), !c.open[box]);
            EXPECT_EQ(QV_DailyMission::BoxOpened(box), c.open[box]);
            EXPECT_EQ(pw.profile->userCoin > coins, c.open[box]);
        }
        // Every box within reach was opened above, and those out of reach do not count as
        // claimable.
        EXPECT_FALSE(QV_DailyMission::AnyToClaim());
    }
}

TEST(DailyMissionClaim, AnOpenedBoxStaysOpenedThroughAReopenAndARestart) {
    ProfileWorld pw(kThursday);
    pw.profile->DailyMisisonActivity = 100;
    const int coins = pw.profile->userCoin;
    const int gems = pw.profile->userGem;
    // Box 3 is opened first, while the lower ones are still closed, so the boxes need no fixed
    // order.
    ASSERT_FALSE(QV_DailyMission::OpenBox(3).empty());
    // box 3 of a Thursday: 1,000 coins, 10 and 50 gems
    EXPECT_EQ(pw.profile->userCoin, coins + 1000);
    EXPECT_EQ(pw.profile->userGem, gems + 60);
    EXPECT_TRUE(QV_DailyMission::OpenBox(3).empty());
    UserProfile* restarted = Restart();
    ASSERT_NE(restarted, nullptr);
    EXPECT_TRUE(QV_DailyMission::BoxOpened(3));
    EXPECT_TRUE(QV_DailyMission::OpenBox(3).empty());
    // Still one payment of 1,000 coins, after three attempts and a reload.
    EXPECT_EQ(restarted->userCoin, coins + 1000);
    EXPECT_EQ(restarted->userGem, gems + 60);
    // the lower boxes are still there to open
    EXPECT_TRUE(QV_DailyMission::CanOpenBox(0));
}

TEST(DailyMissionClaim, WithoutAProfileNothingCanBeClaimed) {
    // This world has no profile, so each call has to answer false or an empty list instead of
    // reaching for a record.
    testing_support::TestWorld tw;
    EXPECT_FALSE(QV_DailyMission::CanClaim(D::PlayNormalMode_1));
    EXPECT_TRUE(QV_DailyMission::Claim(D::PlayNormalMode_1).empty());
    EXPECT_FALSE(QV_DailyMission::CanOpenBox(0));
    EXPECT_TRUE(QV_DailyMission::OpenBox(0).empty());
    EXPECT_FALSE(QV_DailyMission::AnyToClaim());
}

// A counter's first progress makes a record that has taken none of its steps.
TEST(DailyMissionClaim, TheFirstProgressMakesARecordWithNoStepTaken) {
    ProfileWorld pw;
    // Removes any record the world started with, so that the next call has to make one.
    pw.profile->DailyMission.erase(static_cast<int>(D::FuseGear_1));
    QV_DailyMission::AddMissionProgress(D::FuseGear_1, 1);
    // The id must be 0 and not the kind's number, because it is read as the count of steps taken.
    EXPECT_EQ(pw.profile->DailyMission.at(static_cast<int>(D::FuseGear_1)).getId(), 0);
    EXPECT_EQ(QV_DailyMission::Progress(D::FuseGear_1), 1);
    EXPECT_TRUE(QV_DailyMission::CanClaim(D::FuseGear_1));
}

}  // namespace
