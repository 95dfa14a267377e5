/*
 * Checks how the quality level, held in the static GameSettings::QualitySettingNum, is picked from
 * the device and what it then changes: render size, shown objects, created effects and bone
 * counts. The usual order is a TestWorld, then the level, then the component, since a component
 * acts on the level it finds when it starts or is switched on. Gates are added to an inactive
 * object, given their fields and only then activated. SuperQuality_Resolution is the hub: it turns
 * the level into a render size, lets the gates registered with it follow, and refits canvases,
 * loading floor, move stick and camera.
 */
#include <gtest/gtest.h>

#include "battle/effects/StaticGameSettingHandler.h"
#include "battle/effects/SuperQuality.h"
#include "battle/effects/CameraHelpers.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/maps/UILoadingManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTestKit.h"
#include "data/settings/GameSettings.h"
#include "platform/core/Device.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// One device and the level expected for it. The screen width is no part of a row because the test
// fixes it at 750.
struct RamCase {
    const char* name;
    eng::RuntimePlatform platform;
    int screenHeight;
    int memory;
    int level;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RamCase; without it a failing row would be printed as raw bytes.
void PrintTo(const RamCase& c, std::ostream* os) { *os << c.name; }

// The Android rows sit on both sides of the memory limits: 1500 gives level 1 and 1536 gives 2,
// 3895 gives 3 and 3896 gives 4. On the phone platform the height counts as well: with 8192 of
// memory, 1186 gives 1 and 1385 gives 4. At height 1334 the level does not simply rise with
// memory, as 4096 gives 2 and 3072 gives 4. The editor gets 4 even with the smallest screen and
// memory in the table.
const RamCase kRamCases[] = {
    {"Android3000", eng::RuntimePlatform::Android, 1920, 3000, 3},
    {"Android1500", eng::RuntimePlatform::Android, 1920, 1500, 1},
    {"Android1536", eng::RuntimePlatform::Android, 1920, 1536, 2},
    {"Android2247", eng::RuntimePlatform::Android, 1920, 2247, 2},
    {"Android3895", eng::RuntimePlatform::Android, 1920, 3895, 3},
    {"Android3896", eng::RuntimePlatform::Android, 1920, 3896, 4},
    {"Other1334With4096", eng::RuntimePlatform::IPhonePlayer, 1334, 4096, 2},
    {"Other1334With3072", eng::RuntimePlatform::IPhonePlayer, 1334, 3072, 4},
    {"Other1334With2048", eng::RuntimePlatform::IPhonePlayer, 1334, 2048, 3},
    {"Other1334With1224", eng::RuntimePlatform::IPhonePlayer, 1334, 1224, 2},
    {"Other1186With8192", eng::RuntimePlatform::IPhonePlayer, 1186, 8192, 1},
    {"Other1385With8192", eng::RuntimePlatform::IPhonePlayer, 1385, 8192, 4},
    {"WindowsEditorSmall", eng::RuntimePlatform::WindowsEditor, 600, 512, 4},
};

// The fixture holds no world of its own, because the world's options depend on the parameter and
// are known only inside the test body.
class QualityByRam : public testing::TestWithParam<RamCase> {};

TEST_P(QualityByRam, PicksTheDeviceDefault) {
    const RamCase& c = GetParam();
    testing_support::TestWorldOptions options;
    options.platform = c.platform;
    options.device.screenWidth = 750;
    options.device.screenHeight = c.screenHeight;
    options.device.systemMemorySize = c.memory;
    // The world has to stand before the level is asked for, since the platform, screen and memory
    // of the row reach the handler through it.
    TestWorld tw(options);
    EXPECT_EQ(StaticGameSettingHandler::DetermineTheQualityByRam(), c.level);
    EXPECT_TRUE(tw.log().Contains("Platform: ", eng::LogLevel::Info));
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 0);
}

