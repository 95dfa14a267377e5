/*
 * These tests cover the cameras around the battle: a close-up that borrows the view, a field of
 * view picked from the screen's proportion, shakes that depend on quality and preference, a
 * looping theme flight and a camera that stays hidden until asked for. Each test builds its own
 * TestWorld, sets up objects in it, and moves time on only through RunFrames or RunSeconds, so a
 * value read right after a call shows what the call did by itself. The close-up tests share
 * CloseUpRoom, whose positions are chosen so that progress can be read from x alone.
 */
#include "battle/effects/MotionCameraHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/CameraHelpers.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShakeSystem.h"
#include "data/profile/QV_PlayerPref.h"
#include "platform/ui/Canvas.h"
#include "support/BattleScreensStandIn.h"
#include "support/TestWorld.h"
#include "screens/ui/InterfaceManager.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using testing_support::TestWorld;

// A battle camera at (0, 5, -10), a hero's shoulder and a zombie's head, and battle screens that
// record what the close-up asked of the battle interface.
struct CloseUpRoom {
    // Members are built in declaration order, so the world has to come first: screens is made from
    // tw.world(), and the other members follow it.
    TestWorld tw{{.frameTime = 0.02f}};
    std::optional<testing_support::BattleScreensStandIn> screens{std::in_place, tw.world()};
    eng::Camera* battleCamera = nullptr;
    GameObject* shoulder = GameObject::Create("Shoulder");
    GameObject* head = GameObject::Create("Head");
    CloseUpRoom() {
        GameObject* go = GameObject::Create("BattleCamera");
        go->transform()->SetPosition(Vector3(0, 5, -10));
        battleCamera = go->AddComponent<eng::Camera>();
        go->AddComponent<v3rdPersonCamera>();
        // Same y and z as the battle camera, so a close-up that starts at the camera moves along x
        // only, over a way of 10.
        shoulder->transform()->SetPosition(Vector3(10, 5, -10));
        head->transform()->SetPosition(Vector3(0, 2, 0));
        tw.RunFrames(1);
    }
};

TEST(MotionCameraHandler, CloseUpTakesOverAndGivesEverythingBack) {
    CloseUpRoom room;
    MotionCameraHandler* close = MotionCameraHandler::instance();
    EXPECT_EQ(close->gameObject()->name(), MotionCameraHandler::kObjectName);
    close->DisableMotion();
    EXPECT_TRUE(room.battleCamera->enabled()) << "nothing runs, so nothing is touched";
    // An empty list means that ending a close-up that never began does not even send a needless
    // "show" to the interface.
    EXPECT_TRUE(room.screens->mainInterfaceShown.empty());

    close->EnableMotion(room.shoulder->transform(), room.head->transform(), Vector3(0, 0, 0), 0.05f);
    EXPECT_TRUE(close->onMotion());
    EXPECT_FALSE(room.battleCamera->enabled());
    EXPECT_TRUE(close->myCamera()->enabled());
    EXPECT_EQ(close->myCamera()->fieldOfView(), MotionCameraHandler::kFieldOfView);
    // No frame has run since EnableMotion, so this is the starting point before any movement.
    EXPECT_EQ(close->transform()->position(), Vector3(0, 5, -10)) << "starts where the battle camera is";
    EXPECT_EQ(room.screens->mainInterfaceShown, std::vector<bool>{false});

    // a second close-up is ignored: the first one's speed and target stay
    close->EnableMotion(room.head->transform(), room.head->transform(), Vector3(0, 0, 0), 1.0f);
    // The second call passes the head as its first argument, so a target that is still the
    // shoulder shows that the call was turned away.
    EXPECT_EQ(close->target.get(), room.shoulder->transform());

    close->DisableMotion();
    EXPECT_FALSE(close->onMotion());
    EXPECT_TRUE(room.battleCamera->enabled());
    EXPECT_FALSE(close->myCamera()->enabled());
    // One hide and one show in all: the ignored second request added no entry of its own, which
    // would have left the interface calls unpaired.
    EXPECT_EQ(room.screens->mainInterfaceShown, (std::vector<bool>{false, true}));
}

