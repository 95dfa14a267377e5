#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/content/StaticEventWeekData.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/SaveDataManager.h"
#include "data/progress/ProgressServices.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/home/QV_BattlePassPage.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/modes/QV_ChristmasChangeItemUIManager.h"
#include "screens/modes/QV_Event.h"
#include "screens/modes/QV_LuckyWalkPage.h"
#include "screens/modes/QV_Raid.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/pages/QV_EventWeek.h"
#include "screens/pages/QV_FacebookLogin.h"
#include "screens/pages/QV_InviteFd.h"
#include "screens/pages/QV_PopupDailyRewardPage.h"
#include "screens/pages/QV_PopupOfflineReward.h"
#include "screens/pages/QV_PopupPPackage.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

using testing_support::MissionPageWorld;
using testing_support::ReachAreas;

constexpr const char* kClick = "MenuEffect/NormalMenuSelect";
constexpr const char* kMenu = "MenuEffect/OpenOverlayPanel";

bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeSelf(); }

eng::GameObject* FindDoor(QV_MissionPanel& page, const std::string& name) {
    for (eng::Transform* t : page.gameObject()->GetComponentsInChildren<eng::Transform>(true)) {
        if (t->gameObject()->name() == name) return t->gameObject();
    }
    return nullptr;
}

// The sounds played since `from`.
std::vector<std::string> PlayedSince(size_t from) {
    const auto& played = SoundHandler::Get().played();
    return {played.begin() + static_cast<std::ptrdiff_t>(std::min(from, played.size())), played.end()};
}

std::string NoticeText() {
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    return notice && notice->TheMsg ? notice->TheMsg->text() : std::string("no notice");
}