// The row's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores, so a new row needs a name without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(StaticGameSettingHandler, QualityByRam, testing::ValuesIn(kRamCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The device reports 1920 x 1080, yet the manager works in portrait: its full size is 1080 x 1920
// and its proportion 1920 / 1080 = 1.7778. The level scales that size.
TEST(SuperQualityResolution, RenderSizeFollowsTheLevel) {
    struct Row { int level; int width; int height; float maxDelta; };
    // Level 4 renders at full size, level 3 at five sixths (1080 x 5/6 = 900), level 2 at two
    // thirds (720) and level 0 at one third (360). The longest frame step allowed grows as the
    // level falls, from 0.35 to 0.75 s.
    const Row rows[] = {{0, 360, 640, 0.75f}, {2, 720, 1280, 0.55f}, {3, 900, 1600, 0.45f}, {4, 1080, 1920, 0.35f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        testing_support::TestWorldOptions options;
        options.device.screenWidth = 1920;
        options.device.screenHeight = 1080;
        TestWorld tw(options);
        // Set before the manager is added, so that its start already works with the level of this
        // row.
        GameSettings::QualitySettingNum = row.level;
        auto* manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
        tw.RunSeconds(0.5f);
        EXPECT_EQ(manager->originalWidth, 1080);
        EXPECT_EQ(manager->originalHeight, 1920);
        EXPECT_NEAR(manager->proportion, 1.7778f, 1e-3f);
        EXPECT_EQ(manager->changedWidth, row.width);
        EXPECT_EQ(manager->changedHeight, row.height);
        // Reads the screen itself, which shows that the computed size was applied and not merely
        // stored in the manager's fields.
        EXPECT_EQ(eng::Screen::width(), row.width);
        EXPECT_FLOAT_EQ(eng::Time::maximumDeltaTime(), row.maxDelta);
    }
}

// Turning to landscape swaps the full size, so the proportion becomes 1080 / 1920 = 0.5625, still
// height over width. The choice is also written to the preferences, where 1 stands for landscape.
TEST(SuperQualityResolution, LandscapeSwapsTheFullSizeAndIsRemembered) {
    testing_support::TestWorldOptions options;
    options.device.screenWidth = 1080;
    options.device.screenHeight = 1920;
    TestWorld tw(options);
    GameSettings::QualitySettingNum = 4;
    auto* manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
    // One frame lets the manager start in portrait, so that the call below is a real change of
    // orientation.
    tw.RunFrames(1);
    manager->Landscape();
    tw.RunSeconds(0.5f);
    EXPECT_EQ(manager->originalWidth, 1920);
    EXPECT_EQ(manager->originalHeight, 1080);
    EXPECT_NEAR(manager->proportion, 0.5625f, 1e-4f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PP_ScreenRotate"), 1);
}

// Each result is fed into the next call, so the five steps walk the whole ring from 0 back to 0.
TEST(SuperQualityResolution, LevelStepWrapsFromFourToZero) {
    int level = 0;
    const int expected[] = {1, 2, 3, 4, 0};
    for (int next : expected) {
        level = NextQualityLevel(level);
        EXPECT_EQ(level, next);
    }
}

// Level 0 hides an object with neither flag, while levels 3 and 4 show one. LowQuality keeps the
// object at level 1 but not at level 2, where MidQuality is the flag that keeps it.
TEST(SuperQuality, HidesOrRemovesBelowItsAllowedLevels) {
    struct Row { int level; bool low; bool mid; bool hidden; };
    const Row rows[] = {{0, false, false, true}, {1, true, false, false}, {2, true, false, true},
                        {2, false, true, false}, {3, false, false, false}, {4, false, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << " low " << row.low << " mid " << row.mid);
        TestWorld tw;
        GameSettings::QualitySettingNum = row.level;
        auto* go = eng::GameObject::Create("Tree");
        // Switched off before the gate is added, so that the gate does not act until both flags
        // are set. No frame runs before the check below, so the hiding happens within
        // SetActive(true) itself.
        go->SetActive(false);
        auto* gate = go->AddComponent<SuperQuality>();
        gate->LowQuality = row.low;
        gate->MidQuality = row.mid;
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), !row.hidden);
    }
}

