/*
 * Fills the result page for the time attack, the towers, the maze and the fish game and checks its
 * labels, its header and what it books in the profile. A test builds a ModeWorld for one mode,
 * sets the profile values it cares about, and makes a single Fill call, after which most results
 * can be read at once. The treasure box choice of the time attack comes later, so those tests also
 * run the clock. Page, hub and profile have to be set up before the fill, which reads and changes
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_SelectDrawTreasureBox.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/ui/SuperCanvasScaler.h"
#include "support/ProfileWorld.h"

namespace {

// A profile and a hub in the given mode, with short texts in place of the real ones so that the
// expected strings stay fixed.
struct ModeWorld {
    testing_support::ProfileWorld pw;
    // tw and profile refer into pw, so pw has to stay declared before them.
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    BattleManager* hub = nullptr;

    explicit ModeWorld(MultiPlayMode mode) {
        // Runs before the values below and those of the tests are written, so it cannot change
        // them afterwards.
        ProfileChecker::CheckProfile();
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        hub->CurrentGameMode = mode;
        profile.userIntroStep = 8;
        // A static outlives the world that used it, so it is set anew here.
        BattleManager::isDarkMode = false;
        GameLanguageManager::languageMap[3008] = "Beat <PERCENT>%";
        GameLanguageManager::languageMap[110070] = "Left ";
        GameLanguageManager::languageMap[110081] = "Time attack";
        GameLanguageManager::languageMap[223004] = "Fishing over";
        GameLanguageManager::languageMap[241039] = "Maze is Good";
        GameLanguageManager::languageMap[241040] = "Maze is not Good";
    }
};

std::string Text(const eng::Handle<FontPro>& label) { return label ? label->text() : "<none>"; }
// A missing thing counts as inactive, so expecting false also passes for a part the page did not
// build.
template <typename T>
bool Active(const eng::Handle<T>& thing) {
    return thing && thing->gameObject()->activeSelf();
}
bool Active(const eng::Handle<eng::GameObject>& object) { return object && object->activeSelf(); }

// The cast cuts off a fraction of a tick, so a time just under a limit is not rounded up to it.
int64_t Ticks(double seconds) { return static_cast<int64_t>(seconds * eng::kTicksPerSecond); }

// A full minute left earns a star: 59.99 seconds give none, 60 give one, and 179.99 still give
// two.
TEST(QVFailedResultModes, TimeAttackStarsFollowTheTimeLeft) {
    struct Row {
        double seconds;
        int stars;
    };
    for (const Row& row : {Row{0, 0}, Row{59.99, 0}, Row{60, 1}, Row{120, 2}, Row{179.99, 2}, Row{180, 3}}) {
        SCOPED_TRACE(row.seconds);
        ModeWorld w(MultiPlayMode::TimeAttack);
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillTimeAttackData(2, 6, Ticks(row.seconds), 10, {});
        EXPECT_EQ(page->starsGained(), row.stars);
        // At most one of the three pictures is lit, at index 3 minus the stars: three stars light
        // picture 0, one star lights picture 2, and no stars light none.
        for (int picture = 0; picture < 3; ++picture)
            EXPECT_EQ(Active(page->TimeAttacStarGreen[picture]), row.stars > 0 && picture == 3 - row.stars);
        EXPECT_TRUE(Active(page->TimeAttackBox));
        EXPECT_TRUE(Active(page->purpleBG));
        // The page was given stage 6 and shows 5, the last stage passed.
        EXPECT_EQ(Text(page->reachStageLabel), "5");
    }
}

TEST(QVFailedResultModes, TheBestTimeIsKeptOnlyWhenLargerAndAboveZero) {
    // before and after are milliseconds while seconds is in seconds, so 95.5 becomes 95500. An
    // after of -1 means that no entry may exist.
    struct Row {
        const char* name;
        bool stored;
        double before, seconds, after;
    };
    const Row rows[] = {
        {"first", false, 0, 95.5, 95500},
        {"better", true, 60000, 95.5, 95500},
        {"worse", true, 99000, 95.5, 99000},
        {"ranOut", false, 0, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModeWorld w(MultiPlayMode::TimeAttack);
        // Without a stored time the area has no entry at all, which is not the same as an entry of
        // zero.
        if (row.stored) w.profile.timeAttackBestMilliSec[3] = row.before;
        w.profile.mySimRanking.score = 10;
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillTimeAttackData(3, 4, Ticks(row.seconds), 10, {});
        // contains is asked here because operator[] would create the entry whose absence is being
        // checked.
        if (row.after < 0) {
            EXPECT_FALSE(w.profile.timeAttackBestMilliSec.contains(3));
        }
        else
            EXPECT_NEAR(w.profile.timeAttackBestMilliSec[3], row.after, 0.01);
        // The score grows by 3 * 4 * 2 = 24 to 34 in all rows, so it depends neither on a new best
        // time nor on time being left.
        EXPECT_EQ(w.profile.mySimRanking.score, 10 + 3 * 4 * 2);
    }
}

TEST(QVFailedResultModes, TimeAttackOffersTheTreasureBoxChoiceAfterFiveSecondsWhenASlotIsFree) {
    ModeWorld w(MultiPlayMode::TimeAttack);
    QV_FailedResult* page = QV_FailedResult::instance();
    // 130 seconds are two full minutes and ten seconds, which gives the two stars passed on to the
    // choice and the text 02:10.00.
    page->FillTimeAttackData(1, 3, Ticks(130), 10, {});
    EXPECT_EQ(Text(page->beatLine), "Left 02:10.00");
    EXPECT_TRUE(Active(page->superBlock2));
    page->Exit();
    EXPECT_FALSE(page->exited()) << "the blocker holds the page until the choice opens";
    // 4.5 seconds fall short of the five-second delay, and one second more passes it.
    w.tw.RunSeconds(4.5f);
    EXPECT_EQ(QV_SelectDrawTreasureBox::Live(), nullptr);
    w.tw.RunSeconds(1.0f);
    ASSERT_NE(QV_SelectDrawTreasureBox::Live(), nullptr);
    EXPECT_EQ(QV_SelectDrawTreasureBox::Live()->stars, 2);
    EXPECT_FALSE(Active(page->superBlock2));
}

TEST(QVFailedResultModes, WithEveryTreasureSlotTakenNoChoiceIsOffered) {
    ModeWorld w(MultiPlayMode::TimeAttack);
    // An entry in the map is enough to take a slot, even one with default contents.
    for (int slot = 0; slot < 4; ++slot) w.profile.treasureBoxSlot[slot] = {};
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillTimeAttackData(1, 3, 0, 10, {});
    EXPECT_FALSE(Active(page->superBlock2));
    // The wait is as long as the one after which the choice opens when a slot is free, so its
    // absence means it was not offered.
    w.tw.RunSeconds(5.5f);
    EXPECT_EQ(QV_SelectDrawTreasureBox::Live(), nullptr);
}

TEST(QVFailedResultModes, TheTowerShowsItsFloorAsAShareOfFiveHundred) {
    struct Row {
        const char* name;
        EventMode tower;
        int stored, floor;
        const char* beat;
        bool record;
    };
    // 37 of 500 floors are 7.4 percent, and 500 are a full 100. Reaching the stored best again is
    // no record; the floor has to be higher.
    const Row rows[] = {
        {"unlimited37", EventMode::UTTower, 20, 37, "Beat 7.4%", true},
        {"sameAsBest", EventMode::UTTower, 37, 37, "Beat 7.4%", false},
        {"xmas500", EventMode::XmasTower, 100, 500, "Beat 100%", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModeWorld w(MultiPlayMode::UnlimitedTower);
        QV_UnlimitedTower::mode = row.tower;
        // A reference into the profile: it sets the old best for the row's tower here and later
        // reads what the page wrote there.
        int& best = row.tower == EventMode::UTTower ? w.profile.unlimitedTowerFloor : w.profile.XmasTowerFloor;
        best = row.stored;
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillUnlimitedTowerData(row.floor, 1001, 9999999, 10, {});
        EXPECT_EQ(Text(page->beatLine), row.beat);
        EXPECT_EQ(Active(page->newRecord), row.record);
        EXPECT_EQ(best, std::max(row.stored, row.floor));
        EXPECT_TRUE(Active(page->redBG));
        EXPECT_EQ(Text(page->reachStageLabel), std::to_string(row.floor));
    }
}

TEST(QVFailedResultModes, TheMazeShowsEightySevenWhetherClearedOrNot) {
    for (bool cleared : {true, false}) {
        SCOPED_TRACE(cleared);
        ModeWorld w(MultiPlayMode::Maze);
        // A copy taken before the fill, to show that a maze run leaves the progress of the normal
        // areas alone.
        const auto normal = w.profile.userMissionData;
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillMazeData(6, cleared, 10, {});
        // The share is the same for both outcomes; what the cleared flag changes is the header and
        // its text.
        EXPECT_EQ(Text(page->beatLine), "Beat 87%");
        EXPECT_EQ(Active(page->Clear_Rect), cleared);
        EXPECT_EQ(Active(page->Fail_Rect), !cleared);
        EXPECT_EQ(Text(cleared ? page->title : page->fail), cleared ? "Maze is Good" : "Maze is not Good");
        EXPECT_EQ(Text(page->reachStageLabel), "6");
        EXPECT_EQ(w.profile.userMissionData, normal);
    }
}

TEST(QVFailedResultModes, TheFishGameAlwaysShowsTheFailHeader) {
    for (bool cleared : {true, false}) {
        SCOPED_TRACE(cleared);
        ModeWorld w(MultiPlayMode::FishGame);
        // The stage label comes from this session number: it shows 7 although the fill is given 1.
        BattleManager::missionSessionId = 7;
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillFishGameData(1, cleared, 10, {});
        EXPECT_TRUE(Active(page->Fail_Rect));
        // The cleared flag has no say in the header here, unlike in the maze.
        EXPECT_FALSE(Active(page->Clear_Rect));
        EXPECT_EQ(Text(page->fail), "Fishing over");
        EXPECT_FALSE(Active(page->beatLine));
        EXPECT_EQ(Text(page->reachStageLabel), "7");
    }
}

}  // namespace
