/*
 * Exercises the HalvoUtils queries that read or change the player's profile: worn equipment,
 * upgrade materials, stack limits, day and week spans, passives, achievements and gem counting.
 * The fixture builds a fresh world for each test and fills one hero's gear and equip slots before
 * the test body runs. The static HalvoUtils calls then find that state by themselves, so the tests
 * write to the world directly and check both the answer and any entry a query leaves behind.
 */
#include <gtest/gtest.h>

#include "data/content/StaticWeaponData.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/UserSetting.h"
#include "support/InventoryWorld.h"

namespace {

using testing_support::InventoryWorld;

// The bag id is set by hand because no inventory call files the clone here; for gear it must equal
// the key the piece is stored under.
GameItemPtr Owned(int id, int bagId) {
    GameItemPtr item = StaticWeaponData::CloneItem(id, 1, RarityType::NoRank);
    item->bagId = bagId;
    return item;
}

class HalvoUtilsProfile : public ::testing::Test {
protected:
    HalvoUtilsProfile() {
        UserWarrior& hero = world_.hero();
        hero.warriorGearSlot[7] = Owned(11001, 7);   // sword
        hero.warriorGearSlot[8] = Owned(14001, 8);   // ring
        hero.warriorEquipSlot[Slot(EquipSlot::Weapon)] = 7;
        // A negative bag id stands for an empty slot and must give no item.
        hero.warriorEquipSlot[Slot(EquipSlot::Armor)] = -5;
        hero.warriorEquipSlot[Slot(EquipSlot::Ring_2)] = 8;
        // Points at the sword, which does exist under bag id 7, yet the Pet lookup is expected to
        // give nothing.
        hero.warriorEquipSlot[Slot(EquipSlot::Pet)] = 7;
        // Unlike the gear slots, the Hero slot holds a key of userHeroMap rather than a bag id.
        hero.warriorEquipSlot[Slot(EquipSlot::Hero)] = 15003;
        world_.profile().userHeroMap[15003] = Owned(15003, 0);
    }
    // The cast goes through int, so it relies on both enums giving a slot the same number.
    static EquipmentType Slot(EquipSlot slot) { return static_cast<EquipmentType>(static_cast<int>(slot)); }

    InventoryWorld world_;
};

TEST_F(HalvoUtilsProfile, CurrentEquipmentBySlot) {
    struct Case {
        EquipSlot slot;
        int expectedItem;  // 0: none
    };
    for (const Case& c : {Case{EquipSlot::Weapon, 11001}, Case{EquipSlot::Armor, 0}, Case{EquipSlot::Ring_2, 14001},
                          Case{EquipSlot::Ring_1, 0}, Case{EquipSlot::Pet, 0}, Case{EquipSlot::Hero, 15003}}) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        GameItemPtr item = HalvoUtils::GetCurrentEq(c.slot);
        EXPECT_EQ(item ? item->itemId : 0, c.expectedItem);
    }
    EXPECT_EQ(HalvoUtils::GetUsingHero()->itemId, 15003);
    EXPECT_TRUE(HalvoUtils::IsThisItemCurrentEq(*Owned(14001, 8)));
    // Same item id as the worn ring but another bag id: being worn is a matter of the single
    // piece, not of its kind.
    EXPECT_FALSE(HalvoUtils::IsThisItemCurrentEq(*Owned(14001, 9)));
}

TEST_F(HalvoUtilsProfile, SlotPointingAtMissingGearGivesNone) {
    // No gear is stored under 99, so the lookup has to cope with a dangling slot: it returns null
    // and logs an error.
    world_.hero().warriorEquipSlot[Slot(EquipSlot::Bomb)] = 99;
    EXPECT_EQ(HalvoUtils::GetCurrentEq(EquipSlot::Bomb), nullptr);
    EXPECT_TRUE(world_.tw().log().Contains("not owned", eng::LogLevel::Error));
}

