#pragma once
// Weapon skill-point rules: the points a weapon skill level needs, and the bonus each level of a
// weapon's skill path gives, by weapon type.
#include "data/content/ItemEnums.h"

// One bonus of a weapon skill path: an item effect kind and its amount.
class WeaponGainEffect {
public:
    EffectType effectType = EffectType::None;
    int effectValue = 0;

    WeaponGainEffect& AssignValue(EffectType type, int value) {
        effectType = type;
        effectValue = value;
        return *this;
    }
    WeaponGainEffect& CopyFrom(const WeaponGainEffect& fromObj) {
        effectType = fromObj.effectType;
        effectValue = fromObj.effectValue;
        return *this;
    }

    friend bool operator==(const WeaponGainEffect&, const WeaponGainEffect&) = default;
};

class SkillPointFormula {
public:
    static constexpr int MAXLEVEL = 20;

    static float CalNextSkillPointLevel(int lv) { return 50.0f * static_cast<float>(lv) + 100.0f; }

    // The path rules answer in the one shared record, valid until the next call of any of them;
    // levels outside 1..19 give None 0.
    static WeaponGainEffect& CalAttackTypeByLevel(int lv);
    static WeaponGainEffect& CalDefTypeByLevel(int lv);
    static WeaponGainEffect& CalCriticalChanceUpByLevel(int lv);
    static WeaponGainEffect& CalCriticalDamageUpByLevel(int lv);

    // A record of its own: Punch follows the defence path, Gun the critical-chance path,
    // DaggerWeapon the attack path and SingleHandWeapon the critical-damage path; any other
    // weapon type gets None 0.
    static WeaponGainEffect GetNextEffect(int lv, WeaponType weaponType);

    static WeaponGainEffect& shareEffect();
};
