/*
 * Checks the result page that ends a main-mode run, from the booking of the run to the way out.
 * FillData does its work at once: it clamps the stage reached, credits coins and loot, raises
 * progress and unlocks, and sets the labels. Show then plays the experience fill and the loot
 * reveal over many frames, and Exit goes home or offers an area to go on with. The profile, the
 * mode, the dark flag and the skills have to be in place before FillData. Several results land in
 * statics, which outlive the page.
 */
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/pages/QV_AccountLevelUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/UserProfile.h"
#include "data/progress/QV_AchievementType.h"
#include "data/rules/QV_PlayerExp.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/GameObject.h"
#include "screens/battle_ui/QV_AAA_DirectGoNextArea.h"
#include "screens/home/QV_NewAreaReward.h"
#include "screens/home/VersioningCheck.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/ui/SuperCanvasScaler.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

// The battle scene at the end of a main-mode run: a profile past the intro with area 3 open, the
// map loader, the hub in the main mode and the texts of the page.
struct ResultWorld {
    testing_support::ProfileWorld pw;
    // tw and profile refer into pw, which therefore has to be declared before them.
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    MapManager* loader = nullptr;
    BattleManager* hub = nullptr;

    // The options go on to the world, where the layout test uses them for the window size.
    explicit ResultWorld(const testing_support::TestWorldOptions& options = {}) : pw(options) {
        // Comes before the profile values below, so the check cannot rework them.
        ProfileChecker::CheckProfile();
        loader = eng::GameObject::Create("MapManager")->AddComponent<MapManager>();
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        profile.userIntroStep = 8;
        // Areas 1 and 2 stand at 15 stages, and area 3 is open with 4 passed. A run in area 3 thus
        // sets a record from 5 stages on.
        profile.userMissionData = {{1, 15}, {2, 15}, {3, 4}};
        profile.stageReward = {{1, 0}, {2, 0}, {3, 0}};
        profile.userDarkMissionData.clear();
        profile.stageDarkReward.clear();
        BattleManager::isDarkMode = false;
        // These statics may hold values of an earlier test, so they are set for each world.
        BattleManager::missionSessionId = 9;
        BattleSkillManager::listOfSkillInt.clear();
        // The placeholders are filled by name and not by position, as VALUE2, the area, stands
        // first here. The cleared text below has no exclamation mark; the page adds it.
        GameLanguageManager::languageMap[2202] = "Area <VALUE2>: <VALUE1> stages passed";
        GameLanguageManager::languageMap[2103] = "Area <VALUE> cleared";
        GameLanguageManager::languageMap[210024] = "Tutorial done";
        GameLanguageManager::languageMap[3008] = "You did better than <PERCENT>% of players";
        GameLanguageManager::languageMap[110070] = "Time left ";
        GameLanguageManager::languageMap[110081] = "Time attack";
        GameLanguageManager::languageMap[223004] = "Fishing over";
    }
    // A loot of one coin item that carries the amount. Coins(0) still holds that item, unlike an
    // empty loot.
    static std::vector<GameItemPtr> Coins(int coins) {
        GameItemPtr coin = StaticWeaponData::CloneItem(10000, 0, RarityType::NoRank);
        coin->carryNumber = coins;
        return {coin};
    }
    double Achievement(QV_AchievementType kind) {
        // Looks the entry up without creating it, so a kind that was not booked reads as 0.
        auto it = profile.userAchievementMap.find(static_cast<int>(kind));
        return it == profile.userAchievementMap.end() ? 0.0 : it->second.getDoubleValue();
    }
};

std::string Text(const eng::Handle<FontPro>& label) { return label ? label->text() : "<none>"; }
// For a label this plain function wins over the equally good template below.
bool Active(const eng::Handle<FontPro>& label) { return label && label->gameObject()->activeSelf(); }
template <typename T>
bool Active(const eng::Handle<T>& thing) {
    return thing && thing->gameObject()->activeSelf();
}

