/*
 * Checks the treasure box table and the helpers around it: contents, amounts, unlock minutes per
 * rarity and pick counts per box. Box ids run from 10501 to 10525 in five blocks of five, where
 * the block decides the number of entries and the position within it decides the rarity.
 * RandomBoxList hands out copies of a box's entries, so a caller can change amounts without
 * touching the shared table.
 */
#include <gtest/gtest.h>

#include "data/content/StaticDrawTreasureData.h"
#include "data/content/StaticWeaponData.h"

TEST(StaticDrawTreasureData, TwentyFiveBoxesInFiveFamilies) {
    const auto& boxes = StaticDrawTreasureData::treasureBoxData();
    ASSERT_EQ(boxes.size(), 25u);
    const RarityType rarities[] = {RarityType::Worn, RarityType::Uncommon, RarityType::Rare, RarityType::Superior,
                                   RarityType::Legendary};
    // One entry count per block of five ids. Box 10514 has offset 13, so 13 / 5 = 2 picks 24
    // entries and 13 % 5 = 3 picks Superior.
    const size_t entries[] = {1, 1, 24, 6, 25};
    for (int id = 10501; id <= 10525; ++id) {
        SCOPED_TRACE(id);
        const auto& box = boxes.at(id);
        EXPECT_EQ(box.id, id);
        EXPECT_EQ(box.rarity, rarities[(id - 10501) % 5]);
        EXPECT_EQ(box.itemList.size(), entries[(id - 10501) / 5]);
        // The rarity of a box is held in two tables, here and in the weapon data, so a change to
        // one needs the same change in the other.
        EXPECT_EQ(StaticWeaponData::GetItemById(id)->itemRarity, box.rarity);
    }
    EXPECT_EQ(boxes.at(10514).rarity, RarityType::Superior);
    EXPECT_EQ(boxes.at(10514).itemList.size(), 24u);
}

TEST(StaticDrawTreasureData, ContentAmounts) {
    struct Case {
        int box;
        int itemId;
        int min;
        int max;
    };
    const Case cases[] = {{10501, 10000, 1, 1000}, {10503, 10000, 1000, 5000}, {10505, 10000, 3000, 15000},
                          {10506, 10001, 1, 5},    {10510, 10001, 5, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const auto list = StaticDrawTreasureData::RandomBoxList(c.box);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->itemId, c.itemId);
        // carryNumber holds the lower bound of the amount and maxCarryNumber the upper one.
        EXPECT_EQ(list[0]->carryNumber, c.min);
        EXPECT_EQ(list[0]->maxCarryNumber, c.max);
    }
    const auto gear = StaticDrawTreasureData::RandomBoxList(10512);
    EXPECT_EQ(gear.front()->itemId, 11001);
    EXPECT_EQ(gear.back()->itemId, 16005);
    // The gear list ends at 16005, and 16006 must stay out of it.
    for (const auto& entry : gear) EXPECT_NE(entry->itemId, 16006);
    const auto scrolls = StaticDrawTreasureData::RandomBoxList(10520);
    EXPECT_EQ(scrolls.back()->itemId, 10008);
    const auto runes = StaticDrawTreasureData::RandomBoxList(10521);
    EXPECT_EQ(runes.front()->itemId, 20001);
    EXPECT_EQ(runes.back()->itemId, 20025);
    EXPECT_EQ(runes.back()->carryNumber, 1);
    EXPECT_EQ(runes.back()->maxCarryNumber, 1);
}

TEST(StaticDrawTreasureData, EveryCallGivesFreshCopies) {
    auto first = StaticDrawTreasureData::RandomBoxList(10503);
    const auto second = StaticDrawTreasureData::RandomBoxList(10503);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first[0].get(), second[0].get());
    EXPECT_EQ(first[0]->maxCarryNumber, second[0]->maxCarryNumber);
    // Writes through the returned entry, then reads the table: with a shared pointer, 99999 would
    // show up there instead of 5000.
    first[0]->maxCarryNumber = 99999;
    EXPECT_EQ(StaticDrawTreasureData::treasureBoxData().at(10503).itemList[0]->maxCarryNumber, 5000);
    // The ids just below and just above the range give an empty list instead of an error.
    EXPECT_TRUE(StaticDrawTreasureData::RandomBoxList(10500).empty());
    EXPECT_TRUE(StaticDrawTreasureData::RandomBoxList(10526).empty());
}

TEST(StaticDrawTreasureData, UnlockTimesByRarity) {
    struct Case {
        RarityType rarity;
        int minutes;
    };
    // Minutes double from 60 at Worn to 960 at Legendary, but Heroic is 1720 rather than 1920, so
    // the values can't be computed by doubling. NoRank, Heroic_1 and Heroic_3 share the 60 of
    // Worn.
    const Case cases[] = {{RarityType::NoRank, 60},     {RarityType::Worn, 60},      {RarityType::Uncommon, 120},
                          {RarityType::Rare, 240},      {RarityType::Superior, 480}, {RarityType::Legendary, 960},
                          {RarityType::Heroic, 1720},   {RarityType::Heroic_1, 60},  {RarityType::Heroic_3, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        EXPECT_EQ(StaticDrawTreasureData::UnlockTimeByMin(c.rarity), c.minutes);
    }
}

TEST(StaticDrawTreasureData, PickCounts) {
    EXPECT_EQ(StaticDrawTreasureData::ReturnMinTimes(10516), 1);
    EXPECT_EQ(StaticDrawTreasureData::ReturnMaxTimes(10516), 10);
    EXPECT_EQ(StaticDrawTreasureData::ReturnMinTimes(10520), 10);
    EXPECT_EQ(StaticDrawTreasureData::ReturnMaxTimes(10520), 30);
    EXPECT_EQ(StaticDrawTreasureData::ReturnMinTimes(10525), 3);
    EXPECT_EQ(StaticDrawTreasureData::ReturnMaxTimes(10525), 6);
    // Box 10510 has one entry and a maximum of 1. The unknown id 99999 also gives 1, so a caller
    // gets a usable count rather than zero.
    EXPECT_EQ(StaticDrawTreasureData::ReturnMaxTimes(10510), 1);
    EXPECT_EQ(StaticDrawTreasureData::ReturnMinTimes(99999), 1);
}
