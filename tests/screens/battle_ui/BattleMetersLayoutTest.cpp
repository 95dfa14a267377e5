/*
 * Builds the experience meter and the coin counter on a canvas for each test window, then checks
 * what the builders hand over: the linked parts, the values shown before any battle has set them,
 * and the placement. Two frames run between building and measuring, so the rectangles are read
 * after layout.
 */
#include "screens/battle_ui/BattleMetersLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/LayoutFit.h"
#include "support/TestWorld.h"

namespace {

// The cast is unchecked, so it suits only components whose object carries a RectTransform, as
// interface parts do.
eng::RectTransform* Rect(eng::Component* component) { return static_cast<eng::RectTransform*>(component->transform()); }

// Corners 0 and 2 are opposite ones, the lowest and highest in x and y. Edges that merely touch do
// not overlap: one ending at x 100 and one starting there are apart.
bool Overlap(const eng::RectTransform* a, const eng::RectTransform* b) {
    const auto ca = a->GetWorldCorners();
    const auto cb = b->GetWorldCorners();
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

// Both meters hang inside the window in landscape and portrait, side by side, every part there.
TEST(BattleMetersLayout, TheMetersFitLandscapeAndPortraitWindows) {
    testing_support::OnACanvasOfEachWindow("BattleUI", [](testing_support::TestWorld& tw, eng::RectTransform& canvas) {
        QV_BattleExpMeter* meter = BuildExpMeter(&canvas);
        QV_CoinMeter* counter = BuildCoinMeter(&canvas);
        tw.RunFrames(2);

        // Asserted because the lines below dereference these handles; a failure leaves the
        // callback for this window.
        ASSERT_TRUE(meter->block && meter->display && meter->animationObject && meter->timerLabel &&
                    meter->timerIconLabel && meter->enemyLabel && meter->lvLabel && meter->expBar);
        ASSERT_TRUE(counter->coinLabel && counter->CoinIcon && counter->FlyCoin_Pf);
        // Neither ResetData nor a battle has run, so level 1 and "0" come from building and the
        // first frames alone.
        EXPECT_EQ(meter->lvLabel->text(), QV_BattleExpMeter::LevelText(1, false));
        EXPECT_EQ(counter->coinLabel->text(), "0");
        EXPECT_FALSE(meter->timerLabel->gameObject()->activeSelf()) << "the modes show their counters";
        EXPECT_FALSE(meter->enemyLabel->gameObject()->activeSelf());
        EXPECT_EQ(counter->CoinIcon->childCount(), 0) << "the flying coin is a template, not a child";

        auto inside = [&](const eng::RectTransform* rect) { return testing_support::LiesWithin(*rect, canvas); };
        // The timer and enemy labels are inactive here but measured all the same, so that they fit
        // once a mode shows them.
        for (eng::RectTransform* rect : {Rect(meter), Rect(meter->lvLabel.get()), Rect(meter->expBar.get()),
                                         Rect(meter->timerLabel.get()), Rect(meter->enemyLabel.get()), Rect(counter),
                                         Rect(counter->coinLabel.get()), counter->CoinIcon.get()}) {
            SCOPED_TRACE(rect->gameObject()->name());
            EXPECT_TRUE(inside(rect));
        }
        EXPECT_FALSE(Overlap(Rect(meter), Rect(counter)));
        EXPECT_FALSE(Overlap(Rect(meter->lvLabel.get()), Rect(meter->expBar.get())));
    });
}

}  // namespace
