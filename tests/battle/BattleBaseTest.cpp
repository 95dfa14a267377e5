/*
 * Checks the base of the battle modes through a mode that adds nothing of its own: finishing a
 * stage, the reward totals with their callbacks, the choice of the four bosses of a round, and the
 * stage given to the merchant. Stage numbers, rewards and callbacks are static and outlive a mode
 * object, so the tests set the ones they depend on before acting.
 */
#include <gtest/gtest.h>

#include "battle/BattleBase.h"
#include "battle/BattleManager.h"
#include "stages/StaticWaveData.h"
#include "support/TestWorld.h"

namespace {

// A mode that keeps every base behaviour.
class PlainMode final : public BattleBase {
public:
    // The lone co_return makes this a coroutine that finishes without waiting for a frame.
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

}  // namespace

TEST(BattleBase, BaseFinishAdvancesTheStageWithTheDarkMissionId) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 7;
    BattleManager::isDarkMode = true;
    // The stage advances from 7 to 8 before the id is built: on floor 3 the dark id comes to
    // 103008, not 103007.
    mode->FinishedMission();
    EXPECT_EQ(BattleManager::missionSessionId, 8);
    EXPECT_EQ(BattleManager::missionId, 103008);

    BattleManager::isDarkMode = false;
    // 40 is the upper limit, so finishing there must not move on to 41.
    BattleManager::missionSessionId = 40;
    mode->FinishedMission();
    EXPECT_EQ(BattleManager::missionSessionId, 40) << "the last stage stays";
}

TEST(BattleBase, RewardSettersCallTheirCountersAndCreationKeepsExperience) {
    // Starting at -1 tells a callback that reported zero from one that was never called. Both
    // variables are declared before the world and outlive it, as the callbacks refer to them.
    float gold = -1;
    int xp = -1;
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleBase::setCurrentBattleXP(12);
    BattleBase::setRewardGold(5);  // no counter: only stored
    EXPECT_EQ(BattleBase::RewardGold(), 5);
    // Adding the same item id twice raises its count to 2 instead of making a second entry.
    BattleBase::AddReward(7);
    BattleBase::AddReward(7);
    EXPECT_EQ(BattleBase::rewardItems.at(7), 2);

    eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    EXPECT_EQ(BattleBase::RewardGold(), 0);
    EXPECT_TRUE(BattleBase::rewardItems.empty());
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 12);

    BattleBase::rewardGoldCallback = [&](float v) { gold = v; };
    BattleBase::rewardBattleXPCallback = [&](int v) { xp = v; };
    BattleBase::setRewardGold(9.5f);
    EXPECT_EQ(gold, 9.5f);
    // Unlike creating a mode, this clears the experience too, and both callbacks hear of the zero.
    BattleBase::InitValue();
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(xp, 0);
    // The callbacks are static but refer to locals of this test, so they are cleared before those
    // locals go away.
    BattleBase::rewardGoldCallback = nullptr;
    BattleBase::rewardBattleXPCallback = nullptr;
}

TEST(BattleBase, FixedBossesUseNoCandidate) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleManager::missionFloorNumber = 3;
    // The first four numbers are the fixed bosses by slot, the last four the pool for open slots.
    // With no slot open the pool is ignored.
    StaticWaveData::AddBossData(800003, {11, 12, 13, 14, 21, 22, 23, 24});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss, (std::array<int, 4>{11, 12, 13, 14}));
}

TEST(BattleBase, RandomBossesComeFromThePoolWithoutRepeats) {
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    BattleManager::missionFloorNumber = 3;
    StaticWaveData::AddBossData(800003, {11, 0, 0, 0, 21, 22, 23, 0});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss[0], 11);
    // The draw order is random, so the three drawn bosses are sorted first; three open slots and
    // three candidates mean each appears once.
    std::vector<int> drawn(mode->thisRoundBoss.begin() + 1, mode->thisRoundBoss.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{21, 22, 23}));
}

TEST(BattleBase, TooFewCandidatesAreReusedRatherThanReadPastThePool) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    BattleManager::missionFloorNumber = 3;
    // Three open slots share the single candidate 21, while the fixed 14 keeps the last slot.
    StaticWaveData::AddBossData(800003, {0, 0, 0, 14, 21, 0, 0, 0});
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss, (std::array<int, 4>{21, 21, 21, 14}));

    // Adding data under the same key replaces the earlier entry. With an empty pool the open slots
    // stay 0 and an error is logged.
    StaticWaveData::AddBossData(800003, {0, 12, 0, 0, 0, 0, 0, 0});
    mode->GenThisRoundBoss();
    EXPECT_EQ(mode->thisRoundBoss, (std::array<int, 4>{0, 12, 0, 0}));
    EXPECT_TRUE(tw.log().Contains("no candidate", eng::LogLevel::Error));
}

TEST(BattleBase, MerchantStageIsNeverARestOrBossStage) {
    testing_support::TestWorld tw({.seed = 5, .frameTime = 0.02f});
    // Twenty modes draw from one seeded sequence, so the limits are tried on several values.
    for (int i = 0; i < 20; ++i) {
        auto* mode = eng::GameObject::Create("Mode")->AddComponent<PlainMode>();
        tw.RunFrames(1);
        EXPECT_NE(mode->shopingChickenArea % 5, 0);
        EXPECT_GE(mode->shopingChickenArea, 1);
        EXPECT_LE(mode->shopingChickenArea, 39);
        eng::Object::Destroy(mode->gameObject());
    }
}