// With destroyMe the object is removed for good instead of being hidden. The handle turns false
// when its object is gone, so it tells the two apart: still there after 0.2 s of the 0.5 s delay,
// gone after 0.8 s.
TEST(SuperQuality, RemovesItsObjectAfterTheDelayWhenAsked) {
    TestWorld tw({.frameTime = 0.05f});
    GameSettings::QualitySettingNum = 0;
    auto* go = eng::GameObject::Create("Tree");
    go->SetActive(false);
    auto* gate = go->AddComponent<SuperQuality>();
    gate->destroyMe = true;
    gate->delay = 0.5f;
    eng::Handle<eng::GameObject> handle = go;
    go->SetActive(true);
    tw.RunSeconds(0.2f);
    EXPECT_TRUE(handle);
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(handle);
}

// The mid list is hidden at levels 1 and 2, the low list at level 1 only. Level 0 hides neither
// list, so it is not treated as a stricter level 1.
TEST(SuperQualityDisabler, HidesTheListsOfItsLevel) {
    struct Row { int level; bool lowShown; bool midShown; };
    const Row rows[] = {{0, true, true}, {1, false, false}, {2, true, false}, {3, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        TestWorld tw;
        GameSettings::QualitySettingNum = row.level;
        auto* low = eng::GameObject::Create("Low");
        auto* mid = eng::GameObject::Create("Mid");
        auto* go = eng::GameObject::Create("Gate");
        go->SetActive(false);
        auto* gate = go->AddComponent<SuperQuality_Disabler>();
        gate->disableInLowQuality = {low};
        gate->disableInMidQuality = {mid};
        go->SetActive(true);
        EXPECT_EQ(low->activeSelf(), row.lowShown);
        EXPECT_EQ(mid->activeSelf(), row.midShown);
    }
}

// Follows a gate from joining the manager's list to leaving it. The gate does not watch the level;
// it changes its objects when the manager has gone through checkResolution.
TEST(SuperQualityUIDisabler, FollowsTheLevelThroughTheResolutionManager) {
    TestWorld tw;
    GameSettings::QualitySettingNum = 4;
    auto* manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
    auto* glow = eng::GameObject::Create("Glow");
    auto* go = eng::GameObject::Create("Panel");
    go->SetActive(false);
    auto* gate = go->AddComponent<SuperQuality_UIDisabler>();
    // The empty entry stands for an object that was never assigned; the gate has to pass over it
    // and still handle the glow.
    gate->objectHere = {glow, nullptr};
    go->SetActive(true);
    tw.RunSeconds(0.5f);
    // The list holds the gate and not the objects it controls, hence one entry for the two in
    // objectHere.
    ASSERT_EQ(manager->uiObject.size(), 1u);
    EXPECT_TRUE(glow->activeSelf());

    // The order covers a change and a repeat in both directions: from level 4 the glow goes off at
    // 1, stays off at 0, comes back at 2 and stays on at 3.
    for (int level : {1, 0, 2, 3}) {
        SCOPED_TRACE(level);
        GameSettings::QualitySettingNum = level;
        manager->checkResolution();
        tw.RunSeconds(0.5f);
        EXPECT_EQ(glow->activeSelf(), level > 1);
    }
    // asked again at the same level, it leaves what others changed alone
    glow->SetActive(false);
    // The last level applied was 3, which would show the glow, so a gate that wrote its state on
    // every call would switch it on again here.
    gate->CheckQuality();
    EXPECT_FALSE(glow->activeSelf());

    // The gate has to take itself off the manager's list when its object goes; otherwise the next
    // level change would reach a destroyed gate.
    eng::Object::Destroy(go);
    tw.RunFrames(1);
    EXPECT_TRUE(manager->uiObject.empty());
}

// The copy needs a level of at least createSettingNum: with 2 asked for, level 3 builds one
// sparkle and level 1 none. NoDestroy keeps the spot only where the copy was made; at level 1 the
// spot is removed in spite of it.
TEST(SuperQualityCreate, CopiesOnlyWhenTheLevelAffordsIt) {
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        TestWorld tw;
        int built = 0;
        // The builder runs once for each copy made from the template, so counting its calls counts
        // the copies.
        eng::Resources::RegisterTemplate("Prefabs/Effects/Sparkle", [&built](eng::GameObject&) { ++built; });
        GameSettings::QualitySettingNum = level;
        auto* go = eng::GameObject::Create("Spot");
        go->SetActive(false);
        auto* creator = go->AddComponent<SuperQualityCreate>();
        creator->createSettingNum = 2;
        creator->CreatePath = "Prefabs/Effects/Sparkle";
        creator->NoDestroy = true;
        eng::Handle<eng::GameObject> handle = go;
        go->SetActive(true);
        tw.RunFrames(1);
        EXPECT_EQ(built, level >= 2 ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(handle), level >= 2);
    }
}

