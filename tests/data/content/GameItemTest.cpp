/*
 * Pins the base item record: the limits its setters keep, what a copy takes within one class and
 * across classes, and how SetBackStaticContent refills catalogue columns from the tables. Items
 * come either from a plain constructor or from StaticWeaponData, and GameItemStaticData answers
 * for the catalogue columns by id. Several results rest on copies passing through the setters,
 * which is why a row stored at level 0 yields a copy at level 1.
 */
#include <gtest/gtest.h>

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"

// Levels are held between 1 and 90: 0 and -5 become 1, 95 becomes 90, and 37 passes unchanged.
TEST(GameItem, LevelSetterKeepsTheLevelWithinOneToTheCap) {
    struct Case {
        int value;
        int level;
    };
    GameItem item;
    for (const auto& c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{90, 90}, Case{95, 90}, Case{37, 37}}) {
        SCOPED_TRACE(c.value);
        item.setItemMainLevel(c.value);
        EXPECT_EQ(item.getItemMainLevel(), c.level);
    }
}

// Only the top is limited: 120 becomes 90, but -3 is stored as it is.
TEST(GameItem, LevelCapSetterCapsWithNoLowerBound) {
    GameItem item;
    item.setMaxLevelCap(-3);
    EXPECT_EQ(item.getMaxLevelCap(), -3);
    item.setMaxLevelCap(120);
    EXPECT_EQ(item.getMaxLevelCap(), 90);
}

// Two source values lie outside the setters' limits on purpose. Level 0 arrives as 1 and the cap
// of 150 arrives as 90, which shows that the copy goes through the setters and does not take the
// raw fields.
TEST(GameItem, CopyTakesEveryFieldButTheIdentifierAndNewItemList) {
    GameItem source;
    source.bagId = 4;
    source.itemId = 10002;
    source.itemType = ItemType::Material;
    source.itemMainLevel = 0;
    source.itemRarity = RarityType::Rare;
    source.carryNumber = 12;
    source.maxCarryNumber = 99;
    source.weight = 1.5f;
    source.maxLevelCap = 150;
    source.quality = 2;
    source.isLocked = true;
    // The source holds {1, 2} and the copy starts with {7}. Keeping {7} proves that the list is
    // neither replaced nor merged.
    source.holdIsNewItem = {1, 2};
    source.qv_itemType = QV_ItemType::Rune;
    Guid id;
    id.bytes[0] = 1;
    source.setUUID(id);

    GameItem copy;
    copy.holdIsNewItem = {7};
    copy.copyFrom(&source);
    EXPECT_EQ(copy.bagId, 4);
    EXPECT_EQ(copy.itemId, 10002);
    EXPECT_EQ(copy.itemMainLevel, 1);  // through the setter
    EXPECT_EQ(copy.itemRarity, RarityType::Rare);
    EXPECT_EQ(copy.carryNumber, 12);
    EXPECT_EQ(copy.maxCarryNumber, 99);
    EXPECT_EQ(copy.weight, 1.5f);
    EXPECT_EQ(copy.maxLevelCap, 90);
    EXPECT_EQ(copy.quality, 2);
    EXPECT_TRUE(copy.isLocked);
    EXPECT_EQ(copy.qv_itemType, QV_ItemType::Rune);
    EXPECT_EQ(copy.holdIsNewItem, std::vector<int>{7});
    // The identifier stays empty, so a copy is not mistaken for the item it was made from.
    EXPECT_TRUE(copy.getUUID().IsEmpty());
}

// The target's class decides. A plain item accepts gear and takes the shared fields, but gear
// refuses a plain item and a weapon refuses gear. A refused copy changes nothing, so the id stays
// 0.
TEST(GameItem, CopyBetweenClassesTakesOnlyWhatBothShare) {
    GameEquip equip(13001, EquipmentType::Helmet);
    equip.itemType = ItemType::Equipment;
    equip.equipDef = 10;
    GameItem plain;
    plain.copyFrom(&equip);
    EXPECT_EQ(plain.itemId, 13001);
    EXPECT_EQ(plain.itemType, ItemType::Equipment);

    GameItem coin;
    coin.itemId = 10000;
    GameEquip target;
    target.copyFrom(&coin);
    EXPECT_EQ(target.itemId, 0);
    GameWeapon weapon;
    weapon.copyFrom(&equip);
    EXPECT_EQ(weapon.itemId, 0);
    // Null is ignored as well, and the id taken earlier remains.
    plain.copyFrom(nullptr);
    EXPECT_EQ(plain.itemId, 13001);
}

// The row itself is stored at level 0, and the level setter lifts its copy to 1.
TEST(GameItem, CopyOfAnOrdinaryRowComesAtLevelOne) {
    const auto row = StaticWeaponData::GetItemById(10003);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->itemMainLevel, 0);
    EXPECT_EQ(row->Copy()->itemMainLevel, 1);
}

