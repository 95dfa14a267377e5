#include "screens/home/QV_MissionAreaSelector.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

using testing_support::MissionPageWorld;
using testing_support::ReachAreas;
using testing_support::ReachDarkAreas;

std::string NoticeText() {
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    return notice && notice->TheMsg ? notice->TheMsg->text() : std::string("no notice");
}

// Opens the selector over the page showing `area`.
void OpenOn(MissionPageWorld& home, int area) {
    home.page->InitWithMapId(area);
    home.page->OnClickAreaBackground();
}

// On the last area of a mode the next button stays, and a press says it is the last area.
TEST(QVMissionAreaSelector, NextOnTheLastAreaSaysSoAndStays) {
    struct Case {
        const char* name;
        bool dark;
        int last;
    };
    for (Case c : {Case{"Normal", false, 14}, Case{"Dark", true, 10}}) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        ReachAreas(home.profile(), 14);
        ReachDarkAreas(home.profile(), 10);
        BattleManager::isDarkMode = c.dark;
        OpenOn(home, c.last);
        EXPECT_TRUE(home.selector->nextButton->activeSelf());
        const std::string shown = home.ShownLandscape();
        home.selector->ClickNext();
        EXPECT_EQ(NoticeText(), "This is the last area.");
        EXPECT_EQ(home.selector->currentMapId, c.last);
        EXPECT_EQ(home.ShownLandscape(), shown);
        EXPECT_EQ(home.backdrop->currentArea, c.last);
    }
}

// A locked area names the area to clear first and has no confirm; the backdrop follows the
// browsing, and closing brings back the area the page shows.
TEST(QVMissionAreaSelector, ALockedAreaNamesTheAreaBeforeItAndClosingRestoresTheBackdrop) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 5);
    home.page->Init();
    home.page->OnClickAreaBackground();
    EXPECT_TRUE(home.selector->gameObject()->activeSelf());
    EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    EXPECT_TRUE(home.selector->selectButton->activeSelf());
    EXPECT_FALSE(home.selector->lockedPart->activeSelf());

    home.selector->ClickNext();
    EXPECT_EQ(home.selector->currentMapId, 6);
    EXPECT_EQ(home.selector->lastMapId, 5);
    EXPECT_TRUE(home.selector->lockedPart->activeSelf());
    EXPECT_TRUE(home.selector->lockedPart2->activeSelf());
    EXPECT_EQ(home.selector->lockedLabel->text(), "Clear Area 5 to unlock");
    EXPECT_FALSE(home.selector->selectButton->activeSelf());
    EXPECT_EQ(home.selector->areaIdLabel->text(), "Area 6");
    EXPECT_EQ(home.selector->LockedLandscapeImage2->sprite(), "Maps/Landscape_800006");
    EXPECT_EQ(home.selector->LockedLandscapeImage1->sprite(), "Maps/Landscape_800005");
    EXPECT_EQ(home.backdrop->currentArea, 6);
    EXPECT_EQ(home.ShownLandscape(), "Landscape_800006");

    home.page->OnClickExitSelectArea();
    EXPECT_EQ(home.backdrop->currentArea, 5);
    EXPECT_EQ(home.ShownLandscape(), "Landscape_800005");
    EXPECT_EQ(home.page->currentArea, 5);
    EXPECT_TRUE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    // the closing clip ends by hiding the panel
    home.tw().RunSeconds(0.5f);
    EXPECT_FALSE(home.selector->gameObject()->activeSelf());
}

// Confirming a reached area opens it on the page and closes the selector.
TEST(QVMissionAreaSelector, ConfirmOpensTheAreaOnThePage) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 5);
    home.page->Init();
    home.page->OnClickAreaBackground();
    home.selector->ClickPrev();
    home.selector->ClickPrev();
    home.selector->ConfirmEnter();
    EXPECT_EQ(home.selector->selectedMapId, 3);
    EXPECT_EQ(home.page->currentArea, 3);
    EXPECT_EQ(home.page->currentAreaId->text(), "Area 3");
    EXPECT_EQ(home.backdrop->currentArea, 3);
    EXPECT_EQ(home.ShownLandscape(), "Landscape_800003");
}

// The previous button is hidden on area 1, but a drag still reaches it: the area stays 1 and
// its landscape is loaded again.
TEST(QVMissionAreaSelector, PreviousOnAreaOneStaysOnAreaOne) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 3);
    OpenOn(home, 1);
    EXPECT_FALSE(home.selector->prevButton->activeSelf());
    eng::Handle<eng::GameObject> before = home.backdrop->currentLandscape;
    home.selector->ClickPrev();
    EXPECT_EQ(home.selector->currentMapId, 1);
    EXPECT_EQ(home.selector->lastMapId, 1);
    EXPECT_FALSE(home.selector->prevButton->activeSelf());
    EXPECT_TRUE(home.selector->nextButton->activeSelf());
    EXPECT_EQ(home.ShownLandscape(), "Landscape_800001");
    EXPECT_NE(home.backdrop->currentLandscape.get(), before.get());
    home.tw().RunFrames(1);
    EXPECT_FALSE(before);
}

// A mainly sideways drag steps the selector (to the right: back); a mainly upright one, or a
// diagonal one, changes nothing.
TEST(QVMissionAreaSelector, OnlyASidewaysDragStepsTheArea) {
    struct Case {
        const char* name;
        eng::Vector2 delta;
        int areaAfter;
    };
    const Case cases[] = {
        {"Right", {40, 10}, 2},
        {"Left", {-40, 10}, 4},
        {"Up", {5, 40}, 3},
        {"Down", {-5, -40}, 3},
        {"Diagonal", {30, 30}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        ReachAreas(home.profile(), 5);
        OpenOn(home, 3);
        eng::PointerEventData drag;
        drag.delta = c.delta;
        home.page->BeginDrag(drag);
        EXPECT_EQ(home.selector->currentMapId, c.areaAfter);
        EXPECT_EQ(home.backdrop->currentArea, c.areaAfter);
        EXPECT_EQ(home.page->currentArea, 3);
    }
}

// The dark mode shows the dark areas' names and pictures from the dark folder, named with the
// normal map id, and its own records decide what is locked.
TEST(QVMissionAreaSelector, TheDarkModeReadsItsOwnFolderAndRecords) {
    MissionPageWorld home;
    ReachAreas(home.profile(), 8);
    ReachDarkAreas(home.profile(), 2);
    BattleManager::isDarkMode = true;
    home.page->Init();
    home.page->OnClickAreaBackground();
    EXPECT_EQ(home.selector->areaIdLabel->text(), "Dark Area 2");
    home.selector->ClickNext();
    EXPECT_EQ(home.selector->lockedLabel->text(), "Clear Area 2 to unlock");
    EXPECT_EQ(home.selector->LockedLandscapeImage2->sprite(), "Maps/Dark/Landscape_800003");
    EXPECT_EQ(home.backdrop->landscapeImage1->sprite(), "Maps/Dark/Landscape_800003");
}

}  // namespace
