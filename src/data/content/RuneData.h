#pragma once
// Runes: the owned rune record (one main effect, sub effects by slot, rarity, level and
// experience) and the rune table of the 25 rune ids with the weighted sub-rune draw list.
#include <map>
#include <vector>

#include "data/content/ItemEnums.h"
#include "data/rules/RuneHelper.h"

enum class MainRuneType {
    Attack = 1,
    MeleeAttack = 2,
    MagicAttack = 3,
    Hp = 4,
    AllDefend = 5,
    MeleeDefend = 6,
    MagicDefend = 7,
    Miss = 8,
    MoveSpeed = 9,
    AttackSpeed = 10,
    Heal = 11,
    RedHeart = 12,
    CriticalChance = 13,
    CriticalDamage = 14,
    Coin = 15,
    CharacterExp = 16,
    BattleExp = 17,
    Invincible = 18,
    Revive = 19,
    AntiTrap = 20,
    Emblem = 21,
    Fire = 22,
    Toxic = 23,
    Lightning = 24,
    Ice = 25,
};

struct RuneData {
    int Id = 0;
    RarityType Rarity = RarityType::NoRank;
    int Exp = 0;
    int Lv = 0;
    int bagId = 0;
    bool isLocked = false;
    MainRuneType MainRune = static_cast<MainRuneType>(0);
    float MainRuneValue = 0.0f;
    // SubRuneType numbers in slot order, and the value of each, same order and length
    std::vector<int> SubRune;
    std::vector<float> SubRuneValue;

    RuneData() = default;
    // A rune for display and reports: level 1, the id's main type with a random level-1 value,
    // no sub runes. An id that is no rune gets no main type and value 0 (logged once).
    RuneData(int id, RarityType rarity);
};

// Nothing fills or reads it at present.
struct RuneUpgradeRequiement {
    int coins = 0;
    int upgradeMaterial = 0;
};

class StaticRuneData {
public:
    static constexpr int kFirstRuneId = 20001;
    static constexpr int kLastRuneId = 20025;

    // Templates by rune id: Id, MainRune, rarity Worn and level 1.
    static const std::map<int, RuneData>& runeData();
    static const std::vector<SubRuneType>& defaultRandomSubRuneList();

    // Fills the table; running it again leaves the same table.
    static void Init();
    // The template of a rune id (the table is filled first if it is not yet); null for another id.
    static const RuneData* GetTemplate(int id);
};
