// The battle's interface grows and shrinks with the window, small landscape to tall portrait,
// and every label of it stays whole and inside the window; the floating numbers' canvas scales
// the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/effects/PSEffectManager.h"
#include "battle/session/BattleManager.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/battle_ui/BattleHudTemplate.h"
#include "support/TestWorld.h"

namespace {

using namespace battle_hud;

struct Window {
    int width, height;
};
// the reference window first, then the smallest landscape one, a large one and a phone upright
constexpr Window kWindows[] = {{1280, 720}, {640, 360}, {1920, 1080}, {720, 1280}};

// The scale the screen-fitting rules give a window: the reference 1280 x 720, width and height
// weighed alike.
float FitScale(Window w) { return std::sqrt((w.width / 1280.0f) * (w.height / 720.0f)); }

eng::Rect ScreenRect(eng::GameObject* hud, const char* name) {
    eng::Transform* found = hud->transform()->FindDeep(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? eng::RectTransform::Of(found)->screenRect() : eng::Rect{};
}

TEST(BattleHudScaling, TheInterfaceScalesWithTheWindowAndItsLabelsStayWholeInside) {
    float pauseAtReference = 0;
    for (const Window& window : kWindows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        testing_support::TestWorld tw({.device = {.screenWidth = window.width, .screenHeight = window.height}});
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
        RegisterTemplate();
        eng::GameObject* hud = eng::Resources::LoadTemplate(kTemplatePath).Instantiate();
        tw.RunFrames(1);
        hub->events().battleUIGroupShown.Invoke(true);
        tw.RunFrames(2);

        const eng::Rect pause = ScreenRect(hud, kPauseButton);
        if (window.width == 1280) pauseAtReference = pause.height;
        const float w = static_cast<float>(window.width), h = static_cast<float>(window.height);
        int labels = 0;
        for (eng::Text* text : hud->GetComponentsInChildren<eng::Text>()) {
            if (text->text().empty()) continue;
            SCOPED_TRACE(text->gameObject()->name() + ": " + text->text());
            const eng::Rect r = eng::RectTransform::Of(text->transform())->screenRect();
            EXPECT_GE(r.xMin(), -0.5f);
            EXPECT_GE(r.yMin(), -0.5f);
            EXPECT_LE(r.xMax(), w + 0.5f);
            EXPECT_LE(r.yMax(), h + 0.5f);
            // the words fit their box at the canvas's scale: nothing is cut
            EXPECT_LE(text->preferredWidth(), eng::RectTransform::Of(text->transform())->rect().width + 0.5f);
            ++labels;
        }
        EXPECT_GT(labels, 0);
        // the same pause button, sized by the window
        ASSERT_GT(pauseAtReference, 0.0f);
        EXPECT_NEAR(pause.height / pauseAtReference, FitScale(window), 0.02f);
    }
}

TEST(BattleHudScaling, TheFloatingNumbersCanvasScalesLikeTheInterface) {
    for (const Window& window : kWindows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        testing_support::TestWorld tw({.device = {.screenWidth = window.width, .screenHeight = window.height}});
        PSEffectManager& effects = PSEffectManager::Get();
        tw.RunFrames(1);
        eng::Canvas* canvas = effects.textGroup->GetComponentInParent<eng::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_NEAR(canvas->scaleFactor(), FitScale(window), 0.01f);
    }
}

}  // namespace
