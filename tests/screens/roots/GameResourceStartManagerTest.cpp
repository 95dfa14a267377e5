/*
 * Tests the coroutine that builds the kept objects in listOfDontDestroy from a list of prefab
 * names. The fixture registers templates, fills listOfPrefab and starts the routine with a
 * callback that counts completions; the tests then step frames and read the static list. A second
 * run must show the objects already there instead of building them again.
 */
#include "screens/roots/GameResourceStartManager.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "boot/startup/StartUpScenes.h"
#include "support/TestWorld.h"

namespace {

class GameResourceStartManagerTest : public ::testing::Test {
protected:
    GameResourceStartManagerTest() {
        RegisterStartUpScenes();
        eng::Resources::RegisterTemplate("DontDestroy/TestPanel", [](eng::GameObject&) {});
        manager_ = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
        // Names are looked up under DontDestroy/, so TestPanel finds the template registered
        // above, while Missing has none and must cost a warning, not the run.
        manager_->listOfPrefab = {"Player_Group", "Missing", "TestPanel"};
    }
    void Start() {
        manager_->StartCoroutine(manager_->StartInitPrefab(nullptr, [this] { ++completed_; }));
    }
    int completed_ = 0;  // before the world: the routine's callback outlives nothing
    testing_support::TestWorld tw_;
    GameResourceStartManager* manager_ = nullptr;
};

TEST_F(GameResourceStartManagerTest, CreatesOnePerFrameSkipsMissingAndCompletes) {
    Start();
    EXPECT_EQ(GameResourceStartManager::listOfDontDestroy.size(), 1u);  // the shared root at once
    tw_.RunFrames(1);
    EXPECT_EQ(GameResourceStartManager::listOfDontDestroy.size(), 2u);
    tw_.RunFrames(3);
    ASSERT_EQ(GameResourceStartManager::listOfDontDestroy.size(), 3u);
    EXPECT_EQ(completed_, 1);
    // Index 0 is the shared root, so the first prefab sits at 1; the missing name leaves no gap in
    // the list.
    eng::GameObject* group = GameResourceStartManager::listOfDontDestroy[1].get();
    EXPECT_FLOAT_EQ(group->transform()->position().y, -100.0f);
    EXPECT_EQ(group->transform()->parent(), GameResourceStartManager::listOfDontDestroy[0]->transform());
    EXPECT_TRUE(tw_.log().Contains("DontDestroy/Missing", eng::LogLevel::Warning));
}

TEST_F(GameResourceStartManagerTest, SecondRunOnlyShowsTheKeptObjectsAndCompletesAtOnce) {
    Start();
    tw_.RunFrames(5);
    GameResourceStartManager::HideDontDestroy();
    EXPECT_FALSE(GameResourceStartManager::listOfDontDestroy[0]->activeSelf());
    Start();
    // No frame has run since the second Start, so the callback must have fired inside
    // StartCoroutine itself.
    EXPECT_EQ(completed_, 2);
    EXPECT_EQ(GameResourceStartManager::listOfDontDestroy.size(), 3u);
    for (auto& kept : GameResourceStartManager::listOfDontDestroy) EXPECT_TRUE(kept->activeSelf());
}

}  // namespace
