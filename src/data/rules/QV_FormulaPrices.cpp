// QV_Formula: upgrade, sale and refund prices, level caps, hero prices, default skills and the
// shop's timed coin offers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "data/rules/QV_Formula.h"
#include "data/types/MainSkillType.h"
#include "data/profile/Debug.h"
#include "data/profile/LogOnce.h"
#include "data/profile/SaveDataManager.h"

namespace {

// cost = slope × level + offset, for levels up to lastLevel (the last row takes every level).
struct CostBand {
    // Inclusive upper end of the row. CostAt takes the first row that fits, so rows must stand in
    // rising order of lastLevel.
    int lastLevel;
    int64_t slope;
    int64_t offset;
};

// As the bound of a last row it matches every int level, so a table ending with it leaves no level
// without a row.
constexpr int kEveryLevel = std::numeric_limits<int>::max();

// The price rises across each row border up to 79: level 26 costs 200 × 26 = 5200 and level 27
// costs 500 × 27 − 7500 = 6000. The flat amount in the last row has to equal kCostFromMaxLevel,
// which SumBelow charges for levels above MAX_LV.
constexpr CostBand kEquipCost[] = {
    {26, 200, 0},        {36, 500, -7500},    {46, 1000, -25000},      {55, 2000, -70000},
    {67, 5000, -235000}, {77, 10000, -570000}, {79, 20000, -1340000}, {kEveryLevel, 0, 99999},
};
// Accessories keep the 5000-a-level line from 56 to 79.
constexpr CostBand kJewelCost[] = {
    {26, 200, 0},        {36, 500, -7500}, {46, 1000, -25000}, {55, 2000, -70000},
    {79, 5000, -235000}, {kEveryLevel, 0, 99999},
};
// Heroes and pets have no fixed price above 79.
constexpr CostBand kHeroCost[] = {
    {25, 400, 0},          {35, 1000, -15000},     {45, 2000, -50000},
    {55, 4000, -140000},   {67, 10000, -470000},   {77, 20000, -1140000},
    {79, 50000, -3450000}, {kEveryLevel, 100000, -7300000},
};

// Pins a 64-bit result to the int range, so an oversized price stays at the largest int instead of
// wrapping negative.
int SaturatedInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A level below 1 has no price; it is never charged as a gift.
int CostAt(std::span<const CostBand> bands, int level) {
    for (const auto& band : bands) {
        // The product is 64-bit because slope is, so it is complete before the clamp. Level 30 in
        // kHeroCost falls in the second row: 1000 × 30 − 15000 = 15000.
        if (level <= band.lastLevel) return SaturatedInt(std::max<int64_t>(0, band.slope * level + band.offset));
    }
    // Reached only with a table whose last row does not cover every level.
    return 0;
}

// From level 10 on, scrolls are constant within each five levels: 5 × floor(n / 5) plus a step.
struct ScrollBand {
    int lastLevel;
    int step;
};
// Level 32 falls in the row up to 34 and costs 30 + 10 = 40 scrolls; levels 75 to 79 cost 75 + 425
// = 500 each.
constexpr ScrollBand kScrollSteps[] = {
    {29, 5}, {34, 10}, {39, 15}, {44, 30}, {49, 55}, {54, 100}, {59, 145}, {64, 190}, {69, 235}, {74, 330}, {79, 425},
};
// SumBelow multiplies by this and the next constant instead of calling the curve, so each must
// change together with the curve it stands for.
constexpr int kScrollsFromMaxLevel = 999;
constexpr int kCostFromMaxLevel = 99999;

struct SaleExtra {
    int coins;
    int scrolls;
};

// Coins and scrolls triple with each step, from 500 and 2 up to 13500 and 54. A rarity without its
// own case, Superior among them, takes the last pair.
SaleExtra SaleExtraOf(RarityType rarity) {
    switch (rarity) {
        case RarityType::Worn: return {500, 2};
        case RarityType::Uncommon: return {1500, 6};
        case RarityType::Rare: return {4500, 18};
        default: return {13500, 54};
    }
}

bool IsHero(const GameItem& item) { return item.qv_itemType == QV_ItemType::Hero; }
bool IsAccessory(const GameItem& item) { return item.qv_itemType == QV_ItemType::Accessory; }

bool Present(const GameItem* item, const char* rule) {
    if (item == nullptr) Debug::LogErrorFormat("QV_Formula.{0}: no item; 0 is answered", rule);
    return item != nullptr;
}

// The sum of a per-level amount over levels 1 .. level − 1. Every curve is constant from the
// highest level on, so a damaged level of millions sums in a few steps and never wraps around.
template <class PerLevel>
int SumBelow(int level, PerLevel perLevel, int fromMaxLevel) {
    int64_t sum = 0;
    const int last = level - 1;
    // Level 4 adds the prices of levels 1, 2 and 3, for equipment 200 + 400 + 600 = 1200. At level
    // 1 or 0 nothing is added.
    for (int k = 1; k <= std::min(last, QV_Formula::MAX_LV); ++k) sum += perLevel(k);
    // The cast comes before the multiplication because 99999 × 30000 levels already exceeds an
    // int.
    if (last > QV_Formula::MAX_LV) sum += static_cast<int64_t>(fromMaxLevel) * (last - QV_Formula::MAX_LV);
    return SaturatedInt(sum);
}

int CoinsSpent(const GameItem& item) {
    // The hero line keeps rising above 79, so the flat tail of SumBelow would not fit it. A hero
    // counts as the one price at its present level, not as a sum.
    if (IsHero(item)) return QV_Formula::Hero_UpgradeCost(&item);
    if (IsAccessory(item)) return SumBelow(item.itemMainLevel, QV_Formula::Jewel_UpgradeCost, kCostFromMaxLevel);
    // The cast picks the overload that takes a level; the bare name is ambiguous because another
    // overload takes an item.
    return SumBelow(item.itemMainLevel, static_cast<int (*)(int)>(QV_Formula::Equip_UpgradeCost), kCostFromMaxLevel);
}

int ScrollsSpent(const GameItem& item) {
    return SumBelow(item.itemMainLevel, static_cast<int (*)(int)>(QV_Formula::Equip_UpgradeScroll),
                    kScrollsFromMaxLevel);
}

int AccountLevel(const char* rule) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile != nullptr) return profile->userLv;
    // The rule name is part of the key, so one rule's report does not silence another's.
    LogOnce(eng::Format("formula-no-profile-{0}", rule), eng::LogLevel::Error,
            eng::Format("QV_Formula.{0}: there is no profile; a new player's level 1 is used", rule));
    return 1;
}

