/*
 * Turns a buff kind into its name by using the kind's number as an index into one fixed table.
 */
#include "battle/combat/BuffType.h"

#include <iterator>

namespace {
// Entry i is the name of the kind numbered i, so a new kind must take the same place here and in
// the enum. The size check below notices a missing name but not two swapped ones.
constexpr const char* kNames[] = {
    "None", "Burning", "Frostbite", "Electrified", "Poisoned", "Burning_Blue", "Healing", "Powerup_Attack",
    "Powerup_Defense", "Powerup_CriticalDamage", "Powerup_CriticalChange", "Powerup_DodgeChange", "StealHP",
    "ExpBonus", "CoinBonus", "Invincible", "Soul", "Powerup_RunSpeed", "PenetrationDef", "FreezeSpd", "BloodyAtt",
    "ReversionHeal", "TimelyDef", "AbideAtt", "ArmorBrokenDef", "Bloodletting", "AngerAtt", "RoarBuff",
    "Powerup_AddFireDef", "Powerup_AddIceDef", "Powerup_AddLightDef", "PowerUp_AddFireDamage",
    "PowerUp_AddIceDamage", "PowerUp_AddLightDamage", "PowerUp_AddPoisonDamage", "PowerUp_AddMeleeFireDamage",
    "PowerUp_AddMeleeIceDamage", "PowerUp_AddMeleeLightDamage", "PowerUp_AddMeleePoisonDamage", "Burning_Small",
    "Poisoned_Small", "PowerUp_AddFireDamage_Small", "PowerUp_AddIceDamage_Small", "PowerUp_AddLightDamage_Small",
    "PowerUp_AddPoisonDamage_Small", "PowerUp_AddMeleeFireDamage_Small", "PowerUp_AddMeleeIceDamage_Small",
    "PowerUp_AddMeleeLightDamage_Small", "PowerUp_AddMeleePoisonDamage_Small",
};
static_assert(std::size(kNames) == 49, "one name per buff kind");
}  // namespace

const char* BuffTypeName(BuffType type) {
    // A negative number turns into a huge unsigned one, so the single upper test covers both ends:
    // 39 gives "Burning_Small", while -1 and 49 both give "None".
    const auto i = static_cast<size_t>(type);
    return i < std::size(kNames) ? kNames[i] : "None";
}
