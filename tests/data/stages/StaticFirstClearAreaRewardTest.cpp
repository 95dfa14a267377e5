/*
 * Checks the item lists paid for clearing an area the first time. Init fills the normal and dark
 * tables from the item catalogue and leaves the two advert tables empty; those get rows through
 * the Add calls. The tables are static and reached through accessors, so the tests rely on each
 * one starting without rows left by another.
 */
#include "data/stages/StaticFirstClearAreaReward.h"

#include <gtest/gtest.h>

#include "data/content/StaticWeaponData.h"
#include "support/TestWorld.h"

namespace {

// Cuts a reward down to the two values that matter here. The defaulted comparison lets whole
// vectors be compared, which the item pointers would not allow, as they compare by address.
struct Item {
    int id, count;
    friend bool operator==(const Item&, const Item&) = default;
};

// Keeps the table's order, so the comparisons below also fail when the right items stand in the
// wrong order.
std::vector<Item> Listed(const StaticFirstClearAreaReward::RewardTable& table, int area) {
    std::vector<Item> out;
    for (const auto& item : table.at(area)) out.push_back({item->itemId, item->carryNumber});
    return out;
}

class StaticFirstClearAreaRewardTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
};

// The advert tables must still be empty after Init, and dark area 4 must have no entry at all, not
// an empty list.
TEST_F(StaticFirstClearAreaRewardTest, InitFillsNormalAreasOneToEightAndDarkOneToThree) {
    StaticFirstClearAreaReward::Init();
    const auto& normal = StaticFirstClearAreaReward::normalFirstClearReward();
    const auto& dark = StaticFirstClearAreaReward::darkFirstClearReward();
    EXPECT_EQ(normal.size(), 8u);
    EXPECT_EQ(dark.size(), 3u);
    EXPECT_FALSE(dark.contains(4)) << "no new-area reward for dark area 4";
    EXPECT_TRUE(StaticFirstClearAreaReward::normalFirstClearAdsReward().empty());
    EXPECT_TRUE(StaticFirstClearAreaReward::darkFirstClearAdsReward().empty());

    EXPECT_EQ(Listed(normal, 1), (std::vector<Item>{{10000, 500}, {13001, 1}, {14001, 1}, {10020, 2}}));
    // Item 10000 stands here twice, with 1000 and with 20: entries of the same id are kept apart
    // and not added up to 1020.
    EXPECT_EQ(Listed(normal, 2), (std::vector<Item>{{10000, 1000}, {10021, 1}, {10000, 20}, {10002, 20}}));
    EXPECT_EQ(Listed(normal, 3), (std::vector<Item>{{10000, 2000}, {20002, 1}, {20003, 1}}));
    EXPECT_EQ(Listed(normal, 4), (std::vector<Item>{{10001, 20}, {10020, 5}, {10003, 20}, {10021, 1}}));
    EXPECT_EQ(Listed(normal, 5), (std::vector<Item>{{10000, 2000}, {10020, 5}, {10021, 1}}));
    EXPECT_EQ(Listed(normal, 6), (std::vector<Item>{{10000, 2000}, {10001, 20}, {10005, 20}, {10021, 1}}));
    EXPECT_EQ(Listed(normal, 7), (std::vector<Item>{{10000, 2000}, {10020, 5}, {10004, 20}, {10021, 1}}));
    EXPECT_EQ(Listed(normal, 8), (std::vector<Item>{{10000, 2000}, {10001, 20}, {10021, 1}}));
    EXPECT_EQ(Listed(dark, 1), Listed(normal, 1));
    // Differs from normal area 2 only in the third place, 30000 instead of 10000.
    EXPECT_EQ(Listed(dark, 2), (std::vector<Item>{{10000, 1000}, {10021, 1}, {30000, 20}, {10002, 20}}));
    EXPECT_EQ(Listed(dark, 3), Listed(normal, 3));
    EXPECT_FALSE(tw.log().Contains("not in the catalogue", eng::LogLevel::Error));
}

// The last two checks compare pointers. Each list entry must be an object of its own, because a
// shared one would carry a changed count into the catalogue or into another area's reward.
TEST_F(StaticFirstClearAreaRewardTest, ItemsAreCatalogueCopiesOfTheirKind) {
    StaticFirstClearAreaReward::Init();
    const auto& items = StaticFirstClearAreaReward::normalFirstClearReward().at(1);
    EXPECT_EQ(items[0]->itemType, ItemType::Coin);
    EXPECT_EQ(items[3]->itemType, ItemType::TreasureKey);
    EXPECT_NE(items[0], StaticWeaponData::GetItemById(10000)) << "a copy, not the catalogue's row";
    EXPECT_NE(items[0], StaticFirstClearAreaReward::normalFirstClearReward().at(2)[0]);
}

// Had the second Init appended, the lists would hold 8 and 6 items instead of 4 and 3.
TEST_F(StaticFirstClearAreaRewardTest, InitAgainGivesTheSameLists) {
    StaticFirstClearAreaReward::Init();
    StaticFirstClearAreaReward::Init();
    EXPECT_EQ(StaticFirstClearAreaReward::normalFirstClearReward().at(2).size(), 4u);
    EXPECT_EQ(StaticFirstClearAreaReward::darkFirstClearReward().at(3).size(), 3u);
}

TEST_F(StaticFirstClearAreaRewardTest, AddAppendsAndMakesTheList) {
    const ConstGameItemPtr items[] = {StaticWeaponData::GetItemCopy(10001, 3), StaticWeaponData::GetItemCopy(10000, 9)};
    StaticFirstClearAreaReward::AddNormalAdsData(12, items);
    // The braces give a pointer and a length, so only the first of the two items is passed. It
    // lands behind the two already there, making three.
    StaticFirstClearAreaReward::AddNormalAdsData(12, {items, 1});
    EXPECT_EQ(Listed(StaticFirstClearAreaReward::normalFirstClearAdsReward(), 12),
              (std::vector<Item>{{10001, 3}, {10000, 9}, {10001, 3}}));
    // An empty list still creates the area's entry; otherwise the lookup below would find nothing.
    StaticFirstClearAreaReward::AddDarkAdsData(5, {});
    EXPECT_TRUE(StaticFirstClearAreaReward::darkFirstClearAdsReward().at(5).empty());
}

}  // namespace
