#pragma once
// Growth of weapons and equipment: base attack and defence by type, the effect of rarity and
// quality, growth of the main value and skill damage with level, and the potion tables by
// combat-item level. All arithmetic is in single precision, as the balance was tuned.
#include <string_view>
#include <vector>

#include "data/content/ItemEnums.h"

class GameEquip;
class GameWeapon;

class EquipGrowth {
public:
    static constexpr float Level_Multiplier = 1.035f;
    static constexpr float ITEM_RARITY_EFFECT = 1.2f;
    static constexpr float ITEM_QUALITY_EFFECT = 1.2f;
    static constexpr float AvgWeaponAtk = 19.4f;
    static constexpr float EquipmentScale = 1.0f;
    static constexpr float WeaponScale = 2.5f;
    static constexpr int SkillDamageScale = 5;

    static const std::vector<int>& PotionByLevel();
    static const std::vector<int>& PotionCostByLevel();

    // Fills both potion tables with their 90 rows; running it again leaves the same 90 rows.
    static void Init();
    // The potion amount of a combat-item level, the level clamped to the table (built on demand).
    static int getPotionByLevel(int level);

    static float CalculateBaseAttackByWeaponType(WeaponType type);
    static float CalculateBaseDefenseByEquipType(EquipmentType type);
    static float ItemRarityEffect(RarityType rarity);

    static int CalculateNewAttackForWeapon(const GameWeapon& weapon);
    // For a catalogue weapon at a level and quality; 0 (logged once) for an id that is no
    // catalogue weapon.
    static int CalculateNewAttackForWeapon(int weapon_id, int in_level, int quality);
    // A whole number, returned as a float.
    static float CalculateNewDefForEquip(const GameEquip& equip);
    // For a catalogue piece; 0 (logged once) for an id that is no catalogue equipment.
    static float CalculateNewDefForEquip(int equip_id, int in_level, int quality);
    static int CalculateNewSkillDamageForEquip(int equip_id, int in_level, int quality);

    static int ExtraEquipmentQualityValue(int zeroQualityValue, int rarity, float value);

    // Table loaders from a JSON array of integers. Text that is no such array is logged and
    // leaves the table as it was.
    static void ReadInStaticDataPotionByLevel(std::string_view wholeString);
    static void ReadInStaticDataPotionCostByLevel(std::string_view wholeString);
    static void ReadInStaticDataMultiplierByLevel(std::string_view wholeString);
};
