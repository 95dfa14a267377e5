#include "screens/home/landscapes/Landscapes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/text/GameLanguageManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

struct Backdrop {
    int area;
    bool dark;
};

std::vector<Backdrop> AllBackdrops() {
    std::vector<Backdrop> all;
    for (int area = 1; area <= landscapes::kNormalCount; ++area) all.push_back({area, false});
    for (int area = 1; area <= landscapes::kDarkCount; ++area) all.push_back({area, true});
    return all;
}

std::string Name(const Backdrop& b) { return landscapes::LandscapePath(b.area, b.dark); }

float Brightness(eng::Color c) { return c.r + c.g + c.b; }

// The colour the ground plate of a copy is drawn in.
eng::Color GroundColor(eng::GameObject& copy) {
    eng::Transform* ground = copy.transform()->Find("Ground");
    if (!ground) return eng::Color::black();
    return ground->GetComponent<eng::MeshRenderer>()->material()->color();
}

// The paths the home screen and the loading floor ask for: "Maps/Landscape_" or
// "Maps/Dark/Landscape_" and 800000 + area, a template and a picture at each.
TEST(Landscapes, EveryAreaHasATemplateAndAPictureAtItsPath) {
    TestWorld tw;
    RegisterLandscapes();
    EXPECT_EQ(landscapes::LandscapePath(3, false), "Maps/Landscape_800003");
    EXPECT_EQ(landscapes::LandscapePath(3, true), "Maps/Dark/Landscape_800003");
    for (const Backdrop& b : AllBackdrops()) {
        SCOPED_TRACE(Name(b));
        EXPECT_TRUE(landscapes::HasLandscape(b.area, b.dark));
        EXPECT_TRUE(eng::Resources::LoadTemplate(Name(b)).valid());
        auto picture = eng::Sprites::Load(Name(b));
        ASSERT_TRUE(picture) << "no picture in assets/ (scripts/render-landscapes makes them)";
        EXPECT_EQ(picture->rect().width, landscapes::kPictureWidth);
        EXPECT_EQ(picture->rect().height, landscapes::kPictureHeight);
    }
    for (const Backdrop& beyond : {Backdrop{0, false}, Backdrop{15, false}, Backdrop{11, true}}) {
        SCOPED_TRACE(Name(beyond));
        EXPECT_FALSE(landscapes::HasLandscape(beyond.area, beyond.dark));
        EXPECT_FALSE(eng::Resources::LoadTemplate(Name(beyond)).valid());
    }
}

// A copy is a drawn diorama that keeps to its plate: cheap to draw, lit by its own lights, and
// without colliders that would catch the home screen's pointer rays.
TEST(Landscapes, ACopyIsACheapLitDioramaOnItsPlate) {
    TestWorld tw;
    RegisterLandscapes();
    for (const Backdrop& b : AllBackdrops()) {
        SCOPED_TRACE(Name(b));
        eng::GameObject* copy = eng::Resources::Instantiate(Name(b), eng::Vector3::zero(), eng::Quaternion::identity());
        ASSERT_TRUE(copy);
        const auto renderers = copy->GetComponentsInChildren<eng::MeshRenderer>();
        EXPECT_GE(renderers.size(), 20u);
        EXPECT_LE(renderers.size(), 48u);
        EXPECT_GE(copy->GetComponentsInChildren<eng::Light>().size(), 2u);
        EXPECT_TRUE(copy->GetComponentsInChildren<eng::Collider>().empty());
        EXPECT_TRUE(copy->GetComponentsInChildren<eng::Camera>().empty());
        for (eng::MeshRenderer* renderer : renderers) {
            const eng::Bounds box = renderer->bounds();
            SCOPED_TRACE(renderer->gameObject()->name());
            EXPECT_GE(box.min().x, -landscapes::kPlateWidth / 2 - 0.5f);
            EXPECT_LE(box.max().x, landscapes::kPlateWidth / 2 + 0.5f);
            EXPECT_GE(box.min().z, -landscapes::kPlateDepth / 2 - 0.5f);
            EXPECT_LE(box.max().z, landscapes::kPlateDepth / 2 + 0.5f);
            EXPECT_LE(box.max().y, 6.5f);
        }
        eng::Object::DestroyImmediate(copy);
    }
}

