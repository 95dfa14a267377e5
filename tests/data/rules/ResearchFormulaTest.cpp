/*
 * Pins the prices, times and material counts that the research rules give for an item, mostly
 * worked out from rarity and level. Nearly all the functions tested take what they need as
 * arguments, so plain items built by the local helper are enough. The upgrade check also reads the
 * player's coins, so its tests use a fixture with a profile, or a world without one to see it
 * refuse.
 */
#include "data/rules/ResearchFormula.h"

#include <gtest/gtest.h>

#include "data/rules/RulesFixture.h"

namespace {

// Fields not set here keep GameItem's own defaults. The carried count comes last, so a test that
// needs it must also pass a purchase cost.
GameItem Item(RarityType rarity, int mainLevel, int purchaseCost = 0, int carried = 0) {
    GameItem item;
    item.itemRarity = rarity;
    item.itemMainLevel = mainLevel;
    item.itemPurchaseCost = purchaseCost;
    item.carryNumber = carried;
    return item;
}

using ResearchFormulaWithProfile = rules_testing::RulesTest;

}  // namespace

// One gem per 600 seconds, fraction dropped, and never less than 1: 1799.9 / 600 is 2.99… and
// gives 2, while 599 and -50 are lifted to 1.
TEST(ResearchFormula, GemsForTheTimeLeft) {
    EXPECT_EQ(ResearchFormula::GetGemFromTimeLeft(0), 1);
    EXPECT_EQ(ResearchFormula::GetGemFromTimeLeft(599), 1);
    EXPECT_EQ(ResearchFormula::GetGemFromTimeLeft(1800), 3);
    EXPECT_EQ(ResearchFormula::GetGemFromTimeLeft(1799.9), 2);
    EXPECT_EQ(ResearchFormula::GetGemFromTimeLeft(-50), 1);
}

TEST(ResearchFormula, ResearchAndUnlockTimes) {
    const GameItem rare = Item(RarityType::Rare, 3);
    // The level factor is 1 + level / 2, so Rare at level 3 takes 3600 × 2.5 = 9000 seconds.
    // Unlocking takes five times that, 45000.
    EXPECT_EQ(ResearchFormula::CalculateTimeToUpgrade(rare), 9000);
    EXPECT_EQ(ResearchFormula::GetUnlockTime(rare), 45000);
    // 60 × 1.5 at level 1; 30 × 2.5 = 75 for a rarity without a row
    EXPECT_EQ(ResearchFormula::CalculateTimeToUpgrade(Item(RarityType::Worn, 1)), 90);
    EXPECT_EQ(ResearchFormula::CalculateTimeToUpgrade(Item(RarityType::Heroic, 3)), 75);
    // the level factor falls below 1 for levels under 0
    EXPECT_EQ(ResearchFormula::CalculateTimeToUpgrade(Item(RarityType::NoRank, 0)), 30);
    EXPECT_EQ(ResearchFormula::CalculateTimeToUpgrade(Item(RarityType::NoRank, -1)), 15);
}

TEST(ResearchFormula, CoinPricesAreWholeHundreds) {
    EXPECT_EQ(ResearchFormula::CostOfUnlockItem(Item(RarityType::Superior, 1, 130)), 600);
    EXPECT_EQ(ResearchFormula::CostOfUnlockItem(Item(RarityType::Worn, 1, 149)), 200);
    EXPECT_EQ(ResearchFormula::CostOfUnlockItem(Item(RarityType::Heroic_2, 1, 149)), 200);
    // The factor at level 3 is 2.5, so 250 becomes 625 and loses its remainder of 25. For -625 the
    // remainder is -25, which moves the price toward zero to -600 instead of down to -700.
    EXPECT_EQ(ResearchFormula::CostOfPurchaseWeapon(250, 3), 600);   // 625
    EXPECT_EQ(ResearchFormula::CostOfPurchaseWeapon(-250, 3), -600);  // the remainder keeps the sign
    // level 4: (3 / 3 + 1) × 600; level 2: 1.333… × 600 truncated
    EXPECT_EQ(ResearchFormula::CostOfResearchNextMainLevel(Item(RarityType::Superior, 4, 130)), 1200);
    // The division must keep its fraction: a whole-number 1 / 3 would be 0 and give 600. Level 4
    // can't show this, as 3 / 3 comes out even.
    EXPECT_EQ(ResearchFormula::CostOfResearchNextMainLevel(Item(RarityType::Superior, 2, 130)), 800);
}

