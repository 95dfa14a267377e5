/*
 * These tests register the developer scenes, load them by name and check that the demo tools
 * inside work together as the scenes wire them up. Where the component tests assemble objects by
 * hand, here the tools are found by object name, so renaming an object in a scene breaks the
 * lookups. A scene has to be registered before it is loaded, and two frames run before anything in
 * it is inspected.
 */
#include "battle/effects/DeveloperScenes.h"

#include <gtest/gtest.h>

#include "battle/effects/DemoSceneHelpers.h"
#include "battle/effects/SuperQuickTest.h"
#include "battle/effects/UIController.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/ReflectionProbe.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

TEST(DeveloperScenes, EachSceneCarriesItsTools) {
    struct Case {
        const char* scene;
        // Each check runs after the scene has loaded and looks the objects up afresh, so no
        // pointer is kept from one world to the next.
        std::function<bool()> carries;
    };
    const Case cases[] = {
        {developer_scenes::kQuickTest, [] { return eng::GameObject::Find("SuperQuickTest") != nullptr; }},
        {developer_scenes::kMonsterDemo,
         [] {
             auto* monster = eng::GameObject::Find("Monster");
             return eng::GameObject::Find("mouseClick") && monster && monster->GetComponent<SingleDemo>() &&
                    monster->GetComponentInChildren<animEvent>();
         }},
        {developer_scenes::kEffectDemo,
         [] {
             auto* viewer = eng::GameObject::Find("UIController");
             // At least two effects are required, since with a single one stepping through them
             // would change nothing.
             return viewer && viewer->GetComponent<UIController>()->prefabs.size() >= 2 &&
                    eng::GameObject::Find("Reflection Probe");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TestWorld tw;
        developer_scenes::RegisterDeveloperScenes();
        ASSERT_TRUE(eng::SceneManager::IsRegistered(c.scene));
        eng::SceneManager::LoadScene(c.scene);
        tw.RunFrames(2);
        EXPECT_TRUE(c.carries());
        // A missing reference that is only logged would pass the lookup, so the error count has to
        // be zero as well.
        EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 0);
    }
}

TEST(DeveloperScenes, TheMonsterDemoExplodesAndDiesInItsLook) {
    TestWorld tw;
    developer_scenes::RegisterDeveloperScenes();
    eng::SceneManager::LoadScene(developer_scenes::kMonsterDemo);
    tw.RunFrames(2);
    auto* monster = eng::GameObject::Find("Monster");
    ASSERT_NE(monster, nullptr);
    // One step moves the monster off its first look, so the "_Other" explosion and death are the
    // ones expected below.
    monster->GetComponent<SingleDemo>()->NextMaterial();
    auto* body = monster->GetComponentInChildren<animEvent>()->gameObject();
    body->SendMessage("ExplosionEvent");
    body->SendMessage("DieEvent");
    EXPECT_NE(eng::GameObject::Find("Explosion_Other(Clone)"), nullptr);
    // These objects are looked up under the monster, so they are its children and not loose
    // objects in the scene.
    EXPECT_TRUE(monster->transform()->Find("DieAnim_Other")->gameObject()->activeSelf());
    EXPECT_FALSE(monster->transform()->Find("FireElemental")->gameObject()->activeSelf());
}

TEST(DeveloperScenes, NightInTheEffectDemoReRendersTheProbe) {
    TestWorld tw;
    developer_scenes::RegisterDeveloperScenes();
    eng::SceneManager::LoadScene(developer_scenes::kEffectDemo);
    tw.RunFrames(2);
    tw.host().SetInputScript([](eng::InputState& input, long long) { input.KeyDown(eng::KeyCode::E); });
    tw.RunFrames(1);
    auto* probe = eng::GameObject::Find("Reflection Probe")->GetComponent<eng::ReflectionProbe>();
    // A count of exactly 1 shows that loading the scene rendered nothing and that the key press
    // caused a single render.
    ASSERT_EQ(probe->renderCount(), 1);
    EXPECT_EQ(probe->captures().back().skybox->name, "NightSky");
}
