/*
 * Works out weapon attack, equipment defence and skill damage on one growth curve, and keeps the
 * potion amounts and costs by level. Each value starts from a base for the piece's type, which
 * GrownValue raises by level, rarity and quality. The overloads that take an id do the same on a
 * catalogue copy and give 0 when the id does not fit. The potion tables are shared state: Init
 * fills them from the built-in rows, and the ReadInStaticData methods replace them one at a time.
 */
#include "data/rules/EquipGrowth.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "data/profile/LogOnce.h"

namespace {

struct PotionRow {
    int amount;
    int cost;
};

// index = combat-item level
constexpr PotionRow kPotionRows[] = {
    {50, 100},    {62, 150},    {74, 200},    {86, 250},    {100, 300},   {114, 360},   {126, 420},
    {138, 560},   {150, 630},   {162, 700},   {175, 770},   {187, 840},   {199, 1040},  {211, 1120},
    {223, 1200},  {235, 1280},  {247, 1360},  {259, 1620},  {272, 1710},  {285, 1800},  {298, 1890},
    {311, 1980},  {324, 2070},  {337, 2160},  {350, 2250},  {362, 2340},  {376, 2430},  {390, 2800},
    {404, 2900},  {418, 3000},  {432, 3100},  {446, 3200},  {460, 3630},  {474, 3740},  {488, 3850},
    {502, 3960},  {517, 4070},  {532, 4180},  {547, 4290},  {562, 4400},  {577, 4510},  {592, 4620},
    {607, 5160},  {622, 5280},  {637, 5400},  {652, 5520},  {667, 5640},  {682, 6240},  {697, 6370},
    {714, 6500},  {731, 6630},  {760, 6760},  {810, 7420},  {860, 7560},  {920, 7700},  {980, 7840},
    {1040, 7980}, {1110, 8700}, {1180, 8850}, {1250, 9000}, {1330, 9150}, {1410, 9300}, {1500, 9450},
    {1600, 9600}, {1700, 9750}, {1810, 9900}, {1930, 10050}, {2050, 10880}, {2180, 11040},
    {2320, 11200}, {2470, 11360}, {2630, 11520}, {2800, 12410}, {2980, 12580}, {3170, 12750},
    {3370, 12920}, {3590, 13090}, {3820, 14040}, {4060, 14220}, {4320, 14400}, {4600, 14580},
    {4890, 14760}, {5200, 15770}, {5530, 15960}, {5880, 16150}, {6250, 16340}, {6650, 16530},
    {7070, 16720}, {7520, 16910}, {8000, 17100},
};
static_assert(std::size(kPotionRows) == 90, "one potion row per combat-item level 0..89");

// Empty until Init runs or a table is read in. Living inside the function, the vector is
// constructed on first use, whatever the start-up order of other statics.
std::vector<int>& PotionAmounts() {
    static std::vector<int> table;
    return table;
}

std::vector<int>& PotionCosts() {
    static std::vector<int> table;
    return table;
}

// The shared growth curve: the larger of the grown and the linear value at a level, times the
// rarity and quality factors, rounded up.
float GrownValue(float base, float extra, int level, RarityType rarity, int quality) {
    // Level 11 is the pivot: the power is 1 there, so the value is base plus extra, rounded up.
    // Lower levels shrink the base but not the extra.
    const float grown = std::ceil(base * std::pow(EquipGrowth::Level_Multiplier, static_cast<float>(level - 11)) + extra);
    // Starts at the curve's level 1 value without extra and gains 1 per level. It keeps small
    // bases from standing still where rounding would hide their growth: level 5 is at least 4
    // above that start.
    const float linear = std::ceil(base * std::pow(EquipGrowth::Level_Multiplier, -10.0f)) +
                         static_cast<float>(level) - 1.0f;
    const float v = std::max(grown, linear);
    // Quality 0 gives a factor of 1. Rounding comes after both factors: 21 at Uncommon and quality
    // 0 is 25.2, so 26.
    return std::ceil(v * EquipGrowth::ItemRarityEffect(rarity) *
                     std::pow(EquipGrowth::ITEM_QUALITY_EFFECT, static_cast<float>(quality)));
}

// A catalogue copy of the id when it is of the wanted class; logged once otherwise.
template <class T>
std::shared_ptr<T> CatalogueCopyOf(int itemId, const char* kind) {
    // The cast yields null both for a missing item and for one of another class, so one check
    // covers the two.
    auto copy = std::dynamic_pointer_cast<T>(StaticWeaponData::CloneItem(itemId, 0, RarityType::NoRank));
    if (!copy) {
        LogOnce(eng::Format("growth-{0}-{1}", kind, itemId), eng::LogLevel::Error,
                eng::Format("EquipGrowth: item {0} is no catalogue {1}; its value is 0", itemId, kind));
    }
    return copy;
}

// All or nothing: a single bad element rejects the whole text, so a caller never gets part of a
// table. An empty array is accepted and gives an empty list.
std::optional<std::vector<int>> ReadIntArray(std::string_view text, const char* what) {
    auto parsed = eng::Json::Parse(text);
    if (!parsed.Ok() || !parsed.value->IsArray()) {
        eng::Log::ErrorF("EquipGrowth: the {0} table is no JSON array; kept as it was", what);
        return std::nullopt;
    }
    std::vector<int> values;
    for (const auto& element : parsed.value->ElementList()) {
        const auto number = element.ToInt64();
        // Checked before the cast, which would otherwise turn an oversized number into a different
        // one.
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            eng::Log::ErrorF("EquipGrowth: the {0} table holds a value that is no integer; kept as it was", what);
            return std::nullopt;
        }
        values.push_back(static_cast<int>(*number));
    }
    return values;
}

}  // namespace

