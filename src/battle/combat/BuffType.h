#pragma once
// Kinds of timed effects a unit can carry; the numbers are part of the content tables.
enum class BuffType {
    None, Burning, Frostbite, Electrified, Poisoned, Burning_Blue, Healing, Powerup_Attack,
    Powerup_Defense, Powerup_CriticalDamage, Powerup_CriticalChange, Powerup_DodgeChange, StealHP,
    ExpBonus, CoinBonus, Invincible, Soul, Powerup_RunSpeed, PenetrationDef, FreezeSpd, BloodyAtt,
    ReversionHeal, TimelyDef, AbideAtt, ArmorBrokenDef, Bloodletting, AngerAtt, RoarBuff,
    Powerup_AddFireDef, Powerup_AddIceDef, Powerup_AddLightDef, PowerUp_AddFireDamage,
    PowerUp_AddIceDamage, PowerUp_AddLightDamage, PowerUp_AddPoisonDamage, PowerUp_AddMeleeFireDamage,
    PowerUp_AddMeleeIceDamage, PowerUp_AddMeleeLightDamage, PowerUp_AddMeleePoisonDamage,
    Burning_Small, Poisoned_Small, PowerUp_AddFireDamage_Small, PowerUp_AddIceDamage_Small,
    PowerUp_AddLightDamage_Small, PowerUp_AddPoisonDamage_Small, PowerUp_AddMeleeFireDamage_Small,
    PowerUp_AddMeleeIceDamage_Small, PowerUp_AddMeleeLightDamage_Small, PowerUp_AddMeleePoisonDamage_Small,
};
static_assert(static_cast<int>(BuffType::Invincible) == 15 && static_cast<int>(BuffType::Burning_Small) == 39 &&
                  static_cast<int>(BuffType::PowerUp_AddMeleePoisonDamage_Small) == 48,
              "buff kinds keep their saved numbers");

// The kind's name as the effect library names its visuals ("Buff_" + name).
const char* BuffTypeName(BuffType type);