constexpr int kFirstHero = 15001;
constexpr int kLastHero = 15011;
constexpr int kHeroPiecePrice = 3;
constexpr int kUnreachableGems = 9999999;

struct HeroSkills {
    int heroId;
    std::array<MainSkillType, 2> skills;
    // How many of the two skills are real. In a one-skill row the second holds the enum's zero
    // value and must not be read.
    int count;
};
constexpr HeroSkills kHeroSkills[] = {
    {15001, {MainSkillType::Optimistic}, 1},
    {15002, {MainSkillType::DeathBomb}, 1},
    {15003, {MainSkillType::FireStrike}, 1},
    {15004, {MainSkillType::SwordWind}, 1},
    {15005, {MainSkillType::Multishot, MainSkillType::ShadowCloning}, 2},
    {15006, {MainSkillType::BloodThirst, MainSkillType::PiratesEsteem}, 2},
    {15007, {MainSkillType::Hp1Revive, MainSkillType::Naturalinstincts}, 2},
    {15008, {MainSkillType::GoodAtMagic, MainSkillType::RandomMagic}, 2},
    {15009, {MainSkillType::BouncyWall, MainSkillType::HealWhenFinish}, 2},
    {15010, {MainSkillType::Hp1Revive, MainSkillType::Naturalinstincts}, 2},
    {15011, {MainSkillType::Headshot, MainSkillType::Smart}, 2},
};

