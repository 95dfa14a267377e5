#pragma once
// What a screen's layout must hold in any window: every label a text of the table (no "<Er:"
// placeholder of a missing id) and inside the window.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "data/text/GameLanguageManager.h"
#include "support/TestWorld.h"

namespace testing_support {

// Two landscape windows and two upright ones.
inline constexpr eng::Vector2 kFitWindows[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 1920}};

// Expects every label under `root` to read a table text and to lie inside `window`; returns how
// many labels there are.
inline int ExpectLabelsReadableInside(eng::GameObject& root, eng::Vector2 window) {
    int labels = 0;
    for (eng::Text* text : root.GetComponentsInChildren<eng::Text>(true)) {
        SCOPED_TRACE(text->gameObject()->name());
        EXPECT_EQ(text->text().find("<Er:"), std::string::npos) << text->text();
        const eng::Rect r = static_cast<eng::RectTransform*>(text->transform())->screenRect();
        EXPECT_GE(r.xMin(), -0.5f);
        EXPECT_GE(r.yMin(), -0.5f);
        EXPECT_LE(r.xMax(), window.x + 0.5f);
        EXPECT_LE(r.yMax(), window.y + 0.5f);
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