// Which doors progress shows: raids from 2 areas, the offline reward from 3, the lucky walk from
// 4, the events and treasure box pages from intro step 7 (or 6 with 5 areas), the social log-in
// before the first share and outside the regional edition. The locked faces stay hidden.
TEST(QVMissionPanelDoors, ProgressShowsTheDoorsOfItsTable) {
    struct Case {
        const char* name;
        int areas;
        int introStep;
        int facebookStep;
        bool regional;
        bool raid, offline, luckyWalk, events, social;
    };
    const Case cases[] = {
        {"NewProfile", 1, 0, 0, false, false, false, false, false, true},
        {"TwoAreas", 2, 0, 0, false, true, false, false, false, true},
        {"ThreeAreas", 3, 0, 0, false, true, true, false, false, true},
        {"FourAreas", 4, 0, 0, false, true, true, true, false, true},
        {"GuideEndWithFourAreas", 4, 6, 0, false, true, true, true, false, true},
        {"GuideEndWithFiveAreas", 5, 6, 0, false, true, true, true, true, true},
        {"GuideOverWithOneArea", 1, 7, 0, false, false, false, false, true, true},
        {"LoggedIn", 1, 0, 1, false, false, false, false, false, true},
        {"SharedOnce", 1, 0, 2, false, false, false, false, false, false},
        {"RegionalEdition", 1, 0, 0, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        ReachAreas(home.profile(), c.areas);
        home.profile().userIntroStep = c.introStep;
        home.profile().FacebookStep = c.facebookStep;
        home.login->isCHOS = c.regional;
        // the locked faces are hidden by the rules whatever was shown before
        home.page->EventBtn_Locked->SetActive(true);
        home.page->LuckyWalkBtn_Locked->SetActive(true);
        home.page->Setup();
        QV_MissionPanel& page = *home.page;
        EXPECT_EQ(page.RaidBtn->gameObject()->activeSelf(), c.raid);
        EXPECT_EQ(page.OfflineReward->gameObject()->activeSelf(), c.offline);
        EXPECT_EQ(Shown(page.LuckyWalkBtn), c.luckyWalk);
        EXPECT_EQ(Shown(page.EventBtn), c.events);
        EXPECT_EQ(Shown(page.DrawTreasureBoxBtn), c.events);
        EXPECT_EQ(Shown(page.Facebook_Btn), c.social);
        EXPECT_FALSE(Shown(page.EventBtn_Locked));
        EXPECT_FALSE(Shown(page.LuckyWalkBtn_Locked));
    }
}

// The regional side bar: its package plate hidden, the package door taking presses only
// outside the regional edition.
TEST(QVMissionPanelDoors, TheRegionalEditionTurnsThePackageDoorOff) {
    for (bool regional : {false, true}) {
        SCOPED_TRACE(regional ? "regional" : "worldwide");
        MissionPageWorld home;
        DontDestroy::isCHOS = regional;
        home.page->SideB_Package->gameObject()->SetActive(true);
        home.page->Setup();
        EXPECT_FALSE(home.page->SideB_Package->gameObject()->activeSelf());
        EXPECT_EQ(home.page->SideB_Package_Btn->IsInteractable(), !regional);
        DontDestroy::isCHOS = false;
    }
}

// The events door's mark: a time-attack area with two runs or fewer (or none) calls for it;
// with all four played three times it marks only while today's daily reward waits; a seen event
// page hides it.
TEST(QVMissionPanelDoors, TheEventsMarkFollowsTheTimeAttackRunsAndTheDailyReward) {
    struct Case {
        const char* name;
        std::map<int, int> runs;
        int64_t dailyTaken;
        bool seen;
        bool mark;
    };
    const Case cases[] = {
        {"ThreeThreeThreeTwo", {{1, 3}, {2, 3}, {3, 3}, {4, 2}}, 1, false, true},
        {"AnAreaNotPlayed", {{1, 3}, {2, 3}, {3, 3}}, 1, false, true},
        {"AllThreeDailyWaiting", {{1, 3}, {2, 3}, {3, 3}, {4, 3}}, 0, false, true},
        {"AllThreeDailyTaken", {{1, 3}, {2, 3}, {3, 3}, {4, 5}}, 1, false, false},
        {"EventPageSeen", {{1, 0}}, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        home.profile().timeAttackBattleTimes = c.runs;
        home.profile().userCountDown[QV_MissionPanel::kDailyRewardCountDown] = c.dailyTaken;
        if (c.seen) home.profile().saveHint[QV_MissionPanel::kEventHintKey] = 1;
        home.page->Event_Hints->SetActive(!c.mark);
        home.page->RefreshEventHint();
        EXPECT_EQ(Shown(home.page->Event_Hints), c.mark);
    }
}

// The battle pass mark: a reached tier from 1 up whose normal reward, or for a VIP player whose
// VIP reward, is not taken yet.
TEST(QVMissionPanelDoors, TheBattlePassMarkShowsAReachedTierNotTaken) {
    struct Case {
        const char* name;
        bool vip;
        std::vector<int> normalTaken;
        std::vector<int> vipTaken;
        bool mark;
    };
    const Case cases[] = {
        {"AllNormalTakenNotVip", false, {1, 2, 3}, {}, false},
        {"VipWithTierTwoOfVipLeft", true, {1, 2, 3}, {1, 3}, true},
        {"VipAllTaken", true, {1, 2, 3}, {1, 2, 3}, false},
        {"TierTwoNormalLeft", false, {1, 3}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        const int kills = QV_BattlePass::GetKillRequire().at(3);
        const int normal = static_cast<int>(QV_AchievementType::Campaign_Normal);
        home.profile().userAchievementMap.insert_or_assign(normal, UserSetting(normal, 0, kills));
        if (c.vip) {
            const int vip = static_cast<int>(QV_AchievementType::Campaign_VIP);
            home.profile().userAchievementMap.insert_or_assign(vip, UserSetting(vip, 0, 1.0));
        }
        ASSERT_EQ(QV_BattlePass::GetCurrentTier(), 3);
        for (int tier : c.normalTaken) ASSERT_TRUE(QV_BattlePass::TakeNormal(tier));
        for (int tier : c.vipTaken) ASSERT_TRUE(QV_BattlePass::TakeVIP(tier));
        home.page->BattlePassHints->SetActive(!c.mark);
        home.page->CheckHints();
        EXPECT_EQ(Shown(home.page->BattlePassHints), c.mark);
    }
}

// The event week's door shows while a week runs; its mark waits for the gift of the day: shown
// while fewer gifts were collected than the days come, hidden once today's is collected or the
// week's notice was dismissed.
TEST(QVMissionPanelDoors, TheEventWeekMarkWaitsForTheGiftOfTheDay) {
    struct Case {
        const char* name;
        int collectedOverDays;  // gifts collected minus the whole days since the week began (2)
        bool dismissed;
        bool mark;
    };
    const Case cases[] = {
        {"TodaysGiftWaiting", 0, false, true},
        {"TodaysGiftCollected", 1, false, false},
        {"Dismissed", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        // the newcomers' week on its third day
        home.profile().userCreateAccountTime = QV_TimeUtils::GetTimeNow().AddDays(-2).ticks;
        const EventWeekType week = StaticEventWeekData::GetCurrentEventWeek();
        ASSERT_EQ(week, EventWeekType::NewHandDay);
        const int days = QV_EventWeek::DaysOpen(week) - 1;
        ASSERT_EQ(days, 2);
        home.profile().eventWeekGotReward[week] = days + c.collectedOverDays;
        if (c.dismissed) home.profile().saveHint[QV_MissionPanel::kEventWeekHintKey] = 1;
        home.page->EventWeek_Btn->SetActive(false);
        home.page->EventWeek_Hints->SetActive(!c.mark);
        home.page->Setup();
        EXPECT_EQ(Shown(home.page->EventWeek_Hints), c.mark);
        // a dismissed notice leaves the door as it was
        EXPECT_EQ(Shown(home.page->EventWeek_Btn), !c.dismissed);
    }
}

// The marks of the package, offline reward, daily reward, towers and lucky walk doors.
TEST(QVMissionPanelDoors, EachDoorMarkFollowsItsRule) {
    using Mark = eng::Handle<eng::GameObject> QV_MissionPanel::*;
    struct Case {
        const char* name;
        std::function<void(UserProfile&)> set;
        std::vector<Mark> marks;
        bool shown;
    };
    const Case cases[] = {
        {"PackageWaiting", [](UserProfile& p) { p.userCountDown[14001] = 0; }, {&QV_MissionPanel::packageHints}, true},
        {"FreePackageTaken", [](UserProfile& p) { p.userCountDown[14001] = 1; }, {&QV_MissionPanel::packageHints}, false},
        {"PackagesSeen",
         [](UserProfile& p) {
             p.userCountDown[14001] = 0;
             p.saveHint["packageHints"] = 1;
         },
         {&QV_MissionPanel::packageHints},
         false},
        {"OfflineGathered",
         [](UserProfile& p) {
             p.userCountDown[12000] = QV_TimeUtils::GetTimeNow().AddTicks(-3 * kTicksPerHour).ticks;
         },
         {&QV_MissionPanel::offineHints},
         true},
        {"OfflineJustCollected",
         [](UserProfile& p) { p.userCountDown[12000] = QV_TimeUtils::GetTimeNow().ticks; },
         {&QV_MissionPanel::offineHints},
         false},
        {"DailyWaiting", [](UserProfile& p) { p.userCountDown[16001] = 0; }, {&QV_MissionPanel::dailyHints}, true},
        {"DailyTaken", [](UserProfile& p) { p.userCountDown[16001] = 7; }, {&QV_MissionPanel::dailyHints}, false},
        {"OneTowerEntry",
         [](UserProfile& p) { p.unlimitedTimes = 1; },
         {&QV_MissionPanel::UnlimitedTowerHints, &QV_MissionPanel::XmasTowerHints},
         true},
        {"TwoTowerEntries",
         [](UserProfile& p) { p.unlimitedTimes = 2; },
         {&QV_MissionPanel::UnlimitedTowerHints, &QV_MissionPanel::XmasTowerHints},
         false},
        {"TwoDraws", [](UserProfile& p) { p.luckyWalkDrawTimes = 2; }, {&QV_MissionPanel::LuckyWalk_Hints}, true},
        {"ThreeDraws", [](UserProfile& p) { p.luckyWalkDrawTimes = 3; }, {&QV_MissionPanel::LuckyWalk_Hints}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        c.set(home.profile());
        for (Mark mark : c.marks) (home.page->*mark)->SetActive(!c.shown);
        home.page->CheckHints();
        for (Mark mark : c.marks) EXPECT_EQ(Shown(home.page->*mark), c.shown) << (home.page->*mark)->name();
    }
}

// Without a profile the doors and marks keep what they showed and the failure is told.
TEST(QVMissionPanelDoors, AFailedRefreshKeepsTheDoorsAndMarksAndIsLogged) {
    MissionPageWorld home;
    home.page->dailyHints->SetActive(true);
    home.page->LuckyWalk_Hints->SetActive(false);
    home.page->Facebook_Btn->SetActive(false);
    home.page->RaidBtn->gameObject()->SetActive(true);
    std::shared_ptr<UserProfile> kept = SaveDataManager::GetInstance()->GetProfileInternal();
    SaveDataManager::UpdateUserProfile(nullptr);
    home.page->CheckHints();
    home.page->RefreshUI();
    EXPECT_TRUE(Shown(home.page->dailyHints));
    EXPECT_FALSE(Shown(home.page->LuckyWalk_Hints));
    EXPECT_FALSE(Shown(home.page->Facebook_Btn));
    EXPECT_TRUE(home.page->RaidBtn->gameObject()->activeSelf());
    EXPECT_TRUE(home.tw().log().Contains("The missions page's hint marks stopped: there is no player profile"));
    EXPECT_TRUE(home.tw().log().Contains("The missions page's door refresh stopped: there is no player profile"));
    SaveDataManager::UpdateUserProfile(kept);
}

// A player at the end of the guide without an interrupted run is handed back to the intro
// blocker; one with a run to continue, or past the guide, is not.
TEST(QVMissionPanelDoors, TheGuidesEndWithoutARunToContinueGoesBackToTheIntro) {
    struct Case {
        const char* name;
        int introStep;
        bool snapshot;
        int setUps;
    };
    const Case cases[] = {
        {"GuideEnd", 6, false, 1},
        {"GuideEndWithARun", 6, true, 0},
        {"PastTheGuide", 7, false, 0},
        {"BeforeTheGuideEnds", 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        home.profile().userIntroStep = c.introStep;
        home.profile().saveResume = c.snapshot ? std::make_shared<OffLineSaveResumeClass>() : nullptr;
        const int before = QV_CheckIntro::instance()->setUps;
        home.page->Setup();
        EXPECT_EQ(QV_CheckIntro::instance()->setUps - before, c.setUps);
    }
}

// Every door opens its page (or the page's plain form) with its sounds after the call, and a
// page that follows the home-popup rule hides the page's touch area while it is open.
TEST(QVMissionPanelDoors, EveryDoorOpensItsPageWithItsSounds) {
    struct Case {
        const char* door;
        std::function<bool()> opened;
        std::vector<std::string> sounds;
        bool regional = false;
    };
    const std::vector<Case> cases = {
        {"RaidBtn", [] { return QV_Raid::IsOpen(); }, {}},
        {"XmasTower_Btn", [] { return QV_ChristmasChangeItemUIManager::IsOpen(); }, {}},
        {"Tower_Btn", [] { return QV_UnlimitedTower::IsOpen(); }, {}},
        {"EventBtn", [] { return QV_Event::IsOpen(); }, {kClick}},
        {"TimeAttack_Btn", [] { return QV_Event::IsOpen(); }, {kClick}},
        {"EventWeek_Btn", [] { return QV_EventWeek::IsOpen(); }, {kClick}},
        {"LuckyWalkBtn", [] { return QV_LuckyWalkPage::IsOpen(); }, {kClick}},
        {"OfflineReward", [] { return QV_PopupOfflineReward::IsOpen(); }, {kClick, kMenu}},
        {"SideB_Package_Btn", [] { return QV_PopupPPackage::IsOpen(); }, {kClick, kMenu}},
        {"SideB_Setting_Btn", [] { return QV_SettingPage::IsOpen(); }, {kClick, kMenu}},
        {"Daily_Btn", [] { return QV_PopupDailyRewardPage::IsOpen(); }, {kClick, kMenu}},
        {"Invite_Btn", [] { return QV_InviteFd::IsOpen(); }, {kClick, kMenu}},
        {"Facebook_Btn", [] { return QV_FacebookLogin::IsOpen(); }, {kClick, kMenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        MissionPageWorld home;
        eng::GameObject* door = FindDoor(*home.page, c.door);
        ASSERT_TRUE(door);
        door->SetActive(true);
        auto* button = door->GetComponent<eng::Button>();
        ASSERT_TRUE(button);
        const size_t before = SoundHandler::Get().played().size();
        button->onClick.Invoke();
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(PlayedSince(before), c.sounds);
        EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf()) << "the page gives way";
    }
}

// The handlers the doors do not carry: the treasure box, the battle pass, the achievements,
// the ranking, and the start page's maze start.
TEST(QVMissionPanelDoors, TheOtherHandlersOpenTheirPagesWithTheirSounds) {
    struct Case {
        const char* name;
        void (QV_MissionPanel::*handler)();
        std::function<bool()> opened;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        // the treasure box and battle pass pages and the ranking sound their own opening too
        {"TreasureBox", &QV_MissionPanel::OnClickTreasureBoxInventory, [] { return QV_DrawTreasureBox::IsOpen(); },
         {kMenu, kClick}},
        {"BattlePass", &QV_MissionPanel::PressCampaign, [] { return QV_BattlePassPage::IsOpen(); },
         {kMenu, kClick, kMenu}},
        {"Ranking", &QV_MissionPanel::PressRank, [] { return QV_SimRankingPage::IsOpen(); }, {kMenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        const size_t before = SoundHandler::Get().played().size();
        (home.page->*c.handler)();
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(PlayedSince(before), c.sounds);
    }
    {
        SCOPED_TRACE("AchievementsOutsideThePager");
        MissionPageWorld home;
        const size_t before = SoundHandler::Get().played().size();
        FindDoor(*home.page, "Achievement_Btn")->GetComponent<eng::Button>()->onClick.Invoke();
        EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{kClick, kMenu}));
        EXPECT_TRUE(home.tw().log().Contains("the home pager has no achievements page"));
    }
}

// The social log-in of the regional edition opens nothing, yet the press sounds.
TEST(QVMissionPanelDoors, TheRegionalLogInOpensNothingButSounds) {
    MissionPageWorld home;
    home.login->isCHOS = true;
    const size_t before = SoundHandler::Get().played().size();
    home.page->PressFB();
    EXPECT_FALSE(QV_FacebookLogin::IsOpen());
    EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{kClick, kMenu}));
}

// A locked door tells which area opens it.
TEST(QVMissionPanelDoors, ALockedDoorTellsTheAreaToClear) {
    struct Case {
        const char* door;
        const char* notice;
    };
    for (const Case& c : {Case{"EventBtn_Locked", "Clear Area 4 to unlock this."},
                          Case{"LuckyWalkBtn_Locked", "Clear Area 3 to unlock this."}}) {
        SCOPED_TRACE(c.door);
        MissionPageWorld home;
        eng::GameObject* door = FindDoor(*home.page, c.door);
        ASSERT_TRUE(door);
        const size_t before = SoundHandler::Get().played().size();
        door->GetComponent<eng::Button>()->onClick.Invoke();
        EXPECT_EQ(NoticeText(), c.notice);
        EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{kClick}));
    }
}

// A plain page names itself (and tells what it holds here), and its close button brings the
// missions page back.
TEST(QVMissionPanelDoors, APlainPageNamesItselfAndClosesBackToThePage) {
    struct Case {
        const char* name;
        void (QV_MissionPanel::*open)();
        std::function<LeastPage*()> live;
        const char* title;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"Invite", &QV_MissionPanel::PressInvite, [] { return on_demand::Live<QV_InviteFd>(); }, "Invite",
         "Invitations need the social service, which is not available here."},
        {"LogIn", &QV_MissionPanel::PressFB, [] { return on_demand::Live<QV_FacebookLogin>(); }, "Log In",
         "Logging in is not available here."},
        {"Packages", &QV_MissionPanel::PressPackage, [] { return on_demand::Live<QV_PopupPPackage>(); }, "Packages",
         "No packages are on offer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        GameLanguageManager::InitText();
        (home.page->*c.open)();
        LeastPage* page = c.live();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title->text(), c.title);
        EXPECT_EQ(page->line->text(), c.line);
        EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
        page->closeButton->onClick.Invoke();
        home.tw().RunFrames(60);
        EXPECT_FALSE(c.live());
        EXPECT_TRUE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    }
}

// Opening the event page or the package popup dismisses its door's mark for good.
TEST(QVMissionPanelDoors, OpeningTheEventAndPackagePagesDismissesTheirMarks) {
    struct Case {
        const char* name;
        void (QV_MissionPanel::*open)();
        const char* key;
        eng::Handle<eng::GameObject> QV_MissionPanel::*mark;
    };
    for (const Case& c : {Case{"Events", &QV_MissionPanel::OnClickEventMenu, "eventHint", &QV_MissionPanel::Event_Hints},
                          Case{"Packages", &QV_MissionPanel::PressPackage, "packageHints",
                               &QV_MissionPanel::packageHints}}) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        home.profile().userCountDown[QV_MissionPanel::kFreePackageCountDown] = 0;
        home.page->Setup();
        ASSERT_TRUE(Shown(home.page->*c.mark));
        (home.page->*c.open)();
        EXPECT_FALSE(Shown(home.page->*c.mark));
        std::shared_ptr<UserProfile> saved =
            SaveDataManager::LoadUserProfile_Locally_Password(SaveDataManager::storeSettings().profile.password);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->saveHint.count(c.key), 1u) << "the dismissal is saved";
        home.page->Setup();
        EXPECT_FALSE(Shown(home.page->*c.mark));
    }
}

