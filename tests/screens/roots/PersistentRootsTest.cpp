/*
 * Checks that DontDestroy::isCHOS and GameSettings::isCHOS are one shared flag: a write through
 * either name is read back through the other, and a new TestWorld starts with it false.
 */
#include "screens/roots/PersistentRoots.h"

#include <gtest/gtest.h>

#include "data/settings/GameSettings.h"
#include "support/TestWorld.h"

TEST(DontDestroy, TheRegionalFlagIsTheGameSettingThatTheTextsRead) {
    for (bool regional : {true, false}) {
        SCOPED_TRACE(regional);
        testing_support::TestWorld tw;
        DontDestroy::isCHOS = regional;
        EXPECT_EQ(GameSettings::isCHOS, regional);
        GameSettings::isCHOS = !regional;
        EXPECT_EQ(DontDestroy::isCHOS, !regional);
    }
    // The loop's last pass leaves the flag true, so a false here shows that it is reset between
    // worlds.
    testing_support::TestWorld fresh;
    EXPECT_FALSE(DontDestroy::isCHOS) << "a fresh world starts in the main edition";
}