// Coins per minute of a timed offer, by account level / 7.
constexpr int kShopCoinRate[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 17, 20, 23, 26, 30, 33, 37, 40};
// With 18 rates the last one starts at account level 17 × 7 = 119.
static_assert(std::size(kShopCoinRate) == 18);

// Grade g (1..10) appears 11 − g times.
constexpr auto kLuckGrades = [] {
    // 10 + 9 + … + 1 = 55 places, so grade 1 comes up 10 times in 55 and grade 10 once. Writing
    // past the end would stop the build, because the table is a constant expression.
    std::array<int, 55> grades{};
    size_t at = 0;
    for (int grade = 1; grade <= 10; ++grade) {
        for (int n = 0; n < 11 - grade; ++n) grades[at++] = grade;
    }
    return grades;
}();

}  // namespace

int QV_Formula::Equip_UpgradeCost(const GameItem* _gi) {
    if (!Present(_gi, "Equip_UpgradeCost")) return 0;
    // The two tables part at level 68: equipment costs 680000 − 570000 = 110000, an accessory
    // 340000 − 235000 = 105000.
    return IsAccessory(*_gi) ? Jewel_UpgradeCost(_gi->itemMainLevel) : Equip_UpgradeCost(_gi->itemMainLevel);
}

int QV_Formula::Equip_UpgradeCost(int _lv) { return CostAt(kEquipCost, _lv); }

int QV_Formula::Jewel_UpgradeCost(int _lv) { return CostAt(kJewelCost, _lv); }

int QV_Formula::Hero_UpgradeCost(int _lv) { return CostAt(kHeroCost, _lv); }

int QV_Formula::Hero_UpgradeCost(const GameItem* _gi) {
    return Present(_gi, "Hero_UpgradeCost") ? Hero_UpgradeCost(_gi->itemMainLevel) : 0;
}

int QV_Formula::Equip_UpgradeScroll(const GameItem* _gi) {
    if (!Present(_gi, "Equip_UpgradeScroll")) return 0;
    return IsHero(*_gi) ? Hero_UpgradeScroll(_gi) : Equip_UpgradeScroll(_gi->itemMainLevel);
}

int QV_Formula::Equip_UpgradeScroll(int _lv) {
    if (_lv >= MAX_LV) return kScrollsFromMaxLevel;
    if (_lv <= 9) {
        const int half = eng::Mathf::RoundToInt(static_cast<float>(_lv) * 0.5f);
        // About one and a half times the level, held to 0..10: level 6 gives 6 + 3 = 9, level 8
        // gives 12 and so 10.
        return std::clamp(_lv + half, 0, 10);
    }
    for (const auto& band : kScrollSteps) {
        if (_lv <= band.lastLevel) return 5 * (_lv / 5) + band.step;
    }
    return kScrollsFromMaxLevel;
}

int QV_Formula::Hero_UpgradeScroll(const GameItem* _gi) {
    if (!Present(_gi, "Hero_UpgradeScroll")) return 0;
    // A negative level is raised to 0, since its square root is not a number. Level 10 gives
    // ceil(3.16) + 1 = 5 scrolls, level 0 gives 1.
    const double level = std::max(0, _gi->itemMainLevel);
    return static_cast<int>(std::ceil(std::sqrt(level))) + 1;
}

int QV_Formula::Equip_SellCostOnlyUpgrade(const GameItem* _gi) {
    return Present(_gi, "Equip_SellCostOnlyUpgrade") ? CoinsSpent(*_gi) : 0;
}

int QV_Formula::Equip_RefundCost(const GameItem* _gi) {
    return Present(_gi, "Equip_RefundCost") ? CoinsSpent(*_gi) : 0;
}

int QV_Formula::Equip_SellCost(const GameItem* _gi) {
    if (!Present(_gi, "Equip_SellCost")) return 0;
    if (IsHero(*_gi)) return CoinsSpent(*_gi);
    // Added in 64 bits because CoinsSpent may already stand at the largest int. A Rare weapon of
    // level 4 sells for 1200 + 4500 = 5700 coins.
    return SaturatedInt(static_cast<int64_t>(CoinsSpent(*_gi)) + SaleExtraOf(_gi->itemRarity).coins);
}

