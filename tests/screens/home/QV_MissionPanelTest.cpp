#include "screens/home/QV_MissionPanel.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/shop/QV_PopupBuyEnergy.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsg.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/ui/ScrollRectEx.h"
#include "screens/home/MissionPageWorld.h"

namespace {

using testing_support::MissionPageWorld;
using testing_support::ReachAreas;
using testing_support::ReachDarkAreas;

std::string NoticeText() {
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    return notice && notice->TheMsg ? notice->TheMsg->text() : std::string("no notice");
}

bool MessageBoxOpen() {
    const QV_SuperMsg* box = on_demand::Current<QV_SuperMsg>().get();
    return box && !box->IsDestroyPending();
}

// The page opens on the area reached, and the reach text counts the first tutorial run's ten
// stages until that run is over.
TEST(QVMissionPanel, OpensTheAreaReachedWithItsReachText) {
    struct Case {
        const char* name;
        int areas;
        int introStep;
        const char* areaLabel;
        const char* reach;
    };
    const Case cases[] = {
        {"NewPlayer", 0, -11, "Area 1", "Stage : 0/10"},
        {"LateInTheFirstRun", 0, -2, "Area 1", "Stage : 0/10"},
        {"FirstRunOver", 0, -1, "Area 1", "Stage : 0/40"},
        {"HomeIntro", 0, 0, "Area 1", "Stage : 0/40"},
        {"ThreeAreas", 3, 9, "Area 3", "Stage : 12/40"},
        {"AllAreas", 14, 9, "Area 14", "Stage : 12/40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        if (c.areas > 0) ReachAreas(home.profile(), c.areas);
        home.profile().userIntroStep = c.introStep;
        home.page->Init();
        EXPECT_EQ(home.page->currentArea, c.areas > 0 ? c.areas : 1);
        EXPECT_EQ(home.page->currentAreaId->text(), c.areaLabel);
        EXPECT_EQ(home.page->ST_StageReach->text(), c.reach);
        EXPECT_EQ(home.backdrop->currentArea, home.page->currentArea);
        // reading the records adds no area to them
        EXPECT_EQ(home.profile().userMissionData.size(), static_cast<size_t>(c.areas > 0 ? c.areas : 1));
    }
}

// What a start press does when the run cannot start at once: too little energy opens the energy
// popup and spends nothing, the dark mode without a dark area says which area opens it, and an
// account level below the dark recommendation asks first. A press that gets through locks the
// button for a second.
TEST(QVMissionPanel, StartPressesAreGatedByEnergyModeAndLevel) {
    struct Case {
        const char* name;
        bool dark;
        int darkAreas;
        int level;
        int energy;
        bool energyPopup;
        const char* notice;
        bool askFirst;
        int energyAfter;
        bool locked;
    };
    const Case cases[] = {
        {"EnergyBelowFive", false, 0, 30, 4, true, "no notice", false, 4, true},
        {"EnergyFive", false, 0, 30, 5, false, "no notice", false, 0, true},
        {"DarkWithoutADarkArea", true, 0, 30, 20, false, "Clear Area 4 to unlock this.", false, 20, false},
        {"DarkBelowTheRecommendation", true, 2, 15, 20, false, "no notice", true, 20, true},
        {"DarkAtTheRecommendation", true, 2, 16, 20, false, "no notice", false, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        ReachAreas(home.profile(), 5);
        ReachDarkAreas(home.profile(), c.darkAreas);
        home.profile().userIntroStep = 9;
        home.profile().userLv = c.level;
        home.profile().playerEnergy = c.energy;
        BattleManager::isDarkMode = c.dark;
        home.page->Init();
        home.page->OnClickMissionStart();
        EXPECT_EQ(QV_PopupBuyEnergy::IsOpen(), c.energyPopup);
        EXPECT_EQ(NoticeText(), c.notice);
        EXPECT_EQ(MessageBoxOpen(), c.askFirst);
        EXPECT_EQ(home.profile().playerEnergy, c.energyAfter);
        EXPECT_EQ(home.page->canClick, !c.locked);
        home.tw().RunSeconds(1.1f);
        EXPECT_TRUE(home.page->canClick);
    }
}

// The dimmed start button of the dark mode with no dark area reached.
TEST(QVMissionPanel, TheDarkModeWithoutADarkAreaOpensDarkAreaOneWithADimmedStart) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 4);
    home.profile().userIntroStep = 9;
    home.page->Init();
    EXPECT_TRUE(home.page->DarkModeBtn->activeSelf());
    EXPECT_FLOAT_EQ(home.page->StartButton->targetGraphic()->color().a, 1.0f);
    home.page->OnClickDarkMode();
    EXPECT_TRUE(BattleManager::isDarkMode);
    EXPECT_EQ(home.page->currentArea, 1);
    EXPECT_EQ(home.page->currentAreaId->text(), "Dark Area 1");
    EXPECT_EQ(home.backdrop->landscapeImage1->sprite(), "Maps/Dark/Landscape_800001");
    EXPECT_FALSE(home.page->DarkModeBtn_Normal->activeSelf());
    EXPECT_TRUE(home.page->DarkModeBtn_Dark->activeSelf());
    EXPECT_FLOAT_EQ(home.page->StartButton->targetGraphic()->color().a, 120.0f / 255.0f);
    home.page->OnClickDarkMode();
    EXPECT_EQ(home.page->currentAreaId->text(), "Area 4");
    EXPECT_FLOAT_EQ(home.page->StartButton->targetGraphic()->color().a, 1.0f);
}

// The toggle shows from the fourth normal area reached on.
TEST(QVMissionPanel, TheDarkToggleShowsFromTheFourthArea) {
    for (int areas : {3, 4}) {
        SCOPED_TRACE(areas);
        MissionPageWorld home;
        ReachAreas(home.profile(), areas);
        home.page->Init();
        EXPECT_EQ(home.page->DarkModeBtn->activeSelf(), areas == 4);
    }
}

// Confirming the recommendation box starts the dark run; closing it starts nothing.
TEST(QVMissionPanel, TheRecommendationStartsTheDarkRunOnlyOnConfirm) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "close");
        MissionPageWorld home;
        ReachAreas(home.profile(), 5);
        ReachDarkAreas(home.profile(), 2);
        home.profile().userIntroStep = 9;
        home.profile().userLv = 15;
        BattleManager::isDarkMode = true;
        home.page->Init();
        home.page->OnClickMissionStart();
        QV_SuperMsg* box = on_demand::Current<QV_SuperMsg>().get();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->desc->text(), GameLanguageManager::GetStringById(210028));
        if (confirm) {
            box->PressExit();
        } else {
            box->OnlyExit();
        }
        EXPECT_EQ(home.profile().playerEnergy, confirm ? 15 : 20);
    }
}

