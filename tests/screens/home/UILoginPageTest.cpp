#include "screens/home/UILoginPage.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/GameObject.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/ProfileChecker.h"
#include "screens/roots/GameResourceStartManager.h"
#include "support/ProfileWorld.h"

namespace {

// Starting a run counts it, for the player and for the hero played, and a count that has
// reached the top stays there instead of wrapping round to a negative number.
TEST(UILoginPage, AStartedRunIsCountedAndCountsAtTheTopStayThere) {
    struct Case {
        const char* name;
        int runsBefore;
        int runsAfter;
    };
    const Case cases[] = {
        {"FirstRun", 0, 1},
        {"OneBelowTheTop", INT_MAX - 1, INT_MAX},
        {"AtTheTop", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ProfileWorld world;
        ProfileChecker::CheckProfile();
        GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
        ASSERT_TRUE(hero);
        world.profile->runCount = c.runsBefore;
        world.profile->saveHeroRunTimes[hero->itemId] = c.runsBefore;

        auto* loader = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
        loader->listOfPrefab.clear();
        auto* page = eng::GameObject::Create("Login")->AddComponent<UILoginPage>();
        page->resourceStartManager = loader;
        page->QuickStartMission(1);
        world.tw.RunFrames(3);

        EXPECT_EQ(world.profile->runCount, c.runsAfter);
        EXPECT_EQ(world.profile->saveHeroRunTimes.at(hero->itemId), c.runsAfter);
    }
}

}  // namespace
