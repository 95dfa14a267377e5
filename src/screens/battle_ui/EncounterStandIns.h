#pragma once
// The encounters between stages (the healer, the merchant, the life-for-power trader, the ad
// master, heal or upgrade, the lucky wheel's coin skill): each template that no one has
// registered is a stand-in that passes at once: the exit
// opens as it does after a stage without an encounter, and a warning names what was passed.
namespace encounter_stand_ins {

// The templates the stage change and the rest area open.
const char* const kPaths[] = {
    "QVProject/Battle/BattleBonus_MasterHeal", "QVProject/Battle/BattleBonus_Merchant",
    "QVProject/Battle/BattleBonus_Devil",      "QVProject/Battle/BattleBonus_Master",
    "QVProject/Battle/Battle_HealOrUpgrade",   "QVProject/Battle/Battle_LuckyWheelCoinSkill",
};

// Registers a stand-in for every path above that has no template yet.
void Install();

}  // namespace encounter_stand_ins
