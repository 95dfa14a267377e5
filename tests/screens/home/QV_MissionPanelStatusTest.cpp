#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/SaveDataManager.h"
#include "data/progress/ProgressServices.h"
#include "data/progress/QV_SimRanking.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/home/QV_BattlePassPage.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_ReachReward.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/ui/QV_PopBase.h"
#include "data/text/GameLanguageManager.h"
#include "support/LayoutFit.h"

namespace {

using testing_support::MissionPageWorld;

void SetKills(UserProfile& profile, double kills) {
    const int id = static_cast<int>(QV_AchievementType::Campaign_Normal);
    profile.userAchievementMap.insert_or_assign(id, UserSetting(id, 0, kills));
}

void MakeVip(UserProfile& profile) {
    const int id = static_cast<int>(QV_AchievementType::Campaign_VIP);
    profile.userAchievementMap.insert_or_assign(id, UserSetting(id, 0, 1.0));
}

int BoxOfRarity(RarityType rarity) {
    for (const auto& [id, box] : StaticDrawTreasureData::treasureBoxData()) {
        if (box.rarity == rarity) return id;
    }
    ADD_FAILURE() << "no box of that rarity";
    return 0;
}

int LitDots(const QV_MissionPanel& page) {
    int lit = 0;
    for (const auto& dot : page.Dot_Green) lit += dot->gameObject()->activeSelf() ? 1 : 0;
    return lit;
}

int MarkerPoint(const QV_MissionPanel& page) {
    for (size_t i = 0; i < page.Dot_Point.size(); ++i) {
        if (page.Dot_Progress->parent() == page.Dot_Point[i].get()) return static_cast<int>(i);
    }
    return -1;
}

// The dots count the stages towards the area's next reward: the marker stands on the whole
// part of 7 - 0.7 x the stages missing, the green dots up to it are lit, and a due reward puts
// the marker on the gift, whose tick waits for the end of the intro.
TEST(QVMissionPanelStatus, TheDotsShowTheStagesTowardsTheNextReward) {
    struct Case {
        const char* name;
        int mark;
        int best;
        int introStep;
        int point;
        int lit;
        bool tick;
        bool open;
    };
    const Case cases[] = {
        {"NewPlayer", 0, 0, -11, 0, 1, false, false},
        {"SevenOfTen", 0, 7, 9, 4, 5, false, false},
        {"SevenOfTwenty", 10, 17, 9, 4, 5, false, false},
        {"OneMissing", 0, 9, 9, 6, 7, false, false},
        {"DueAfterTheIntro", 0, 10, 9, 7, 8, true, false},
        {"DueDuringTheIntro", 0, 10, 4, 7, 8, false, false},
        {"DueDuringTheGuideWithFiveAreas", 0, 12, 6, 7, 8, false, false},
        {"AllPaid", 40, 40, 9, 7, 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        UserProfile& profile = home.profile();
        if (std::string(c.name) == "DueDuringTheGuideWithFiveAreas") testing_support::ReachAreas(profile, 5);
        // the dots show the earliest area with a reward left: area 1, or the last area once
        // every area is paid
        const int area = c.open ? QV_ReachReward::kNormalAreas : 1;
        for (int paid = 1; paid < area; ++paid) profile.stageReward[paid] = 40;
        profile.stageReward[area] = c.mark;
        profile.userMissionData[area] = c.best;
        profile.userIntroStep = c.introStep;
        home.page->RefreshDot(false);
        EXPECT_EQ(MarkerPoint(*home.page), c.point);
        EXPECT_EQ(LitDots(*home.page), c.lit);
        EXPECT_EQ(home.page->Gift_CloseTick->gameObject()->activeSelf(), c.tick);
        EXPECT_EQ(home.page->Gift_Open->gameObject()->activeSelf(), c.open);
        EXPECT_EQ(home.page->Gift_Close->gameObject()->activeSelf(), !c.open);
        EXPECT_EQ(home.page->bestResult->text(), std::to_string(c.best));
    }
}

// A mark above the best stage (a profile from elsewhere) is kept: lowering it would pay the
// rewards up to it a second time. Nothing is lit towards a reward that far away.
TEST(QVMissionPanelStatus, AMarkAboveTheBestStageIsKept) {
    MissionPageWorld home;
    home.profile().stageReward[1] = 20;
    home.profile().userMissionData[1] = 12;
    home.page->RefreshDot(false);
    EXPECT_EQ(home.profile().stageReward[1], 20);
    EXPECT_EQ(MarkerPoint(*home.page), 0);
    EXPECT_EQ(LitDots(*home.page), 0);
    EXPECT_FALSE(QV_ReachReward::IsDue(1, false));
}

// The battle pass panel: the tier, the kills since it out of the tier's span, and the bar; at
// the last tier there is no next one, so the kills since it and a full bar.
TEST(QVMissionPanelStatus, TheBattlePassPanelCountsTheKillsOfTheTier) {
    struct Case {
        double kills;
        const char* tier;
        const char* killText;
        float fill;
    };
    for (const Case& c : {Case{0, "0", "0/50", 0.0f}, Case{130, "2", "30/50", 0.6f}, Case{1100, "11", "100/200", 0.5f},
                          Case{7000, "25", "0", 1.0f}, Case{7300, "25", "300", 1.0f}}) {
        SCOPED_TRACE(c.kills);
        MissionPageWorld home;
        SetKills(home.profile(), c.kills);
        home.page->SetBP();
        EXPECT_EQ(home.page->BP_Tier->text(), c.tier);
        EXPECT_EQ(home.page->BP_Kill->text(), c.killText);
        EXPECT_FLOAT_EQ(home.page->BP_KillBar->fillAmount(), c.fill);
        EXPECT_FALSE(std::isnan(home.page->BP_KillBar->fillAmount()));
    }
}

// A Rare box opened 100 minutes ago needs 240: 02:20:00 left, the bar at 100/240; once its time
// has run out the timer rests at zero and the next refresh shows it ready.
TEST(QVMissionPanelStatus, TheOpeningBoxCountsDownToReady) {
    MissionPageWorld home;
    const DateTime start = QV_TimeUtils::GetTimeNow();
    home.profile().treasureBoxSlot[2] = SaveTreasureBoxClass{BoxOfRarity(RarityType::Rare), start.ticks - 100 * kTicksPerMinute};
    home.page->RefreshTreasureBox();
    home.page->UpdateCountDowns();
    EXPECT_TRUE(home.page->openingBox);
    EXPECT_DOUBLE_EQ(home.page->getNeedSec, 240 * 60.0);
    EXPECT_EQ(home.page->TB_OpeningTime->text(), "02:20:00");
    EXPECT_NEAR(home.page->TB_OpeningBarIcon->fillAmount(), 100.0f / 240.0f, 1e-4f);
    EXPECT_TRUE(home.page->TB_OpeningGroup->activeSelf());
    EXPECT_FALSE(home.page->TB_CanGet->activeSelf());
    EXPECT_FALSE(home.page->TB_HaveBoxIcon->activeSelf());

    home.world.SetNow(start.AddTicks(141 * kTicksPerMinute));
    home.page->UpdateCountDowns();
    EXPECT_EQ(home.page->TB_OpeningTime->text(), "00:00:00");
    EXPECT_FALSE(home.page->TB_CanGet->activeSelf()) << "the ready marks wait for the refresh";
    home.page->RefreshTreasureBox();
    EXPECT_TRUE(home.page->TB_CanGet->activeSelf());
    EXPECT_TRUE(home.page->TB_HaveBoxIcon->activeSelf());
}

// A box that waits without opening shows the box mark only.
TEST(QVMissionPanelStatus, AWaitingBoxShowsTheBoxMarkOnly) {
    MissionPageWorld home;
    home.profile().treasureBoxSlot[1] = SaveTreasureBoxClass{BoxOfRarity(RarityType::Worn), 0};
    home.page->RefreshTreasureBox();
    EXPECT_FALSE(home.page->openingBox);
    EXPECT_TRUE(home.page->TB_HaveBoxIcon->activeSelf());
    EXPECT_FALSE(home.page->TB_OpeningGroup->activeSelf());
    EXPECT_FALSE(home.page->TB_CanGet->activeSelf());
}

// A box opening whose id the box table does not know shows no count-down, and says so.
TEST(QVMissionPanelStatus, AnOpeningBoxMissingFromTheTableIsLogged) {
    MissionPageWorld home;
    home.profile().treasureBoxSlot[0] = SaveTreasureBoxClass{999, QV_TimeUtils::GetTimeNow().ticks};
    home.page->RefreshTreasureBox();
    EXPECT_FALSE(home.page->openingBox);
    EXPECT_TRUE(home.tw().log().Contains("treasure box 999 being opened is not in the box table", eng::LogLevel::Error));
    EXPECT_TRUE(QV_DrawTreasureBox::instance()->Collect(0).empty());
    EXPECT_TRUE(home.tw().log().Contains("treasure box 999 in slot 0 is not in the box table", eng::LogLevel::Error));
    EXPECT_EQ(home.profile().treasureBoxSlot.count(0), 1u) << "the box stays where it was";
}

// The raid timer counts down to the daily reset in whole hours and rests at zero past it.
TEST(QVMissionPanelStatus, TheRaidTimerNeverGoesBelowZero) {
    struct Case {
        int64_t fromNow;
        const char* text;
    };
    for (const Case& c : {Case{kTicksPerHour + 2 * kTicksPerMinute + 3 * eng::kTicksPerSecond, "01:02:03"},
                          Case{28 * kTicksPerHour + 40 * kTicksPerMinute, "28:40:00"},
                          Case{-5 * kTicksPerMinute, "00:00:00"}, Case{0, "00:00:00"}}) {
        SCOPED_TRACE(c.text);
        MissionPageWorld home;
        home.page->RaidBtn->Obj2->SetActive(true);
        home.page->refreshTime = QV_TimeUtils::GetTimeNow().AddTicks(c.fromNow);
        home.page->UpdateCountDowns();
        EXPECT_EQ(home.page->RaidBtn->FontPro2->text(), c.text);
    }
}

// The ranking panel: the player's rank among the rivals, the player's icon, the reward hint.
TEST(QVMissionPanelStatus, TheRankingPanelShowsThePlayersRank) {
    MissionPageWorld home;
    home.profile().iconId = 3;
    home.profile().simRankingDay_3_CanGetReward = true;
    home.profile().mySimRanking.score = 1'000'000;
    home.page->RefreshRanking();
    EXPECT_EQ(home.page->ranking->text(), "1");
    EXPECT_EQ(home.page->playerIcon->sprite(), "PlayerIcon/3");
    EXPECT_TRUE(home.page->rankingHints->activeSelf());
    EXPECT_EQ(QV_SimRanking::LoadData().size(), static_cast<size_t>(QV_SimRanking::kRivalCount));
}

// Reloads the saved profile, as a restart does.
void Reload() {
    SaveDataManager::SaveUserProfile_Locally(false);
    SaveDataManager::LoadUserProfile_Locally();
    ASSERT_TRUE(SaveDataManager::GetProfile());
}

// Each reward pays once: a second press pays nothing, and neither does a press after a restart.
TEST(QVMissionPanelStatus, EachRewardPaysOnceAcrossASaveAndReload) {
    struct Case {
        const char* name;
        std::function<void(MissionPageWorld&)> prepare;
        // what a press paid: tiers, items or rewards
        std::function<int()> press;
        int firstPaid;
        std::function<bool(const UserProfile&)> marked;
    };
    const Case cases[] = {
        {"ReachReward",
         [](MissionPageWorld& home) { home.profile().userMissionData[1] = 15; },
         [] {
             QV_ReachReward* popup = QV_ReachReward::instance();
             popup->Setup();
             return popup->Collect() ? 1 : 0;
         },
         1, [](const UserProfile& p) { return p.stageReward.at(1) == 10; }},
        {"BattlePassNormal", [](MissionPageWorld& home) { SetKills(home.profile(), 130); },
         [] { return QV_BattlePassPage::instance()->CollectNormal(); }, 3,
         [](const UserProfile&) { return QV_BattlePass::IsNormalTaken(2) && !QV_BattlePass::IsNormalTaken(3); }},
        {"BattlePassVip",
         [](MissionPageWorld& home) {
             SetKills(home.profile(), 130);
             MakeVip(home.profile());
         },
         [] { return QV_BattlePassPage::instance()->CollectVIP(); }, 3,
         [](const UserProfile&) { return QV_BattlePass::IsVIPTaken(0) && !QV_BattlePass::IsNormalTaken(0); }},
        {"TreasureBox",
         [](MissionPageWorld& home) {
             home.profile().treasureBoxSlot[0] =
                 SaveTreasureBoxClass{BoxOfRarity(RarityType::Worn), QV_TimeUtils::GetTimeNow().ticks - kTicksPerHour};
         },
         [] { return QV_DrawTreasureBox::instance()->Collect(0).empty() ? 0 : 1; }, 1,
         [](const UserProfile& p) { return p.treasureBoxSlot.count(0) == 0; }},
        {"RankingReward",
         [](MissionPageWorld& home) {
             home.profile().simRankingDay_3_CanGetReward = true;
             home.profile().mySimRanking.score = 1'000'000;
         },
         [] {
             QV_SimRankingPage* page = QV_SimRankingPage::instance();
             page->Setup();
             return page->CollectReward() == QV_SimRanking::RewardOfRank(1) ? 1 : 0;
         },
         1, [](const UserProfile& p) { return !p.simRankingDay_3_CanGetReward; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        c.prepare(home);
        const int gems = home.profile().userGem, coins = home.profile().userCoin;
        EXPECT_EQ(c.press(), c.firstPaid);
        EXPECT_TRUE(c.marked(*SaveDataManager::GetProfile()));
        const int gemsPaid = SaveDataManager::GetProfile()->userGem, coinsPaid = SaveDataManager::GetProfile()->userCoin;
        EXPECT_TRUE(gemsPaid > gems || coinsPaid > coins || std::string(c.name) == "TreasureBox");
        EXPECT_EQ(c.press(), 0) << "a second press";
        Reload();
        EXPECT_TRUE(c.marked(*SaveDataManager::GetProfile()));
        EXPECT_EQ(c.press(), 0) << "a press after the restart";
        EXPECT_EQ(SaveDataManager::GetProfile()->userGem, gemsPaid);
        EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, coinsPaid);
    }
}

// The ranking page lists the leading rows in rank order with the player in its place.
TEST(QVMissionPanelStatus, TheRankingPageListsThePlayerInItsPlace) {
    MissionPageWorld home;
    home.profile().playerName = std::string("Ada");
    std::vector<SimRankingClass> rivals(QV_SimRanking::kRivalCount);
    for (size_t i = 0; i < rivals.size(); ++i) {
        rivals[i].name = "Rival" + std::to_string(i);
        rivals[i].score = 1000 - static_cast<int>(i) * 10;
        rivals[i].RefreshSec = QV_SimRanking::kRefreshSec;
        rivals[i].lastRefreshTime = QV_TimeUtils::GetTimeNow().ticks;
    }
    ASSERT_TRUE(QV_SimRanking::SaveData(rivals));
    home.profile().mySimRanking.score = 975;
    QV_SimRankingPage* page = QV_SimRankingPage::instance();
    page->Setup();
    EXPECT_EQ(page->rows[0]->text(), "1. Rival0  1000");
    EXPECT_EQ(page->rows[2]->text(), "3. Rival2  980");
    EXPECT_EQ(page->rows[3]->text(), "4. Ada  975");
    EXPECT_EQ(page->rows[4]->text(), "5. Rival3  970");
    EXPECT_EQ(page->playerRow->text(), "4. Ada  975");
    EXPECT_EQ(home.profile().mySimRanking.currentRank, 4);
}

// A name that holds markup tags (a stored ranking edited outside the game, a player's own name)
// is shown as written: the rows are plain text.
TEST(QVMissionPanelStatus, NamesOnTheRankingPageAreShownAsWrittenNotAsMarkup) {
    MissionPageWorld home;
    home.profile().playerName = std::string("<size=90>Ada</size>");
    std::vector<SimRankingClass> rivals(QV_SimRanking::kRivalCount);
    for (size_t i = 0; i < rivals.size(); ++i) {
        rivals[i].name = i == 0 ? std::string("<color=#ff0000>Red</color>") : "Rival" + std::to_string(i);
        rivals[i].score = 1000 - static_cast<int>(i) * 10;
        rivals[i].RefreshSec = QV_SimRanking::kRefreshSec;
        rivals[i].lastRefreshTime = QV_TimeUtils::GetTimeNow().ticks;
    }
    ASSERT_TRUE(QV_SimRanking::SaveData(rivals));
    QV_SimRankingPage* page = QV_SimRankingPage::instance();
    page->Setup();
    EXPECT_EQ(page->rows[0]->text(), "1. <color=#ff0000>Red</color>  1000");
    for (const eng::Text* row : page->rows) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->supportRichText());
    }
    EXPECT_FALSE(page->playerRow->supportRichText());
}

// The VIP track pays only a VIP player; no track pays a tier not reached.
TEST(QVMissionPanelStatus, TheBattlePassPaysReachedTiersOnlyAndTheVipTrackOnlyAVip) {
    MissionPageWorld home;
    SetKills(home.profile(), 60);
    EXPECT_EQ(QV_BattlePassPage::instance()->CollectVIP(), 0);
    EXPECT_FALSE(QV_BattlePass::TakeNormal(2));
    EXPECT_EQ(QV_BattlePassPage::instance()->CollectNormal(), 2);
    EXPECT_EQ(home.profile().userCoin, QV_BattlePassPage::NormalCoinsOf(0) + QV_BattlePassPage::NormalCoinsOf(1));
}

// One box opens at a time; a box pays only once its time has run out.
TEST(QVMissionPanelStatus, OneBoxOpensAtATime) {
    MissionPageWorld home;
    const int id = BoxOfRarity(RarityType::Uncommon);
    home.profile().treasureBoxSlot[0] = SaveTreasureBoxClass{id, 0};
    home.profile().treasureBoxSlot[3] = SaveTreasureBoxClass{id, 0};
    QV_DrawTreasureBox* page = QV_DrawTreasureBox::instance();
    page->ShowPage();
    EXPECT_TRUE(page->StartOpening(3));
    EXPECT_FALSE(page->StartOpening(0)) << "another box is opening";
    EXPECT_EQ(QV_DrawTreasureBox::OpeningSlot(), 3);
    EXPECT_TRUE(page->Collect(3).empty()) << "not ready yet";
    home.world.SetNow(QV_TimeUtils::GetTimeNow().AddTicks(121 * kTicksPerMinute));
    EXPECT_FALSE(page->Collect(3).empty());
    EXPECT_EQ(home.profile().treasureBoxSlot.count(3), 0u);
    EXPECT_TRUE(page->StartOpening(0));
}

// Each panel's press opens its page over the home screen, which hides the page's touch area
// while it is open and gives it back when it closes.
TEST(QVMissionPanelStatus, EachPanelOpensItsPageAndTheHomeComesBackOnClose) {
    struct Case {
        const char* name;
        std::function<eng::Button*(QV_MissionPanel&)> button;
        std::function<QV_PopBase*()> live;
    };
    const Case cases[] = {
        {"BattlePass", [](QV_MissionPanel& p) { return p.BP_Btn.get(); },
         []() -> QV_PopBase* { return QV_BattlePassPage::IsOpen() ? QV_BattlePassPage::instance() : nullptr; }},
        {"TreasureBox", [](QV_MissionPanel& p) { return p.DrawTreasureBoxBtn->GetComponent<eng::Button>(); },
         []() -> QV_PopBase* { return QV_DrawTreasureBox::IsOpen() ? QV_DrawTreasureBox::instance() : nullptr; }},
        {"Ranking", [](QV_MissionPanel& p) { return p.Ranking_Btn->gameObject()->GetComponent<eng::Button>(); },
         []() -> QV_PopBase* { return QV_SimRankingPage::IsOpen() ? QV_SimRankingPage::instance() : nullptr; }},
        {"Gift", [](QV_MissionPanel& p) { return p.Gift_Progress->gameObject()->GetComponent<eng::Button>(); },
         []() -> QV_PopBase* { return QV_ReachReward::IsOpen() ? QV_ReachReward::instance() : nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        eng::Button* button = c.button(*home.page);
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        home.tw().RunFrames(2);
        QV_PopBase* page = c.live();
        ASSERT_TRUE(page) << "the page opened";
        EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
        page->Exit();
        home.tw().RunFrames(120);
        EXPECT_FALSE(c.live()) << "the page closed";
        EXPECT_TRUE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    }
}

// Pressing the gift opens the reach reward popup while the area has rewards left, and does
// nothing once all four are paid.
TEST(QVMissionPanelStatus, TheGiftOpensTheReachRewardUntilAllArePaid) {
    for (int mark : {0, 40}) {
        SCOPED_TRACE(mark);
        MissionPageWorld home;
        home.profile().stageReward[1] = mark;
        home.page->currentArea = 1;
        home.page->OnClickTreasureBox();
        EXPECT_EQ(QV_ReachReward::IsOpen(), mark < 40);
    }
}

}  // namespace

namespace {

// The pages the panels open keep their labels readable inside a landscape and a portrait window.
TEST(QVMissionPanelStatusPages, ThePagesFitEachWindow) {
    const std::vector<std::pair<const char*, std::function<eng::GameObject*()>>> pages = {
        {"ReachReward", [] { QV_ReachReward* p = QV_ReachReward::instance(); p->Setup(); return p->gameObject(); }},
        {"BattlePass", [] { QV_BattlePassPage* p = QV_BattlePassPage::instance(); p->Setup(); return p->gameObject(); }},
        {"TreasureBox", [] { QV_DrawTreasureBox* p = QV_DrawTreasureBox::instance(); p->ShowPage(); return p->gameObject(); }},
        {"Ranking", [] { QV_SimRankingPage* p = QV_SimRankingPage::instance(); p->Setup(); return p->gameObject(); }},
    };
    for (eng::Vector2 window : testing_support::kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        for (const auto& [name, open] : pages) {
            SCOPED_TRACE(name);
            testing_support::TestWorldOptions options;
            options.device.screenWidth = static_cast<int>(window.x);
            options.device.screenHeight = static_cast<int>(window.y);
            testing_support::ProfileWorld world(options);
            GameLanguageManager::InitText();
            ProfileChecker::CheckProfile();
            world.profile->treasureBoxSlot[0] = SaveTreasureBoxClass{10501, QV_TimeUtils::GetTimeNow().ticks};
            eng::GameObject* root = open();
            world.tw.RunFrames(2);
            EXPECT_GT(testing_support::ExpectLabelsReadableInside(*root, window), 0);
        }
    }
}

}  // namespace
