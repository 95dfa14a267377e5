// A scene opened without the start-up chain still gets the battle screens, once, for the life of
// the world.
#include "boot/startup/StartUpScenes.h"

#include <gtest/gtest.h>

#include "battle/session/BattleScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "support/TestWorld.h"

namespace {

TEST(StartUpScenes, ASceneOpenedDirectlyKeepsTheBattleScreensItWasGiven) {
    testing_support::TestWorld tw;
    ProvideBattleScreens();
    EXPECT_EQ(tw.world().Service<BattleScreens>(), &tw.battleScreens()) << "screens already there stay";
    EXPECT_EQ(eng::GameObject::Find("BattleScreens"), nullptr);

    tw.world().Withdraw<BattleScreens>(tw.battleScreens());
    ProvideBattleScreens();
    ProvideBattleScreens();
    BattleScreens* screens = tw.world().Service<BattleScreens>();
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(dynamic_cast<BattleScreensProvider*>(screens), nullptr);
    eng::SceneManager::Register("StartUpScenesTest_Room", [] { eng::GameObject::Create("Room"); });
    eng::SceneManager::LoadScene("StartUpScenesTest_Room");
    tw.RunFrames(2);
    EXPECT_EQ(tw.world().Service<BattleScreens>(), screens) << "kept across the scene load";
    int hosts = 0;
    for (eng::GameObject* object : tw.world().AllObjects()) hosts += object->name() == "BattleScreens";
    EXPECT_EQ(hosts, 1);
}

}  // namespace
