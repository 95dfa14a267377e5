/*
 * Runs tweens on real interface components and checks their end state after a number of fixed 0.1
 * s frames. A helper builds a canvas with one panel, and each test starts tweens on it and lets
 * the world's frames advance them. One test lets them finish; the other destroys the panel midway.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {
// Plain pointers into one panel; they own nothing and must not be used once the panel is
// destroyed.
struct Widgets {
    GameObject* panel;
    CanvasGroup* group;
    Image* image;
    RectTransform* rect;
};

Widgets MakePanel() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", canvas->transform());
    auto* rect = panel->UseTransform<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = panel->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 1));
    return {panel, group, image, rect};
}
}  // namespace

TEST(UiTween, PanelsFadeTintAndSlideThroughTheScheduler) {
    testing_support::TestWorld tw({.frameTime = 0.1f});
    Widgets w = MakePanel();
    bool hidden = false;
    Tween::Fade(static_cast<Fadeable*>(w.group), 0.0f, 0.5f).OnComplete([&] { hidden = true; });
    Tween::ColorTo(static_cast<Colorable*>(w.image), Color(1, 0, 0, 1), 0.5f);
    Tween::AnchoredMove(w.rect, {100, 50}, 0.5f);
    // Half a second takes about five frames of 0.1 s; eight leave a margin.
    tw.RunFrames(8);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(w.group->alpha(), 0.0f);
    EXPECT_EQ(w.image->color(), Color(1, 0, 0, 1));
    EXPECT_NEAR(w.rect->anchoredPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(w.rect->anchoredPosition().y, 50.0f, 1e-3f);
}

TEST(UiTween, FadeOfADestroyedPanelEndsWithoutTouchingIt) {
    testing_support::TestWorld tw({.frameTime = 0.1f});
    Widgets w = MakePanel();
    bool completed = false;
    Tween::Fade(static_cast<Fadeable*>(w.group), 0.0f, 1.0f).OnComplete([&] { completed = true; });
    tw.RunFrames(2);
    Object::Destroy(w.panel);
    // The one-second fade was about 0.2 s in, so fifteen more frames would have completed it had
    // the panel lived.
    tw.RunFrames(15);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}
