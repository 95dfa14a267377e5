/*
 * Looks up the bonus a weapon skill path gives at a level, from a fixed table with one column per
 * path. Answer picks the row by level and the column by member pointer, then writes the step into
 * the single record held by shareEffect. The four path rules return that record by reference, so
 * two results held together show the same values. GetNextEffect picks a rule by weapon type and
 * copies the answer out.
 */
#include "data/rules/SkillPointFormula.h"

#include <array>

namespace {

struct PathStep {
    EffectType type;
    int value;
};

constexpr EffectType kAtk = EffectType::AttackUp;
constexpr EffectType kCrit = EffectType::CriticalChance;
constexpr EffectType kCritDmg = EffectType::CriticalDamage;
constexpr EffectType kDef = EffectType::DefUp;
constexpr EffectType kAp = EffectType::ApUp;

// One row per level 1..19: the attack, defence, critical-chance and critical-damage paths.
struct PathRow {
    PathStep attack, defence, criticalChance, criticalDamage;
};

// Position is the level: index 0 is level 1, so inserting a row shifts the bonuses of the levels
// after it.
constexpr PathRow kPathRows[] = {
    {{kAtk, 1}, {kDef, 1}, {kCrit, 1}, {kCritDmg, 2}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kAtk, 1}, {kDef, 1}, {kCrit, 1}, {kCritDmg, 2}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kAtk, 1}, {kAtk, 1}, {kAtk, 1}, {kCrit, 1}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kCritDmg, 2}, {kCritDmg, 2}, {kCrit, 1}, {kCritDmg, 3}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kAtk, 1}, {kDef, 1}, {kCritDmg, 3}, {kCrit, 1}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kAtk, 1}, {kDef, 1}, {kCrit, 1}, {kCritDmg, 3}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kCritDmg, 2}, {kCritDmg, 2}, {kCritDmg, 3}, {kCritDmg, 2}},
    {{kAtk, 1}, {kAtk, 1}, {kAtk, 1}, {kAtk, 1}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kAtk, 2}, {kDef, 2}, {kCrit, 1}, {kCrit, 3}},
    {{kCritDmg, 3}, {kAtk, 1}, {kAtk, 1}, {kAtk, 1}},
    {{kAp, 1}, {kAp, 1}, {kAp, 1}, {kAp, 1}},
    {{kAtk, 3}, {kDef, 3}, {kCrit, 2}, {kCritDmg, 5}},
};
static_assert(std::size(kPathRows) == SkillPointFormula::MAXLEVEL - 1, "one row for each level 1..19");

WeaponGainEffect& Answer(int lv, PathStep PathRow::*path) {
    WeaponGainEffect& shared = SkillPointFormula::shareEffect();
    // Tested before the table is indexed, since level 0 would read index -1. Level 20, the
    // maximum, has no row and also resets the shared record.
    if (lv < 1 || lv > static_cast<int>(std::size(kPathRows))) return shared.AssignValue(EffectType::None, 0);
    // Level 7 on the criticalChance path reads index 6 and gives CriticalChance 1.
    const PathStep& step = kPathRows[lv - 1].*path;
    return shared.AssignValue(step.type, step.value);
}

}  // namespace

WeaponGainEffect& SkillPointFormula::shareEffect() {
    // Built on the first call and kept until the program ends, so the reference outlives this
    // function.
    static WeaponGainEffect effect;
    return effect;
}

WeaponGainEffect& SkillPointFormula::CalAttackTypeByLevel(int lv) { return Answer(lv, &PathRow::attack); }
WeaponGainEffect& SkillPointFormula::CalDefTypeByLevel(int lv) { return Answer(lv, &PathRow::defence); }
WeaponGainEffect& SkillPointFormula::CalCriticalChanceUpByLevel(int lv) {
    return Answer(lv, &PathRow::criticalChance);
}
WeaponGainEffect& SkillPointFormula::CalCriticalDamageUpByLevel(int lv) {
    return Answer(lv, &PathRow::criticalDamage);
}

WeaponGainEffect SkillPointFormula::GetNextEffect(int lv, WeaponType weaponType) {
    // Starts as None 0, which the default case leaves untouched.
    WeaponGainEffect effect;
    switch (weaponType) {
        case WeaponType::Punch: effect.CopyFrom(CalDefTypeByLevel(lv)); break;
        case WeaponType::Gun: effect.CopyFrom(CalCriticalChanceUpByLevel(lv)); break;
        case WeaponType::DaggerWeapon: effect.CopyFrom(CalAttackTypeByLevel(lv)); break;
        case WeaponType::SingleHandWeapon: effect.CopyFrom(CalCriticalDamageUpByLevel(lv)); break;
        default: break;
    }
    return effect;
}