// The maze and the fishing start from their doors through the start page's loader: the hub
// and the hero are started, the floor, session and mission set, the map asked for and the
// interrupted run dropped; neither costs energy.
TEST(QVMissionPanelDoors, TheMazeAndFishingStartThroughTheLoader) {
    struct Case {
        const char* door;
        const char* scene;
        int session;
        int missionId;  // 0: left as it was
    };
    for (const Case& c : {Case{"Maze_Btn", "900003_Maze", 0, 0}, Case{"FishGame_Btn", "900008_FishGame", 1, 1000001}}) {
        SCOPED_TRACE(c.door);
        MissionPageWorld home;
        BattleManager::missionId = 7;
        BattleManager::missionFloorNumber = 5;
        BattleManager::missionSessionId = 9;
        home.profile().playerEnergy = 20;
        home.profile().saveResume = std::make_shared<OffLineSaveResumeClass>();
        FindDoor(*home.page, c.door)->GetComponent<eng::Button>()->onClick.Invoke();
        home.tw().RunFrames(2);
        EXPECT_EQ(BattleManager::missionFloorNumber, 1);
        EXPECT_EQ(BattleManager::missionSessionId, c.session);
        EXPECT_EQ(BattleManager::missionId, c.missionId == 0 ? 7 : c.missionId);
        EXPECT_TRUE(home.tw().log().Contains(c.scene));
        EXPECT_FALSE(home.profile().saveResume);
        EXPECT_EQ(home.profile().playerEnergy, 20);
        // a second start reaches the same action again
        BattleManager::missionFloorNumber = 5;
        FindDoor(*home.page, c.door)->GetComponent<eng::Button>()->onClick.Invoke();
        home.tw().RunFrames(2);
        EXPECT_EQ(BattleManager::missionFloorNumber, 1);
    }
}

// The start page's maze start, through the page's own handler, with its click.
TEST(QVMissionPanelDoors, TheStartPagesMazeStartClicks) {
    MissionPageWorld home;
    const size_t before = SoundHandler::Get().played().size();
    home.page->OnClickMazeStart();
    home.tw().RunFrames(2);
    EXPECT_TRUE(home.tw().log().Contains("900003_Maze"));
    EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{kClick}));
}

// The door list names every door the page carries, each with a Button.
TEST(QVMissionPanelDoors, TheDoorListNamesEveryDoor) {
    MissionPageWorld home;
    for (const char* name : QV_MissionPanel::kDoorNames) {
        SCOPED_TRACE(name);
        eng::GameObject* door = FindDoor(*home.page, name);
        ASSERT_TRUE(door);
        EXPECT_TRUE(door->GetComponent<eng::Button>());
    }
}

}  // namespace