// Runs started in the first tutorial run and in the first guided home steps cost no energy.
TEST(QVMissionPanel, RunsBeforeIntroStepFiveCostNoEnergy) {
    struct Case {
        int introStep;
        int energyAfter;
    };
    for (Case c : {Case{-5, 7}, Case{3, 7}, Case{4, 7}, Case{5, 2}}) {
        SCOPED_TRACE(c.introStep);
        MissionPageWorld home;
        home.profile().userIntroStep = c.introStep;
        home.profile().playerEnergy = 7;
        home.page->Init();
        home.page->OnClickMissionStart();
        EXPECT_EQ(home.profile().playerEnergy, c.energyAfter);
        EXPECT_FALSE(home.page->StartButton->interactable());
    }
}

// Too little energy: the popup, then nothing for a second, then the popup again.
TEST(QVMissionPanel, PressesWithinTheSecondAfterAnAttemptAreIgnored) {
    MissionPageWorld home;
    home.profile().userIntroStep = 9;
    home.profile().playerEnergy = 4;
    home.page->Init();
    home.page->OnClickMissionStart();
    ASSERT_TRUE(QV_PopupBuyEnergy::IsOpen());
    eng::Object::Destroy(QV_PopupBuyEnergy::instance()->gameObject());
    home.tw().RunFrames(1);
    home.page->OnClickMissionStart();
    EXPECT_FALSE(QV_PopupBuyEnergy::IsOpen());
    home.tw().RunSeconds(1.05f);
    home.page->OnClickMissionStart();
    EXPECT_TRUE(QV_PopupBuyEnergy::IsOpen());
    EXPECT_EQ(home.profile().playerEnergy, 4);
}

// From a full energy bar a start spends 5, stamps the restore's start and hands the area to the
// start page, which loads its run.
TEST(QVMissionPanel, AStartFromFullEnergySpendsFiveStampsTheRestoreAndHandsTheAreaOn) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 3);
    home.profile().userIntroStep = 9;
    home.profile().playerEnergy = 20;
    home.profile().playerEnergyMax = 20;
    home.profile().userCountDown[1] = -1;
    BattleManager::missionFloorNumber = 0;
    home.page->Init();
    home.page->OnClickMissionStart();
    EXPECT_EQ(home.profile().playerEnergy, 15);
    EXPECT_EQ(home.profile().userCountDown[1], QV_TimeUtils::Now().ticks);
    EXPECT_FALSE(home.page->StartButton->interactable());
    EXPECT_EQ(QV_CheckIntro::instance()->startPresses, 1);
    home.tw().RunFrames(3);
    EXPECT_EQ(BattleManager::missionFloorNumber, 3);
}

