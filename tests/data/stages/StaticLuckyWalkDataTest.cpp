/*
 * Checks the prize lists of the five board rounds. Init builds each round by adding prizes in
 * board order, taking an item from the catalogue where it has a row and making a plain one where
 * it has none. The rarity given with the prize is the one that counts in both cases.
 */
#include "data/stages/StaticLuckyWalkData.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class StaticLuckyWalkDataTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    // Rounds and positions count from 1 while the list counts from 0, so position 10 reads index
    // 9. Position 0 would wrap round to a huge index and be rejected by at().
    static const GameItem& Prize(int round, int position) {
        return *StaticLuckyWalkData::roundItem().at(round).at(static_cast<std::size_t>(position - 1));
    }
};

TEST_F(StaticLuckyWalkDataTest, RoundsHoldTheirPrizesInBoardOrder) {
    StaticLuckyWalkData::Init();
    const auto& table = StaticLuckyWalkData::roundItem();
    ASSERT_EQ(table.size(), 5u);
    const std::size_t sizes[] = {11, 17, 19, 20, 20};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(table.at(r).size(), sizes[r - 1]) << r;

    // These nine ids open all five rounds, and only the count grows, by two a round: round 3 gives
    // 6 of each.
    const int opening[] = {10002, 10003, 10004, 10005, 10006, 10008, 10009, 10010, 30000};
    for (int r = 1; r <= 5; ++r) {
        for (int p = 1; p <= 9; ++p) {
            EXPECT_EQ(Prize(r, p).itemId, opening[p - 1]) << r << " " << p;
            EXPECT_EQ(Prize(r, p).carryNumber, 2 * r) << r << " " << p;
        }
        EXPECT_EQ(Prize(r, 8).itemRarity, RarityType::Worn);
    }
    // Position 9 holds the same item in rounds 1 and 2 but with a different rarity, so rarity
    // belongs to the prize and not to the item id.
    EXPECT_EQ(Prize(1, 9).itemRarity, RarityType::Worn);
    EXPECT_EQ(Prize(2, 9).itemRarity, RarityType::NoRank);
    EXPECT_EQ(Prize(2, 9).carryNumber, 4);

    struct Final {
        int id, count;
    };
    // One closing prize for each round, in round order; it is read from the back because the
    // rounds differ in length.
    const Final finals[] = {{10000, 5000}, {10001, 50}, {10000, 10000}, {10001, 100}, {10021, 1}};
    for (int r = 1; r <= 5; ++r) {
        const auto& last = *table.at(r).back();
        EXPECT_EQ(last.itemId, finals[r - 1].id) << r;
        EXPECT_EQ(last.carryNumber, finals[r - 1].count) << r;
    }
    EXPECT_EQ(table.at(5).back()->itemRarity, RarityType::Worn);
    // Counts back from the end: with 20 prizes in round 5 this is position 19, the one before the
    // closing prize.
    EXPECT_EQ(table.at(5).end()[-2]->itemId, 10000);
    EXPECT_EQ(table.at(5).end()[-2]->carryNumber, 2500);
    EXPECT_EQ(Prize(4, 17).itemId, 10031);
    EXPECT_EQ(Prize(4, 17).carryNumber, 2) << "round 4 gives two revive hearts";
    for (int p = 10; p <= 15; ++p) EXPECT_EQ(Prize(5, p).itemRarity, RarityType::Uncommon) << p;
}

// Material is the type expected on a plain item whose type nobody set, so it says nothing about
// what the id is.
TEST_F(StaticLuckyWalkDataTest, IdWithoutCatalogueRowBecomesAPlainItem) {
    StaticLuckyWalkData::Init();
    const auto& gear = Prize(2, 10);
    EXPECT_EQ(gear.itemId, 30001);
    EXPECT_EQ(gear.carryNumber, 1);
    EXPECT_EQ(gear.itemRarity, RarityType::Worn);
    EXPECT_EQ(gear.itemType, ItemType::Material) << "a plain item: nothing but id, count and rarity set";
    for (const char* placeholder : {"30001", "30006"})
        EXPECT_FALSE(tw.log().Contains(placeholder, eng::LogLevel::Warning))
            << placeholder << ": placeholders are not missing items";
}

// NoRank is a real value here and does not mean "keep the catalogue's rarity". Round 9 lies beyond
// the built-in rounds, so AddData also has to create the round.
TEST_F(StaticLuckyWalkDataTest, CatalogueRarityIsReplacedEvenByNoRank) {
    StaticLuckyWalkData::AddData(9, 10050, 3, RarityType::NoRank);
    const auto& piece = *StaticLuckyWalkData::roundItem().at(9).at(0);
    EXPECT_EQ(piece.itemType, ItemType::HeroPiece);
    EXPECT_EQ(piece.itemRarity, RarityType::NoRank);
    EXPECT_EQ(piece.carryNumber, 3);
}

// Lists that were appended to again would hold 22 and 40 prizes.
TEST_F(StaticLuckyWalkDataTest, InitAgainDoesNotDoubleThePrizes) {
    StaticLuckyWalkData::Init();
    StaticLuckyWalkData::Init();
    EXPECT_EQ(StaticLuckyWalkData::roundItem().at(1).size(), 11u);
    EXPECT_EQ(StaticLuckyWalkData::roundItem().at(5).size(), 20u);
}

}  // namespace
