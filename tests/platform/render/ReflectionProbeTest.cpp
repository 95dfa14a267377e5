/*
 * Shows that probe requests are queued and not carried out at once. Both requests made in one
 * frame get their own id and capture, and the skybox is read when the frame ends, so a change made
 * after the call still counts. Later frames add no captures.
 */
#include "platform/render/ReflectionProbe.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

TEST(ReflectionProbe, ReRendersAtTheEndOfTheFrameItWasAskedIn) {
    TestWorld tw;
    auto* probe = GameObject::Create("Probe")->AddComponent<ReflectionProbe>();
    tw.RunFrames(1);
    auto before = std::make_shared<Material>("Skybox/Before");
    auto after = std::make_shared<Material>("Skybox/After");
    RenderSettings::Current().skybox = before;
    const int first = probe->RenderProbe();
    const int second = probe->RenderProbe();
    EXPECT_NE(first, second);
    EXPECT_FALSE(probe->IsFinishedRendering(first));
    RenderSettings::Current().skybox = after;  // changed later in the same frame
    tw.RunFrames(1);
    ASSERT_EQ(probe->renderCount(), 2);
    for (const ReflectionProbe::Capture& capture : probe->captures()) {
        EXPECT_EQ(capture.skybox, after);
        EXPECT_EQ(capture.frame, probe->captures().front().frame) << "one frame's requests share one picture";
    }
    EXPECT_TRUE(probe->IsFinishedRendering(first));
    EXPECT_TRUE(probe->IsFinishedRendering(second));
    // An id that was not handed out counts as unfinished, so a caller cannot take a wrong id for a
    // completed render.
    EXPECT_FALSE(probe->IsFinishedRendering(second + 1));
    tw.RunFrames(3);
    EXPECT_EQ(probe->renderCount(), 2) << "nothing is re-rendered unasked";
}
