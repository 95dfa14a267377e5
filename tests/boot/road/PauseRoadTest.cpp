// The pause button of the battle HUD pressed with the pointer in a run started from the home
// screen: the battle freezes and goes on again, a stage is replayed from its start, and the run
// is left for the home screen with nothing granted.
#include <gtest/gtest.h>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "boot/autoplay/RoadRun.h"
#include "boot/startup/StartUpScenes.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "screens/battle_ui/BattleHudTemplate.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "support/TestWorld.h"

using autoplay::RoadEnd;
using autoplay::RoadRun;

namespace {

// Limit handed to RunUntil for the pause menu to show or go away; the replay and the way home pass
// longer limits of their own, 5 and 20.
constexpr float kSettle = 2.0f;

struct PausedRun {
    // Plays from launch until the second stage's enemies are all in the room.
    PausedRun() : run(tw.world(), tw.host(), {.area = 1, .untilSpawnedStage = 2}) {}

    bool Play() { return run.Play() == RoadEnd::Reached; }
    // Looks the button up by name below root. A null root or an unknown name gives false, so a
    // menu that isn't there fails the caller's assertion instead of being dereferenced.
    bool PressIn(eng::GameObject* root, const char* name) {
        eng::Transform* found = root ? root->transform()->FindDeep(name) : nullptr;
        return found && run.Press(found->gameObject(), name);
    }
    // True only once the menu is live and the battle reports itself paused; a press that fails
    // skips the wait.
    bool PressPause() {
        return run.Press(eng::GameObject::Find(battle_hud::kPauseButton), "pause button") &&
               run.RunUntil([] { return QV_PauseGame::Live() && BattleManager::instance->isPauseBattle(); }, kSettle);
    }
    eng::GameObject* Menu() { return QV_PauseGame::Live() ? QV_PauseGame::Live()->gameObject() : nullptr; }

    // Must stay declared before run: members are built in declaration order, and run's initializer
    // takes its world and host from tw. Destruction goes the other way, so run is gone before
    // them.
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    RoadRun run;
};

TEST(PauseRoad, ThePauseButtonFreezesTheBattleAndContinueLetsItGoOn) {
    PausedRun p;
    ASSERT_TRUE(p.Play()) << p.run.problem();
    ASSERT_FALSE(BattleManager::instance->isPauseBattle());
    ASSERT_TRUE(p.PressPause()) << p.run.problem();
    ASSERT_TRUE(p.PressIn(p.Menu(), "Continue")) << p.run.problem();
    EXPECT_TRUE(p.run.RunUntil([] { return !QV_PauseGame::Live() && !BattleManager::instance->isPauseBattle(); }, kSettle));
}

TEST(PauseRoad, ReplayingTheSecondStageThenLeavingTheRunGoesHomeWithNothing) {
    PausedRun p;
    ASSERT_TRUE(p.Play()) << p.run.problem();
    UserProfile* profile = SaveDataManager::GetProfile();
    const int coinsBefore = profile->userCoin;
    // Read before the replay, as the figure the run's gold must return to when stage 2 starts
    // over.
    const int stageStartCoins = BattleManager::instance->saveStartCoin;

    ASSERT_TRUE(p.PressPause()) << p.run.problem();
    ASSERT_TRUE(p.PressIn(p.Menu(), "resetButton")) << p.run.problem();
    ASSERT_TRUE(p.PressIn(QV_PauseGame::Live()->Reset_Confirm->gameObject(), "Yes")) << p.run.problem();
    // The stage and gold are compared only after the menu has closed and the battle runs again.
    ASSERT_TRUE(p.run.RunUntil([] { return !QV_PauseGame::Live() && !BattleManager::instance->isPauseBattle(); }, 5.0f));
    EXPECT_EQ(BattleManager::missionSessionId, 2);
    // Gold gained in the abandoned attempt at the stage is not carried into the replay.
    EXPECT_EQ(static_cast<int>(BattleBase::RewardGold()), stageStartCoins);

    ASSERT_TRUE(p.PressPause()) << p.run.problem();
    ASSERT_TRUE(p.PressIn(p.Menu(), "homeButton")) << p.run.problem();
    ASSERT_TRUE(p.PressIn(QV_PauseGame::Live()->Home_Confirm->gameObject(), "Yes")) << p.run.problem();
    ASSERT_TRUE(p.run.RunUntil([] { return eng::SceneManager::GetActiveScene().name == kHomeSceneName; }, 20.0f));
    EXPECT_EQ(profile->userCoin, coinsBefore);
    EXPECT_EQ(profile->saveResume, nullptr);
    // The snapshot has to be gone from the store as well as from the profile in memory.
    EXPECT_FALSE(SaveDataManager::Store().Exists(SaveDataManager::storeSettings().resume.name));
}

}  // namespace
