#include "screens/battle_ui/BattleMetersLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/TestWorld.h"

namespace {

eng::RectTransform* Rect(eng::Component* component) { return static_cast<eng::RectTransform*>(component->transform()); }
eng::RectTransform* Rect(eng::GameObject* object) { return static_cast<eng::RectTransform*>(object->transform()); }

bool Overlap(const eng::RectTransform* a, const eng::RectTransform* b) {
    const auto ca = a->GetWorldCorners();
    const auto cb = b->GetWorldCorners();
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

// Both meters hang inside the window in landscape and portrait, side by side, every part there.
TEST(BattleMetersLayout, TheMetersFitLandscapeAndPortraitWindows) {
    struct Case {
        int width;
        int height;
    };
    for (const Case& c : {Case{1280, 720}, Case{1920, 1080}, Case{720, 1280}, Case{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::TestWorld tw({.device = {.screenWidth = c.width, .screenHeight = c.height}});
        eng::GameObject* canvas = eng::GameObject::Create("BattleUI");
        canvas->UseTransform<eng::RectTransform>();
        popup_layout::MakeCanvas(*canvas, 0);
        QV_BattleExpMeter* meter = BuildExpMeter(canvas->transform());
        QV_CoinMeter* counter = BuildCoinMeter(canvas->transform());
        tw.RunFrames(2);

        ASSERT_TRUE(meter->block && meter->display && meter->animationObject && meter->timerLabel &&
                    meter->timerIconLabel && meter->enemyLabel && meter->lvLabel && meter->expBar);
        ASSERT_TRUE(counter->coinLabel && counter->CoinIcon && counter->FlyCoin_Pf);
        EXPECT_EQ(meter->lvLabel->text(), QV_BattleExpMeter::LevelText(1, false));
        EXPECT_EQ(counter->coinLabel->text(), "0");
        EXPECT_FALSE(meter->timerLabel->gameObject()->activeSelf()) << "the modes show their counters";
        EXPECT_FALSE(meter->enemyLabel->gameObject()->activeSelf());
        EXPECT_EQ(counter->CoinIcon->childCount(), 0) << "the flying coin is a template, not a child";

        const auto outer = Rect(canvas)->GetWorldCorners();
        auto inside = [&](const eng::RectTransform* rect) {
            const auto corners = rect->GetWorldCorners();
            return corners[0].x >= outer[0].x - 0.5f && corners[0].y >= outer[0].y - 0.5f &&
                   corners[2].x <= outer[2].x + 0.5f && corners[2].y <= outer[2].y + 0.5f;
        };
        for (eng::RectTransform* rect : {Rect(meter), Rect(meter->lvLabel.get()), Rect(meter->expBar.get()),
                                         Rect(meter->timerLabel.get()), Rect(meter->enemyLabel.get()), Rect(counter),
                                         Rect(counter->coinLabel.get()), counter->CoinIcon.get()}) {
            SCOPED_TRACE(rect->gameObject()->name());
            EXPECT_TRUE(inside(rect));
        }
        EXPECT_FALSE(Overlap(Rect(meter), Rect(counter)));
        EXPECT_FALSE(Overlap(Rect(meter->lvLabel.get()), Rect(meter->expBar.get())));
    }
}

}  // namespace
