#include <gtest/gtest.h>

#include <fstream>

#include "support/ChildProcess.h"
#include "support/VirtualDisplay.h"
#include "platform/host/DemoScene.h"
#include "platform/host/WindowHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;
using testing_support::TestWorld;
using testing_support::VirtualDisplay;
using eng::Format;

namespace {

Color32 PixelAt(const Texture& shot, Vector2 screen) {
    // screen points start at the bottom, image rows at the top
    return shot.GetPixel(static_cast<int>(screen.x), shot.height() - 1 - static_cast<int>(screen.y));
}

std::string Describe(Color32 c) { return Format("{0},{1},{2}", int(c.r), int(c.g), int(c.b)); }

void ExpectColorNear(Color32 got, Color expected, const char* what) {
    const Color32 want(expected);
    EXPECT_NEAR(got.r, want.r, 3) << what << " " << Describe(got);
    EXPECT_NEAR(got.g, want.g, 3) << what << " " << Describe(got);
    EXPECT_NEAR(got.b, want.b, 3) << what << " " << Describe(got);
}

// The demo scene run by the brivane program in a virtual display, and the same scene headless,
// which tells where its parts are on the screen.
class WindowRun : public testing::Test {
protected:
    TestWorld tw;  // a temporary folder, and the world the expected picture is worked out in
    std::shared_ptr<Texture> shot;
    Camera* camera = nullptr;
    Rect button;

    void SetUp() override {
        if (!testing_support::FileExists(testing_support::kXvfbProgram))
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        RegisterDemoScene();
        SceneManager::LoadScene(kDemoSceneName);
        tw.RunFrames(1);
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        button = World::Get().FindObjectOfType<DemoColourButton>()->ScreenRect();
    }

    // Runs the program for `frames` frames with `extra` arguments and loads its last frame.
    void Run(int frames, std::vector<std::string> extra) {
        VirtualDisplay display(tw.dataDir() / "xvfb.txt");
        ASSERT_TRUE(display.ready()) << ReadText(tw.dataDir() / "xvfb.txt");
        const auto shotPath = tw.dataDir() / "out.png";
        const auto output = tw.dataDir() / "brivane.txt";
        std::vector<std::string> argv{BrivaneProgram().string(), "--scene", eng::kDemoSceneName, "--frames", std::to_string(frames), "--screenshot",
                                      shotPath.string(), "--data-dir", (tw.dataDir() / "data").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ChildProcess game(argv, display.Environment(), output);
        ASSERT_EQ(game.Wait(std::chrono::seconds(120)), 0) << ReadText(output);
        shot = LoadImageFile(shotPath);
        ASSERT_TRUE(shot) << ReadText(output);
        ASSERT_EQ(shot->width(), 1280);
        ASSERT_EQ(shot->height(), 720);
        EXPECT_EQ(ReadText(output).find("placeholder"), std::string::npos) << ReadText(output);
    }

    Color32 Capsule() const { return PixelAt(*shot, camera->WorldToScreenPoint({0, 1, 0})); }
};

}  // namespace

TEST_F(WindowRun, DrawsTheDemoSceneUnderXvfb) {
    ASSERT_NO_FATAL_FAILURE(Run(10, {}));
    Color32 floor = PixelAt(*shot, camera->WorldToScreenPoint({-6, 0, -2}));
    EXPECT_GT(floor.g, floor.r + 30) << "floor pixel " << Describe(floor);
    EXPECT_GT(floor.g, floor.b + 30);

    // the button's corner, away from its label, in its own unlit colour
    ExpectColorNear(PixelAt(*shot, {button.xMin() + 6, button.yMin() + 6}), DemoLook::kButton, "button");

    // the sky above the floor's far edge is the camera's background
    Color32 sky = PixelAt(*shot, {640, 700});
    Color32 skyExpected(DemoLook::kSky);
    EXPECT_NEAR(sky.b, skyExpected.b, 3);
    EXPECT_NEAR(sky.r, skyExpected.r, 3);

    // the capsule in its first colour, lit: orange, more red than blue
    Color32 capsule = Capsule();
    EXPECT_GT(capsule.r, capsule.b + 60) << "capsule " << Describe(capsule);

    // the label's white glyphs are on the button, and the joystick's ring lightens the floor
    int bright = 0;
    for (float x = button.xMin(); x < button.xMax(); ++x) {
        Color32 c = PixelAt(*shot, {x, button.center().y});
        if (c.r > 230 && c.g > 230 && c.b > 230) ++bright;
    }
    EXPECT_GT(bright, 10);
    const Vector2 ringEdge(DemoLook::kJoystickMargin + 12, DemoLook::kJoystickMargin + DemoLook::kJoystickSize * 0.5f);
    Color32 ring = PixelAt(*shot, ringEdge);
    Color32 beside = PixelAt(*shot, ringEdge - Vector2(20, 0));
    EXPECT_GT(ring.r, beside.r + 30) << "ring " << Describe(ring) << " beside it " << Describe(beside);
}

TEST_F(WindowRun, AClickInTheWindowChangesTheCapsulesColour) {
    const Vector2 at = button.center() + Vector2(-70, 20);  // on the button, clear of its label
    ASSERT_NO_FATAL_FAILURE(Run(30, {"--click", Format("{0},{1},3", at.x, at.y)}));
    Color32 capsule = Capsule();
    // the second colour, lit: blue, more blue than red
    EXPECT_GT(capsule.b, capsule.r + 60) << "capsule " << Describe(capsule);
    // the pointer stayed on the button, which shows it
    ExpectColorNear(PixelAt(*shot, {button.xMin() + 6, button.yMin() + 6}), DemoLook::kButtonHighlighted,
                    "button under the pointer");
}


TEST_F(WindowRun, AKeyHeldThroughTheWindowMovesTheCapsule) {
    // D held for about a second: the capsule runs to the right and leaves the middle to the floor
    ASSERT_NO_FATAL_FAILURE(Run(90, {"--key", "D,3,70"}));
    Color32 middle = Capsule();
    EXPECT_GT(middle.g, middle.r + 30) << "the floor shows where the capsule stood " << Describe(middle);
}

namespace {

// Records what the game's own code reads in each frame's Update.
struct SeenInUpdate {
    long long frame = 0;
    float vertical = 0;
};

class UpdateProbe final : public Behaviour {
public:
    std::vector<SeenInUpdate>* seen = nullptr;

protected:
    void Update() override { seen->push_back({Time::frameCount(), Input::GetAxis("Vertical")}); }
};

// A window host in this process on a virtual display, for what only a direct caller sees.
class ScriptedWindow : public testing::Test {
protected:
    std::vector<SeenInUpdate> seen;  // before the world: the probe writes to it until the end
    TestWorld tw;
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<WindowHost> host;

