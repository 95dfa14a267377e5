#pragma once
// Builds an enemy's statistics record from its bonus block (hit points, attack, defence, critical
// and elemental values) and, when one is passed, the weapons and equipment of a hero record. The
// battle passes no hero record, so an enemy's record comes from its bonus block alone.
#include "data/content/ItemEnums.h"
#include "data/rules/FighterRecords.h"
#include "data/rules/WarriorInfo.h"

class UserWarrior;

class EnemyFormulaManager {
public:
    // A new record; in_warrior may be null. No percent bonus, add-on effect, hit-point
    // multiplier or cap applies to enemies.
    static WarriorInfo CalculateEnemyAbilitiesValue(const ExtraAbilitiesData& in_abilitiesData,
                                                    const UserWarrior* in_warrior);
    // The weapons in weapon slots 0 to 2; the current one also sets the attack from equipment
    // and the weapon's balance value.
    static void AddWeapon(const UserWarrior* in_warrior, WarriorInfo& result);
    // The stored defence of what the record wears of that equipment type.
    static void AddEquipEffect(EquipmentType equipType, const UserWarrior* warrior, WarriorInfo& result);
};
