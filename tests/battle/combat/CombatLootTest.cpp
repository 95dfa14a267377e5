/*
 * Checks what a fallen enemy leaves behind, from the arithmetic of coins, hearts and odds up to a
 * whole DropItem call. The calculations are called directly with pushed uniform draws, which makes
 * their random results exact. For DropItem a RecordingDrops is installed as the loot sink and
 * notes the requests instead of creating pickups. The loot context is shared static state, so
 * tests that call DropItem set its mode first.
 */
#include "battle/combat/CombatLoot.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "CombatFixture.h"
#include "battle/combat/DetectorHandler.h"

namespace {

using combat_testing::CombatTest;

// Records the drops asked for.
class RecordingDrops final : public CombatDropSink {
public:
    // One entry per request, in order; hearts carry their count in the name.
    std::vector<std::string> drops;
    CoinDrop coins;
    void DropCoin(float total, eng::Vector3, float range, int n) override {
        drops.push_back("coin");
        coins = {total, range, n};
    }
    void DropHeart(float, eng::Vector3, float, int n) override { drops.push_back("heart" + std::to_string(n)); }
    void RandomDropGear(eng::Vector3) override { drops.push_back("gear"); }
    void DropUpgradeGear(eng::Vector3) override { drops.push_back("upgradeGear"); }
    void DropWasteRune(eng::Vector3) override { drops.push_back("wasteRune"); }
    void DropUpgradeRune(eng::Vector3) override { drops.push_back("upgradeRune"); }
    void DropRune(eng::Vector3) override { drops.push_back("rune"); }
    void DropHeroPiece(eng::Vector3) override { drops.push_back("heroPiece"); }
};

class CombatLootTest : public CombatTest {
protected:
    std::shared_ptr<RecordingDrops> drops = std::make_shared<RecordingDrops>();
    // The base must run first to install the battle view. Each test gets a new recorder, so no
    // drops carry over from an earlier one.
    void SetUp() override {
        CombatTest::SetUp();
        CombatLoot::sink = drops;
    }
    // Takes the raw uniform value, for draws whose range is not the 0 to 99 that NextDraw assumes.
    void Push(float u) { tw.random().Push(u); }
};

TEST_F(CombatLootTest, DropCoinSplitsTheTotalWithoutInflating) {
    struct Case {
        float total;
        int n;
        std::vector<int> values;
    };
    // At least four pickups are made, whatever smaller count is asked for. The total is split
    // evenly and the remainder goes one each to the first: 10 over 4 gives 2 each with 2 left, so
    // 3, 3, 2, 2. Because of the minimum of 1, the sum can exceed the total, as when 10 is split
    // into 20.
    const Case cases[] = {
        {10, 2, {3, 3, 2, 2}},  // four pickups worth the total, not four times five
        {10, 1, {3, 3, 2, 2}},
        {10, 0, {3, 3, 2, 2}},  // no division by zero
        {10, 20, std::vector<int>(20, 1)},
        {3, 2, {1, 1, 1, 1}},   // each pickup is worth at least 1
        {100, 4, {25, 25, 25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " in " << c.n);
        EXPECT_EQ(CombatLoot::DropCoinValues(c.total, c.n), c.values);
    }
}

TEST_F(CombatLootTest, CoinTableByRole) {
    struct Case {
        RoleType role;
        bool intro;
        float u;  // both draws
        CoinDrop expected;
    };
    // The draw moves both the total and the number of pieces. A mini-boss goes from 20 at draw 0
    // to 20 + 0.99 x 15 = 34.85, and from 5 pieces to 9.
    const Case cases[] = {
        {RoleType::Enemy_MiniBoss, true, 0, {1, 3, 5}},
        {RoleType::Enemy_MiniBoss, false, 0, {20, 3, 5}},
        {RoleType::Enemy_MiniBoss, false, 0.99f, {34.85f, 3, 9}},
        {RoleType::Enemy_Zombie, false, 0, {10, 1, 1}},
        {RoleType::Enemy_Boss, false, 0, {190, 5, 18}},
        {RoleType::Enemy_Normal, false, 0, {10, 1, 1}},
        {RoleType::Enemy_Normal, false, 0.99f, {19.9f, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        if (!c.intro && c.role != RoleType::Enemy_Zombie) {  // these two draw nothing
            // Both draws get the same value, so the row does not depend on which is taken first.
            Push(c.u);
            Push(c.u);
        }
        const CoinDrop drop = CombatLoot::CoinDropByRole(c.role, 10, c.intro);
        EXPECT_NEAR(drop.total, c.expected.total, 1e-3);
        EXPECT_EQ(drop.spread, c.expected.spread);
        EXPECT_EQ(drop.pieces, c.expected.pieces);
    }
}

TEST_F(CombatLootTest, HeartChanceByFloorAndBoss) {
    struct Case {
        int floor;
        RoleType role;
        int r;
        bool drops;
    };
    const Case cases[] = {
        {1, RoleType::Enemy_Normal, 10, true},
        {1, RoleType::Enemy_Normal, 11, false},
        {2, RoleType::Enemy_Normal, 10, true},
        {2, RoleType::Enemy_Boss, 299, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floor << " " << c.r);
        // The roll's range depends on the floor, 160 on the first and 300 on the second. The half
        // added to r below puts the draw mid-step, so rounding cannot tip it to a neighbour: 10.5
        // / 160 comes back as 10.
        const float n = c.floor == 1 ? 160 : 300;
        Push((static_cast<float>(c.r) + 0.5f) / n);
        // The count is rolled only after a success, so a miss gets no second value; 0.99 gives
        // three hearts.
        if (c.drops) Push(0.99f);  // the count of hearts
        const int pieces = CombatLoot::HeartPieces(c.floor, c.role, 0);
        EXPECT_EQ(pieces, c.drops ? 3 : 0);
    }
}

TEST_F(CombatLootTest, OneInXIsCertainAtOneOrLess) {
    Push(0.99f);
    EXPECT_TRUE(CombatLoot::OneIn(-1.5f));
    Push(0.5f);
    EXPECT_FALSE(CombatLoot::OneIn(21));
    // The draw is scaled by X and succeeds below 1: 0.04 x 21 = 0.84 does, while 0.5 x 21 = 10.5
    // does not.
    Push(0.04f);
    EXPECT_TRUE(CombatLoot::OneIn(21));
}

TEST_F(CombatLootTest, OnlyAKillByTheHeroLeavesLoot) {
    struct Case {
        const char* name;
        RoleType killer;  // None: no attacker
        ZombieType zombie;
        bool loot;
    };
    const Case cases[] = {
        {"hero", RoleType::Player, ZombieType::None, true},
        {"trap", RoleType::None, ZombieType::None, true},
        {"trap on a boomer", RoleType::None, ZombieType::Boomer, false},
        {"another enemy", RoleType::Enemy_Normal, ZombieType::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drops->drops.clear();
        // With items off, a coin is enough to tell loot from no loot.
        CombatLoot::context.dropsItems = false;
        auto* enemy = MakeUnit<DetectorHandler>(RoleType::Enemy_Normal);
        enemy->zombieType = c.zombie;
        // A trap's kill arrives as a null attacker. It still pays out, except for a boomer.
        DetectorHandler* killer = nullptr;
        if (c.killer != RoleType::None) killer = MakeUnit<DetectorHandler>(c.killer);
        enemy->DropItem(killer);
        EXPECT_EQ(!drops->drops.empty(), c.loot);
    }
}

TEST_F(CombatLootTest, ItemsDropOnlyInModesThatDropThem) {
    auto* enemy = MakeUnit<DetectorHandler>(RoleType::Enemy_Normal);
    auto* hero = MakeUnit<DetectorHandler>(RoleType::Player);
    CombatLoot::context.dropsItems = false;
    enemy->DropItem(hero);
    EXPECT_EQ(drops->drops, std::vector<std::string>{"coin"});

    drops->drops.clear();
    CombatLoot::context.dropsItems = true;
    CombatLoot::context.missionSessionId = 70;  // upgrade gear certain: X = 7 x -4.5 + 30 < 1
    // High draws make the rolls that depend on luck miss, leaving the upgrade gear, certain at X =
    // -1.5, and the coin.
    for (int i = 0; i < 12; ++i) Push(0.99f);
    enemy->DropItem(hero);
    EXPECT_EQ(drops->drops, (std::vector<std::string>{"upgradeGear", "coin"}));
}

}  // namespace