int QV_Formula::Equip_SellScrollOnlyUpgrade(const GameItem* _gi) {
    return Present(_gi, "Equip_SellScrollOnlyUpgrade") ? ScrollsSpent(*_gi) : 0;
}

int QV_Formula::Equip_RefundScroll(const GameItem* _gi) {
    return Present(_gi, "Equip_RefundScroll") ? ScrollsSpent(*_gi) : 0;
}

int QV_Formula::Equip_SellScroll(const GameItem* _gi) {
    if (!Present(_gi, "Equip_SellScroll")) return 0;
    return SaturatedInt(static_cast<int64_t>(ScrollsSpent(*_gi)) + SaleExtraOf(_gi->itemRarity).scrolls);
}

int QV_Formula::Equip_CapLv(const GameItem* _gi) {
    if (!Present(_gi, "Equip_CapLv")) return 0;
    if (IsHero(*_gi)) return Hero_CapLv(_gi);
    return std::min(MAX_LV, Equip_RaraityLv(_gi->itemRarity));
}

// The item is ignored, so null is accepted: the account level alone sets the cap, up to MAX_LV.
int QV_Formula::Hero_CapLv(const GameItem*) { return std::min(MAX_LV, AccountLevel("Hero_CapLv")); }

int QV_Formula::Equip_RaraityLv(RarityType _rt) {
    switch (_rt) {
        case RarityType::Worn: return 20;
        case RarityType::Uncommon: return 30;
        case RarityType::Rare: return 40;
        case RarityType::Superior: return 50;
        case RarityType::Legendary: return 60;
        case RarityType::Heroic: return 70;
        default: return 10;
    }
}

int QV_Formula::Equip_RaraityLv(const GameItem* _gi) {
    return Present(_gi, "Equip_RaraityLv") ? Equip_RaraityLv(_gi->itemRarity) : 0;
}

void QV_Formula::Hero_BuyingCost(const GameItem* _gi, int& _coinType, int& _value) {
    // Both outputs are set before the item is looked at, so null or an id outside 15001..15011
    // still gets a complete answer, without a log entry.
    _coinType = kBuyWithGems;
    _value = kUnreachableGems;
    if (_gi != nullptr && _gi->itemId >= kFirstHero && _gi->itemId <= kLastHero) {
        _coinType = kBuyWithPieces;
        _value = kHeroPiecePrice;
    }
}

std::vector<int> QV_Formula::Hero_DefaultSkillId(const GameItem* _gi) {
    std::vector<int> skills;
    if (_gi == nullptr) return skills;
    for (const auto& row : kHeroSkills) {
        if (row.heroId != _gi->itemId) continue;
        for (int i = 0; i < row.count; ++i) skills.push_back(static_cast<int>(row.skills[i]));
    }
    return skills;
}

std::vector<int> QV_Formula::Hero_DefaultSkillId(int heroId) {
    // The lookup reads only itemId, so a blank item carrying the id is enough.
    GameItem blank;
    blank.itemId = heroId;
    return Hero_DefaultSkillId(&blank);
}

float QV_Formula::Shop_GetCoinAmount(int _hours) {
    // The clamp keeps levels past the table on the last rate. Level 35 gives index 5 and rate 6,
    // so 8 hours are worth 6 × 8 × 60 = 2880 coins.
    const int index = std::clamp(AccountLevel("Shop_GetCoinAmount") / 7, 0, static_cast<int>(std::size(kShopCoinRate)) - 1);
    return static_cast<float>(SaturatedInt(static_cast<int64_t>(kShopCoinRate[index]) * _hours * 60));
}

int QV_Formula::GetSkillRareLuck() {
    // The draw over the places is even; the weighting lies in how often a grade stands in the
    // table.
    return kLuckGrades[eng::Random::Range(0, static_cast<int>(kLuckGrades.size()))];
}

int QV_Formula::CalCoinValue(int, int) { return BattleRulesView::GameMode() == MultiPlayMode::FishGame ? 20 : 1; }
