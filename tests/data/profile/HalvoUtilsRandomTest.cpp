/*
 * Pins down the random helpers by queueing draws between 0 and 1 in the test world's random source
 * and checking which index or roll comes out. Queued draws are used in order, so a test has to
 * push as many as the call will take.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/profile/HalvoUtils.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kFallbackLine = "GetRandomByPercent Funciton : Error Result Output";

}  // namespace

TEST(HalvoUtilsRandom, WeightedPickFollowsTheWeights) {
    testing_support::TestWorld tw;
    const std::vector<float> weights{30.0f, 70.0f};
    // The weights total 100, so a draw of 0.29 means 29 and falls within the first 30, while 0.31
    // means 31 and falls to index 1.
    tw.random().Push(0.0);
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(weights), 0);
    tw.random().Push(0.29);
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(weights), 0);
    tw.random().Push(0.31);
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(weights), 1);
    tw.random().Push(0.999);
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(weights), 1);
    EXPECT_FALSE(tw.log().Contains(kFallbackLine, eng::LogLevel::Error));

    // a draw of exactly the total is chosen by the fallback
    tw.random().Push(1.0);
    // The fallback takes a second draw: 0.75 over two entries lands on index 1.
    tw.random().Push(0.75);
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(weights), 1);
    EXPECT_TRUE(tw.log().Contains(kFallbackLine, eng::LogLevel::Error));
}

TEST(HalvoUtilsRandom, NothingToPickIsMinusOneAndAllZeroWeightsFallBack) {
    testing_support::TestWorld tw;
    // an empty list has no index to give: -1, so that no caller reads past its list
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(std::vector<float>{}), -1);
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 1);
    const std::vector<float> zeros{0.0f, 0.0f, 0.0f};
    tw.random().Push(0.4);
    // With a total of zero the first draw can select nothing, so the second decides: 0.9 over
    // three entries gives index 2.
    tw.random().Push(0.9);
    EXPECT_EQ(HalvoUtils::GetRandomByPercent(zeros), 2);
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 2);
}

TEST(HalvoUtilsRandom, PickFromAGivenSourceLeavesTheSharedOneAlone) {
    testing_support::TestWorld tw;
    eng::DefaultRandom own(5);
    tw.random().Push(0.99);
    const std::vector<float> weights{1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 20; ++i) HalvoUtils::GetRandomByPercent(weights, own);
    // The queued 0.99 is still waiting, which shows that none of the 20 picks touched the shared
    // source.
    EXPECT_EQ(tw.random().pending(), 1u);
}

TEST(HalvoUtilsRandom, Throw100DCoversOneToAHundred) {
    testing_support::TestWorld tw;
    // The two extreme draws must map to 1 and 100, never to 0 or 101.
    tw.random().Push(0.0);
    EXPECT_EQ(HalvoUtils::Throw100D(), 1);
    tw.random().Push(1.0);
    EXPECT_EQ(HalvoUtils::Throw100D(), 100);
    for (int i = 0; i < 1000; ++i) {
        const int roll = HalvoUtils::Throw100D();
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 100);
    }
}
