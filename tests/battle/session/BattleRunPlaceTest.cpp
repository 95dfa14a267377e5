// The level events carry the place of the run that the hub names, also after the hub is gone.
#include "battle/session/BattleRunPlace.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "support/ProfileWorld.h"

namespace {

// Both cases run against one hub, and each writes all three static fields before sending, so an
// event still holding the first case's values would fail in the second.
TEST(BattleRunPlace, TheHubGivesTheLevelEventsItsAreaStageAndDarkFlag) {
    testing_support::ProfileWorld pw;
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    struct Case {
        bool dark;
        int area;
        int stage;
    };
    for (const Case c : {Case{false, 2, 14}, Case{true, 5, 3}}) {
        SCOPED_TRACE(c.area);
        BattleManager::isDarkMode = c.dark;
        BattleManager::missionFloorNumber = c.area;
        BattleManager::missionSessionId = c.stage;
        // The service keeps what earlier passes sent, so it is emptied here; without this the
        // check for exactly one event would fail in the second case.
        MyDataAnalytics::Service().Clear();
        MyDataAnalytics::SendLevelFail();
        const auto events = MyDataAnalytics::Service().EventsNamed("levelFail");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters["area"].AsInt(), c.area);
        EXPECT_EQ(events[0].parameters["stage"].AsInt(), c.stage);
        EXPECT_EQ(events[0].parameters["isDarkMode"].AsBool(), c.dark);
    }
    eng::Object::DestroyImmediate(hub->gameObject());
    // Asserted before the next line dereferences it. The area read there is 5, the one set by the
    // last case.
    ASSERT_NE(AnalyticsRunPlace::Current(), nullptr) << "the run's place outlasts the hub";
    EXPECT_EQ(AnalyticsRunPlace::Current()->CurrentRunPlace().area, 5);
}

}  // namespace
