#pragma once
// Small records of fighter statistics: one add-on effect of a piece, and the block of bonus
// values that is an enemy's stat input and every fighter's run-time buff block.
#include "data/content/ItemEnums.h"
#include "data/rules/QV_EffectType.h"

// One add-on effect of a weapon, piece of equipment or hero. Pieces hold these by value, so a
// copy of a piece never shares its effects with the row or piece it was copied from.
struct AddonEffectClass {
    QV_EffectType qv_EffectType = static_cast<QV_EffectType>(0);
    EffectType effectType = EffectType::None;
    // the lowest item rarity, as a RarityType number, at which the effect counts
    int unLockRare = 0;
    float effectValue = 0.0f;
    bool locked = true;

    friend bool operator==(const AddonEffectClass&, const AddonEffectClass&) = default;
};

struct ExtraAbilitiesData {
    float hp = 0;
    float attack = 0;
    float ShootAttack = 0;
    float rageAttack = 0;
    float attackSpeed = 0;
    float heartRate = 0;
    float missRate = 0;
    float defense = 0;
    float fpspeed = 0;
    float criticalChangeRate = 0;
    float criticalDamageRate = 0;
    float dodgeChangeRate = 0;
    float expBonus = 0;
    float coinBonus = 0;
    // walkSpeed and FreezeSpd multiply the run speed, so an untouched block leaves it as it is
    float walkSpeed = 1;
    float PenetrationDef = 0;
    float SoulAtt = 0;
    float SoulDef = 0;
    float FreezeSpd = 1;
    float BloodyAtt = 0;
    float TimelyDef = 0;
    float AbideAtt = 0;
    float ArmorBrokenDef = 0;
    float Bloodletting = 0;
    float AngerAtt = 0;
    float RoarBuff = 0;
    float fireDef = 0;
    float iceDef = 0;
    float lightDef = 0;
    float fireDamage = 0;
    float iceDamage = 0;
    float lightDamage = 0;
    float constAttack = 0;
    float skillDamage = 0;
};
static_assert(sizeof(ExtraAbilitiesData) == 34 * sizeof(float), "the block has 34 values");
