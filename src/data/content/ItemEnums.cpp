/*
 * Turns an effect kind into its name by searching a constant table through the shared NameOfEnum
 * helper. The text of GameEffect records is built on these names, so changing a string here
 * changes that text too.
 */
#include "data/content/ItemEnums.h"

#include "data/profile/EnumNames.h"

namespace {

// Each string repeats the spelling of its enumerator. Entries pair value and name explicitly, so
// the name does not depend on the enumerators' numbers, but a new effect kind needs its own entry.
constexpr EnumName<EffectType> kEffectTypeNames[] = {
    {EffectType::None, "None"},
    {EffectType::HpUp, "HpUp"},
    {EffectType::AttackUp, "AttackUp"},
    {EffectType::CriticalChance, "CriticalChance"},
    {EffectType::CriticalDamage, "CriticalDamage"},
    {EffectType::DefUp, "DefUp"},
    {EffectType::ApUp, "ApUp"},
    {EffectType::SPSpeedUp, "SPSpeedUp"},
    {EffectType::PickCoinUp, "PickCoinUp"},
    {EffectType::DashAttackUp, "DashAttackUp"},
    {EffectType::PotionEffectUp, "PotionEffectUp"},
    {EffectType::RunSpeed, "RunSpeed"},
    {EffectType::DodgeDistanceUp, "DodgeDistanceUp"},
    {EffectType::XPPlus, "XPPlus"},
    {EffectType::RareItemUp, "RareItemUp"},
    {EffectType::CounterAttackUp, "CounterAttackUp"},
    {EffectType::SkillDamageUp, "SkillDamageUp"},
    {EffectType::DodgeUp, "DodgeUp"},
    {EffectType::BackstabAttackUp, "BackstabAttackUp"},
    {EffectType::AddFireDef, "AddFireDef"},
    {EffectType::AddIceDef, "AddIceDef"},
    {EffectType::AddLightDef, "AddLightDef"},
    {EffectType::AddFireAtk, "AddFireAtk"},
    {EffectType::AddIceAtk, "AddIceAtk"},
    {EffectType::AddLightAtk, "AddLightAtk"},
    {EffectType::BombDamage, "BombDamage"},
    {EffectType::CritDef, "CritDef"},
    {EffectType::CardSpecialEffect, "CardSpecialEffect"},
    {EffectType::FireRed, "FireRed"},
    {EffectType::FireGreen, "FireGreen"},
    {EffectType::FireBlue, "FireBlue"},
};

}  // namespace

// Only the table above supplies names, so an enumerator renamed in code keeps its old text until
// the string is changed as well.
std::string EffectTypeName(EffectType value) {
    return NameOfEnum<EffectType>(kEffectTypeNames, value);
}
