/*
 * Checks how SceneManager swaps scenes, at once or in the background, and what outlives the swap.
 * Scenes are registered as a name with a function that creates their objects, and the tests tell
 * from the objects found afterwards which scene was built. Registrations do not belong to a world,
 * so each test that needs the scenes registers them again, which replaces the earlier entry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {
struct Marker : Behaviour {
    // Static, so the count carries over from one test to the next and has to be reset before use.
    static int destroyed;
    void OnDestroy() override { ++destroyed; }
};
int Marker::destroyed = 0;

void RegisterScenes() {
    SceneManager::Register("test-home", [] { GameObject::Create("home-object")->AddComponent<Marker>(); });
    SceneManager::Register("test-battle", [] { GameObject::Create("battle-object"); });
}
}  // namespace

TEST(SceneManager, LoadReplacesTheSceneButKeepsPersistentObjects) {
    TestWorld tw;
    RegisterScenes();
    Marker::destroyed = 0;
    SceneManager::LoadScene("test-home");
    tw.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "test-home");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("keeper-child", keeper->transform());
    // Called on the parent only. The child has to stay with it, as the lookup of
    // "keeper/keeper-child" shows after the load.
    Object::DontDestroyOnLoad(keeper);
    // A handle turns false once its object is destroyed, so it can still be tested after the load,
    // when a plain pointer would dangle.
    Handle<GameObject> home = GameObject::Find("home-object");
    ASSERT_TRUE(home);

    SceneManager::LoadScene("test-battle");
    tw.RunFrames(1);
    EXPECT_FALSE(home);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("keeper/keeper-child"), child);
    EXPECT_EQ(keeper->sceneName(), "DontDestroyOnLoad");
    EXPECT_NE(GameObject::Find("battle-object"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "test-battle");
}

TEST(SceneManager, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld tw;
    RegisterScenes();
    auto op = SceneManager::LoadSceneAsync("test-battle");
    // Set before the first frame runs, so the load cannot activate the scene before the test has
    // looked at it.
    op->allowSceneActivation = false;
    int completions = 0;
    op->OnCompleted([&](AsyncOperation&) { ++completions; });
    float last = 0.0f;
    // More frames than the load needs, to show that progress never falls and then stays at 0.9.
    for (int i = 0; i < 20; ++i) {
        tw.RunFrames(1);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("battle-object"), nullptr);
    op->allowSceneActivation = true;
    tw.RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(GameObject::Find("battle-object"), nullptr);
}

TEST(SceneManager, UnknownSceneIsAnErrorAndChangesNothing) {
    TestWorld tw;
    GameObject::Create("stays");
    SceneManager::LoadScene("no-such-scene");
    auto op = SceneManager::LoadSceneAsync("no-such-scene");
    tw.RunFrames(2);
    // A failed operation also counts as done, so code that waits for isDone does not wait for
    // ever.
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("stays"), nullptr);
    EXPECT_TRUE(tw.log().Contains("Scene 'no-such-scene' cannot be loaded", LogLevel::Error));
}

TEST(SceneManager, SceneLoadedCallbackSeesTheNewScene) {
    TestWorld tw;
    RegisterScenes();
    std::string seen;
    int id = SceneManager::AddSceneLoaded([&](const Scene& s) { seen = s.name; });
    SceneManager::LoadScene("test-home");
    tw.RunFrames(1);
    EXPECT_EQ(seen, "test-home");
    // The callback writes to the local string by reference, and that string is destroyed before
    // the world, so the callback is taken off first.
    SceneManager::RemoveSceneLoaded(id);
}

TEST(SceneManager, RegisteredNamesListsEveryRegisteredSceneOnceInOrder) {
    RegisterScenes();
    SceneManager::Register("test-home", [] {});  // registering again replaces, it does not add
    const std::vector<std::string> names = SceneManager::RegisteredNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Single names are counted instead of the list's size, because other tests in the same program
    // may have registered scenes too.
    EXPECT_EQ(std::count(names.begin(), names.end(), "test-home"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "test-battle"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "no-such-scene"), 0);
    for (const std::string& name : names) EXPECT_TRUE(SceneManager::IsRegistered(name)) << name;
}