namespace {
// Counts the refits it is asked for, in place of an interface canvas.
class CountingCanvas final : public ScalableCanvas {
public:
    int refits = 0;
    void doThisAgain() override { ++refits; }
};
}  // namespace

// One listed canvas is destroyed before the refit, and its entry stays in the list, so the manager
// has to skip dead entries and go on. Two calls give two refits although the size did not change
// in between: the method does not compare sizes first.
TEST(SuperQualityResolution, AChangedRenderSizeRefitsEveryListedCanvasStillThere) {
    TestWorld tw;
    auto* manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
    auto* kept = eng::GameObject::Create("Kept")->AddComponent<CountingCanvas>();
    eng::GameObject* gone = eng::GameObject::Create("Gone");
    manager->newScalableUI = {kept, gone->AddComponent<CountingCanvas>()};
    eng::Object::Destroy(gone);
    tw.RunFrames(1);
    manager->changeCanvasResolution();
    manager->changeCanvasResolution();
    EXPECT_EQ(kept->refits, 2);
}

// Low flags matter at level 1 and Mid flags at level 2; the other levels leave the mesh alone.
// Flags are neither added nor ranked by the order they were set in: Low1 with Low2 gives 2, and
// all flags together give 4 at both levels.
TEST(SuperQualitySkinnedMesh, SetsTheBoneCountOfItsLevelTheLastFlagWinning) {
    // the flags set, Low1 Low2 Low4 Mid1 Mid2 Mid4, and the bone count at levels 0 to 4
    // (-1: the count the mesh had is left alone)
    struct Row {
        const char* name;
        bool flags[6];
        int byLevel[5];
    };
    const Row rows[] = {
        {"Low1", {true, false, false, false, false, false}, {-1, 1, -1, -1, -1}},
        {"Low2", {false, true, false, false, false, false}, {-1, 2, -1, -1, -1}},
        {"Low4", {false, false, true, false, false, false}, {-1, 4, -1, -1, -1}},
        {"Mid1", {false, false, false, true, false, false}, {-1, -1, 1, -1, -1}},
        {"Mid2", {false, false, false, false, true, false}, {-1, -1, 2, -1, -1}},
        {"Mid4", {false, false, false, false, false, true}, {-1, -1, 4, -1, -1}},
        {"Low1 and Low2", {true, true, false, false, false, false}, {-1, 2, -1, -1, -1}},
        {"Mid1 and Mid4", {false, false, false, true, false, true}, {-1, -1, 4, -1, -1}},
        {"Low4 and Mid1", {false, false, true, true, false, false}, {-1, 4, 1, -1, -1}},
        {"every flag", {true, true, true, true, true, true}, {-1, 4, 4, -1, -1}},
        {"no flag", {false, false, false, false, false, false}, {-1, -1, -1, -1, -1}},
    };
    // Differs from the counts a flag can set, 1, 2 and 4, so a mesh that was left alone cannot be
    // mistaken for one that was changed.
    constexpr int kBefore = 3;
    for (const Row& row : rows) {
        // A fresh world for each pair keeps one level's result from leaking into the next.
        for (int level = 0; level <= 4; ++level) {
            SCOPED_TRACE(testing::Message() << row.name << " at level " << level);
            TestWorld tw;
            GameSettings::QualitySettingNum = level;
            auto* go = eng::GameObject::Create("Body");
            auto* mesh = go->AddComponent<eng::SkinnedMeshRenderer>();
            mesh->quality = kBefore;
            go->SetActive(false);
            auto* gate = go->AddComponent<SuperQuality_SkinnedMesh>();
            gate->Low1 = row.flags[0];
            gate->Low2 = row.flags[1];
            gate->Low4 = row.flags[2];
            gate->Mid1 = row.flags[3];
            gate->Mid2 = row.flags[4];
            gate->Mid4 = row.flags[5];
            go->SetActive(true);
            const int expected = row.byLevel[level];
            EXPECT_EQ(mesh->quality, expected < 0 ? kBefore : expected);
        }
    }
}

