#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "ChildProcess.h"
#include "platform/host/DemoScene.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;
using testing_support::TestWorld;
using eng::Format;

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Xvfb on a display number nobody uses, for as long as the test runs. The server picks the
// number itself and writes it to its output (-displayfd), so that tests starting displays at
// the same time never share one.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& log) {
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten",
                                     "tcp"},
            std::vector<std::string>{}, log);
        for (int i = 0; i < 1000 && server_->Running(); ++i) {
            std::istringstream lines(ReadText(log));
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) number_ = std::stoi(line);
            }
            if (number_ >= 0 && Exists("/tmp/.X11-unix/X" + std::to_string(number_))) {
                ready_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    bool ready() const { return ready_; }
    std::string name() const { return ":" + std::to_string(number_); }

private:
    int number_ = -1;
    bool ready_ = false;
    std::unique_ptr<ChildProcess> server_;  // killed when the display goes
};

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
        if (!Exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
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
        std::vector<std::string> argv{BrivaneProgram().string(), "--frames", std::to_string(frames), "--screenshot",
                                      shotPath.string(), "--data-dir", (tw.dataDir() / "data").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ChildProcess game(argv, {"DISPLAY=" + display.name(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy"},
                          output);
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
