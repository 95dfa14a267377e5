/*
 * Opens the pet unlock popup in each of the fit windows, checks its two labels, then presses
 * collect and follows the hand-over to the pet guide. Each window gets its own ProfileWorld,
 * because the screen size goes in through the options when the world is built.
 */
#include "screens/pages/QV_AAAPetUnlock.h"

#include <gtest/gtest.h>

#include "data/profile/ProfileChecker.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/home/QV_CheckIntro.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;
using testing_support::TestWorldOptions;

// The popup reads its texts and fits each window; its collect starts the pet guide on its first
// overlay and closes the popup.
TEST(QVAAAPetUnlock, CollectStartsThePetGuideInEachWindow) {
    for (eng::Vector2 window : testing_support::kFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        TestWorldOptions options;
        options.device.screenWidth = static_cast<int>(window.x);
        options.device.screenHeight = static_cast<int>(window.y);
        ProfileWorld world(options);
        ProfileChecker::CheckProfile();
        GameLanguageManager::InitText();
        world.profile->userIntroStep = 8;
        QV_AAAPetUnlock* popup = QV_AAAPetUnlock::instance();
        world.tw.RunFrames(1);
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 2);

        popup->collectButton->Press();
        // Looked up before another frame runs, so the guide has to start within the press itself
        // and not once the popup has closed.
        QV_CheckIntro* intro = QV_CheckIntro::Live();
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->isPetTut);
        EXPECT_TRUE(intro->BlockShown(QV_AAAPetUnlock::kPetGuideBlock));
        world.tw.RunSeconds(0.5f);
        EXPECT_FALSE(QV_AAAPetUnlock::IsOpen());
        EXPECT_EQ(QV_CheckIntro::Live(), intro) << "the pet guide keeps the blocker past the intro";
        // Neither the collect nor the guide may move the intro on from the step set above.
        EXPECT_EQ(world.profile->userIntroStep, 8);
    }
}

}  // namespace