// Refers to the live table, so a later Init or read-in shows through it. It does not fill an empty
// table, as getPotionByLevel does.
const std::vector<int>& EquipGrowth::PotionByLevel() { return PotionAmounts(); }
const std::vector<int>& EquipGrowth::PotionCostByLevel() { return PotionCosts(); }

void EquipGrowth::Init() {
    auto& amounts = PotionAmounts();
    auto& costs = PotionCosts();
    // Clearing first lets Init run again without doubling the rows. It also discards values that
    // were read in.
    amounts.clear();
    costs.clear();
    for (const auto& row : kPotionRows) {
        amounts.push_back(row.amount);
        costs.push_back(row.cost);
    }
}

int EquipGrowth::getPotionByLevel(int level) {
    // Init writes both tables, so this first read sets the costs as well.
    if (PotionAmounts().empty()) Init();
    const auto& amounts = PotionAmounts();
    // Levels outside the table take its nearest end: with the built-in rows -3 gives 50 and 200
    // gives 8000. The table must not be empty here, or the upper bound would be -1.
    return amounts[std::clamp(level, 0, static_cast<int>(amounts.size()) - 1)];
}

float EquipGrowth::CalculateBaseAttackByWeaponType(WeaponType type) {
    switch (type) {
        case WeaponType::Gun: return 13;
        case WeaponType::DaggerWeapon: return 10;
        case WeaponType::SingleHandWeapon: return 16;
        case WeaponType::TwoHandSword: return 30;
        case WeaponType::SingleHandAxe: return 22;
        case WeaponType::KatarWeapon: return 12;
        case WeaponType::HeavyToolWeapon: return 36;
        case WeaponType::SamuraiSword: return 18;
        case WeaponType::SpearWeapon: return 28;
        case WeaponType::TwoHandHammer: return 37;
        case WeaponType::TwoHandAxe: return 34;
        case WeaponType::TwoHandRifle: return 7;
        default: return 10;
    }
}

float EquipGrowth::CalculateBaseDefenseByEquipType(EquipmentType type) {
    switch (type) {
        case EquipmentType::Helmet: return 8;
        case EquipmentType::Chest: return 11;
        case EquipmentType::Legs: return 9;
        case EquipmentType::Glasses: return 4;
        case EquipmentType::Gloves: return 5;
        case EquipmentType::Shoes: return 3;
        case EquipmentType::Necklace:
        case EquipmentType::Ring: return 1.5f;
        case EquipmentType::Cloak:
        // A base of 0 still grows through the linear part of GrownValue: level 11 gives 10 before
        // rarity and quality.
        case EquipmentType::Skin: return 0;
        default: return 10;
    }
}

