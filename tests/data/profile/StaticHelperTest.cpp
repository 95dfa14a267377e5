/*
 * Checks that gem, coin and energy changes move the balance, the returned amount and the
 * statistics counter by the same clamped step. The table rows feed one parameterised test, which
 * writes a start balance into a fresh world, applies the change through two currency switches and
 * compares the results. Two plain tests cover how close changes share one delayed save and what a
 * missing hero record gives.
 */
#include "data/profile/StaticHelper.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/InventoryWorld.h"

namespace {

using testing_support::InventoryWorld;

enum class Currency { Gem, Coin, Energy };

struct ChangeCase {
    const char* name;
    Currency currency;
    int start;
    int value;
    // Also fixes the expected return value, which the test derives as this minus start: 0 - 3 = -3
    // for a spend of 10 from 3.
    int expectedBalance;
    QV_CountItem counter;
    // Signed like value: the used counters go down when something is spent.
    int64_t expectedCounter;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Returns a reference, so the same helper sets the start balance and reads the result.
int& Balance(UserProfile& profile, Currency currency) {
    switch (currency) {
        case Currency::Gem: return profile.userGem;
        case Currency::Coin: return profile.userCoin;
        case Currency::Energy: return profile.playerEnergy;
    }
    return profile.userGem;
}

int Apply(Currency currency, int value) {
    switch (currency) {
        case Currency::Gem: return StaticHelper::AddOrReduceGem(value);
        case Currency::Coin: return StaticHelper::AddOrReduceCoin(value);
        case Currency::Energy: return StaticHelper::AddOrConsumeEnergy(value);
    }
    return 0;
}

constexpr int kMax = std::numeric_limits<int>::max();

const ChangeCase kChangeCases[] = {
    {"GemGain", Currency::Gem, 5, 7, 12, QV_CountItem::Sub_TotalGainedGem, 7},
    {"GemSpend", Currency::Gem, 20, -8, 12, QV_CountItem::Sub_TotalUsedGem, -8},
    // the counter books what was taken, so the analytics sums match the balance
    {"GemOverspendStopsAtZero", Currency::Gem, 3, -10, 0, QV_CountItem::Sub_TotalUsedGem, -3},
    {"GemGainDoesNotWrap", Currency::Gem, kMax - 2, 10, kMax, QV_CountItem::Sub_TotalGainedGem, 2},
    {"CoinZeroCountsZero", Currency::Coin, 40, 0, 40, QV_CountItem::Sub_TotalGainedCoin, 0},
    {"CoinSpendAll", Currency::Coin, 500, -500, 0, QV_CountItem::Sub_TotalUsedCoin, -500},
    {"CoinOverspend", Currency::Coin, 200, -500, 0, QV_CountItem::Sub_TotalUsedCoin, -200},
    {"EnergyGainIsNotCounted", Currency::Energy, 20, 5, 25, QV_CountItem::Sub_TotalUsedEnergy, 0},
    {"EnergyAboveItsMaximum", Currency::Energy, 20, 100, 120, QV_CountItem::Sub_TotalUsedEnergy, 0},
    {"EnergyUse", Currency::Energy, 20, -6, 14, QV_CountItem::Sub_TotalUsedEnergy, -6},
    {"EnergyOveruse", Currency::Energy, 4, -6, 0, QV_CountItem::Sub_TotalUsedEnergy, -4},
};

class StaticHelperChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StaticHelperChange, KeepsBalanceAndCounterInStep) {
    const ChangeCase& c = GetParam();
    InventoryWorld world;
    Balance(world.profile(), c.currency) = c.start;
    const int applied = Apply(c.currency, c.value);
    EXPECT_EQ(Balance(world.profile(), c.currency), c.expectedBalance);
    EXPECT_EQ(applied, c.expectedBalance - c.start);
    EXPECT_EQ(InventoryWorld::Counter(c.counter), c.expectedCounter);
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StaticHelperChange, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StaticHelper, BurstOfChangesSavesOnce) {
    InventoryWorld world;
    world.tw().RunSeconds(1.5f);  // the new profile's own save
    StaticHelper::AddOrReduceCoin(10);
    world.tw().RunSeconds(0.5f);
    StaticHelper::AddOrReduceGem(3);
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
    // Now 1.2 s after the coin change but 0.7 s after the gem change. The next 0.5 s brings the
    // gem change to 1.2 s, when the save is done, so a timer still running from the coin change
    // would have fired by now.
    world.tw().RunSeconds(0.7f);
    EXPECT_TRUE(SaveDataManager::HasPendingSave()) << "the second change pushed the save back";
    world.tw().RunSeconds(0.5f);
    EXPECT_FALSE(SaveDataManager::HasPendingSave());
}

TEST(StaticHelper, NoHeroRecordIsLoggedAndGivesNull) {
    InventoryWorld world;
    world.profile().userWarriorMap.clear();
    EXPECT_EQ(StaticHelper::GetCurrentWarrior(), nullptr);
    EXPECT_TRUE(world.tw().log().Contains("no hero record", eng::LogLevel::Error));
}

}  // namespace