// Carrying more blueprints than needed makes that part negative and lowers the whole price.
TEST(ResearchFormula, BuyNowGemsAreNotClamped) {
    // Legendary level 1: unlock 50, blueprints 5 × (6 − 8), time 5 × 43200 s → 360 gems
    EXPECT_EQ(ResearchFormula::CostOfBuyNowGem(Item(RarityType::Legendary, 1, 0, 8)), 50 - 10 + 360);
    // Worn at level 1: 5 to unlock, 5 × (1 − 0) for the blueprint, and 5 × 90 = 450 seconds, which
    // is under 600 and so costs the minimum of 1.
    EXPECT_EQ(ResearchFormula::CostOfBuyNowGem(Item(RarityType::Worn, 1, 0, 0)), 5 + 5 + 1);
}

TEST(ResearchFormula, CountsAndTablesByRarity) {
    struct Case {
        RarityType rarity;
        int blueprints, unlockGems;
        RarityType lower;
    };
    // Heroic and NoRank get the fallback answers: 5 blueprints, 5 gems and Worn below them. Worn
    // is its own lower rarity, so code stepping down must stop there itself.
    const Case cases[] = {
        {RarityType::Worn, 1, 5, RarityType::Worn},           {RarityType::Uncommon, 3, 10, RarityType::Worn},
        {RarityType::Rare, 4, 20, RarityType::Uncommon},      {RarityType::Superior, 5, 35, RarityType::Rare},
        {RarityType::Legendary, 6, 50, RarityType::Superior}, {RarityType::Heroic, 5, 5, RarityType::Worn},
        {RarityType::NoRank, 5, 5, RarityType::Worn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rarity " << static_cast<int>(c.rarity));
        EXPECT_EQ(ResearchFormula::GetBlueprintRequiredNumber(c.rarity), c.blueprints);
        EXPECT_EQ(ResearchFormula::CalculateUnlockGem(c.rarity), c.unlockGems);
        EXPECT_EQ(ResearchFormula::MapLowerRarity(c.rarity), c.lower);
    }
}

TEST(ResearchFormula, LowerItemsAndMaterialsByLevel) {
    EXPECT_EQ(ResearchFormula::NumberOfLowerLevelRequire(RarityType::Worn, 12), 0);
    // The count falls as the level rises, with a step between levels 3 and 4.
    EXPECT_EQ(ResearchFormula::NumberOfLowerLevelRequire(RarityType::Legendary, 3), 4);
    EXPECT_EQ(ResearchFormula::NumberOfLowerLevelRequire(RarityType::Legendary, 4), 3);
    EXPECT_EQ(ResearchFormula::NumberOfLowerLevelRequire(RarityType::Legendary, 10), 2);
    EXPECT_EQ(ResearchFormula::NumberOfLowerLevelRequire(RarityType::Uncommon, 10), 0);

    EXPECT_EQ(ResearchFormula::NumberOfMaterialRequire(RarityType::Worn, 1, EffectType::None), 1);
    EXPECT_EQ(ResearchFormula::NumberOfMaterialRequire(RarityType::Worn, 1, EffectType::HpUp), 2);
    EXPECT_EQ(ResearchFormula::NumberOfMaterialRequire(RarityType::Legendary, 10, EffectType::None), 10);
    EXPECT_EQ(ResearchFormula::NumberOfMaterialRequire(RarityType::Rare, 10, EffectType::HpUp), 8);
    // Half the level, rounded down, written out by hand: level 9 adds 4, so Uncommon asks for 2 +
    // 4 = 6. The index is the level, so the loop's end of 12 must match the array's length.
    const int byLevel[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};  // levels 0..11
    for (int level = 0; level < 12; ++level) {
        EXPECT_EQ(ResearchFormula::NumberOfMaterialRequire(RarityType::Uncommon, level, EffectType::None),
                  2 + byLevel[level])
            << "level " << level;
    }
    EXPECT_EQ(ResearchFormula::NumberOfMaterialRequire(RarityType::Heroic, 2, EffectType::None), 1);
}

TEST(ResearchFormula, MaterialKinds) {
    EXPECT_EQ(ResearchFormula::MapEquipToRareMaterial(EquipmentType::Helmet), MaterialType::Badge);
    EXPECT_EQ(ResearchFormula::MapEquipToRareMaterial(EquipmentType::Chest), MaterialType::RareMaterial);
    EXPECT_EQ(ResearchFormula::MapEquipToRareMaterial(EquipmentType::Legs), MaterialType::Engine);
    // None is a regular answer for a kind without a rare material, so callers have to handle it.
    EXPECT_EQ(ResearchFormula::MapEquipToRareMaterial(EquipmentType::Ring), MaterialType::None);
    EXPECT_EQ(ResearchFormula::MapWeaponToRareMaterial(WeaponType::Gun), MaterialType::Engine);
    EXPECT_EQ(ResearchFormula::MapWeaponToRareMaterial(WeaponType::DaggerWeapon), MaterialType::Crystal);
    EXPECT_EQ(ResearchFormula::MapWeaponToRareMaterial(WeaponType::SingleHandWeapon), MaterialType::RareMaterial);
    EXPECT_EQ(ResearchFormula::MapWeaponToRareMaterial(WeaponType::Punch), MaterialType::None);
    const std::pair<EffectType, MaterialType> abilities[] = {
        {EffectType::HpUp, MaterialType::Wood},         {EffectType::AttackUp, MaterialType::Metal},
        {EffectType::CriticalChance, MaterialType::Cell}, {EffectType::CriticalDamage, MaterialType::Gear},
        {EffectType::DefUp, MaterialType::Cloth},       {EffectType::ApUp, MaterialType::Fiber},
        {EffectType::RunSpeed, MaterialType::None},
    };
    for (const auto& [ability, material] : abilities) {
        EXPECT_EQ(ResearchFormula::MapAbilityToMaterial(ability), material) << static_cast<int>(ability);
    }
}

TEST_F(ResearchFormulaWithProfile, UpgradeNeedsALevelBelowTenAndTheCoins) {
    const GameItem item = Item(RarityType::Superior, 4, 130);  // next level costs 1200
    // One coin short is refused and the exact price is enough, so the comparison is coins >=
    // price.
    profile->userCoin = 1199;
    EXPECT_FALSE(ResearchFormula::CheckIfAvailableForUpgrade(item));
    profile->userCoin = 1200;
    EXPECT_TRUE(ResearchFormula::CheckIfAvailableForUpgrade(item));
    // With this many coins the price cannot be the reason, which leaves the level to decide: 9
    // passes and 10 does not.
    profile->userCoin = 1'000'000'000;
    EXPECT_TRUE(ResearchFormula::CheckIfAvailableForUpgrade(Item(RarityType::Worn, 9, 100)));
    EXPECT_FALSE(ResearchFormula::CheckIfAvailableForUpgrade(Item(RarityType::Worn, 10, 0)));
}

TEST(ResearchFormula, UpgradeIsRefusedWithoutAProfile) {
    testing_support::TestWorld tw;
    EXPECT_FALSE(ResearchFormula::CheckIfAvailableForUpgrade(Item(RarityType::Worn, 1, 0)));
}
