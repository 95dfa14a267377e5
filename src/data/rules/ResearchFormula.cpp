/*
 * Computes research and gem-shortcut prices from an item's rarity, level and purchase cost, using
 * small per-rarity tables and linear level factors. The methods build on each other: research time
 * feeds unlock time, which feeds the buy-now price, and the unlock cost is the base of the
 * next-level cost that the availability check compares with the profile's coins. Floating-point
 * results become ints through one saturating conversion. Nothing here changes an item or the
 * profile.
 */
#include "data/rules/ResearchFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Math.h"
#include "data/profile/SaveDataManager.h"

namespace {

// One value for each rarity from Worn to Legendary; every other rarity takes `other`.
template <class T>
struct ByRarity {
    // The tables below fill these by position, so reordering the members would silently shift
    // every price.
    T worn, uncommon, rare, superior, legendary, other;

    T operator[](RarityType rarity) const {
        switch (rarity) {
            case RarityType::Worn: return worn;
            case RarityType::Uncommon: return uncommon;
            case RarityType::Rare: return rare;
            case RarityType::Superior: return superior;
            case RarityType::Legendary: return legendary;
            default: return other;
        }
    }
};

constexpr ByRarity<int> kResearchBaseSeconds{60, 600, 3600, 14400, 28800, 30};
constexpr ByRarity<int> kBlueprints{1, 3, 4, 5, 6, 5};
constexpr ByRarity<int> kUnlockGems{5, 10, 20, 35, 50, 5};
constexpr ByRarity<float> kUnlockCostFactor{1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 1.0f};
constexpr ByRarity<int> kLowerItems{0, 2, 3, 3, 4, 0};
constexpr ByRarity<int> kMaterials{1, 2, 3, 4, 5, 0};

// A float result as an int; values beyond the int range stop at its ends, not-a-number gives 0.
int SaturatingInt(double v) {
    // This test must come first, because clamp lets not-a-number through and casting it to int is
    // undefined.
    if (std::isnan(v)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    // A double holds this limit exactly; a float would round it up to 2147483648, which no longer
    // fits an int.
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, lowest, highest));
}

int RoundedToInt(float v) { return SaturatingInt(eng::Mathf::Round(v)); }

// v less its remainder by 100 (which keeps the sign of v), rounded to the nearest int.
int DownToHundreds(float v) { return RoundedToInt(v - std::fmod(v, 100.0f)); }

// A started unit counts in full: 301 with a divisor of 300 gives 2, while zero and negative values
// give 1.
int CeilAtLeastOne(int value, float divisor) {
    return std::max(1, SaturatingInt(std::ceil(static_cast<float>(value) / divisor)));
}

}  // namespace

int ResearchFormula::GetGemFromTimeLeft(double timeInSec) {
    const double gems = timeInSec / 600.0;
    // The fraction is dropped, so 1500 seconds are 2.5 units and cost 2 gems.
    return std::isnan(gems) ? 1 : SaturatingInt(std::max(1.0, gems));
}

int ResearchFormula::CalculateTimeToUpgrade(const GameItem& target) {
    // Each main level adds half the base time: a Rare item at level 3 takes 3600 * 2.5 = 9000
    // seconds.
    const float levelFactor = static_cast<float>(target.itemMainLevel) * 0.5f + 1.0f;
    return RoundedToInt(static_cast<float>(kResearchBaseSeconds[target.itemRarity]) * levelFactor);
}

int ResearchFormula::GetUnlockTime(const GameItem& item) {
    // Multiplying as a double lets a very long time stop at the int limit instead of overflowing.
    return SaturatingInt(5.0 * CalculateTimeToUpgrade(item));
}

int ResearchFormula::GetBlueprintRequiredNumber(RarityType rarity) { return kBlueprints[rarity]; }

int ResearchFormula::CalculateUnlockGem(RarityType rarity) { return kUnlockGems[rarity]; }

int ResearchFormula::CostOfUnlockItem(const GameItem& target) {
    // An Uncommon item with a purchase cost of 130 gives 1.5 * 260 = 390, which becomes 300.
    const float v = kUnlockCostFactor[target.itemRarity] * (2.0f * static_cast<float>(target.itemPurchaseCost));
    return DownToHundreds(v);
}

int ResearchFormula::CostOfPurchaseWeapon(int itemPurchaseCost, int level) {
    const float v = (static_cast<float>(level) * 0.5f + 1.0f) * static_cast<float>(itemPurchaseCost);
    return DownToHundreds(v);
}

