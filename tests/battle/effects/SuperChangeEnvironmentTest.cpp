#include <gtest/gtest.h>

#include "battle/effects/SuperChangeEnvironment.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {
SuperChangeEnvironment* MakeEnvironment(const std::function<void(SuperChangeEnvironment&)>& set) {
    auto* go = eng::GameObject::Create("Environment");
    go->SetActive(false);
    auto* env = go->AddComponent<SuperChangeEnvironment>();
    set(*env);
    go->SetActive(true);
    return env;
}
}  // namespace

TEST(SuperChangeEnvironment, SunShadowsFollowTheQualityLevel) {
    for (int level : {0, 2, 3, 4}) {
        SCOPED_TRACE(level);
        TestWorld tw;
        GameSettings::QualitySettingNum = level;
        auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
        MakeEnvironment([&](SuperChangeEnvironment& e) {
            e.light = sun;
            e.fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
            e.fogEndDistance = 80.0f;
        });
        EXPECT_EQ(sun->shadows, level > 2 ? eng::LightShadows::Hard : eng::LightShadows::None);
        const auto& settings = eng::RenderSettings::Current();
        EXPECT_TRUE(settings.fog);  // no follow camera: the engine's fog stays on
        EXPECT_FLOAT_EQ(settings.fogColor.b, 0.3f);
        EXPECT_FLOAT_EQ(settings.fogEndDistance, 80.0f);
        EXPECT_FLOAT_EQ(settings.shadowDistance, 40.0f);
    }
}

TEST(SuperChangeEnvironment, ListWithEmptyFirstEntryIsSkippedWhole) {
    TestWorld tw;
    auto second = std::make_shared<eng::Material>();
    const eng::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    MakeEnvironment([&](SuperChangeEnvironment& e) {
        e.changeMaterial = {nullptr, second};
        e.changeMaterialColor = {red, red};
    });
    EXPECT_NE(second->GetColor("_Color").g, 0.0f);
}

TEST(SuperChangeEnvironment, NewcomerReplacesThePreviousOne) {
    TestWorld tw;
    auto* first = MakeEnvironment([](SuperChangeEnvironment&) {});
    eng::Handle<eng::GameObject> firstObject = first->gameObject();
    auto* second = MakeEnvironment([](SuperChangeEnvironment&) {});
    tw.RunFrames(1);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(SuperChangeEnvironment::instance, second);
}

TEST(MovingTexture, DefaultsScrollOneUnitPerSecondAlongTheWidth) {
    TestWorld tw({.frameTime = 0.05f});
    auto* go = eng::GameObject::Create("Water");
    auto material = std::make_shared<eng::Material>();
    go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
    go->AddComponent<MovingTexture>();
    tw.RunFrames(20);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, 0.0f);
}
