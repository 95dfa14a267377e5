#include "screens/home/QV_MissionPanel.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "data/profile/QV_TimeUtils.h"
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

}  // namespace
