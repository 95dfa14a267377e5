#include "boot/startup/StartUpScenes.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "data/profile/ItemsReceivedDisplay.h"
#include "data/profile/SaveDataManager.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/ui/QV_ItemGet.h"
#include "support/TestWorld.h"

TEST(StartUpScenes, TheStartSceneGivesTheWorldTheScreensServicesBeforeTheSaveManagerStarts) {
    testing_support::TestWorld tw;
    eng::StoreSettings settings;
    settings.store.pbkdf2Iterations = 1000;
    SaveDataManager::SetStoreSettings(settings);
    // a world of the game as the program makes it: nothing given yet
    eng::World& world = tw.world();
    world.Withdraw<SettingsApplier>(*world.Service<SettingsApplier>());
    world.Withdraw<ItemsReceivedDisplay>(*world.Service<ItemsReceivedDisplay>());
    ASSERT_EQ(world.Service<SettingsApplier>(), nullptr);

    RegisterStartUpScenes();
    eng::SceneManager::LoadScene(kLaunchSceneName);
    ASSERT_TRUE(tw.RunUntil([] { return SaveDataManager::GetInstance() != nullptr; }, 60));
    tw.RunFrames(2);
    EXPECT_EQ(world.Service<SettingsApplier>(), &SettingPageApplier::Shared());
    EXPECT_EQ(world.Service<ItemsReceivedDisplay>(), &ItemGetDisplay::Shared());
    EXPECT_FALSE(tw.log().Contains("No settings applier registered"));
}