TEST(MotionCameraHandler, TheBattleInterfaceFadesOutAndStopsCatchingTouchesDuringACloseUp) {
    CloseUpRoom room;
    room.screens.reset();  // the world's own screens fade the interface
    auto* ui = GameObject::Create("Interface")->AddComponent<InterfaceManager>();
    ui->uiMainCanvas = ui->gameObject()->AddComponent<eng::CanvasGroup>();
    room.tw.RunFrames(1);
    MotionCameraHandler* close = MotionCameraHandler::instance();
    close->EnableMotion(room.shoulder->transform(), room.head->transform(), Vector3(0, 0, 0), 0.05f);
    // Read without running a frame, so the fade and the touch blocking must take effect inside
    // EnableMotion itself, and inside DisableMotion further down.
    EXPECT_EQ(ui->uiMainCanvas->alpha(), 0.0f);
    EXPECT_FALSE(ui->uiMainCanvas->blocksRaycasts());
    close->DisableMotion();
    EXPECT_EQ(ui->uiMainCanvas->alpha(), 1.0f);
    EXPECT_TRUE(ui->uiMainCanvas->blocksRaycasts());
}

TEST(MotionCameraHandler, EachFrameCoversAFixedShareOfTheWayLeft) {
    CloseUpRoom room;
    MotionCameraHandler* close = MotionCameraHandler::instance();
    close->EnableMotion(room.shoulder->transform(), room.head->transform(), Vector3(0, 0, 0), 0.05f);
    room.tw.RunFrames(1);
    // The way is 10 long and the share is 0.05, so the first frame covers 0.5.
    EXPECT_NEAR(close->transform()->position().x, 0.5f, 1e-4f);
    room.tw.RunFrames(1);
    // Now 9.5 is left and the share of that is 0.475, which gives 0.975. A constant step would
    // reach 1.0, far outside the tolerance.
    EXPECT_NEAR(close->transform()->position().x, 0.5f + 9.5f * 0.05f, 1e-4f);
}

TEST(MotionCameraHandler, TimedCloseRunsItsActionUnlessEndedEarly) {
    CloseUpRoom room;
    MotionCameraHandler* close = MotionCameraHandler::instance();
    int actions = 0;
    close->EnableMotionAndTimeToClose(room.shoulder->transform(), room.head->transform(), Vector3(0, 0, 0), 0.1f,
                                      0.5f, [&] { ++actions; });
    // The close is due after 0.5 s; the extra 0.1 s is five frames of slack.
    room.tw.RunSeconds(0.6f);
    EXPECT_FALSE(close->onMotion());
    EXPECT_EQ(actions, 1);

    close->EnableMotionAndTimeToClose(room.shoulder->transform(), room.head->transform(), Vector3(0, 0, 0), 0.1f,
                                      0.5f, [&] { ++actions; });
    room.tw.RunSeconds(0.2f);
    // Ended by hand 0.2 s in, with 0.3 s still to go on the timed close.
    close->DisableMotion();
    close->EnableMotion(room.shoulder->transform(), room.head->transform(), Vector3(0, 0, 0), 0.1f);
    // These 0.5 s run past the moment the cancelled close was due, so a timer left alive would
    // both raise the count and end the new close-up.
    room.tw.RunSeconds(0.5f);
    EXPECT_EQ(actions, 1) << "the cancelled close must not run";
    EXPECT_TRUE(close->onMotion()) << "nor end the next close-up";
}

TEST(MainCameraIphoneOrIpad, LaterBandsWin) {
    TestWorld tw;
    auto* fit = GameObject::Create("Camera")->AddComponent<MainCamera_IphoneOrIpad>();
    // Four different values, so the returned number tells which field was picked.
    fit->landscapeFov = 40;
    fit->ipadFov = 50;
    fit->iphoneFov = 60;
    fit->newIphoneFov = 70;
    // The probes bracket each change: 40 gives way to 50 between 0.5 and 0.65, 50 to 60 between
    // 1.4 and 1.8, and 60 to 70 between 1.8 and 2.0.
    const struct {
        float proportion;
        int fov;
    } cases[] = {{0.5f, 40}, {0.65f, 50}, {1.4f, 50}, {1.8f, 60}, {2.0f, 70}, {2.3f, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proportion);
        EXPECT_EQ(fit->FovFor(c.proportion), c.fov);
    }
}

