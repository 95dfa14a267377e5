#include "screens/modes/QV_Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/progress/ProgressServices.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsg.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "support/LayoutFit.h"

namespace {

using testing_support::MissionPageWorld;
using testing_support::ReachAreas;

std::string NoticeText() {
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    return notice && notice->TheMsg ? notice->TheMsg->text() : std::string("no notice");
}

bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeSelf(); }
bool Shown(const eng::Handle<FontPro>& label) { return label && label->gameObject()->activeSelf(); }

int StarsShown(const SuperBoxData& row) {
    int shown = 0;
    for (const auto& star : row.Images) shown += star && star->gameObject()->activeSelf() ? 1 : 0;
    return shown;
}

struct EventWorld {
    EventWorld() : home(true) {}
    UserProfile& profile() { return home.profile(); }
    QV_Event* Open() {
        QV_Event* page = QV_Event::instance();
        page->SetupData();
        home.tw().RunFrames(1);
        return page;
    }
    MissionPageWorld home;
};

// Which areas open: more main areas reached than the area's requirement, and from area 2 on a
// best time above zero in the area before.
TEST(QVEvent, TheUnlockRuleTable) {
    struct Case {
        const char* name;
        int reached;
        std::map<int, double> best;
        std::vector<bool> open;  // areas 1..4
    };
    const std::vector<Case> cases = {
        {"OneAreaReached", 1, {}, {false, false, false, false}},
        {"TwoAreasReached", 2, {}, {true, false, false, false}},
        {"Area2WithoutABestTimeInArea1", 4, {}, {true, false, false, false}},
        {"Area2WithABestTime", 4, {{1, 1000}}, {true, true, false, false}},
        {"ABestTimeOfZeroOpensNothing", 4, {{1, 0}}, {true, false, false, false}},
        {"AllAreas", 7, {{1, 1}, {2, 1}, {3, 1}}, {true, true, true, true}},
        {"Area4NeedsSixAreasPassed", 6, {{1, 1}, {2, 1}, {3, 1}}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventWorld w;
        ReachAreas(w.profile(), c.reached);
        w.profile().timeAttackBestMilliSec = c.best;
        for (int area = 1; area <= 4; ++area) EXPECT_EQ(QV_Event::CheckIsAreaUnlocked(area), c.open[area - 1]) << area;
        EXPECT_EQ(QV_Event::ReturnRequireMainMissionArea(0), 0);
        EXPECT_EQ(QV_Event::ReturnRequireMainMissionArea(5), 0);
    }
}

// The rows: a locked area 1 names the main area it needs; a locked area 2 with the main progress
// but no best time in area 1 shows only the marker; best times read as minutes, seconds and
// hundredths with their stars; tries and the total count unlocked areas only.
TEST(QVEvent, TheRowsShowLocksBestTimesStarsAndTries) {
    {
        SCOPED_TRACE("NewPlayer");
        EventWorld w;
        ReachAreas(w.profile(), 1);
        QV_Event* page = w.Open();
        const SuperBoxData& area1 = *page->areas[0];
        EXPECT_TRUE(Shown(area1.Obj1));
        EXPECT_TRUE(Shown(area1.FontPro5));
        EXPECT_EQ(area1.FontPro5->text(), "Clear Area 1 to unlock this.");
        EXPECT_FALSE(Shown(area1.FontPro6));
        EXPECT_EQ(area1.FontPro4->text(), "--:--.--");
        EXPECT_EQ(area1.FontPro3->text(), " (3/3)");
        EXPECT_EQ(page->totalChallengeTime->text(), "Tries today (0/0)");
    }
    {
        SCOPED_TRACE("TwoAreasOneRun");
        EventWorld w;
        ReachAreas(w.profile(), 4);
        w.profile().timeAttackBestMilliSec = {{1, 120000}, {2, 59999}};
        w.profile().timeAttackBattleTimes = {{1, 1}};
        QV_Event* page = w.Open();
        const SuperBoxData& area1 = *page->areas[0];
        const SuperBoxData& area2 = *page->areas[1];
        const SuperBoxData& area3 = *page->areas[2];
        EXPECT_FALSE(Shown(area1.Obj1));
        EXPECT_EQ(area1.FontPro1->text(), "Area 1");
        EXPECT_EQ(area1.FontPro2->text(), "Best time:");
        EXPECT_EQ(area1.FontPro4->text(), "02:00.00");
        EXPECT_EQ(StarsShown(area1), 2);
        EXPECT_EQ(area2.FontPro4->text(), "00:59.99");
        EXPECT_EQ(StarsShown(area2), 0);
        EXPECT_EQ(area1.FontPro3->text(), " (2/3)");
        EXPECT_EQ(area1.FontPro3->color(), eng::Color::white());
        // area 3 needs more than five main areas: locked by its requirement, area 2's time is there
        EXPECT_TRUE(Shown(area3.Obj1));
        EXPECT_TRUE(Shown(area3.FontPro5));
        EXPECT_FALSE(Shown(area3.FontPro6));
        EXPECT_EQ(page->totalChallengeTime->text(), "Tries today (5/6)");
    }
    {
        SCOPED_TRACE("Area2WaitsForArea1");
        EventWorld w;
        ReachAreas(w.profile(), 4);
        w.profile().timeAttackBattleTimes = {{1, 3}};
        QV_Event* page = w.Open();
        const SuperBoxData& area2 = *page->areas[1];
        EXPECT_TRUE(Shown(area2.Obj1));
        EXPECT_TRUE(Shown(area2.FontPro6));
        EXPECT_FALSE(Shown(area2.FontPro5)) << "the main progress is there";
        EXPECT_EQ(page->areas[0]->FontPro3->text(), " (0/3)");
        EXPECT_NE(page->areas[0]->FontPro3->color(), eng::Color::white());
        EXPECT_EQ(page->totalChallengeTime->text(), "Tries today (0/3)");
    }
}

// A start is counted only once the shared objects are loaded: the tries, the daily missions, the
// scene, floor and session, the mode, the dropped interrupted run and the save; a fourth try
// and a locked area are refused with their notices and cost nothing.
TEST(QVEvent, ATimeAttackStartCountsOnlyWhenItStarts) {
    EventWorld w;
    ReachAreas(w.profile(), 2);
    w.profile().saveResume = std::make_shared<OffLineSaveResumeClass>();
    BattleManager::missionFloorNumber = 5;
    BattleManager::missionSessionId = 9;
    w.Open()->OnClickArea(1);
    w.home.tw().RunFrames(2);
    EXPECT_EQ(BattleManager::missionFloorNumber, 1);
    EXPECT_EQ(BattleManager::missionSessionId, 0);
    EXPECT_TRUE(w.home.tw().log().Contains("900004_TimeAttack"));
    EXPECT_FALSE(w.profile().saveResume);
    EXPECT_EQ(w.profile().timeAttackBattleTimes[1], 1);
    EXPECT_EQ(QV_DailyMission::Progress(DailyMissionType::PlaySpeedRun_1), 1);
    EXPECT_EQ(QV_DailyMission::Progress(DailyMissionType::DailyBattleTimes), 1);
    w.home.tw().RunSeconds(0.5f);
    EXPECT_FALSE(QV_Event::IsOpen()) << "a start takes the page away";

    w.profile().timeAttackBattleTimes[1] = 3;
    w.Open()->OnClickArea(1);
    w.home.tw().RunFrames(2);
    EXPECT_EQ(NoticeText(), "No tries left today.");
    EXPECT_EQ(w.profile().timeAttackBattleTimes[1], 3);
    EXPECT_TRUE(QV_Event::IsOpen()) << "a refused start leaves the page open";

    QV_Event::instance()->OnClickArea(2);
    w.home.tw().RunFrames(2);
    EXPECT_EQ(NoticeText(), "This is still locked.");
    EXPECT_FALSE(w.profile().timeAttackBattleTimes.contains(2));
    EXPECT_EQ(QV_DailyMission::Progress(DailyMissionType::PlaySpeedRun_1), 1);
}

// With every treasure-box slot taken the player is told no box can be won; closing the box
// still starts the run, and its other button leads to the treasure boxes instead.
TEST(QVEvent, FullTreasureSlotsWarnAndStillStart) {
    for (bool viaBoxes : {false, true}) {
        SCOPED_TRACE(viaBoxes ? "ToTheBoxes" : "StartAnyway");
        EventWorld w;
        ReachAreas(w.profile(), 2);
        for (int slot = 0; slot < 4; ++slot) w.profile().treasureBoxSlot[slot] = SaveTreasureBoxClass{};
        w.Open()->OnClickArea(1);
        w.home.tw().RunFrames(1);
        QV_SuperMsg* box = QV_SuperMsg::instance();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->desc->text(), GameLanguageManager::GetStringById(QV_Event::kSlotsFullText));
        EXPECT_EQ(box->title->text(), "Notice");
        EXPECT_EQ(box->spTitle->text(), "Treasure boxes");
        EXPECT_FALSE(w.profile().timeAttackBattleTimes.contains(1)) << "nothing starts before the box closes";
        if (viaBoxes)
            box->OnClickSpButton();
        else
            box->PressExit();
        w.home.tw().RunFrames(2);
        EXPECT_EQ(w.profile().timeAttackBattleTimes.contains(1), !viaBoxes);
        EXPECT_EQ(QV_DrawTreasureBox::IsOpen(), viaBoxes);
        w.home.tw().RunSeconds(0.5f);
        EXPECT_FALSE(QV_Event::IsOpen());
    }
}

