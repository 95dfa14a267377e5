/*
 * Checks the follow camera on a simulated hero: where it settles after Init, how its pivot trails
 * the hero, and how shakes, unlocking and a repeated Init change its state. Each test builds its
 * own rig and calls the camera directly; where motion matters, it then runs frames before reading
 * positions.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"
#include "battle/EnemyTargetHandler.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/CameraShakeSystem.h"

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
        // With steering off, a step's change in the pivot comes from the camera and not from a
        // walking hero, which the expected positions below rely on.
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

// Gaps of 100 and 10 lie on either side of fifty: the first closes in one step, the second by 10 *
// 0.09 = 0.9. With follow off, 0.9 from a hero at z 11 means the pivot heads for z 10, one short
// of the hero, and its x stays 0 despite the hero's 5.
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
    // No frame runs in this test, so the first request is still listed and a count of 1 means the
    // second call added nothing.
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

TEST(v3rdPersonCamera, HitShakeRestartsFromTheStartHeightAndMovesThePivot) {
    CameraRig rig;
    rig.camera->Init();
    rig.Step();
    float rest = rig.camera->targetLookAt->position().y;
    rig.camera->HitShakeCamera();
    rig.Step();
    // The second hit lands one step into the first shake. Height must read 1.4 before another step
    // runs, so the new shake does not build on a raised height.
    rig.camera->HitShakeCamera();
    EXPECT_FLOAT_EQ(rig.camera->height, 1.4f);
    float highest = rest;
    // The peak is kept because the look point may be down again by the last step; the whole rise
    // and the return to 1.4 must fit in these five steps, 0.1 s.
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
    // The old handle is read only after a frame, which leaves room for a destruction put off until
    // then.
    rig.tw.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(rig.camera->targetLookAt);
}