TEST(ShakeCameraElastic, OnlyAboveQualityOne) {
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        TestWorld tw;
        // The preference is on in every pass, which leaves quality as the only thing that can hold
        // the shake back.
        QV_PlayerPref::SetShakeCamOn(true);
        GameObject* camera = GameObject::Create("BattleCamera");
        camera->AddComponent<eng::Camera>();
        camera->AddComponent<v3rdPersonCamera>();
        GameSettings::QualitySettingNum = quality;
        GameObject* go = GameObject::Create("Shaker");
        // The object is off while the component is added, so the shake is asked for on activation,
        // once everything it depends on is in place.
        go->SetActive(false);
        go->AddComponent<ShakeCameraElastic>();
        go->SetActive(true);
        const auto& requests = eng::World::Get().GetSystem<eng::CameraShakeSystem>().shake().Requests();
        EXPECT_EQ(requests.size(), quality > 1 ? 1u : 0u);
    }
}

TEST(CameraShakeLoot, JoltsAddUpWhileShakingAndTheCameraReturnsAfter) {
    TestWorld tw({.frameTime = 0.1f});
    GameObject* go = GameObject::Create("LootCamera");
    go->transform()->SetPosition(Vector3(1, 2, 3));
    auto* shake = go->AddComponent<CameraShakeLoot>();
    tw.RunFrames(1);
    shake->ShakeCamera(2.0f, 0.25f);
    tw.RunFrames(1);
    EXPECT_NE(go->transform()->position(), Vector3(1, 2, 3));
    // With the frame above this makes 0.5 s, twice the 0.25 s of the shake, so the jolt is over
    // and no offset may be left behind.
    tw.RunFrames(4);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
}

TEST(UIThemeCam, FiveLegsPlayInTurnAndStartOver) {
    TestWorld tw({.frameTime = 0.05f});
    GameObject* cameraObject = GameObject::Create("ThemeCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    GameObject* go = GameObject::Create("Theme");
    // Kept off until the camera, the interval and all ten points are set, so the flight never
    // starts on a half-filled list.
    go->SetActive(false);
    auto* theme = go->AddComponent<UIThemeCam>();
    theme->targetCamera = camera;
    theme->interval = 0.5f;
    // Each leg uses two points, so leg k starts at point 2k. With points 10 apart, leg 1 starts at
    // x = 20.
    for (int i = 0; i < 10; ++i) {
        GameObject* point = GameObject::Create("Point");
        point->transform()->SetPosition(Vector3(static_cast<float>(i * 10), 0, 0));
        theme->positions.emplace_back(point->transform());
    }
    go->SetActive(true);
    tw.RunFrames(1);
    EXPECT_EQ(theme->currentLeg(), 0);
    tw.RunSeconds(0.55f);
    EXPECT_EQ(theme->currentLeg(), 1);
    EXPECT_NEAR(cameraObject->transform()->position().x, 20.0f, 2.0f) << "the second leg starts at point 2";
    // About 2.6 s have now passed; five legs of 0.5 s take 2.5 s, so the flight is just into its
    // second round.
    tw.RunSeconds(2.0f);
    EXPECT_EQ(theme->currentLeg(), 0) << "after the fifth leg the first comes again";
}

TEST(DrinkMachineCamera, HiddenUntilBroughtToTheFront) {
    TestWorld tw;
    GameObject* go = GameObject::Create("DrinkCamera");
    auto* camera = go->AddComponent<eng::Camera>();
    auto* drink = go->AddComponent<DrinkMachineCamera>();
    // Adding the component is enough to switch its object off, yet the static instance is already
    // set, so callers can still reach the hidden camera.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(DrinkMachineCamera::instance, drink);
    drink->EnableAndMoveFront();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(camera->depth(), DrinkMachineCamera::kFrontDepth);
    drink->DisableAndMoveBack();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(camera->depth(), DrinkMachineCamera::kBackDepth);
}

TEST(ADSuperSimpleShakeCameraElastic, FollowsThePreferenceAndShakesAtLeastATenth) {
    TestWorld tw;
    const auto& requests = eng::World::Get().GetSystem<eng::CameraShakeSystem>().shake().Requests();
    QV_PlayerPref::SetShakeCamOn(false);
    AD_SuperSimple_ShakeCameraElastic::Shake(0.3f);
    EXPECT_TRUE(requests.empty());
    QV_PlayerPref::SetShakeCamOn(true);
    // 0.02 is below the shortest duration allowed, so the request must carry kShortest instead.
    AD_SuperSimple_ShakeCameraElastic::Shake(0.02f);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FLOAT_EQ(requests[0].duration, AD_SuperSimple_ShakeCameraElastic::kShortest);
}

}  // namespace