// The day's fish game: floor 97 of "900008_FishGameV2", counted once it starts; a second one the
// same day is refused.
TEST(QVEvent, TheFishGameOnceADay) {
    EventWorld w;
    ReachAreas(w.profile(), 1);
    w.Open()->MiniGameBtn->GetComponent<eng::Button>()->onClick.Invoke();
    w.home.tw().RunFrames(2);
    EXPECT_EQ(BattleManager::missionFloorNumber, 97);
    EXPECT_EQ(BattleManager::missionSessionId, 0);
    EXPECT_TRUE(w.home.tw().log().Contains("900008_FishGameV2"));
    EXPECT_EQ(w.profile().FishGameCount, 1);
    EXPECT_EQ(QV_DailyMission::Progress(DailyMissionType::DailyBattleTimes), 0) << "no daily mission advances";
    w.home.tw().RunSeconds(0.5f);
    w.Open()->OnClickFishGame();
    w.home.tw().RunFrames(2);
    EXPECT_EQ(NoticeText(), "No tries left today.");
    EXPECT_EQ(w.profile().FishGameCount, 1);
}

// The page opens from the events door over the missions page, stores its hint as seen, and its
// close brings the missions page back.
TEST(QVEvent, OpensFromTheDoorAndClosesBackToTheMissionsPage) {
    EventWorld w;
    w.home.page->OnClickEventMenu();
    w.home.tw().RunFrames(2);
    ASSERT_TRUE(QV_Event::IsOpen());
    EXPECT_EQ(w.profile().saveHint.count(QV_Event::kSeenHint), 1u);
    EXPECT_FALSE(w.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    QV_Event::instance()->closeButton->onClick.Invoke();
    w.home.tw().RunFrames(30);
    EXPECT_FALSE(QV_Event::IsOpen());
    EXPECT_TRUE(w.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
}

// The page's labels and buttons stay inside landscape and upright windows.
TEST(QVEvent, FitsEveryWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        ProfileChecker::CheckProfile();
        GameLanguageManager::InitText();
        ReachAreas(*SaveDataManager::GetProfile(), 3);
        QV_Event* page = QV_Event::instance();
        page->SetupData();
        tw.RunFrames(2);
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*page->gameObject(), window), 10);
        for (eng::Button* button : page->gameObject()->GetComponentsInChildren<eng::Button>(false)) {
            SCOPED_TRACE(button->gameObject()->name());
            testing_support::ExpectInsideWindow(*static_cast<eng::RectTransform*>(button->transform()), window);
        }
        eng::Object::Destroy(page->gameObject());
        tw.RunFrames(1);
    });
}

}  // namespace
