#pragma once
// What a screen's layout must hold in any window: every label a text of the table (no "<Er:"
// placeholder of a missing id) and inside the window.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/TestWorld.h"

namespace testing_support {

// Two landscape windows and two upright ones.
inline constexpr eng::Vector2 kFitWindows[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 1920}};
// The same with a tall phone held upright in place of the last.
inline constexpr eng::Vector2 kTallFitWindows[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 2340}};

// Whether `inner` lies within `outer` (half a unit of rounding allowed).
inline bool LiesWithin(const eng::RectTransform& inner, const eng::RectTransform& outer) {
    const auto o = outer.GetWorldCorners();
    const auto c = inner.GetWorldCorners();
    return c[0].x >= o[0].x - 0.5f && c[0].y >= o[0].y - 0.5f && c[2].x <= o[2].x + 0.5f && c[2].y <= o[2].y + 0.5f;
}

// Runs `check` in a fresh world of each window of kTallFitWindows, with a screen canvas to lay
// the layout out on.
template <class Check>
void OnACanvasOfEachWindow(const char* canvasName, Check check) {
    for (eng::Vector2 window : kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        TestWorld tw({.device = {.screenWidth = static_cast<int>(window.x), .screenHeight = static_cast<int>(window.y)}});
        eng::GameObject* canvas = eng::GameObject::Create(canvasName);
        auto* rect = canvas->UseTransform<eng::RectTransform>();
        popup_layout::MakeCanvas(*canvas, 0);
        check(tw, *rect);
    }
}

// Expects the rectangle to lie inside `window` (half a pixel of rounding allowed).
inline void ExpectInsideWindow(const eng::RectTransform& rect, eng::Vector2 window) {
    const eng::Rect r = rect.screenRect();
    EXPECT_GE(r.xMin(), -0.5f);
    EXPECT_GE(r.yMin(), -0.5f);
    EXPECT_LE(r.xMax(), window.x + 0.5f);
    EXPECT_LE(r.yMax(), window.y + 0.5f);
}

// Expects every label under `root` to read a table text and to lie inside `window`; returns how
// many labels there are.
inline int ExpectLabelsReadableInside(eng::GameObject& root, eng::Vector2 window) {
    int labels = 0;
    for (eng::Text* text : root.GetComponentsInChildren<eng::Text>(true)) {
        SCOPED_TRACE(text->gameObject()->name());
        EXPECT_EQ(text->text().find("<Er:"), std::string::npos) << text->text();
        ExpectInsideWindow(*static_cast<eng::RectTransform*>(text->transform()), window);
        ++labels;
    }
    return labels;
}

// Runs `check` in a fresh world of each window of kFitWindows, with the texts loaded.
template <class Check>
void InEachFitWindow(Check check) {
    for (eng::Vector2 window : kFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        TestWorldOptions options;
        options.device.screenWidth = static_cast<int>(window.x);
        options.device.screenHeight = static_cast<int>(window.y);
        TestWorld tw(options);
        GameLanguageManager::InitText();
        check(tw, window);
    }
}

}  // namespace testing_support