int ResearchFormula::CostOfBuyNowGem(const GameItem& target) {
    // For a Rare item at level 1 with one blueprint carried, 3 are lacking: 20 + 5 * 3 + 45 gems
    // for 27000 seconds makes 80.
    const int blueprints = GetBlueprintRequiredNumber(target.itemRarity) - target.carryNumber;
    return CalculateUnlockGem(target.itemRarity) + 5 * blueprints + GetGemFromTimeLeft(GetUnlockTime(target));
}

int ResearchFormula::CostOfResearchNextMainLevel(const GameItem& target) {
    // Level 1 costs exactly the unlock price and level 4 twice that. The product is only
    // truncated, so an unlock price of 1000 gives 1333 at level 2, not a whole hundred.
    const float steps = static_cast<float>(target.itemMainLevel - 1) / 3.0f + 1.0f;
    return SaturatingInt(steps * static_cast<float>(CostOfUnlockItem(target)));
}

void ResearchFormula::UpgradeItemByOneMainLevel(GameItem&) {}

bool ResearchFormula::CheckIfAvailableForUpgrade(const GameItem& researchItem) {
    if (researchItem.itemMainLevel > 9) return false;
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Having exactly the price is enough. The coins are only compared here, not taken.
    return profile != nullptr && profile->userCoin >= CostOfResearchNextMainLevel(researchItem);
}

RarityType ResearchFormula::MapLowerRarity(RarityType rarity) {
    switch (rarity) {
        case RarityType::Rare: return RarityType::Uncommon;
        case RarityType::Superior: return RarityType::Rare;
        case RarityType::Legendary: return RarityType::Superior;
        // Worn is the bottom of the chain, so it maps to itself, as does Uncommon to it and any
        // rarity not listed.
        default: return RarityType::Worn;
    }
}

MaterialType ResearchFormula::MapEquipToRareMaterial(EquipmentType equipType) {
    switch (equipType) {
        case EquipmentType::Helmet: return MaterialType::Badge;
        case EquipmentType::Chest: return MaterialType::RareMaterial;
        case EquipmentType::Legs: return MaterialType::Engine;
        default: return MaterialType::None;
    }
}

MaterialType ResearchFormula::MapWeaponToRareMaterial(WeaponType weaponType) {
    switch (weaponType) {
        case WeaponType::Gun: return MaterialType::Engine;
        case WeaponType::DaggerWeapon: return MaterialType::Crystal;
        case WeaponType::SingleHandWeapon: return MaterialType::RareMaterial;
        default: return MaterialType::None;
    }
}

MaterialType ResearchFormula::MapAbilityToMaterial(EffectType abilityType) {
    switch (abilityType) {
        case EffectType::HpUp: return MaterialType::Wood;
        case EffectType::AttackUp: return MaterialType::Metal;
        case EffectType::CriticalChance: return MaterialType::Cell;
        case EffectType::CriticalDamage: return MaterialType::Gear;
        case EffectType::DefUp: return MaterialType::Cloth;
        case EffectType::ApUp: return MaterialType::Fiber;
        default: return MaterialType::None;
    }
}

int ResearchFormula::NumberOfLowerLevelRequire(RarityType rarity, int level) {
    const int base = kLowerItems[rarity];
    if (level <= 3) return base;
    // The count falls by one from level 4 and by two from level 10, so Legendary needs 4, 3, then
    // 2. The floor of zero keeps rarities that start at 0 from going negative.
    if (level <= 9) return std::max(0, base - 1);
    return std::max(0, base - 2);
}

int ResearchFormula::NumberOfMaterialRequire(RarityType rarity, int level, EffectType abilityType) {
    int base = kMaterials[rarity];
    // Only Worn depends on the ability: having one raises its base from 1 to 2.
    if (rarity == RarityType::Worn && abilityType != EffectType::None) base = 2;
    // This value stands for levels from 10 up; a Legendary item at level 7 needs 5 + 3 = 8
    // instead.
    int extra = 5;
    if (level <= 1) {
        extra = 0;
    } else if (level <= 9) {
        extra = level / 2;  // 2..3 → 1, 4..5 → 2, 6..7 → 3, 8..9 → 4
    }
    return base + extra;
}

int StaticGemData::getRespawnTotalGem(int in_count) { return 30 * std::max(1, in_count); }

// The minimum decides up to 7200 seconds; 7201 seconds are the first to cost 61.
int StaticGemData::getCountDownTimeToGemValue(int in_cdTime) { return std::max(60, CeilAtLeastOne(in_cdTime, 120.0f)); }

int StaticGemData::getUnlockOpeningCubeSlotGemValue(int in_index) { return 10 * in_index; }

int StaticGemData::getFinishOpeningCubeSlotTimeGemValue(int in_cdTime) { return CeilAtLeastOne(in_cdTime, 1440.0f); }

int StaticGemData::getFinishExplorationGemValue(int in_cdTime) { return CeilAtLeastOne(in_cdTime, 300.0f); }
