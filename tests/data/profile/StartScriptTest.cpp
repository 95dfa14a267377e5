/*
 * Runs components in a simulated world with a set frame time and reads their public fields after a
 * counted stretch of seconds or frames. Each test builds its own TestWorld before creating
 * objects, then advances it to just before and just after the moment something is due. Callbacks
 * that count their calls show what ran how often, including what must not run at all.
 */
#include "boot/startup/StartComponents.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "boot/startup/GameStartUpManager.h"
#include "data/profile/TimeHelpers.h"
#include "support/TestWorld.h"

namespace {

TEST(StartScript, AsksForTheBattleSceneOnceAfterThreeSeconds) {
    bool built = false;
    int builds = 0;
    eng::SceneManager::Register("Game", [&] {
        built = true;
        ++builds;
    });
    testing_support::TestWorld tw({.frameTime = 0.25f});
    auto* script = eng::GameObject::Create("Start")->AddComponent<StartScript>();
    tw.RunSeconds(2.9f);
    EXPECT_FALSE(script->init);
    tw.RunSeconds(0.5f);
    EXPECT_TRUE(script->init);
    // One more second gives a repeated request time to show itself; builds would then be 2.
    tw.RunSeconds(1.0f);
    EXPECT_TRUE(built);
    EXPECT_EQ(builds, 1);
}

TEST(QVCheckInternet, TicksEveryPeriod) {
    testing_support::TestWorld tw({.frameTime = 0.25f});
    auto* check = eng::GameObject::Create("Check")->AddComponent<QV_CheckInternet>();
    tw.RunFrames(1);
    const float first = check->nextCheck;
    EXPECT_NEAR(first, 10.0f, 0.3f);
    tw.RunSeconds(5.0f);
    EXPECT_FLOAT_EQ(check->nextCheck, first);
    // Some 10.5 s have now passed, beyond the first due time but short of the second, so exactly
    // one period of 10 has been added.
    tw.RunSeconds(5.5f);
    EXPECT_FLOAT_EQ(check->nextCheck, first + 10.0f);
}

TEST(GameInitManager, SeedWithAManagerPresentOnlyRemovesItself) {
    testing_support::TestWorld tw;
    int made = 0;
    eng::GameObject::Create("Manager")->AddComponent<GameStartUpManager>();
    eng::GameObject* seed = eng::GameObject::Create("Seed");
    // The seed stays inactive until refObj is set, so activation finds the component complete.
    seed->SetActive(false);
    seed->AddComponent<GameInitManager>()->refObj =
        eng::Prefab("Counted", [&made](eng::GameObject&) { ++made; });
    seed->SetActive(true);
    EXPECT_EQ(GameInitManager::Instance, seed->GetComponent<GameInitManager>());
    GameInitManager::Instance->Setup();
    EXPECT_EQ(GameInitManager::Instance, nullptr);
    EXPECT_TRUE(seed->IsDestroyPending());
    EXPECT_EQ(made, 0);
}

TEST(TimerScript, CountsSecondsOnPhysicsStepsAndReportsNothing) {
    testing_support::TestWorld tw({.frameTime = 0.02f});
    int finished = 0;
    auto* timer = eng::GameObject::Create("Timer")->AddComponent<TimerScript>();
    timer->SubscribeFinish([&finished] { ++finished; });
    timer->StartCountDown(DateTime::FromDate(2025, 1, 1));
    tw.RunSeconds(0.5f);
    EXPECT_GT(timer->addUpSecond, 0.3f);
    tw.RunSeconds(0.6f);
    EXPECT_LT(timer->addUpSecond, 0.5f);  // back to 0 on reaching a second
    EXPECT_EQ(timer->GetTimeLeft(), 0);
    EXPECT_EQ(finished, 0);
}

}  // namespace