// Restoring overwrites what the clone was given: Legendary goes back to the row's Worn and a cost
// of 0 to 100. The level is kept, and the main value is worked out from it, 35 defence at level
// 30.
TEST(GameItem, RestoreResetsTheCatalogueColumnsAndMainValue) {
    auto helmet = std::dynamic_pointer_cast<GameEquip>(StaticWeaponData::CloneItem(13001, 1, RarityType::Legendary));
    ASSERT_TRUE(helmet);
    helmet->setItemMainLevel(30);
    helmet->itemPurchaseCost = 0;
    helmet->SetBackStaticContent();
    EXPECT_EQ(helmet->itemRarity, RarityType::Worn);
    EXPECT_EQ(helmet->itemPurchaseCost, 100);
    EXPECT_EQ(helmet->maxCarryNumber, 1);
    EXPECT_EQ(helmet->effectType, EffectType::HpUp);
    EXPECT_EQ(helmet->equipDef, 35.0f);

    // A ring's main value is its skill damage, 21 at level 11, where a helmet's is its defence.
    auto ring = std::dynamic_pointer_cast<GameEquip>(StaticWeaponData::CloneItem(14001, 1, RarityType::NoRank));
    ring->setItemMainLevel(11);
    ring->SetBackStaticContent();
    EXPECT_EQ(ring->equipSkillDamage, 21);

    // For a weapon the attack is the value worked out anew, 67 at level 30.
    auto gun = std::dynamic_pointer_cast<GameWeapon>(StaticWeaponData::CloneItem(12001, 1, RarityType::NoRank));
    gun->setItemMainLevel(30);
    gun->SetBackStaticContent();
    EXPECT_EQ(gun->weaponAttack, 67);
}

// An id without a row does not leave the old values standing: each column checked here falls back
// to its default.
TEST(GameItem, RestoreOfAnIdWithoutRowGivesTheDefaults) {
    GameItem item;
    item.itemId = 77777;
    item.itemRarity = RarityType::Heroic;
    item.itemPurchaseCost = 5;
    item.itemEffect = 3;
    item.maxCarryNumber = 8;
    item.effectType = EffectType::DefUp;
    item.materialType = MaterialType::Metal;
    item.weight = 2;
    item.SetBackStaticContent();
    EXPECT_EQ(item.itemRarity, RarityType::NoRank);
    EXPECT_EQ(item.itemPurchaseCost, 0);
    EXPECT_EQ(item.itemEffect, 0);
    EXPECT_EQ(item.maxCarryNumber, 0);
    EXPECT_EQ(item.effectType, EffectType::None);
    EXPECT_EQ(item.materialType, MaterialType::None);
    EXPECT_EQ(item.weight, 0.0f);

    // Cards are passed over by the restore. This one has no catalogue id either, yet it stays Rare
    // where the item above fell to NoRank.
    GameItem card;
    card.itemType = ItemType::Card;
    card.itemRarity = RarityType::Rare;
    card.SetBackStaticContent();
    EXPECT_EQ(card.itemRarity, RarityType::Rare);
}

// A second row for the same id is dropped whole, so both the rarity and the cost of 5 come from
// the first.
TEST(GameItemStaticData, FirstRowForAnIdWins) {
    GameItemStaticData::AddGameItemStaticContent(88001, RarityType::Rare, 5, 0, 1, EffectType::None, MaterialType::None, 0);
    GameItemStaticData::AddGameItemStaticContent(88001, RarityType::Heroic, 9, 0, 1, EffectType::None, MaterialType::None, 0);
    EXPECT_EQ(GameItemStaticData::GetRarityByItemId(88001), RarityType::Rare);
    EXPECT_EQ(GameItemStaticData::GetItemPurchaseCostByItemId(88001), 5);
}

TEST(GameItemStaticData, CatalogueColumns) {
    EXPECT_EQ(GameItemStaticData::GetRarityByItemId(10505), RarityType::Legendary);
    // Ordinary items cost 0 and stack to 999999, while weapons and gear cost 100 and a piece of
    // gear does not stack.
    for (const auto& [id, row] : StaticWeaponData::itemMap()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GameItemStaticData::GetItemPurchaseCostByItemId(id), 0);
        EXPECT_EQ(GameItemStaticData::GetMaxCarryNumberByItemId(id), 999999);
    }
    for (const auto& [id, row] : StaticWeaponData::weaponMap()) EXPECT_EQ(GameItemStaticData::GetItemPurchaseCostByItemId(id), 100);
    for (const auto& [id, row] : StaticWeaponData::equipMap()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GameItemStaticData::GetItemPurchaseCostByItemId(id), 100);
        EXPECT_EQ(GameItemStaticData::GetMaxCarryNumberByItemId(id), 1);
        EXPECT_EQ(GameItemStaticData::GetEffectTypeByItemId(id), row->effectType);
    }
}

// Coins have neither attack nor defence, and the base class answers 0 for both values.
TEST(GameItem, FinalValueOfKindsWithoutMainValueIsZero) {
    EXPECT_EQ(StaticWeaponData::GetCoinCopy(5)->getEquipFinalValue(), 0);
    EXPECT_EQ(StaticWeaponData::GetCoinCopy(5)->getEquipSecondaryValue(), 0);
}

// The saved item type is what decides the class to create. Kinds other than weapon and gear, such
// as a hero piece, get the plain record, for which both casts give null.
TEST(GameItem, SavedTypeChoosesTheRecordClass) {
    EXPECT_TRUE(std::dynamic_pointer_cast<GameEquip>(GameItem::MakeForItemType(ItemType::Equipment)));
    EXPECT_TRUE(std::dynamic_pointer_cast<GameWeapon>(GameItem::MakeForItemType(ItemType::Weapon)));
    const auto plain = GameItem::MakeForItemType(ItemType::HeroPiece);
    EXPECT_FALSE(std::dynamic_pointer_cast<GameEquip>(plain));
    EXPECT_FALSE(std::dynamic_pointer_cast<GameWeapon>(plain));
}
