/*
 * Checks that copying one tracker record into another appends lists, ignores a record of a
 * different class and gives the target an item of its own, and that the text form is exact.
 */
#include "data/profile/TrackerRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTracker, NewTrackerTextIsNineZeros) { EXPECT_EQ(GameTracker().toString(), "000000000"); }

TEST(GameTracker, CopyAppendsDrawnItemsAndIgnoresOtherClasses) {
    GameTracker target;
    target.drawItem = {7};
    GameTracker source;
    source.drawItem = {5};
    source.expGain = 12;
    target.copyFrom(&source);
    EXPECT_EQ(target.drawItem, (std::vector<int>{7, 5}));
    EXPECT_EQ(target.expGain, 12);

    // A source of another record class must change nothing: the list stays 7, 5 and lastMissionId
    // stays 0.
    MessageAdventure other;
    other.missionId = 3;
    target.copyFrom(&other);
    EXPECT_EQ(target.drawItem, (std::vector<int>{7, 5}));
    EXPECT_EQ(target.lastMissionId, 0);
}

TEST(MessageUpgradeEquip, CopyMakesItsOwnItemAndTextNamesIt) {
    MessageUpgradeEquip source;
    source.item->itemId = 13001;
    source.coinLeft = 2.5;
    source.totalGemSpent = 4;
    MessageUpgradeEquip target;
    target.copyFrom(&source);
    EXPECT_NE(target.item, source.item);
    EXPECT_EQ(target.item->itemId, 13001);
    EXPECT_EQ(target.toString(), "GameEquip2.500400");
    // Without an item the text starts straight at the numbers.
    target.item.reset();
    EXPECT_EQ(target.toString(), "2.500400");
}

}  // namespace