// The dark form of an area is the same place, darker and redder, with marks of its own; and no
// two areas look alike.
TEST(Landscapes, DarkLandscapesAreDarkerRedderFormsOfTheirArea) {
    TestWorld tw;
    RegisterLandscapes();
    std::set<std::tuple<float, float, float>> grounds;
    for (int area = 1; area <= landscapes::kNormalCount; ++area) {
        SCOPED_TRACE(area);
        eng::GameObject* normal = eng::Resources::LoadTemplate(landscapes::LandscapePath(area, false)).Instantiate();
        const eng::Color ground = GroundColor(*normal);
        grounds.insert({ground.r, ground.g, ground.b});
        if (area <= landscapes::kDarkCount) {
            eng::GameObject* dark = eng::Resources::LoadTemplate(landscapes::LandscapePath(area, true)).Instantiate();
            const eng::Color darkGround = GroundColor(*dark);
            EXPECT_LT(Brightness(darkGround), Brightness(ground));
            EXPECT_GT(darkGround.r / Brightness(darkGround), ground.r / Brightness(ground)) << "redder";
            EXPECT_LT(Brightness(landscapes::SkyOf(area, true)), Brightness(landscapes::SkyOf(area, false)));
            EXPECT_EQ(normal->transform()->Find("Ember"), nullptr);
            EXPECT_NE(dark->transform()->Find("Ember"), nullptr);
            // the same place: the area's scenery stands in both
            EXPECT_EQ(dark->transform()->childCount() - normal->transform()->childCount(), 5);
            eng::Object::DestroyImmediate(dark);
        }
        eng::Object::DestroyImmediate(normal);
    }
    EXPECT_EQ(grounds.size(), static_cast<size_t>(landscapes::kNormalCount));
}

// The picture's scene: the diorama before the studio camera, by a name the command line takes.
TEST(Landscapes, AStudioSceneShowsOneLandscapeBeforeItsCamera) {
    TestWorld tw;
    RegisterLandscapeStudios();
    for (const Backdrop& b : AllBackdrops()) EXPECT_TRUE(landscapes::IsStudioScene(landscapes::StudioSceneName(b.area, b.dark)));
    EXPECT_EQ(landscapes::StudioSceneName(3, true), "LandscapeStudio_Dark_800003");
    EXPECT_FALSE(landscapes::IsStudioScene("LandscapeStudio_800015"));
    EXPECT_FALSE(landscapes::IsStudioScene("LandscapeStudio_Dark_800011"));

    eng::SceneManager::LoadScene(landscapes::StudioSceneName(3, true));
    tw.RunFrames(2);
    eng::Camera* camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), landscapes::kStudioFieldOfView);
    // the plate's centre is in the middle of the view and its front corners in the picture
    const eng::Vector3 centre = camera->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 0.01f);
    for (float x : {-landscapes::kPlateWidth / 2, landscapes::kPlateWidth / 2}) {
        const eng::Vector3 corner = camera->WorldToViewportPoint({x, 0, -landscapes::kPlateDepth / 2});
        EXPECT_GT(corner.x, -0.05f);
        EXPECT_LT(corner.x, 1.05f);
        EXPECT_GT(corner.y, 0.0f);
    }
    bool shown = false;
    for (eng::GameObject* root : eng::SceneManager::GetRootGameObjects())
        shown = shown || root->name().find("Landscape_800003") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(tw.log().Contains("has no template"));
}

// Every area has a name and a one-line description in the English table, and no two areas
// share a name.
TEST(Landscapes, EveryAreaHasANameAndADescription) {
    TestWorld tw;
    GameLanguageManager::InitText();
    std::set<std::string> names;
    for (int area = 1; area <= landscapes::kNormalCount; ++area) {
        SCOPED_TRACE(area);
        ASSERT_TRUE(GameLanguageManager::HasThisLine(4000 + area));
        ASSERT_TRUE(GameLanguageManager::HasThisLine(4100 + area));
        const std::string name = GameLanguageManager::GetStringById(4000 + area);
        const std::string description = GameLanguageManager::GetStringById(4100 + area);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 24u);
        EXPECT_GT(description.size(), name.size());
        EXPECT_LE(description.size(), 72u);
        EXPECT_EQ(description.find('\n'), std::string::npos);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(landscapes::kNormalCount));
}

}  // namespace