// The start counter paces the interstitial: the press that meets it shows the interstitial and
// still starts its run, so no press is lost. From ten areas on the counter is not consulted, and
// during the first tutorial run it never withholds.
TEST(QVMissionPanel, EveryStartPressStartsItsRunWhileTheCounterPacesTheInterstitial) {
    struct Case {
        const char* name;
        int areas;
        int introStep;
        std::vector<int> countsAfter;
    };
    const Case cases[] = {
        {"ThreeAreas", 3, 9, {1, 2, 3, 1, 2, 3, 1}},
        {"TenAreas", 10, 9, {0, 0, 0, 0, 0, 0, 0}},
        {"FirstTutorialRun", 1, -5, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        ReachAreas(home.profile(), c.areas);
        home.profile().userIntroStep = c.introStep;
        home.profile().playerEnergy = 100;
        home.page->Init();
        const int presses = static_cast<int>(c.countsAfter.size());
        for (int press = 0; press < presses; ++press) {
            SCOPED_TRACE(press + 1);
            home.page->StartButton->SetInteractable(true);
            home.page->OnClickMissionStart();
            EXPECT_EQ(QV_MissionPanel::CountAds, c.countsAfter[press]);
            // each press gets through to the hand-over; a withheld one after the interstitial
            EXPECT_TRUE(home.tw().RunUntil([&] { return QV_CheckIntro::instance()->startPresses == press + 1; }, 600));
            home.tw().RunSeconds(1.1f);
        }
        EXPECT_EQ(home.profile().playerEnergy, c.introStep >= 5 ? 100 - 5 * presses : 100);
    }
}

// The home scene's interstitial: none at the first opening in a run of the program, then at the
// second and every third after it.
TEST(QVMissionPanel, OpeningsOfTheHomeSceneAreCountedForTheInterstitial) {
    testing_support::TestWorld tw;
    for (int opening = 1; opening <= 5; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_EQ(QV_MissionPanel::See5SecCount, 1 + opening);
        eng::GameObject* page = eng::GameObject::Create("Page");
        page->AddComponent<QV_MissionPanel>();
        tw.RunFrames(1);
        EXPECT_EQ(QV_MissionPanel::See5SecCount, 2 + opening);
        eng::Object::Destroy(page);
        tw.RunFrames(1);
        EXPECT_EQ(QV_MissionPanel::instance, nullptr);
    }
}

// Popups hide the touch area and the pager, and one showing undoes any number of hidings.
TEST(QVMissionPanel, HidingTheInterfaceDoesNotNest) {
    MissionPageWorld home;
    eng::GameObject* pagerObject = eng::GameObject::Create("Pager");
    auto* pager = pagerObject->AddComponent<ScrollRectEx>();
    ScrollRectEx::SetInstance(pager);
    home.page->Init();
    home.page->xx_HideUI_Only();
    home.page->xx_HideUI_Only();
    EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    EXPECT_FALSE(pagerObject->activeSelf());
    EXPECT_TRUE(home.page->animations->IsPlaying(QV_MissionPanel::kGoSwitchAreaClip));
    home.page->xx_ShowUI_Only();
    EXPECT_TRUE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    EXPECT_TRUE(pagerObject->activeSelf());
    EXPECT_TRUE(home.page->animations->IsPlaying(QV_MissionPanel::kBackSwitchAreaClip));
}

// The resume button hands over to the start page; with none it says so.
TEST(QVMissionPanel, ResumeWithoutAStartPageIsLogged) {
    MissionPageWorld home;
    eng::Object::DestroyImmediate(home.login->gameObject());
    home.page->ResumeMission();
    EXPECT_TRUE(home.tw().log().Contains("the home scene has no start page"));
}

// Opening an area gives it a reach mark of 0 in its mode's map when it has none, and keeps one
// it has.
TEST(QVMissionPanel, OpeningAnAreaGivesItAReachMarkOnlyWhenItHasNone) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "normal");
        MissionPageWorld home;
        ReachAreas(home.profile(), 5);
        ReachDarkAreas(home.profile(), 3);
        auto& marks = dark ? home.profile().stageDarkReward : home.profile().stageReward;
        marks.clear();
        marks[2] = 20;
        BattleManager::isDarkMode = dark;
        home.page->InitWithMapId(2);
        home.page->InitWithMapId(3);
        EXPECT_EQ(marks.at(2), 20);
        EXPECT_EQ(marks.at(3), 0);
        EXPECT_EQ((dark ? home.profile().stageReward : home.profile().stageDarkReward).count(3), 0u);
    }
}

// A language change rewrites the area label and the reach text.
TEST(QVMissionPanel, RefreshRewritesTheAreaLabelAndTheReachText) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 2);
    home.profile().userIntroStep = 9;
    home.page->Init();
    home.page->currentAreaId->SetText("stale");
    home.page->ST_StageReach->SetText("stale");
    home.page->Refresh();
    EXPECT_EQ(home.page->currentAreaId->text(), "Area 2");
    EXPECT_EQ(home.page->ST_StageReach->text(), "Stage : 12/40");
}

}  // namespace
