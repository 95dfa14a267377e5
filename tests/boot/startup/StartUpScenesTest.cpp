// The start scene gives the world the screens' services, and a scene opened without the
// start-up chain still gets the battle screens, once, for the life of the world.
#include "boot/startup/StartUpScenes.h"

#include <gtest/gtest.h>

#include "battle/session/BattleScreens.h"
#include "data/profile/ItemsReceivedDisplay.h"
#include "data/profile/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/ui/QV_ItemGet.h"
#include "support/TestWorld.h"

namespace {

TEST(StartUpScenes, TheStartSceneGivesTheWorldTheScreensServicesBeforeTheSaveManagerStarts) {
    testing_support::TestWorld tw;
    eng::StoreSettings settings;
    settings.store.pbkdf2Iterations = 1000;
    SaveDataManager::SetStoreSettings(settings);
    // a world of the game as the program makes it: nothing given yet
    eng::World& world = tw.world();
    // Withdrawing takes the service itself, so the lookup is dereferenced and the test world must
    // have provided one. The checks below then see only what the start scene gives.
    world.Withdraw<SettingsApplier>(*world.Service<SettingsApplier>());
    world.Withdraw<ItemsReceivedDisplay>(*world.Service<ItemsReceivedDisplay>());
    ASSERT_EQ(world.Service<SettingsApplier>(), nullptr);

    RegisterStartUpScenes();
    eng::SceneManager::LoadScene(kLaunchSceneName);
    // The save manager's instance can exist before it has started, so two more frames run before
    // the services and the log are checked.
    ASSERT_TRUE(tw.RunUntil([] { return SaveDataManager::GetInstance() != nullptr; }, 60));
    tw.RunFrames(2);
    // Compared by address: the world must hold the shared applier itself, not another object of
    // its type.
    EXPECT_EQ(world.Service<SettingsApplier>(), &SettingPageApplier::Shared());
    EXPECT_EQ(world.Service<ItemsReceivedDisplay>(), &ItemGetDisplay::Shared());
    EXPECT_FALSE(tw.log().Contains("No settings applier registered"));
}

TEST(StartUpScenes, ASceneOpenedDirectlyKeepsTheBattleScreensItWasGiven) {
    testing_support::TestWorld tw;
    ProvideBattleScreens();
    EXPECT_EQ(tw.world().Service<BattleScreens>(), &tw.battleScreens()) << "screens already there stay";
    // With screens already provided, the call must not even create the object that would host its
    // own.
    EXPECT_EQ(eng::GameObject::Find("BattleScreens"), nullptr);

    tw.world().Withdraw<BattleScreens>(tw.battleScreens());
    ProvideBattleScreens();
    // The second call must find the first one's screens and add nothing, which the host count at
    // the end confirms.
    ProvideBattleScreens();
    BattleScreens* screens = tw.world().Service<BattleScreens>();
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(dynamic_cast<BattleScreensProvider*>(screens), nullptr);
    eng::SceneManager::Register("StartUpScenesTest_Room", [] { eng::GameObject::Create("Room"); });
    // Loading a scene clears the ordinary objects of the one before, so the provider lasts only if
    // its host was made persistent.
    eng::SceneManager::LoadScene("StartUpScenesTest_Room");
    tw.RunFrames(2);
    EXPECT_EQ(tw.world().Service<BattleScreens>(), screens) << "kept across the scene load";
    int hosts = 0;
    // Counts over all objects, since a lookup by name gives a single object and would not reveal a
    // second host.
    for (eng::GameObject* object : tw.world().AllObjects()) hosts += object->name() == "BattleScreens";
    EXPECT_EQ(hosts, 1);
}

}  // namespace
