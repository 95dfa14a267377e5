#pragma once
// Builds the hero's statistics record from the saved hero record: level-grown base values, fixed
// defaults, the main and secondary values of the worn pieces and their add-on effects; and rates
// a built record. The battle keeps the run speed, combo attack and coin bonus of the result; the
// hero's other battle statistics come from the hero totals of QV_Formula.
#include "data/content/ItemEnums.h"
#include "data/rules/WarriorInfo.h"

class UserWarrior;

namespace eng {
class GameObject;
}

class FormulaManagerNew {
public:
    static constexpr float basicAttackSpeed = 11.0f;
    static constexpr float basicHpPotionLimit = 3.0f;
    static constexpr float basicBombLimit = 5.0f;
    static constexpr float basicFasterReloadSpeed = 10.0f;
    static constexpr float basicDodgeEffectiveTime = 0.58f;

    // A new record of the hero. The record's derived attributes are refreshed first; neither the
    // weapon index nor the network object changes the result.
    static WarriorInfo CalculatePlayerAbilitiesValue(UserWarrior& warrior, int weaponIndex = 4,
                                                     eng::GameObject* _playerPvp = nullptr);
    // Adds what the hero wears of that equipment type. A slot that names no item adds nothing; an
    // item that is no equipment is logged ("[WRONG TYPE]") and adds nothing.
    static void AddEquipEffect(EquipmentType equipType, const UserWarrior& warrior, WarriorInfo& result);
    static void AddAbilityToWarriorInfo(WarriorInfo& result, EffectType effect, float _value, int equipValue,
                                        int level, bool isStone, EquipmentType equipType);
    // The effect value scaled by effect kind and rounded up; only the kind and the value enter.
    static int CalAddOnValue(EffectType effectType, int equipValue, int level, float value, EquipmentType equipType);
    static bool IsAddOnPercent(EffectType effectType);
    static int getUseWeaponEnergy(WeaponType in_type);
    static float CalValanceByWeaponType(WeaponType weaponType);
    // Writes the damage, toughness, skill and overall ratings into finalResult, each rating the
    // mean over the four weapon slots; nothing else of finalResult changes.
    static void CalculateTotalPower(WarriorInfo& finalResult, UserWarrior& warrior,
                                    eng::GameObject* _playerPvp = nullptr);
};