TEST_F(HalvoUtilsProfile, MaterialIdByKind) {
    struct Case {
        QV_ItemType kind;
        int itemId;
        int material;
    };
    // Most kinds map to one fixed material, but a hero's depends on its item id: 15001 gives 10050
    // and 15003 gives 10052. Rune and NotAvailable end at 10000.
    for (const Case& c : {Case{QV_ItemType::MeleeWeapon, 0, 10002}, Case{QV_ItemType::ShootWeapon, 0, 10005},
                          Case{QV_ItemType::Armor, 0, 10003}, Case{QV_ItemType::Accessory, 0, 10004},
                          Case{QV_ItemType::Pet, 0, 10007}, Case{QV_ItemType::Hero, 15003, 10052},
                          Case{QV_ItemType::Hero, 15001, 10050}, Case{QV_ItemType::Bomb, 0, 10006},
                          Case{QV_ItemType::Rune, 0, 10000}, Case{QV_ItemType::NotAvailable, 0, 10000}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GameItem item;
        item.qv_itemType = c.kind;
        item.itemId = c.itemId;
        EXPECT_EQ(HalvoUtils::GetMaterialIdByItemType(item), c.material);
    }
}

TEST_F(HalvoUtilsProfile, ItemNumberOfUnownedIdLeavesEmptyStack) {
    // Asking for a count is not a pure read: for a catalogue id that is not held it stores a stack
    // with carryNumber 0.
    EXPECT_EQ(HalvoUtils::GetItemNumber(10004), 0);
    ASSERT_TRUE(world_.hero().warriorItemSlot.contains(10004));
    EXPECT_EQ(world_.hero().warriorItemSlot.at(10004)->carryNumber, 0);
    // an id the catalogue lacks stores no entry
    EXPECT_EQ(HalvoUtils::GetItem(987654), nullptr);
    EXPECT_FALSE(world_.hero().warriorItemSlot.contains(987654));
    GameItem sword;
    sword.qv_itemType = QV_ItemType::MeleeWeapon;
    EXPECT_EQ(HalvoUtils::GetMaterialAmountByItemType(sword), 0);
    EXPECT_TRUE(world_.hero().warriorItemSlot.contains(10002));
}

TEST_F(HalvoUtilsProfile, OverMaxAgreesWithTheStackCap) {
    InventoryDataManager::AddItemToInventory(10003, 95, RarityType::NoRank);
    EXPECT_FALSE(HalvoUtils::CheckItemOverMax(10003, 5));
    // the catalogue allows more than a stack keeps: the check answers by the stack cap
    EXPECT_TRUE(HalvoUtils::CheckItemOverMax(10003, InventoryDataManager::kMaxStack - 95));
    // 95 held plus kMaxStack - 96 ends one below the cap and still fits, while the line above
    // reaches the cap exactly and already counts as over.
    EXPECT_FALSE(HalvoUtils::CheckItemOverMax(10003, InventoryDataManager::kMaxStack - 96));
    InventoryDataManager::AddItemToInventory(10003, InventoryDataManager::kMaxStack - 96, RarityType::NoRank);
    EXPECT_EQ(InventoryDataManager::GetNumberOfCarry(10003), InventoryDataManager::kMaxStack - 1);
    // An id the catalogue lacks counts as over the maximum even for a single piece.
    EXPECT_TRUE(HalvoUtils::CheckItemOverMax(987654, 1));
}

TEST_F(HalvoUtilsProfile, RollOverSpans) {
    // The exact comparisons below hold only if HalvoUtils reads the same time as this call, so the
    // clock must stand still during the test.
    const DateTime now = QV_TimeUtils::Now();
    HalvoUtils::SetCountDownValue(QV_CountItem::LastLoginDay, now.Date().ticks);
    EXPECT_EQ(HalvoUtils::TimeToDayBreak(), now.Date().AddDays(1).ticks - now.ticks);
    // With the last login two days back the day break has already passed, so the span turns
    // negative.
    HalvoUtils::SetCountDownValue(QV_CountItem::LastLoginDay, now.AddDays(-2).ticks);
    EXPECT_LT(HalvoUtils::TimeToDayBreak(), 0);
    HalvoUtils::SetCountDownValue(QV_CountItem::LastWeekOpen, now.Date().ticks);
    // The week runs seven days from the stored date, not to a calendar week's end.
    EXPECT_EQ(HalvoUtils::TimeToWeekBreak(), now.Date().AddDays(7).ticks - now.ticks);
}

TEST_F(HalvoUtilsProfile, PassivesAchievementsAndFreeGems) {
    // Reading an unknown passive yields level 0 and also creates its entry.
    EXPECT_EQ(HalvoUtils::GetPassiveLv(42), 0);
    EXPECT_TRUE(world_.profile().userPassiveAbilityMap.contains(42));

    auto& achievements = world_.profile().userAchievementMap;
    achievements.emplace(1001, UserSetting(1001, 0, 0.0));
    EXPECT_FALSE(HalvoUtils::GetIsVip());
    achievements.at(1001).setDoubleValue(1);
    EXPECT_TRUE(HalvoUtils::GetIsVip());
    achievements.emplace(8, UserSetting(8, 3, 10.0));
    achievements.emplace(1000, UserSetting(1000, 0, 150.0));  // tier 3
    // Progress adds the whole and the double value of the setting: 3 + 10.0 = 13.0.
    EXPECT_DOUBLE_EQ(HalvoUtils::GetAchievementProgress(QV_AchievementType::CampaignAmount), 13.0);
    EXPECT_EQ(HalvoUtils::GetAchievementUnlockLv(QV_AchievementType::CampaignAmount), 3);
    EXPECT_EQ(HalvoUtils::GetAchievementSetting(QV_AchievementType::WatchAdsAmount), nullptr);

    world_.profile().userGem = 4;
    // Only the gem item, 10001, raises the counter, by its 25; the 25 of item 10000 are passed
    // over. The gem balance stays 4, so this call counts gems without paying them out.
    HalvoUtils::CheckAddFreeGem(*StaticWeaponData::CloneItem(10001, 25, RarityType::NoRank));
    HalvoUtils::CheckAddFreeGem(*StaticWeaponData::CloneItem(10000, 25, RarityType::NoRank));
    EXPECT_EQ(InventoryWorld::Counter(QV_CountItem::Sub_TotalGainedGem), 25);
    EXPECT_EQ(HalvoUtils::PlayerGem(), 4);
}

}  // namespace
