// The HUD's pause button opens the pause menu, which freezes the battle, except while a stage
// change runs; and the display root's handle is there while the HUD lives.
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/battle_ui/QV_PauseGame.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "support/TestWorld.h"

namespace {

TEST(QVBattleUI, PressPauseIsIgnoredDuringAStageChangeAndFreezesTheBattleOtherwise) {
    const struct {
        bool teleporting;
        bool paused;
    } cases[] = {{true, false}, {false, true}};
    // The rows cover both states of the stage-change flag: with it up the press must leave no menu
    // and a running battle, with it down both must change.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage change running: " << c.teleporting);
        testing_support::TestWorld tw;
        auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
        auto* pause = eng::GameObject::Create("PauseButton")->AddComponent<QV_BattleUI>();
        // The flag is static and outlives this row's world, so the row puts it back to false at
        // its end. The checks in between are EXPECTs, which let the row go on to that reset even
        // when one fails.
        QV_TeleportMaster::isTeleporting = c.teleporting;
        pause->PressPause();
        // the pause menu freezes the battle when it first runs
        tw.RunFrames(1);
        EXPECT_EQ(hub->isPauseBattle(), c.paused);
        EXPECT_EQ(QV_PauseGame::Live() != nullptr, c.paused);
        QV_TeleportMaster::isTeleporting = false;
    }
}

TEST(QVBattleUI, ThePauseMenusContinueLetsTheBattleGoOn) {
    testing_support::TestWorld tw;
    auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    auto* pause = eng::GameObject::Create("PauseButton")->AddComponent<QV_BattleUI>();
    pause->PressPause();
    tw.RunFrames(1);
    // Without the freeze and the menu, PressContinue would have nothing to undo, and the next
    // lines use the menu's pointer, so a failure here ends the test.
    ASSERT_TRUE(hub->isPauseBattle());
    ASSERT_NE(QV_PauseGame::Live(), nullptr);
    QV_PauseGame::Live()->PressContinue();
    tw.RunSeconds(1.0f);
    EXPECT_FALSE(hub->isPauseBattle());
    EXPECT_EQ(QV_PauseGame::Live(), nullptr);
}

TEST(QVBattleUI, DisplayHandleIsSetWhileItLives) {
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_BattleUI_Display::instance, nullptr);
    eng::GameObject* object = eng::GameObject::Create("Display");
    auto* display = object->AddComponent<QV_BattleUI_Display>();
    EXPECT_EQ(QV_BattleUI_Display::instance, display);
    eng::Object::Destroy(object);
    // The handle is checked after a frame has run, so clearing it within Destroy itself is not
    // demanded.
    tw.RunFrames(1);
    EXPECT_EQ(QV_BattleUI_Display::instance, nullptr);
}

}  // namespace
