/*
 * Checks the economy rules: coins and scrolls for the next level, sale and refund values, level
 * caps, hero prices, default skills, the timed coin offer and the weighted grade draw. The
 * expectations build on each other, since a piece's refund is the sum of the level costs below its
 * level and its sale adds an extra by rarity. Heroes follow their own rules, reached through the
 * same item functions by the item's kind. Price lookups need no surrounding state, while caps, the
 * shop offer and the fish game coin value read the profile or battle supplied by RulesTest.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "data/rules/QV_Formula.h"
#include "data/rules/RulesFixture.h"

namespace {

// Returned as a shared pointer so it can be used inline: the temporary lives until the end of the
// full expression, long enough for a call that takes its raw pointer.
GameItemPtr Piece(QV_ItemType kind, RarityType rarity, int level, int itemId = 0) {
    auto piece = std::make_shared<GameItem>();
    piece->qv_itemType = kind;
    piece->itemRarity = rarity;
    piece->itemMainLevel = level;
    piece->itemId = itemId;
    return piece;
}

using QVFormulaCaps = rules_testing::RulesTest;
using QVFormulaShop = rules_testing::RulesTest;

}  // namespace

TEST(QVFormulaPrices, NextLevelCoinsAtTheBandEdges) {
    struct Case {
        int level;
        int equip, jewel, hero;
    };
    // Levels are picked on both sides of each change of step. Equipment costs 26 x 200 = 5200 at
    // level 26 but jumps to 6000 at 27. Jewels part from equipment at 68, both stay at 99999 from
    // 80, and heroes keep rising. Levels of 0 and below cost nothing.
    const Case cases[] = {
        {1, 200, 200, 400},           {25, 5000, 5000, 10000},       {26, 5200, 5200, 11000},
        {27, 6000, 6000, 12000},      {35, 10000, 10000, 20000},     {36, 10500, 10500, 22000},
        {37, 12000, 12000, 24000},    {46, 21000, 21000, 44000},     {47, 24000, 24000, 48000},
        {55, 40000, 40000, 80000},    {56, 45000, 45000, 90000},     {67, 100000, 100000, 200000},
        {68, 110000, 105000, 220000}, {77, 200000, 150000, 400000},  {78, 220000, 155000, 450000},
        {79, 240000, 160000, 500000}, {80, 99999, 99999, 700000},    {90, 99999, 99999, 1700000},
        {0, 0, 0, 0},                 {-3, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        EXPECT_EQ(QV_Formula::Equip_UpgradeCost(c.level), c.equip);
        EXPECT_EQ(QV_Formula::Jewel_UpgradeCost(c.level), c.jewel);
        EXPECT_EQ(QV_Formula::Hero_UpgradeCost(c.level), c.hero);
    }
    // the item form picks the curve by kind; a hero takes the equipment curve there
    EXPECT_EQ(QV_Formula::Equip_UpgradeCost(Piece(QV_ItemType::Accessory, RarityType::Worn, 68).get()), 105000);
    EXPECT_EQ(QV_Formula::Equip_UpgradeCost(Piece(QV_ItemType::Armor, RarityType::Worn, 68).get()), 110000);
    EXPECT_EQ(QV_Formula::Equip_UpgradeCost(Piece(QV_ItemType::Hero, RarityType::Worn, 26).get()), 5200);
    EXPECT_EQ(QV_Formula::Hero_UpgradeCost(Piece(QV_ItemType::Hero, RarityType::Worn, 26).get()), 11000);
}

TEST(QVFormulaPrices, NextLevelScrolls) {
    // Indexed by level. These first steps are irregular, so each value is listed instead of
    // derived.
    const int belowTen[] = {0, 1, 3, 5, 6, 7, 9, 10, 10, 10};
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(QV_Formula::Equip_UpgradeScroll(level), belowTen[level]) << level;
    struct Case {
        int first, last, scrolls;
    };
    const Case bands[] = {
        {10, 14, 15},  {15, 19, 20},  {20, 24, 25},  {25, 29, 30},  {30, 34, 40},  {35, 39, 50},  {40, 44, 70},
        {45, 49, 100}, {50, 54, 150}, {55, 59, 200}, {60, 64, 250}, {65, 69, 300}, {70, 74, 400}, {75, 79, 500},
        {80, 200, 999},
    };
    for (const auto& band : bands) {
        // Walks through each level of a band, so a boundary shifted by one fails at the exact
        // level. The last band samples an open-ended range.
        for (int level = band.first; level <= band.last; ++level) {
            EXPECT_EQ(QV_Formula::Equip_UpgradeScroll(level), band.scrolls) << "level " << level;
        }
    }
    EXPECT_EQ(QV_Formula::Equip_UpgradeScroll(-4), 0);
}

TEST(QVFormulaPrices, HeroScrollsAreTheCeilingOfTheRootPlusOne) {
    // Perfect squares are the edges: 81 gives 9 + 1 = 10, while 82 has a root of about 9.06,
    // rounded up to 10, and gives 11.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {4, 3}, {5, 4}, {9, 4}, {10, 5},
                                         {64, 9}, {65, 10}, {80, 10}, {81, 10}, {82, 11}};
    for (const auto& [level, scrolls] : cases) {
        const auto hero = Piece(QV_ItemType::Hero, RarityType::Worn, level, 15001);
        EXPECT_EQ(QV_Formula::Hero_UpgradeScroll(hero.get()), scrolls) << "level " << level;
        // The general item form must recognise a hero and use the hero rule; a weapon at level 7
        // takes 10 from the level table instead.
        EXPECT_EQ(QV_Formula::Equip_UpgradeScroll(hero.get()), scrolls) << "level " << level;
    }
    EXPECT_EQ(QV_Formula::Equip_UpgradeScroll(Piece(QV_ItemType::MeleeWeapon, RarityType::Worn, 7).get()), 10);
}

TEST(QVFormulaPrices, SaleAndRefundOfPieces) {
    struct Case {
        const char* name;
        QV_ItemType kind;
        RarityType rarity;
        int level;
        int spentCoins, saleCoins, spentScrolls, saleScrolls;
    };
    // A sale is the amount spent plus an extra by rarity: 500 coins and 2 scrolls for Worn, 1500
    // and 6 for Uncommon, 4500 and 18 for Rare, 13500 and 54 for the other ranks listed, NoRank
    // included. A Worn weapon at level 5 has spent 200 + 400 + 600 + 800 = 2000 coins and 1 + 3 +
    // 5 + 6 = 15 scrolls, so it sells for 2500 and 17.
    const Case cases[] = {
        {"worn weapon at level 1", QV_ItemType::MeleeWeapon, RarityType::Worn, 1, 0, 500, 0, 2},
        {"worn weapon at level 5", QV_ItemType::MeleeWeapon, RarityType::Worn, 5, 2000, 2500, 15, 17},
        {"uncommon armour at level 3", QV_ItemType::Armor, RarityType::Uncommon, 3, 600, 2100, 4, 10},
        {"rare ring at level 2", QV_ItemType::Accessory, RarityType::Rare, 2, 200, 4700, 1, 19},
        {"superior bomb at level 1", QV_ItemType::Bomb, RarityType::Superior, 1, 0, 13500, 0, 54},
        {"legendary piece", QV_ItemType::Armor, RarityType::Legendary, 1, 0, 13500, 0, 54},
        {"heroic piece", QV_ItemType::Armor, RarityType::Heroic, 1, 0, 13500, 0, 54},
        {"piece of no rank", QV_ItemType::Armor, RarityType::NoRank, 1, 0, 13500, 0, 54},
        // levels 68 and 69 cost accessories 5000 n − 235000 and other pieces 10000 n − 570000
        {"worn ring at level 70", QV_ItemType::Accessory, RarityType::Worn, 70, 1690700, 1691200, 6311, 6313},
        {"worn armour at level 70", QV_ItemType::Armor, RarityType::Worn, 70, 1705700, 1706200, 6311, 6313},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto piece = Piece(c.kind, c.rarity, c.level);
        EXPECT_EQ(QV_Formula::Equip_SellCostOnlyUpgrade(piece.get()), c.spentCoins);
        // A refund returns what was spent and leaves out the rarity extra.
        EXPECT_EQ(QV_Formula::Equip_RefundCost(piece.get()), c.spentCoins);
        EXPECT_EQ(QV_Formula::Equip_SellCost(piece.get()), c.saleCoins);
        EXPECT_EQ(QV_Formula::Equip_SellScrollOnlyUpgrade(piece.get()), c.spentScrolls);
        EXPECT_EQ(QV_Formula::Equip_RefundScroll(piece.get()), c.spentScrolls);
        EXPECT_EQ(QV_Formula::Equip_SellScroll(piece.get()), c.saleScrolls);
    }
}

TEST(QVFormulaPrices, SaleSumsAreTheLevelCostsBelowThePiece) {
    for (int level = 1; level <= 100; ++level) {
        int coins = 0;
        int scrolls = 0;
        // Stops below the piece's own level, because the cost at level k pays for the step to k +
        // 1. A level 1 piece has therefore spent nothing.
        for (int k = 1; k < level; ++k) {
            coins += QV_Formula::Equip_UpgradeCost(k);
            scrolls += QV_Formula::Equip_UpgradeScroll(k);
        }
        const auto piece = Piece(QV_ItemType::ShootWeapon, RarityType::Rare, level);
        // Fatal on purpose: one wrong level cost would repeat in the sums of all higher levels and
        // flood the output.
        ASSERT_EQ(QV_Formula::Equip_RefundCost(piece.get()), coins) << "level " << level;
        ASSERT_EQ(QV_Formula::Equip_RefundScroll(piece.get()), scrolls) << "level " << level;
    }
    // a damaged level sums quickly and stops at the largest int instead of wrapping around
    const auto damaged = Piece(QV_ItemType::Armor, RarityType::Worn, 2'000'000'000);
    // The rarity extra is added on top of the sum, so that addition must respect the limit as
    // well.
    EXPECT_EQ(QV_Formula::Equip_SellCost(damaged.get()), std::numeric_limits<int>::max());
    // Wrapping around could turn the sum negative, which this rules out without fixing the exact
    // figure.
    EXPECT_GT(QV_Formula::Equip_SellScroll(damaged.get()), 0);
}

TEST(QVFormulaPrices, HeroSaleAndRefundPayItsNextLevelOnly) {
    const auto hero = Piece(QV_ItemType::Hero, RarityType::Rare, 26, 15003);
    // 11000 is the hero curve's price at level 26, not a sum over the levels below. The sale gives
    // the same figure, so no rarity extra is added to a hero's coins.
    EXPECT_EQ(QV_Formula::Equip_SellCostOnlyUpgrade(hero.get()), 11000);
    EXPECT_EQ(QV_Formula::Equip_RefundCost(hero.get()), 11000);
    EXPECT_EQ(QV_Formula::Equip_SellCost(hero.get()), 11000);
    // scrolls are summed for every kind alike, with the rarity's sale extra
    EXPECT_EQ(QV_Formula::Equip_RefundScroll(hero.get()), QV_Formula::Equip_RefundScroll(
                                                              Piece(QV_ItemType::Armor, RarityType::Rare, 26).get()));
    EXPECT_EQ(QV_Formula::Equip_SellScroll(hero.get()), QV_Formula::Equip_RefundScroll(hero.get()) + 18);
}

TEST(QVFormulaPrices, NoItemOrProfileGivesSafeAnswersAndIsLogged) {
    // Only the log is set up here. No profile is installed, which is the state the last calls
    // need.
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_Formula::Equip_SellCost(nullptr), 0);
    EXPECT_EQ(QV_Formula::Equip_UpgradeScroll(static_cast<const GameItem*>(nullptr)), 0);
    EXPECT_TRUE(tw.log().Contains("Equip_SellCost: no item", eng::LogLevel::Error));
    // as for a new player
    EXPECT_EQ(QV_Formula::Hero_CapLv(nullptr), 1);
    EXPECT_EQ(QV_Formula::Shop_GetCoinAmount(1), 60.0f);
    EXPECT_TRUE(tw.log().Contains("Hero_CapLv: there is no profile", eng::LogLevel::Error));
}

TEST(QVFormulaPrices, RarityLevelCaps) {
    // Caps climb by 10 a rank from Worn to Heroic. NoRank and the starred heroic ranks tested fall
    // back to 10, so a higher rank does not imply a higher cap.
    const std::pair<RarityType, int> cases[] = {
        {RarityType::NoRank, 10},   {RarityType::Worn, 20},     {RarityType::Uncommon, 30},
        {RarityType::Rare, 40},     {RarityType::Superior, 50}, {RarityType::Legendary, 60},
        {RarityType::Heroic, 70},   {RarityType::Heroic_1, 10}, {RarityType::Heroic_3, 10},
    };
    for (const auto& [rarity, cap] : cases) {
        SCOPED_TRACE(testing::Message() << "rarity " << static_cast<int>(rarity));
        EXPECT_EQ(QV_Formula::Equip_RaraityLv(rarity), cap);
        const auto piece = Piece(QV_ItemType::Armor, rarity, 1);
        EXPECT_EQ(QV_Formula::Equip_RaraityLv(piece.get()), cap);
        EXPECT_EQ(QV_Formula::Equip_CapLv(piece.get()), cap);
    }
}

TEST_F(QVFormulaCaps, HeroCapIsTheAccountLevelUpToEighty) {
    // Legendary would cap an ordinary piece at 60; the results of 80 and 12 show that rarity plays
    // no part for heroes.
    const auto hero = Piece(QV_ItemType::Hero, RarityType::Legendary, 50, 15004);
    profile->userLv = 95;
    EXPECT_EQ(QV_Formula::Hero_CapLv(hero.get()), 80);
    EXPECT_EQ(QV_Formula::Equip_CapLv(hero.get()), 80);
    profile->userLv = 12;
    // The cap may lie below the hero's present level, here 12 against 50.
    EXPECT_EQ(QV_Formula::Hero_CapLv(hero.get()), 12);
    // The item is not needed for this answer, so a null hero gets the account's cap too.
    EXPECT_EQ(QV_Formula::Hero_CapLv(nullptr), 12);
    EXPECT_EQ(QV_Formula::Equip_CapLv(hero.get()), 12);
}

TEST(QVFormulaPrices, HeroPricesAndDefaultSkills) {
    for (int id = 15001; id <= 15011; ++id) {
        // Both outputs start at -1, a value no expected price uses, so a call that leaves one
        // unwritten is noticed.
        int coinType = -1;
        int value = -1;
        QV_Formula::Hero_BuyingCost(Piece(QV_ItemType::Hero, RarityType::Worn, 1, id).get(), coinType, value);
        EXPECT_EQ(coinType, QV_Formula::kBuyWithPieces) << id;
        EXPECT_EQ(value, 3) << id;
    }
    int coinType = -1;
    int value = -1;
    // The first id past the priced range falls back to gems at a prohibitive amount.
    QV_Formula::Hero_BuyingCost(Piece(QV_ItemType::Hero, RarityType::Worn, 1, 15012).get(), coinType, value);
    EXPECT_EQ(coinType, QV_Formula::kBuyWithGems);
    EXPECT_EQ(value, 9999999);

    // Ids without a listed hero give an empty list, and the id form and the item form must agree
    // on each row.
    const std::pair<int, std::vector<int>> skills[] = {
        {15001, {90}},     {15002, {17}},     {15003, {20}},     {15004, {41}},     {15005, {4, 93}},
        {15006, {19, 92}}, {15007, {44, 91}}, {15008, {94, 95}}, {15009, {8, 96}},  {15010, {44, 91}},
        {15011, {28, 33}}, {15012, {}},       {0, {}},
    };
    for (const auto& [id, expected] : skills) {
        EXPECT_EQ(QV_Formula::Hero_DefaultSkillId(id), expected) << id;
        EXPECT_EQ(QV_Formula::Hero_DefaultSkillId(Piece(QV_ItemType::Hero, RarityType::Worn, 1, id).get()), expected)
            << id;
    }
}

TEST_F(QVFormulaShop, TimedCoinOfferByAccountLevel) {
    // The amounts move in steps: levels 0 to 6 share 480, and the jump from 118 to 119 reaches
    // 19200, which level 200 gets as well. A negative level is treated like 0.
    const std::pair<int, float> cases[] = {{0, 480}, {6, 480}, {7, 960}, {20, 1440}, {118, 17760},
                                           {119, 19200}, {200, 19200}, {-8, 480}};
    for (const auto& [level, coins] : cases) {
        profile->userLv = level;
        EXPECT_EQ(QV_Formula::Shop_GetCoinAmount(8), coins) << "level " << level;
    }
    profile->userLv = 20;
    // The argument multiplies a rate set by the level: at level 20 one unit is 180, and eight are
    // the 1440 in the table.
    EXPECT_EQ(QV_Formula::Shop_GetCoinAmount(1), 180.0f);
}

TEST_F(QVFormulaShop, CoinValueIsTwentyInTheFishGame) {
    EXPECT_EQ(QV_Formula::CalCoinValue(3, 7), 1);
    // The same arguments now give 20, so the mode is read at each call and overrides the ordinary
    // value.
    battle->mode = MultiPlayMode::FishGame;
    EXPECT_EQ(QV_Formula::CalCoinValue(3, 7), 20);
}

TEST(QVFormulaPrices, LuckGradesFavourLowGrades) {
    testing_support::TestWorld tw;
    // Pushed values replace the next random draws. A draw picks from 55 entries, which fits ten
    // for grade 1 down to a single one for grade 10, as 10 + 9 + ... + 1 = 55.
    tw.random().Push(0.0);
    EXPECT_EQ(QV_Formula::GetSkillRareLuck(), 1);
    tw.random().Push(9.5 / 55);  // the tenth entry is the last 1
    EXPECT_EQ(QV_Formula::GetSkillRareLuck(), 1);
    // Half steps aim at the middle of an entry, away from rounding at its edges: 10.5 / 55 falls
    // in the eleventh entry, the first 2.
    tw.random().Push(10.5 / 55);
    EXPECT_EQ(QV_Formula::GetSkillRareLuck(), 2);
    // A draw of exactly 1.0 would index one past the end, so it has to be held to the last entry.
    tw.random().Push(1.0);
    EXPECT_EQ(QV_Formula::GetSkillRareLuck(), 10);
    std::map<int, int> counts;
    // 5500 draws average 100 per entry, so about 1000, 600 and 100 are expected for grades 1, 5
    // and 10. The gaps are wide enough that comparing the order does not depend on luck.
    for (int i = 0; i < 5500; ++i) ++counts[QV_Formula::GetSkillRareLuck()];
    EXPECT_EQ(counts.size(), 10u);
    EXPECT_GT(counts[1], counts[5]);
    EXPECT_GT(counts[5], counts[10]);
}