// The level is read again each time the object is enabled, so a mesh left alone at level 4 gets
// Low2's count once the level is 1 and the object has been switched off and on. An object without
// a mesh is passed over silently, with neither warning nor error.
TEST(SuperQualitySkinnedMesh, AppliesAgainWhenEnabledAndLeavesAnObjectWithoutAMeshAlone) {
    TestWorld tw;
    GameSettings::QualitySettingNum = 4;
    auto* go = eng::GameObject::Create("Body");
    auto* mesh = go->AddComponent<eng::SkinnedMeshRenderer>();
    go->SetActive(false);
    auto* gate = go->AddComponent<SuperQuality_SkinnedMesh>();
    gate->Low2 = true;
    go->SetActive(true);
    EXPECT_EQ(mesh->quality, 0) << "nothing at level 4";
    GameSettings::QualitySettingNum = 1;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(mesh->quality, 2);

    auto* bare = eng::GameObject::Create("Bare");
    bare->SetActive(false);
    bare->AddComponent<SuperQuality_SkinnedMesh>()->Low1 = true;
    bare->SetActive(true);
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Warning) + tw.log().Count(eng::LogLevel::Error), 0);
}

namespace {

// The loading floor, the battle's move stick and the follow camera, each made only when asked,
// around a resolution manager on a 1080 x 1920 portrait screen.
struct RefitWorld {
    // Members are built in the order they are declared, so the world has to come first: the screen
    // and the pointer below are set up inside it. The lambda lets the options be filled in before
    // the world is constructed.
    TestWorld tw{[] {
        testing_support::TestWorldOptions options;
        options.device.screenWidth = 1080;
        options.device.screenHeight = 1920;
        return options;
    }()};
    ui_test::Screen ui;
    ui_test::Pointer pointer{tw};
    SuperQuality_Resolution* manager = nullptr;
    CountingCanvas* floorFit = nullptr;
    eng::Joystick* stick = nullptr;
    eng::RectTransform* ring = nullptr;
    eng::Camera* camera = nullptr;

    RefitWorld(bool floor, bool joystick, bool followCamera) {
        GameSettings::QualitySettingNum = 4;
        manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
        // The manager finishes its start before the other objects exist, so nothing it does then
        // can add to the refits counted on the floor.
        tw.RunSeconds(0.5f);
        if (floor) {
            UILoadingManager* loading = map_content::BuildLoadingFloor(nullptr);
            floorFit = loading->display->AddComponent<CountingCanvas>();
        }
        if (joystick) {
            eng::GameObject* input = ui_test::MakeRect("BattleInput", ui.root(), {0, 0, 1080, 1920})->gameObject();
            auto* holder = input->AddComponent<UI_JoystickHolder>();
            eng::RectTransform* area = ui_test::MakeRect("stick", input->transform(), {0, 0, 400, 400});
            // The area is invisible but covers 400 x 400, while the ring covers 100 to 300 on both
            // axes, so a touch near the corner lands on the area beside the ring.
            area->gameObject()->AddComponent<eng::Image>()->SetColor(eng::Color::clear());
            ring = ui_test::MakeRect("ring", area, {100, 100, 200, 200});
            ring->gameObject()->AddComponent<eng::Image>();
            stick = area->gameObject()->AddComponent<eng::Joystick>();
            stick->type = eng::JoystickType::Dynamic;
            holder->moveJoystick = stick;
        }
        if (followCamera) {
            eng::GameObject* go = eng::GameObject::Create("BattleCamera");
            camera = go->AddComponent<eng::Camera>();
            go->AddComponent<v3rdPersonCamera>();
            auto* fov = go->AddComponent<MainCamera_IphoneOrIpad>();
            fov->iphoneFov = 55;
        }
        // Gives the new components a frame to start before the test moves the ring or changes the
        // view.
        tw.RunFrames(1);
    }
};

}  // namespace