// One run and the header expected for it. reachArg is the stage the run stood in, one more than
// the stages it passed; reachStage is that count after clamping.
struct HeaderCase {
    // It also becomes part of the test's name, so it has to be unique within its suite and made of
    // letters, digits or underscores.
    const char* name;
    int reachArg, maxStage;
    int reachStage;
    bool cleared;
    const char* header;
    const char* beat;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class QVFailedResultHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(QVFailedResultHeader, TheReachIsClampedAndTheHeaderAndBeatFollowIt) {
    const HeaderCase& c = GetParam();
    ResultWorld w;
    QV_FailedResult* page = QV_FailedResult::instance();
    // The arguments are the stage stood in, the area, the area's last stage, the experience gained
    // and the loot.
    page->FillData(c.reachArg, 3, c.maxStage, 10, ResultWorld::Coins(0));
    EXPECT_EQ(page->reachStage(), c.reachStage);
    // One of the two headers is shown, and the text goes into that header's own label.
    EXPECT_EQ(Active(page->Clear_Rect), c.cleared);
    EXPECT_EQ(Active(page->Fail_Rect), !c.cleared);
    EXPECT_EQ(Text(c.cleared ? page->title : page->fail), c.header);
    EXPECT_EQ(Text(page->beatLine), std::string("You did better than ") + c.beat + "% of players");
    EXPECT_EQ(Text(page->reachStageLabel), std::to_string(c.reachStage));
}

// The stages passed are reachArg minus one, held between 1 and maxStage: 1 gives 0 and is lifted
// to 1, 8 gives 7, and 40 gives 39 and is cut to 14. Reaching maxStage is what counts as cleared.
INSTANTIATE_TEST_SUITE_P(
    Rows, QVFailedResultHeader,
    testing::Values(HeaderCase{"DeathInStageOneCountsOneStage", 1, 14, 1, false, "Area 3: 1 stages passed", "10"},
                    HeaderCase{"OneOfFourteen", 2, 14, 1, false, "Area 3: 1 stages passed", "10"},
                    HeaderCase{"HalfWay", 8, 14, 7, false, "Area 3: 7 stages passed", "70"},
                    HeaderCase{"LastStagePassed", 15, 14, 14, true, "Area 3 cleared!", "99"},
                    HeaderCase{"FarBeyondIsClamped", 40, 14, 14, true, "Area 3 cleared!", "99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QVFailedResult, TheBeatRoundsHalfToEvenInSinglePrecision) {
    // 1 of 14: 10.196 gives 10; a cleared area gives 99; no stages beat nobody
    EXPECT_EQ(QV_FailedResult::BeatPercent(1, 14), 10.0f);
    EXPECT_EQ(QV_FailedResult::BeatPercent(14, 14), 99.0f);
    // No stages at all has to be handled apart, as 0 divided by 0 would give a NaN, which equals
    // nothing.
    EXPECT_EQ(QV_FailedResult::BeatPercent(0, 0), 0.0f);
    // A whole number is written without decimals, so 100 does not become 100.0.
    EXPECT_EQ(QV_FailedResult::FormatFigure(7.4f), "7.4");
    EXPECT_EQ(QV_FailedResult::FormatFigure(100.0f), "100");
}

struct CoinCase {
    const char* name;
    std::vector<int> skills;
    int coins;
    int credited;
    bool bonusShown;
};

TEST(QVFailedResult, CoinBonusesOfTheSkillsAreCreditedAndHandedToTheBanner) {
    // Skill 90 adds 100 coins and skill 92 adds a tenth. With both, the addition comes first: (50
    // + 100) * 1.1 is 165, while the other order would give 155.
    const CoinCase rows[] = {
        {"none", {}, 50, 50, false},
        {"optimistic", {90}, 50, 150, true},
        {"pirates", {92}, 50, 55, true},
        {"both", {90, 92}, 50, 165, true},
    };
    for (const CoinCase& c : rows) {
        SCOPED_TRACE(c.name);
        ResultWorld w;
        BattleSkillManager::listOfSkillInt = c.skills;
        w.profile.userCoin = 1000;
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillData(5, 3, 14, 10, ResultWorld::Coins(c.coins));
        // Despite its name it holds the coins credited: the run's experience is 10 in all of these
        // rows.
        EXPECT_EQ(QV_FailedResult::lastWinningExp, c.credited);
        EXPECT_EQ(w.profile.userCoin, 1000 + c.credited);
        // The label shows the amount with the bonuses already in it, the same as was added to the
        // profile.
        EXPECT_EQ(Text(page->coin), "+" + std::to_string(c.credited));
        EXPECT_EQ(Active(page->coinBouns), c.bonusShown);
        EXPECT_FALSE(Active(page->Loots_Rect)) << "only coins: the loot area is hidden";
    }
}

TEST(QVFailedResult, ALootWithoutCoinsShowsNoCoinsOfAnEarlierRun) {
    ResultWorld w;
    // Stands for what an earlier run left in the static. A loot without a coin item has to
    // overwrite it with 0, or the page would show 120 coins.
    QV_FailedResult::lastWinningExp = 120;
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(5, 3, 14, 10, {});
    EXPECT_EQ(QV_FailedResult::lastWinningExp, 0);
    EXPECT_EQ(Text(page->coin), "+0");
}

TEST(QVFailedResult, RunesAndItemsGoIntoTheBagsAndTheGrid) {
    ResultWorld w;
    std::vector<GameItemPtr> loot = ResultWorld::Coins(7);
    GameItemPtr rune = StaticWeaponData::CloneItem(20003, 0, RarityType::NoRank);
    rune->carryNumber = 1;
    GameItemPtr material = StaticWeaponData::CloneItem(10007, 0, RarityType::NoRank);
    material->carryNumber = 3;
    loot.push_back(rune);
    loot.push_back(material);
    const size_t runesBefore = w.profile.RuneBag.size();
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(5, 3, 14, 10, loot);
    // The coins are not given an icon, so three pieces of loot make two.
    EXPECT_EQ(page->lootIconCount(), 2);
    EXPECT_TRUE(Active(page->Loots_Rect));
    EXPECT_EQ(w.profile.RuneBag.size(), runesBefore + 1);
    EXPECT_EQ(w.Achievement(QV_AchievementType::CollectRune_Common), 1.0);
    // Standing in stage 5 means four stages passed, and those are added to the total.
    EXPECT_EQ(w.Achievement(QV_AchievementType::TotalStagePass), 4.0);
}

// Raises an area from 3 stages to its last and checks what opens: the flags of that area and no
// others, the next area with its reward entry, and, after area 4, the first dark area.
TEST(QVFailedResult, ClearingAnAreaRaisesTheUnlocksOfThatArea) {
    // pointers to the static flags, by row
    struct Row {
        const char* name;
        int area;
        std::vector<bool*> raised;
        bool darkOpens;
        bool newArea;
    };
    // Area 3 raises two flags at once, area 6 none. Area 14 raises the coming-soon flag and still
    // opens area 15.
    const Row rows[] = {
        {"raid", 1, {&VersioningCheck::isPopupRaid}, false, true},
        {"offline", 2, {&VersioningCheck::isPopupOfflineReward}, false, true},
        {"walkAndRunes", 3, {&VersioningCheck::isPopupLuckyWalk, &VersioningCheck::isPopupRunes}, false, true},
        {"eventAndDark", 4, {&VersioningCheck::isPopupEvent, &VersioningCheck::isPopupDarkArea}, true, true},
        {"plain", 6, {}, false, true},
        {"comingSoon", 14, {&VersioningCheck::isComingSoon}, false, true},
    };
    // All seven flags are listed so that the ones a row does not raise are checked too. This needs
    // them to be false again at the start of each row.
    bool* every[] = {&VersioningCheck::isPopupRaid,     &VersioningCheck::isPopupOfflineReward,
                     &VersioningCheck::isPopupLuckyWalk, &VersioningCheck::isPopupRunes,
                     &VersioningCheck::isPopupEvent,     &VersioningCheck::isPopupDarkArea,
                     &VersioningCheck::isComingSoon};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResultWorld w;
        w.profile.userMissionData.clear();
        // The areas before the row's are full and the row's own is the last one open, so clearing
        // it is a first clear.
        for (int a = 1; a < row.area; ++a) w.profile.userMissionData[a] = 15;
        w.profile.userMissionData[row.area] = 3;
        // Standing in stage 16 of 15 gives 15 stages passed, which clears the area.
        QV_FailedResult::instance()->FillData(16, row.area, 15, 10, ResultWorld::Coins(0));
        for (bool* flag : every) {
            const bool expected = std::find(row.raised.begin(), row.raised.end(), flag) != row.raised.end();
            EXPECT_EQ(*flag, expected) << "flag " << (flag - every[0]);
        }
        EXPECT_EQ(w.profile.userMissionData[row.area], 15);
        EXPECT_TRUE(w.profile.userMissionData.contains(row.area + 1)) << "the next area opens";
        EXPECT_TRUE(w.profile.stageReward.contains(row.area + 1));
        EXPECT_EQ(w.profile.userDarkMissionData.contains(1), row.darkOpens);
        EXPECT_EQ(QV_NewAreaReward::area, row.area);
        EXPECT_FALSE(QV_NewAreaReward::isDark);
    }
}

TEST(QVFailedResult, ASecondClearOpensNothingNew) {
    ResultWorld w;
    // Area 1 is already full and area 2 already open, so the same clear that raised the raid flag
    // before has nothing left to open.
    w.profile.userMissionData = {{1, 15}, {2, 15}};
    QV_FailedResult::instance()->FillData(16, 1, 15, 10, ResultWorld::Coins(0));
    EXPECT_FALSE(VersioningCheck::isPopupRaid);
    EXPECT_EQ(QV_NewAreaReward::area, 0);
}

// With one dark area open, three normal areas let the second dark one open, while a single normal
// area does not, since 1 is not fewer than 1.
TEST(QVFailedResult, TheNextDarkAreaOpensOnlyWhileFewerDarkThanNormalAreasAreOpen) {
    struct Row {
        const char* name;
        int normalAreas;
        bool opens;
    };
    for (const Row& row : {Row{"moreNormal", 3, true}, Row{"asManyNormal", 1, false}}) {
        SCOPED_TRACE(row.name);
        ResultWorld w;
        w.profile.userMissionData.clear();
        for (int a = 1; a <= row.normalAreas; ++a) w.profile.userMissionData[a] = 15;
        w.profile.userDarkMissionData = {{1, 2}};
        BattleManager::isDarkMode = true;
        // 99 is far past the last stage and is clamped to 10, so the dark area counts as cleared
        // in both rows.
        QV_FailedResult::instance()->FillData(99, 1, 10, 10, ResultWorld::Coins(0));
        EXPECT_EQ(w.profile.userDarkMissionData[1], 10);
        EXPECT_EQ(w.profile.userDarkMissionData.contains(2), row.opens);
        // The reward entry of the next dark area is made even when the area itself stays closed.
        EXPECT_TRUE(w.profile.stageDarkReward.contains(2));
        EXPECT_EQ(w.profile.userMissionData.size(), static_cast<size_t>(row.normalAreas)) << "no normal area opens";
        EXPECT_FALSE(VersioningCheck::isPopupRaid);
    }
}

TEST(QVFailedResult, ANewRecordIsMeasuredAgainstTheRunsOwnKindOfArea) {
    ResultWorld w;
    // The two kinds hold different bests for the same area: 5 stages would be no record against
    // the normal 10.
    w.profile.userMissionData[3] = 10;
    w.profile.userDarkMissionData = {{3, 2}};
    BattleManager::isDarkMode = true;
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(6, 3, 14, 10, ResultWorld::Coins(0));
    EXPECT_TRUE(Active(page->newRecord)) << "5 stages beat the dark area's 2";
    EXPECT_EQ(w.profile.userDarkMissionData[3], 5);
    EXPECT_EQ(w.profile.userMissionData[3], 10);
}

// Standing in stage 8 passes 7 stages of area 3. That adds 3 * 7 to the score, making 121, and the
// stage level becomes the sum over the areas, 15 + 15 + 7 = 37.
TEST(QVFailedResult, AFailedRunRaisesProgressScoreAndStageLevel) {
    ResultWorld w;
    w.profile.mySimRanking.score = 100;
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(8, 3, 14, 10, ResultWorld::Coins(0));
    EXPECT_TRUE(Active(page->newRecord));
    EXPECT_EQ(w.profile.userMissionData[3], 7);
    EXPECT_EQ(w.profile.mySimRanking.score, 100 + 3 * 7);
    EXPECT_EQ(w.Achievement(QV_AchievementType::StageLv), 15 + 15 + 7);
    // The run did not reach the last stage, so the next area stays closed.
    EXPECT_FALSE(w.profile.userMissionData.contains(4));
}

TEST(QVFailedResult, ATutorialRunBooksNoProgress) {
    ResultWorld w;
    // This step marks the run as the tutorial. The fill below would otherwise count as a full
    // clear of area 1.
    w.profile.userIntroStep = -11;
    w.profile.userMissionData = {{1, 0}};
    w.profile.mySimRanking.score = 0;
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(16, 1, 15, 10, ResultWorld::Coins(20));
    EXPECT_EQ(w.profile.userMissionData, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(w.profile.mySimRanking.score, 0);
    // The stage level is not booked either, so its entry reads as 0.
    EXPECT_EQ(w.Achievement(QV_AchievementType::StageLv), 0.0);
    EXPECT_EQ(Text(page->title), "Tutorial done");
    EXPECT_FALSE(Active(page->beatLine));
    EXPECT_EQ(QV_FailedResult::lastWinningExp, 20) << "its coins are still paid";
}

TEST(QVFailedResult, AnotherModeEndingHereBooksNoAreaProgress) {
    for (MultiPlayMode mode : {MultiPlayMode::HitBox, MultiPlayMode::TimeAttack}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ResultWorld w;
        w.hub->CurrentGameMode = mode;
        // With the dark flag still up, a booking that looked at the flag and not at the mode would
        // land in the dark areas, so both maps are checked.
        BattleManager::isDarkMode = true;  // left over from an earlier dark run
        const auto normal = w.profile.userMissionData;
        w.profile.mySimRanking.score = 0;
        QV_FailedResult::instance()->FillData(16, 2, 15, 10, ResultWorld::Coins(0));
        EXPECT_EQ(w.profile.userMissionData, normal);
        EXPECT_TRUE(w.profile.userDarkMissionData.empty()) << "no dark area opens";
        EXPECT_EQ(w.profile.mySimRanking.score, 0);
    }
}

// Takes the way through the hub and not a direct fill: GameOver leads, after a delay, to the time
// attack's own result, with no area progress booked although the dark flag is up.
TEST(QVFailedResult, ADeathInTimeAttackEndsOnTheTimeAttackResultWithNoTimeLeft) {
    ResultWorld w;
    w.hub->CurrentGameMode = MultiPlayMode::TimeAttack;
    BattleManager::isDarkMode = true;
    BattleManager::missionFloorNumber = 2;
    BattleManager::missionSessionId = 5;
    BattleScreens::Get().SetGameOverCount(1);
    const auto normal = w.profile.userMissionData;
    w.hub->GameOver(0);
    // Gives the hub time to bring up the result page, which does not open within GameOver itself.
    w.tw.RunSeconds(2.2f);
    ASSERT_EQ(w.hub->lastResultPage, BattleResultPage::TimeAttack);
    const QV_FailedResult* page = QV_FailedResult::instance();
    EXPECT_EQ(page->filled().kind, ResultPageKind::TimeAttack);
    // Dying leaves no time, whatever the clock said, so the run can earn no star for it.
    EXPECT_EQ(page->filled().finishTicks, 0);
    EXPECT_EQ(w.profile.userMissionData, normal);
    EXPECT_TRUE(w.profile.userDarkMissionData.empty());
}

// One way of leaving the page: the state before Exit, and where it has to lead.
struct ExitCase {
    const char* name;
    // session is the stage number Exit looks at. It is set apart from the stage given to FillData.
    int introStep, session;
    MultiPlayMode mode;
    bool cleared;
    int offered;  // the area the go-on popup offers; 0 for home
    int introAfter;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class QVFailedResultExit : public testing::TestWithParam<ExitCase> {};

TEST_P(QVFailedResultExit, ExitGoesHomeOrOffersTheNextOrTheSameArea) {
    const ExitCase& c = GetParam();
    ResultWorld w;
    w.profile.userIntroStep = c.introStep;
    w.hub->CurrentGameMode = c.mode;
    // Raised first, so that the check for going home can see Exit lower it.
    BattleManager::isGameOver = true;
    QV_FailedResult* page = QV_FailedResult::instance();
    // 16 of 15 clears the area, while 5 leaves it at four stages passed.
    page->FillData(c.cleared ? 16 : 5, 3, 15, 10, ResultWorld::Coins(0));
    // Set after the fill, which so ran with the fixture's 9, and before Exit, which decides by it.
    BattleManager::missionSessionId = c.session;
    page->Exit();
    // Gives null when no popup is open, and that is how the rows that go home are told apart.
    QV_AAA_DirectGoNextArea* offer = on_demand::Current<QV_AAA_DirectGoNextArea>().get();
    if (c.offered == 0) {
        EXPECT_EQ(offer, nullptr);
        EXPECT_FALSE(BattleManager::isGameOver);
        // The loader's target is read a little later, as the change of scene need not start within
        // Exit.
        w.tw.RunSeconds(0.25f);
        EXPECT_EQ(w.loader->targetScene(), MapManager::MenuUI);
    } else {
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->currentArea, c.offered);
    }
    EXPECT_EQ(w.profile.userIntroStep, c.introAfter);
}

// A cleared area 3 offers area 4, but in the main mode alone. Intro step -11 offers area 3 again
// and moves on to step 0, as long as the session is below 40; at 40 the run is treated as any
// other and the step stays. Step 0 offers the same area even after a clear.
INSTANTIATE_TEST_SUITE_P(
    Rows, QVFailedResultExit,
    testing::Values(ExitCase{"FailedGoesHome", 8, 16, MultiPlayMode::None, false, 0, 8},
                    ExitCase{"ClearedOffersTheNextArea", 8, 16, MultiPlayMode::None, true, 4, 8},
                    ExitCase{"AnotherModeGoesHome", 8, 16, MultiPlayMode::HitBox, true, 0, 8},
                    ExitCase{"FirstRunOffersTheSameArea", -11, 16, MultiPlayMode::None, false, 3, 0},
                    ExitCase{"FirstRunPastStage40IsOrdinary", -11, 40, MultiPlayMode::None, false, 0, -11},
                    ExitCase{"IntroStepZeroOffersTheSameArea", 0, 39, MultiPlayMode::None, true, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QVFailedResult, AGainAcrossTwoLevelsWrapsTheBarTwiceAndPaysTwentyGems) {
    ResultWorld w;
    w.profile.userLv = 1;
    w.profile.userExp = 0;
    w.profile.userGem = 5;
    // Enough for levels 1 and 2 with 3 left over, so the profile ends at level 3 with 3
    // experience. Two levels pay 20 gems, which takes 5 to 25.
    const int gain = QV_PlayerExp::NextExp(1) + QV_PlayerExp::NextExp(2) + 3;
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(5, 3, 14, gain, ResultWorld::Coins(0));
    // The fill of the page leaves the old level on show; the label steps up while the bar runs.
    EXPECT_EQ(page->shownLevel(), 1);
    page->Show();
    // the account level-up popup tells the two levels and the gems, and the page waits for it
    ASSERT_TRUE(w.tw.RunUntil([] { return QV_AccountLevelUp::IsOpen(); }, 400));
    QV_AccountLevelUp* popup = QV_AccountLevelUp::instance();
    EXPECT_EQ(popup->oldLevel, 1);
    EXPECT_EQ(popup->newLevel, 3);
    EXPECT_EQ(popup->gems, 20);
    EXPECT_FALSE(page->lootRevealed());
    // The page stands still behind the popup, so without this press neither the bar nor the loot
    // would go on.
    popup->PressClose();
    ASSERT_TRUE(w.tw.RunUntil([page] { return page->expFilled(); }, 400));
    EXPECT_EQ(page->shownLevel(), 3) << "the level label stepped twice";
    EXPECT_EQ(Text(page->level), "3");
    EXPECT_EQ(w.profile.userLv, 3);
    EXPECT_EQ(w.profile.userExp, 3);
    EXPECT_EQ(w.profile.userGem, 25);
    ASSERT_TRUE(w.tw.RunUntil([page] { return page->lootRevealed(); }, 400)) << "the loot follows the fill";
}

TEST(QVFailedResult, TheRevealPausesForTheFillAndGoesOnAfterIt) {
    ResultWorld w;
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillData(5, 3, 14, 10, ResultWorld::Coins(0));
    page->Show();
    // The pause is a clip speed of 0: the clip stays where its event stopped it until the bar is
    // full.
    ASSERT_TRUE(w.tw.RunUntil([page] { return page->AnotherAni->GetState(QV_FailedResult::kShowClip)->speed() == 0; },
                              200))
        << "the reveal's event paused it";
    EXPECT_FALSE(page->expFilled());
    ASSERT_TRUE(w.tw.RunUntil([page] { return page->lootRevealed(); }, 400));
    // The speed has to be back at 1, or the rest of the clip would not play and the loot would
    // stay hidden.
    EXPECT_EQ(page->AnotherAni->GetState(QV_FailedResult::kShowClip)->speed(), 1.0f);
}

// The page of a failed run with its loot revealed, in landscape and upright windows: every label a
// text of the table inside the window, the box inside the window, and the header, the bar, the
// loot and the exit button inside the box.
TEST(QVFailedResult, ItsLabelsLootAndExitFitLandscapeAndUprightWindows) {
    // The window's size is fixed when the world is made, so each size gets a world of its own.
    for (eng::Vector2 window : testing_support::kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        ResultWorld w({.device = {.screenWidth = static_cast<int>(window.x), .screenHeight = static_cast<int>(window.y)}});
        // Loads the text table over the fixture's short texts, so that the labels are measured
        // with the words they really show.
        GameLanguageManager::InitText();
        std::vector<GameItemPtr> loot = ResultWorld::Coins(120);
        for (int id : {10002, 10003}) {
            GameItemPtr item = StaticWeaponData::CloneItem(id, 0, RarityType::NoRank);
            ASSERT_NE(item, nullptr) << id;
            item->carryNumber = 2;
            loot.push_back(item);
        }
        QV_FailedResult* page = QV_FailedResult::instance();
        page->FillData(8, 3, 40, 60, loot);
        page->Show();
        ASSERT_TRUE(w.tw.RunUntil([page] { return page->lootRevealed(); }, 500));
        // The lower bound keeps the check from passing on a page that shows hardly any labels.
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*page->gameObject(), window), 6);
        // Find may give null, which the next line catches. The cast relies on Box being a
        // RectTransform.
        const auto* box = static_cast<eng::RectTransform*>(page->transform()->Find("Box"));
        ASSERT_NE(box, nullptr);
        testing_support::ExpectInsideWindow(*box, window);
        EXPECT_GT(page->lootIconCount(), 0);
        // the loot's pictures sit side by side, none over another
        std::vector<eng::Rect> cells;
        // The grid may also hold inactive cells or cells without a frame; these are skipped and
        // not measured.
        for (int i = 0; i < page->grid->childCount(); ++i) {
            eng::Transform* cell = page->grid->GetChild(i);
            eng::Transform* frame = cell->gameObject()->activeSelf() ? cell->Find("Frame") : nullptr;
            if (frame) cells.push_back(eng::RectTransform::Of(frame)->screenRect());
        }
        // Two items besides the coins were put in, and with fewer than two cells the comparison
        // below would check nothing.
        EXPECT_GE(cells.size(), 2u);
        // Takes each pair once. Two cells are apart if they are separated on one axis, to either
        // side, and half a pixel of overlap is allowed for rounding.
        for (size_t a = 0; a < cells.size(); ++a)
            for (size_t b = a + 1; b < cells.size(); ++b)
                EXPECT_TRUE(cells[a].xMax() <= cells[b].xMin() + 0.5f || cells[b].xMax() <= cells[a].xMin() + 0.5f ||
                            cells[a].yMax() <= cells[b].yMin() + 0.5f || cells[b].yMax() <= cells[a].yMin() + 0.5f)
                    << "cells " << a << " and " << b << " overlap";
        // The failed header is the one measured because 7 of 40 stages do not clear the area.
        for (eng::Transform* part : {page->Fail_Rect->transform(), page->expBar->transform(), page->Loots_Rect->transform(),
                                     page->exitButton->transform()}) {
            SCOPED_TRACE(part->gameObject()->name());
            EXPECT_TRUE(testing_support::LiesWithin(*eng::RectTransform::Of(part), *box));
        }
    }
}

}  // namespace
