#include <gtest/gtest.h>

#include <filesystem>

#include "HeroRig.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/HeroTemplates.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/CameraShakeSystem.h"
#include "platform/render/Sprite.h"

using namespace eng;
using hero_test::HeroRig;

namespace {

struct CameraRig : HeroRig {
    Transform* Pivot() { return camera->targetPoint(); }
    void Place(Vector3 heroAt, Vector3 pivotAt) {
        hero->transform()->SetPosition(heroAt);
        Pivot()->SetPosition(pivotAt);
    }
    // One frame of 0.02 s is one physics step of 0.02 s; the hero stands still.
    void Step() {
        steering->set_enabled(false);
        tw.RunFrames(1);
    }
};

}  // namespace

TEST(v3rdPersonCamera, InitPutsTheCameraBehindAndAboveTheHero) {
    CameraRig rig;
    rig.camera->Init();
    ASSERT_TRUE(rig.camera->targetLookAt);
    EXPECT_EQ(rig.camera->mouseY, 27.0f);
    EXPECT_EQ(rig.camera->defaultDistance, 6.0f);
    rig.tw.RunSeconds(1.0f);
    Vector3 cam = rig.cameraObject->transform()->position();
    EXPECT_LT(cam.z, 0.0f);
    EXPECT_GT(cam.y, 1.4f);
    EXPECT_GT(rig.cameraObject->transform()->forward().z, 0.5f);
}

TEST(v3rdPersonCamera, PivotSnapsOntoTheHeroBeyondFiftyAndStaysOnTheCentreLineWithFollowOff) {
    struct Case {
        const char* name;
        bool follow;
        Vector3 hero, pivot, expected;
    };
    // k is the trailing factor 0.09 per step
    const Case cases[] = {
        {"follow, far", true, {0, 0, 100}, {0, 0, 0}, {0, 0, 100}},
        {"follow, near", true, {0, 0, 10}, {0, 0, 0}, {0, 0, 0.9f}},
        {"follow off", false, {5, 0, 11}, {0, 0, 0}, {0, 0, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->Init();
        rig.camera->followCamOn = c.follow;
        rig.Place(c.hero, c.pivot);
        rig.Step();
        Vector3 p = rig.Pivot()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
    }
}

TEST(v3rdPersonCamera, ShortShakeLastsATenthAndNothingShakesWithThePreferenceOff) {
    CameraRig rig;
    auto& shakes = rig.tw.world().GetSystem<CameraShakeSystem>().shake();
    rig.camera->ShakeCamera(0.02f);
    ASSERT_EQ(shakes.Requests().size(), 1u);
    EXPECT_FLOAT_EQ(shakes.Requests()[0].duration, 0.1f);
    PlayerPrefs::SetInt("PP_ShakeCam", 0);
    rig.camera->ShakeCameraElastic(3, 1.0f);
    EXPECT_EQ(shakes.Requests().size(), 1u);
}

TEST(v3rdPersonCamera, UnlockClearsTheTargetEvenWhenNeverLocked) {
    CameraRig rig;
    auto* targeting = rig.holderObject->AddComponent<EnemyTargetHandler>();
    targeting->target = rig.unit;
    rig.camera->LockCamera(false);
    EXPECT_FALSE(targeting->target);
    EXPECT_TRUE(rig.camera->assistRotate);
    EXPECT_TRUE(rig.camera->_isClickTheOnLock);
    rig.camera->ChangeAutoCameraButton(nullptr);
    rig.camera->ChangeAutoCameraButton(nullptr);
    EXPECT_TRUE(rig.camera->assistRotate);
}

TEST(v3rdPersonCamera, TheAutoCameraButtonShowsItsStateAndComesBackAfterTwoPresses) {
    CameraRig rig;
    hero_templates::RegisterTemplates();
    GameObject* button = GameObject::Create("AutoCamera");
    auto* image = button->AddComponent<Image>();
    image->SetSprite("MainMenu/CameraButton_Off");
    bool before = rig.camera->assistRotate;
    rig.camera->ChangeAutoCameraButton(image);
    EXPECT_NE(rig.camera->assistRotate, before);
    EXPECT_EQ(image->sprite(), rig.camera->assistRotate ? "MainMenu/CameraButton_On" : "MainMenu/CameraButton_Off");
    rig.camera->ChangeAutoCameraButton(image);
    EXPECT_EQ(rig.camera->assistRotate, before);
    EXPECT_EQ(image->sprite(), before ? "MainMenu/CameraButton_On" : "MainMenu/CameraButton_Off");
    // a sheet without the sprite shows none: neither made in code nor a file of the assets
    const std::filesystem::path empty = rig.tw.dataDir() / "no-art";
    std::filesystem::create_directories(empty);
    rig.tw.world().app().assetsPath = empty;
    eng::Sprites::Register(std::string(v3rdPersonCamera::kMainMenuSheet) + v3rdPersonCamera::kAutoCameraOnSprite, nullptr);
    eng::Sprites::Register(std::string(v3rdPersonCamera::kMainMenuSheet) + v3rdPersonCamera::kAutoCameraOffSprite, nullptr);
    eng::Sprites::ClearCache();
    rig.camera->ChangeAutoCameraButton(image);
    EXPECT_EQ(image->sprite(), "");
}

TEST(v3rdPersonCamera, CullingRayCastKeepsTheDistanceOfAHitWithinReachAndMask) {
    struct Case {
        const char* name;
        float reach;
        int mask;
        bool hits;
    };
    for (Case c : {Case{"wall within reach", 10.0f, 1 << 10, true}, Case{"wall beyond reach", 3.0f, 1 << 10, false},
                   Case{"wall off the mask", 10.0f, 1 << 11, false}}) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        GameObject* wall = GameObject::Create("Wall");
        wall->set_layer(10);
        wall->transform()->SetPosition({0, 0, 5});
        wall->AddComponent<BoxCollider>()->set_size({10, 10, 1});
        rig.tw.RunFrames(1);
        rig.camera->cullingDistance = -1.0f;
        ClipPlanePoints corners{{-1, 1, 10}, {1, 1, 10}, {0, 0, 10}, {1, -1, 10}};
        RaycastHit hit;
        EXPECT_EQ(rig.camera->CullingRayCast({0, 0, 0}, corners, hit, c.reach, c.mask, Color::white()), c.hits);
        EXPECT_NEAR(rig.camera->cullingDistance, c.hits ? 4.5f : -1.0f, 1e-3f);
    }
}

TEST(v3rdPersonCamera, HitShakeRestartsFromTheStartHeightAndMovesThePivot) {
    CameraRig rig;
    rig.camera->Init();
    rig.Step();
    float rest = rig.camera->targetLookAt->position().y;
    rig.camera->HitShakeCamera();
    rig.Step();
    rig.camera->HitShakeCamera();
    EXPECT_FLOAT_EQ(rig.camera->height, 1.4f);
    float highest = rest;
    for (int i = 0; i < 5; ++i) {
        rig.Step();
        highest = std::max(highest, rig.camera->targetLookAt->position().y);
    }
    EXPECT_GT(highest, rest + 0.01f);
    EXPECT_FLOAT_EQ(rig.camera->height, 1.4f);
    EXPECT_FLOAT_EQ(rig.camera->currentHeight, 1.4f);
}

TEST(v3rdPersonCamera, EachInitReplacesTheLookObject) {
    CameraRig rig;
    rig.camera->Init();
    Handle<Transform> first = rig.camera->targetLookAt;
    rig.camera->Init();
    rig.tw.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(rig.camera->targetLookAt);
}