    void SetUp() override {
        if (!testing_support::FileExists(testing_support::kXvfbProgram))
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
        display = std::make_unique<VirtualDisplay>(tw.dataDir() / "xvfb.txt");
        ASSERT_TRUE(display->ready()) << ReadText(tw.dataDir() / "xvfb.txt");
        for (const std::string& entry : display->Environment()) {
            const auto eq = entry.find('=');
            setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        host = std::make_unique<WindowHost>(tw.world(), WindowOptions{.width = 320, .height = 200, .vsync = false,
                                                                      .sound = false});
        std::string error;
        ASSERT_TRUE(host->Open(&error)) << error;
        GameObject::Create("probe")->AddComponent<UpdateProbe>()->seen = &seen;
    }
    void TearDown() override { host.reset(); }
};

}  // namespace

TEST_F(ScriptedWindow, TheScriptRunsAfterTheWindowsEventsAndTheGameReadsWhatItWrote) {
    struct Call {
        long long frame;
        bool keyHeld;
    };
    std::vector<Call> calls;
    const long long before = tw.world().time().frameCount;
    host->ScheduleKey(SDLK_d, 0, 3);
    host->SetInputScript([&](InputState& input, long long frame) {
        calls.push_back({frame, input.held.count(KeyCode::D) > 0});
        input.gamepadLeftStick = {0, frame == before + 2 ? 0.5f : 0.0f};
    });
    ASSERT_EQ(host->RunFrames(4), 4);

    ASSERT_EQ(calls.size(), 4u);
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(Format("call {0}", i));
        // numbered as the frame the game then runs, as the headless host numbers them
        EXPECT_EQ(calls[i].frame, before + 1 + static_cast<long long>(i));
        // the key goes down with frame 0's events and up with frame 3's: the script sees both
        EXPECT_EQ(calls[i].keyHeld, i < 3);
    }
    // the stick written before the second frame is what that frame's Update reads
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].frame, before + 2);
    EXPECT_FLOAT_EQ(seen[1].vertical, 0.5f);
    EXPECT_FLOAT_EQ(seen[2].vertical, 0.0f);
}

TEST_F(ScriptedWindow, AFixedStepAdvancesTheWorldBySetTimeWhateverTheWallClockSays) {
    host->set_fixedStep(0.02f);
    const float before = tw.world().time().time;
    ASSERT_EQ(host->RunFrames(25), 25);
    EXPECT_NEAR(tw.world().time().time - before, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tw.world().time().unscaledDeltaTime, 0.02f);
}

TEST_F(ScriptedWindow, ACountedRunAdvancesTheWorldByFramesWhateverTheWallClockSays) {
    const float before = tw.world().time().time;
    ASSERT_EQ(host->RunFrames(30), 30);
    EXPECT_NEAR(tw.world().time().time - before, 30.0f / tw.world().app().targetFrameRate, 1e-4f);
    EXPECT_FLOAT_EQ(tw.world().time().unscaledDeltaTime, 1.0f / tw.world().app().targetFrameRate);
    EXPECT_EQ(host->fixedStep(), 0.0f) << "the count does not become the host's fixed step";
}

