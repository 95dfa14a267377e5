#pragma once
// The characters of the encounters between rooms, each a template the battle places in a cleared
// room: a body made of plain shapes (a healer in white, an old master, a master healer with his
// flask, a merchant with a cart, a horned trader, a wheel on a stand), a trigger volume the hero
// walks into, the trigger with the encounter it offers, and an animator that idles and, on its
// trigger "Exit", walks the character away.
#include "screens/battle_ui/BattleTouchCallout.h"

namespace encounter_characters {

struct Character {
    const char* path;
    BattleTouchCallout::CallOutType type;
};

inline constexpr Character kCharacters[] = {
    {"QVProject/Battle/Battle_HealOrUpgrade", BattleTouchCallout::CallOutType::HealOrUpgrade},
    {"QVProject/Battle/Battle_LuckyWheelCoinSkill", BattleTouchCallout::CallOutType::LuckyWheelCoinSkill},
    {"QVProject/Battle/BattleBonus_MasterHeal", BattleTouchCallout::CallOutType::MasterHeal},
    {"QVProject/Battle/BattleBonus_Merchant", BattleTouchCallout::CallOutType::BlackMarket},
    {"QVProject/Battle/BattleBonus_Devil", BattleTouchCallout::CallOutType::DevilTrader},
    {"QVProject/Battle/BattleBonus_Master", BattleTouchCallout::CallOutType::Master},
};

// The walk away of the "Exit" state, in metres per second.
inline constexpr float kWalkAwaySpeed = 2.0f;
// The radius of the trigger volume around the character.
inline constexpr float kTriggerRadius = 1.6f;

// Registers every character's template that is not registered yet.
void Register();

}  // namespace encounter_characters
