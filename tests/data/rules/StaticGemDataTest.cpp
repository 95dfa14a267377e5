/*
 * Pins the gem prices for respawning and for cutting waits short at the values where a minimum or
 * a rounding step shows.
 */
#include <gtest/gtest.h>

#include "data/rules/ResearchFormula.h"

TEST(StaticGemData, GemPricesOfShortcuts) {
    EXPECT_EQ(StaticGemData::getRespawnTotalGem(0), 30);
    EXPECT_EQ(StaticGemData::getRespawnTotalGem(1), 30);
    EXPECT_EQ(StaticGemData::getRespawnTotalGem(3), 90);
    // 120 and 7200 both cost 60 and 7201 costs 61, which fits one gem for each started 120 with a
    // minimum of 60.
    EXPECT_EQ(StaticGemData::getCountDownTimeToGemValue(120), 60);
    EXPECT_EQ(StaticGemData::getCountDownTimeToGemValue(7200), 60);
    EXPECT_EQ(StaticGemData::getCountDownTimeToGemValue(7201), 61);
    EXPECT_EQ(StaticGemData::getUnlockOpeningCubeSlotGemValue(3), 30);
    EXPECT_EQ(StaticGemData::getFinishOpeningCubeSlotTimeGemValue(0), 1);
    EXPECT_EQ(StaticGemData::getFinishOpeningCubeSlotTimeGemValue(1441), 2);
    // A time below zero still costs 1.
    EXPECT_EQ(StaticGemData::getFinishExplorationGemValue(-600), 1);
    EXPECT_EQ(StaticGemData::getFinishExplorationGemValue(301), 2);
    EXPECT_EQ(StaticGemData::getFinishExplorationGemValue(300), 1);
}