float EquipGrowth::ItemRarityEffect(RarityType rarity) {
    switch (rarity) {
        case RarityType::Worn: return 1.0f;
        case RarityType::Uncommon: return 1.2f;
        case RarityType::Rare: return 1.5f;
        case RarityType::Superior: return 2.0f;
        case RarityType::Legendary: return 2.8f;
        // Continues from the Legendary factor, multiplying once more for each step above 5: number
        // 7 gives 2.8 times ITEM_RARITY_EFFECT squared.
        default: return 2.8f * std::pow(ITEM_RARITY_EFFECT, static_cast<float>(static_cast<int>(rarity) - 5));
    }
}

int EquipGrowth::CalculateNewAttackForWeapon(const GameWeapon& weapon) {
    const float base = CalculateBaseAttackByWeaponType(weapon.weaponType);
    // The extra is taken from the unscaled base: 16 for a SingleHandWeapon adds 4.352 at every
    // level of the curve. The cast drops nothing, as GrownValue is already whole.
    return static_cast<int>(GrownValue(base * WeaponScale, base * 0.272f, weapon.itemMainLevel, weapon.itemRarity,
                                       weapon.quality));
}

int EquipGrowth::CalculateNewAttackForWeapon(int weapon_id, int in_level, int quality) {
    auto weapon = CatalogueCopyOf<GameWeapon>(weapon_id, "weapon");
    if (!weapon) return 0;
    // Level and quality go on the copy because the other overload reads them from the weapon. The
    // rarity is the one that the copy came with.
    weapon->setItemMainLevel(in_level);
    weapon->quality = quality;
    return CalculateNewAttackForWeapon(*weapon);
}

float EquipGrowth::CalculateNewDefForEquip(const GameEquip& equip) {
    const float base = CalculateBaseDefenseByEquipType(equip.equipType);
    // Without an extra, the grown and linear values are equal at level 1. The result is a float
    // but always a whole number.
    return GrownValue(base * EquipmentScale, 0.0f, equip.itemMainLevel, equip.itemRarity, equip.quality);
}

float EquipGrowth::CalculateNewDefForEquip(int equip_id, int in_level, int quality) {
    auto equip = CatalogueCopyOf<GameEquip>(equip_id, "equipment");
    if (!equip) return 0;
    equip->setItemMainLevel(in_level);
    equip->quality = quality;
    return CalculateNewDefForEquip(*equip);
}

int EquipGrowth::CalculateNewSkillDamageForEquip(int equip_id, int in_level, int quality) {
    auto equip = CatalogueCopyOf<GameEquip>(equip_id, "equipment");
    if (!equip) return 0;
    // Skill damage starts from the defence base, doubled and scaled, so a type with a higher
    // defence base also gives more skill damage.
    const float base = CalculateBaseDefenseByEquipType(equip->equipType) * EquipmentScale * 2.0f *
                       static_cast<float>(SkillDamageScale);
    // Level and quality are passed straight in, so the copy only supplies type and rarity.
    return static_cast<int>(GrownValue(base, 0.0f, in_level, equip->itemRarity, quality));
}

int EquipGrowth::ExtraEquipmentQualityValue(int zeroQualityValue, int /*rarity*/, float value) {
    // Under the default rounding mode halves go to the even number: 14.5 becomes 14, which against
    // 12 leaves 2, while 15.5 becomes 16 and leaves 4.
    const int d = static_cast<int>(std::nearbyint(value)) - zeroQualityValue;
    // A value below the zero-quality one gives 0, never a negative bonus.
    return d >= 1 ? d : 0;
}

void EquipGrowth::ReadInStaticDataPotionByLevel(std::string_view wholeString) {
    // Replaces the amounts only; the costs keep their rows, so tables of different lengths are
    // possible.
    if (auto values = ReadIntArray(wholeString, "potion")) PotionAmounts() = std::move(*values);
}

void EquipGrowth::ReadInStaticDataPotionCostByLevel(std::string_view wholeString) {
    // On a failed read the costs in use stay untouched, as the move happens only with a complete
    // list.
    if (auto values = ReadIntArray(wholeString, "potion cost")) PotionCosts() = std::move(*values);
}

void EquipGrowth::ReadInStaticDataMultiplierByLevel(std::string_view) {}
