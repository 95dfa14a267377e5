#include <gtest/gtest.h>

#include <sys/stat.h>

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

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Xvfb on a display number nobody uses, for as long as the test runs.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& log) {
        for (int n = 90; n < 190; ++n) {
            if (Exists("/tmp/.X11-unix/X" + std::to_string(n)) || Exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            number_ = n;
            break;
        }
        if (number_ < 0) return;
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/bin/Xvfb", ":" + std::to_string(number_), "-screen", "0", "1280x720x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{}, log);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
        for (int i = 0; i < 500 && server_->Running(); ++i) {
            if (Exists(socket)) {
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

}  // namespace

TEST(WindowHost, DrawsTheDemoSceneUnderXvfb) {
    if (!Exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    TestWorld tw;  // a temporary folder, and the world the expected picture is worked out in
    VirtualDisplay display(tw.dataDir() / "xvfb.txt");
    ASSERT_TRUE(display.ready()) << ReadText(tw.dataDir() / "xvfb.txt");

    const auto shotPath = tw.dataDir() / "out.png";
    const auto output = tw.dataDir() / "brivane.txt";
    ChildProcess game({BrivaneProgram().string(), "--frames", "10", "--screenshot", shotPath.string(), "--data-dir",
                       (tw.dataDir() / "data").string()},
                      {"DISPLAY=" + display.name(), "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy"}, output);
    ASSERT_EQ(game.Wait(std::chrono::seconds(120)), 0) << ReadText(output);
    auto shot = LoadImageFile(shotPath);
    ASSERT_TRUE(shot) << ReadText(output);
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);

    // the same scene, headless, tells where the floor and the button are on the screen
    RegisterDemoScene();
    SceneManager::LoadScene(kDemoSceneName);
    tw.RunFrames(1);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Rect button = World::Get().FindObjectOfType<DemoButton>()->ScreenRect();

    const Vector3 floorPoint = camera->WorldToScreenPoint({-6, 0, -2});
    Color32 floor = PixelAt(*shot, floorPoint);
    EXPECT_GT(floor.g, floor.r + 30) << "floor pixel " << int(floor.r) << "," << int(floor.g) << "," << int(floor.b);
    EXPECT_GT(floor.g, floor.b + 30);

    // the button's corner, away from its label, in its own unlit colour
    Color32 expected(DemoLook::kButton);
    Color32 got = PixelAt(*shot, {button.xMin() + 6, button.yMin() + 6});
    EXPECT_NEAR(got.r, expected.r, 3);
    EXPECT_NEAR(got.g, expected.g, 3);
    EXPECT_NEAR(got.b, expected.b, 3);

    // the sky above the floor's far edge is the camera's background
    Color32 sky = PixelAt(*shot, {640, 700});
    Color32 skyExpected(DemoLook::kSky);
    EXPECT_NEAR(sky.b, skyExpected.b, 3);
    EXPECT_NEAR(sky.r, skyExpected.r, 3);
}
