// A map run by a count of frames in the window draws the same pictures every time: its scenes
// follow the frames, not the wall clock, and its first frame after the loading floor is the room.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

namespace {

using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;
using testing_support::TestWorld;
using testing_support::VirtualDisplay;

// The map of area 1, run for `frames` frames in a window of its own, its last frame as a picture.
std::shared_ptr<eng::Texture> MapPicture(TestWorld& tw, const std::string& name, int frames) {
    VirtualDisplay display(tw.dataDir() / (name + "-xvfb.txt"));
    EXPECT_TRUE(display.ready()) << ReadText(tw.dataDir() / (name + "-xvfb.txt"));
    if (!display.ready()) return nullptr;
    const auto shot = tw.dataDir() / (name + ".png");
    const auto output = tw.dataDir() / (name + ".txt");
    ChildProcess game({BrivaneProgram().string(), "--scene", "800001", "--frames", std::to_string(frames), "--seed", "3",
                       "--screenshot", shot.string(), "--data-dir", (tw.dataDir() / name).string()},
                      display.Environment(), output);
    EXPECT_EQ(game.Wait(std::chrono::seconds(240)), 0) << ReadText(output);
    auto picture = eng::LoadImageFile(shot);
    EXPECT_TRUE(picture) << ReadText(output);
    return picture;
}

TEST(MapRun, IdenticalCountedRunsOfAMapDrawIdenticalPictures) {
    if (!testing_support::FileExists(testing_support::kXvfbProgram))
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    TestWorld tw;
    constexpr int kFrames = 200;
    auto first = MapPicture(tw, "first", kFrames);
    auto second = MapPicture(tw, "second", kFrames);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->width(), second->width());
    ASSERT_EQ(first->height(), second->height());
    int differing = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) {
            const eng::Color32 a = first->GetPixel(x, y), b = second->GetPixel(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // the room is up by then: the picture is not one flat colour
    const eng::Color32 corner = first->GetPixel(2, 2), middle = first->GetPixel(first->width() / 2, first->height() / 2);
    EXPECT_TRUE(corner.r != middle.r || corner.g != middle.g || corner.b != middle.b);
}

}  // namespace