TEST_F(ScriptedWindow, APictureAskedForIsWrittenWithTheNextFrameAndAFailureIsCounted) {
    const auto good = tw.dataDir() / "next.png";
    const auto notAFolder = tw.dataDir() / "plain-file";
    std::ofstream(notAFolder) << "x";
    const auto bad = notAFolder / "next.png";
    host->ScreenshotNextFrame(good);
    host->ScreenshotNextFrame(bad);
    EXPECT_TRUE(host->screenshotsPending());
    host->RunFrame();
    EXPECT_FALSE(host->screenshotsPending());
    EXPECT_EQ(host->failedScreenshots(), 1);
    EXPECT_TRUE(tw.log().Contains(bad.string(), LogLevel::Error));
    const auto shot = LoadImageFile(good);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 200);
}

// The window takes the proportions of each orientation asked for, with the same area, and the
// screen and the pictures drawn follow it; a request repeated after the window was sized by hand
// turns it again.
TEST_F(ScriptedWindow, AnOrientationAskedForTurnsTheWindow) {
    struct Step {
        const char* name;
        ScreenOrientation asked;
        int width, height;
    };
    const Step steps[] = {
        {"portrait turns it upright", ScreenOrientation::Portrait, 200, 320},
        {"portrait again leaves it", ScreenOrientation::Portrait, 200, 320},
        {"landscape turns it on its side", ScreenOrientation::LandscapeLeft, 320, 200},
        {"the other landscape leaves it", ScreenOrientation::LandscapeRight, 320, 200},
        {"upside down is upright too", ScreenOrientation::PortraitUpsideDown, 200, 320},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Screen::SetOrientation(step.asked);
        const auto shot = tw.dataDir() / Format("turn{0}.png", static_cast<int>(&step - steps));
        host->ScreenshotNextFrame(shot);
        host->RunFrame();
        int w = 0, h = 0;
        SDL_GetWindowSize(host->window(), &w, &h);
        EXPECT_EQ(w, step.width);
        EXPECT_EQ(h, step.height);
        EXPECT_EQ(Screen::width(), step.width);
        EXPECT_EQ(Screen::height(), step.height);
        const auto picture = LoadImageFile(shot);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), step.width);
        EXPECT_EQ(picture->height(), step.height);
    }
    EXPECT_TRUE(tw.log().Contains("The window turned upright: 200x320", LogLevel::Info));

    // sized wide by hand, it stays so until the game asks for portrait once more
    SDL_SetWindowSize(host->window(), 320, 200);
    host->RunFrames(2);
    int w = 0, h = 0;
    SDL_GetWindowSize(host->window(), &w, &h);
    ASSERT_EQ(w, 320);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    host->RunFrame();
    SDL_GetWindowSize(host->window(), &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 320);
}

// A landscape request reaches an upright window even when landscape is what the device already
// had: every request counts, not only a change.
TEST_F(ScriptedWindow, ALandscapeRequestTurnsAnUprightWindow) {
    ASSERT_EQ(tw.world().device().orientation, ScreenOrientation::LandscapeLeft);
    SDL_SetWindowSize(host->window(), 200, 320);
    host->RunFrames(2);
    int w = 0, h = 0;
    SDL_GetWindowSize(host->window(), &w, &h);
    ASSERT_EQ(w, 200) << "nothing asked yet: the window keeps the shape it was given";
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    host->RunFrame();
    SDL_GetWindowSize(host->window(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
}

// The statistics line names where each frame's time went, phase by phase in the frame's order,
// as milliseconds a frame; with no phase counted it is the plain line.
TEST(FrameStatsLine, NamesEachPhaseInMillisecondsAFrame) {
    FrameTimeStats stats;
    stats.frames = 4;
    stats.totalMs = 10.0;
    stats.minMs = 2.0;
    stats.maxMs = 3.5;
    stats.samplesMs = {2.0, 2.5, 2.0, 3.5};
    const std::string plain = "Ran 4 frames; frame time 2.5 ms median, 2.5 ms on average (2 to 3.5 ms)";
    struct Row {
        const char* what;
        FrameCosts phases;
        std::string line;
    };
    const Row rows[] = {
        {"no frames counted", FrameCosts{}, plain},
        {"two frames, two modules",
         FrameCosts{.frames = 2, .behaviours = 0.001, .cleanup = 0.0002,
                    .modules = {{"PhysicsWorld", 0.004}, {"NavigationSystem", 0.0}}},
         plain + "; per frame: behaviours 0.500, PhysicsWorld 2.000, NavigationSystem 0.000, cleanup 0.100 ms"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FrameStatsLine(stats, row.phases), row.line);
    }
}

// The window's phases cover its own frames only, not those the world ran before it opened.
TEST_F(ScriptedWindow, ThePhasesCountTheWindowsOwnFrames) {
    tw.RunFrames(3);
    ASSERT_EQ(host->RunFrames(5), 5);
    const FrameCosts phases = host->phaseCosts();
    EXPECT_EQ(phases.frames, 5);
    ASSERT_FALSE(phases.modules.empty());
    for (const auto& [name, seconds] : phases.modules) EXPECT_GE(seconds, 0.0) << name;
    const std::string line = host->StatsLine();
    EXPECT_NE(line.find("Ran 5 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("; per frame: behaviours "), std::string::npos) << line;
    EXPECT_NE(line.find(", eng::RenderSystem "), std::string::npos) << line;
}