// Each step of the refit acts on its object when that object stands and is skipped without it.
TEST(SuperQualityResolution, TheRefitReachesTheLoadingFloorTheMoveStickAndTheCamera) {
    // The three bits of the mask choose the objects, so the eight rounds cover each combination,
    // from none of them to all three.
    for (int mask = 0; mask < 8; ++mask) {
        const bool floor = mask & 1, joystick = mask & 2, followCamera = mask & 4;
        SCOPED_TRACE(testing::Message() << "floor " << floor << " stick " << joystick << " camera " << followCamera);
        RefitWorld w(floor, joystick, followCamera);
        // a new layout has moved the stick's ring, and something else set the camera's view
        if (w.ring) w.ring->SetAnchoredPosition(w.ring->anchoredPosition() + eng::Vector2{-50, 300});
        // A view other than the expected 55, so that the check proves the refit wrote it again.
        if (w.camera) w.camera->set_fieldOfView(30);

        w.manager->changeCanvasResolution();
        if (floor) {
            EXPECT_EQ(w.floorFit->refits, 1);
        }
        if (w.camera) {
            EXPECT_FLOAT_EQ(w.camera->fieldOfView(), 55) << "the phone's view for a proportion of 1.78";
        }
        if (w.stick) {
            // after a touch the ring goes back to where the layout put it, not where it first stood
            w.pointer.Press({60, 60});
            w.pointer.Release();
            // The ring's centre was (200, 200); the layout's shift of (-50, 300) makes it (150,
            // 500). A stick that still remembered its first place would return to (200, 200).
            EXPECT_EQ(w.ring->screenRect().center(), (eng::Vector2{150, 500}));
        }
        EXPECT_EQ(w.tw.log().Count(eng::LogLevel::Error), 0);
    }
}

// The rotation switches record the orientation asked for; with no window that is all the screen
// does, and the full size follows the orientation.
TEST(SuperQualityResolution, TheRotationSwitchesRecordTheOrientation) {
    testing_support::TestWorldOptions options;
    options.device.screenWidth = 1080;
    options.device.screenHeight = 1920;
    TestWorld tw(options);
    auto* manager = eng::GameObject::Create("Quality")->AddComponent<SuperQuality_Resolution>();
    tw.RunFrames(1);
    struct Step { bool landscape; eng::ScreenOrientation recorded; int width; int height; };
    // Turns to landscape, back, and to landscape again, so that both directions start from a state
    // the manager set itself.
    const Step steps[] = {{true, eng::ScreenOrientation::LandscapeLeft, 1920, 1080},
                          {false, eng::ScreenOrientation::Portrait, 1080, 1920},
                          {true, eng::ScreenOrientation::LandscapeLeft, 1920, 1080}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.landscape ? "landscape" : "portrait");
        if (step.landscape) manager->Landscape();
        else manager->Portrait();
        // Checked before any time passes: the orientation is recorded within the call, while the
        // sizes below are read half a second later.
        EXPECT_EQ(eng::Screen::orientation(), step.recorded);
        tw.RunSeconds(0.5f);
        EXPECT_EQ(manager->originalWidth, step.width);
        EXPECT_EQ(manager->originalHeight, step.height);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("PP_ScreenRotate"), step.landscape ? 1 : 0);
    }
}
