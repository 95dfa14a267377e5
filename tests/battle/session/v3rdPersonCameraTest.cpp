/*
 * Drives the third-person camera through a hero rig and checks where its pivot, look object and
 * view end up. The pivot trails the hero a fraction per physics step, and the camera is placed
 * from the look object with an angle and a distance that walls may shorten. Tests of a single step
 * use Step(), while tests of a settled view use SnapToTarget or run for a while. Init resets angle
 * and distance, so a test that wants its own values sets them afterwards. WalledRoom adds real
 * walls for the tests about staying indoors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "HeroRig.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/HeroTemplates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/CameraShakeSystem.h"
#include "platform/render/Sprite.h"

using namespace eng;
using hero_test::HeroRig;

namespace {

struct CameraRig : HeroRig {
    Transform* Pivot() { return camera->targetPoint(); }
    // Sets hero and pivot apart from each other at once, the state a teleport or a change of map
    // leaves behind.
    void Place(Vector3 heroAt, Vector3 pivotAt) {
        hero->transform()->SetPosition(heroAt);
        Pivot()->SetPosition(pivotAt);
    }
    // One frame of 0.02 s is one physics step of 0.02 s; the hero stands still.
    void Step() {
        // Switched off before the frame runs, so no steering moves the hero during the measured
        // step.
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
    // Gives the camera a second to settle before its place is judged. The bounds are loose on
    // purpose: behind means negative z, above means higher than 1.4.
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
    // In the near case the pivot covers 0.09 of the 10 units to the hero, which is 0.9. With
    // follow off it also reaches 0.9, so it heads for z = 10, one short of the hero's 11, and x
    // stays 0 although the hero stands at 5. At 100 away it jumps the whole way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->Init();
        rig.camera->followCamOn = c.follow;
        rig.Place(c.hero, c.pivot);
        // Exactly one step: after a second one the near case would already stand at 0.9 + 0.09 *
        // 9.1 = 1.719.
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
    // The 0.02 passed in comes out as a duration of 0.1, so very short shakes are lengthened.
    EXPECT_FLOAT_EQ(shakes.Requests()[0].duration, 0.1f);
    PlayerPrefs::SetInt("PP_ShakeCam", 0);
    rig.camera->ShakeCameraElastic(3, 1.0f);
    // Still the one request from before: with the preference at 0 the second shake is dropped, not
    // queued.
    EXPECT_EQ(shakes.Requests().size(), 1u);
}

TEST(v3rdPersonCamera, UnlockClearsTheTargetEvenWhenNeverLocked) {
    CameraRig rig;
    auto* targeting = rig.holderObject->AddComponent<EnemyTargetHandler>();
    // The target is set by hand and no lock is ever made, so the unlocking has to clear it without
    // relying on an earlier lock.
    targeting->target = rig.unit;
    rig.camera->LockCamera(false);
    EXPECT_FALSE(targeting->target);
    EXPECT_TRUE(rig.camera->assistRotate);
    EXPECT_TRUE(rig.camera->_isClickTheOnLock);
    // A press without a button image is allowed; two of them switch the state there and back.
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
    // The starting state is read, not assumed, and both sprite checks are worked out from the
    // state of the moment.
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
    // Comes after both names are registered as null and the assets path points at an empty folder,
    // so that a sprite remembered from the earlier presses cannot answer the lookup.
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
    // The wall is centred on z = 5 and 1 thick, so its near face is at 4.5: inside a reach of 10,
    // outside a reach of 3. It sits on layer 10, so the mask 1 << 10 includes it and 1 << 11 does
    // not.
    for (Case c : {Case{"wall within reach", 10.0f, 1 << 10, true}, Case{"wall beyond reach", 3.0f, 1 << 10, false},
                   Case{"wall off the mask", 10.0f, 1 << 11, false}}) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        GameObject* wall = GameObject::Create("Wall");
        wall->set_layer(10);
        wall->transform()->SetPosition({0, 0, 5});
        wall->AddComponent<BoxCollider>()->set_size({10, 10, 1});
        rig.tw.RunFrames(1);
        // A value no hit could produce, so a miss can be seen to leave the field untouched.
        rig.camera->cullingDistance = -1.0f;
        // The third corner lies straight ahead, and the way to it meets the wall at exactly 4.5.
        // The slanted ways to the other corners reach the same face after about 4.54, so the check
        // within 0.001 tells the two apart.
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
    // Taken after one quiet step, as the level that the shaken pivot must rise above.
    float rest = rig.camera->targetLookAt->position().y;
    rig.camera->HitShakeCamera();
    rig.Step();
    rig.camera->HitShakeCamera();
    // The second shake begins while the first is under way. The height must be back at its start
    // value at once, or repeated hits would build on a raised height and lift the camera for good.
    EXPECT_FLOAT_EQ(rig.camera->height, 1.4f);
    float highest = rest;
    for (int i = 0; i < 5; ++i) {
        rig.Step();
        // Keeps the highest point over the steps, because by the last one the shake is over and
        // the height is back at 1.4.
        highest = std::max(highest, rig.camera->targetLookAt->position().y);
    }
    EXPECT_GT(highest, rest + 0.01f);
    EXPECT_FLOAT_EQ(rig.camera->height, 1.4f);
    EXPECT_FLOAT_EQ(rig.camera->currentHeight, 1.4f);
}

TEST(v3rdPersonCamera, EachInitReplacesTheLookObject) {
    CameraRig rig;
    rig.camera->Init();
    // A handle, so that the replacement of the first object shows as the handle turning false.
    Handle<Transform> first = rig.camera->targetLookAt;
    rig.camera->Init();
    rig.tw.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(rig.camera->targetLookAt);
}

namespace {

// A room 16 wide and 20 deep, its walls 2.6 high as the room builder makes them, and a camera
// looking down on the hero from 10 away at 50 degrees.
struct WalledRoom : CameraRig {
    // The walls stand outside these half sizes, each moved out by half its thickness, so their
    // inner faces lie exactly at 8 and 10. The south wall, for example, is centred on z = -10.25.
    // The north and south walls are 17 long and so close the corners out to the side walls' outer
    // faces.
    static constexpr float kHalfWidth = 8.0f, kHalfDepth = 10.0f, kThickness = 0.5f;
    WalledRoom() {
        Wall("WallSouth", {0, 1.3f, -kHalfDepth - kThickness / 2}, {2 * kHalfWidth + 1, 2.6f, kThickness});
        Wall("WallNorth", {0, 1.3f, kHalfDepth + kThickness / 2}, {2 * kHalfWidth + 1, 2.6f, kThickness});
        Wall("WallWest", {-kHalfWidth - kThickness / 2, 1.3f, 0}, {kThickness, 2.6f, 2 * kHalfDepth});
        Wall("WallEast", {kHalfWidth + kThickness / 2, 1.3f, 0}, {kThickness, 2.6f, 2 * kHalfDepth});
        // a crate is no wall: the camera looks over it
        Wall("Crate", {0, 1, -3}, {2, 2, 1});
        camera->Init();
        // Set after Init, which puts the angle at 27 and the distance at 6.
        camera->mouseY = 50;
        camera->defaultDistance = 10;
    }
    // The crate is made here as well, so it differs from a wall only in name, place and size.
    static void Wall(const char* name, Vector3 at, Vector3 size) {
        GameObject* wall = GameObject::Create(name);
        wall->transform()->SetPosition(at);
        wall->AddComponent<BoxCollider>()->set_size(size);
    }
    Vector3 Cam() const { return cameraObject->transform()->position(); }
    // Looks at x and z only: being above the top of the walls still counts as inside.
    bool InsideWalls(Vector3 p) const { return std::abs(p.x) < kHalfWidth && std::abs(p.z) < kHalfDepth; }
};

}  // namespace

TEST(v3rdPersonCamera, TheCameraStaysInsideTheRoomAndPullsInOnlyWhenAWallStandsBetween) {
    struct Case {
        const char* name;
        Vector3 hero;
        float yaw;
        bool pulled;
    };
    // At 50 degrees the camera stands about 10 * cos 50 = 6.4 behind the hero. From z = 2 that is
    // z = -4.4, well inside; from z = -8.5 it would be -14.9, past the south wall at -10, so it
    // must pull in. Turned by 90 degrees it backs towards -x, and by 180 towards +z.
    const Case cases[] = {
        {"middle of the room", {0, 0, 2}, 0, false},
        {"behind a crate", {0, 0, -1}, 0, false},
        {"back to the south wall", {0, 0, -8.5f}, 0, true},
        {"back to the west wall, turned", {-7, 0, 0}, 90, true},
        {"back to the north wall, turned round", {3, 0, 9}, 180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalledRoom room;
        room.tw.RunFrames(1);
        room.hero->transform()->SetPosition(c.hero);
        room.camera->mouseX = c.yaw;
        room.camera->SnapToTarget();
        // The steps after the snap show that the view is also held, not just set for a moment.
        for (int i = 0; i < 3; ++i) room.Step();
        const Vector3 cam = room.Cam();
        const Vector3 pivot = room.camera->targetLookAt->position();
        EXPECT_TRUE(room.InsideWalls(cam)) << cam.x << ", " << cam.z;
        const float away = Vector3::Distance(cam, pivot);
        if (c.pulled) {
            EXPECT_LT(away, 10.0f - 0.5f);
            // The lower bound is a fixed share of the full distance; the small allowance absorbs
            // rounding.
            EXPECT_GE(away, 10.0f * v3rdPersonCamera::kLeastPull - 1e-3f) << "the hero never fills the screen";
        } else {
            EXPECT_NEAR(away, 10.0f, 1e-3f);
        }
        // no wall between the camera and the hero
        RaycastHit hit;
        const Vector3 chest = c.hero + Vector3(0, 1, 0);
        // The ray ends at the chest, so a wall behind the hero is never reported.
        const bool blocked = Physics::Raycast(cam, chest - cam, hit, Vector3::Distance(cam, chest));
        // A crate in the way is accepted, only a room wall fails. The collider is read only when
        // something was hit.
        EXPECT_FALSE(blocked && v3rdPersonCamera::IsRoomWall(*hit.collider)) << (blocked ? hit.collider->gameObject()->name() : "");
    }
}

TEST(v3rdPersonCamera, ASnapShowsAtOnceTheViewItsStepsSettleOn) {
    // the pivot left where the previous map ended, far from where the hero now stands
    WalledRoom room;
    room.tw.RunFrames(1);
    // The pivot starts about 52 units from the hero, and the distance set next is far from the 10
    // asked for, so the snap has both a stale place and a stale distance to overcome.
    room.Place({2, 0, 4}, {30, 0, -40});
    room.camera->distance = 2.5f;
    room.camera->SnapToTarget();
    const Vector3 first = room.Cam();
    const Vector3 firstForward = room.cameraObject->transform()->forward();
    EXPECT_NEAR(Vector3::Distance(room.Pivot()->position(), {2, 0, 4}), 0.0f, 1e-4f);
    // Five seconds of ordinary steps must not move the view, which proves that the snap landed on
    // the state the steps would reach by themselves.
    room.tw.RunSeconds(5.0f);
    EXPECT_NEAR(Vector3::Distance(room.Cam(), first), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(room.cameraObject->transform()->forward(), firstForward), 1.0f, 1e-5f);
}

TEST(v3rdPersonCamera, InitPutsThePivotOnTheHeroNotWhereTheLastMapLeftIt) {
    CameraRig rig;
    // Placed before Init, so Init has to deal with a pivot left elsewhere.
    rig.Place({4, 0, 6}, {-20, 0, 50});
    rig.camera->Init();
    EXPECT_NEAR(Vector3::Distance(rig.Pivot()->position(), {4, 0, 6}), 0.0f, 1e-4f);
}
