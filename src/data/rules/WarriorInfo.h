#pragma once
// The run-time statistics record of one fighter, built afresh by the player or the enemy builder
// each time a fighter is set up; the battle copies the values it needs and drops it. Never saved.
#include <array>
#include <memory>

#include "data/rules/SkillTreeType.h"

class GameEquip;
class GameWeapon;

// The combat item on the hero's second action button.
enum class SubActionButtonMode {
    HpPotion = 1,
    Grenade = 2,
    Molotov = 3,
    Poison = 4,
    FireBall = 5,
    IceBall = 6,
    LightningBall = 7,
    Turret = 8,
    CounterAttack = 9,
    TotalShield = 10,
    AttackUp = 11,
    DefUp = 12,
    RunAndKick = 13,
    OnePunchHero = 14,
};

class WarriorInfo {
public:
    // ratings, written by the rating operation of the player builder
    float damageDPS = 1;
    float toughness = 1;
    float skillPower = 1;
    float hpModify = 1;
    float power = 0;
    float warriorAverageDPS = 0;
    float spSpeed = 1;
    float fpSpeed = 1;
    float attackSpeed = 11;
    float combatItemCarryLimit = 0;
    float rareItemBonus = 0;
    float bulletAddLimit = 0;
    float fasterReloadSpeed = 0;
    float dodgeChangeRate = 0;
    float hpPotionLimit = 1;
    float ammoPickup = 0;
    float dodgeEffectiveTime = 0.58f;
    // final values
    float hp = 0;
    float fp = 0;
    float attack = 0;
    float defense = 0;
    float criticalChangeRate = 5;
    float criticalDamageRate = 30;
    float currentWeaponVarience = 0;
    float fireDamage = 0;
    float iceDamage = 0;
    float thunderDamage = 0;
    float fireResist = 0;
    float iceResist = 0;
    float thunderResist = 0;
    float rageDamage = 1;
    float comboAtk = 0;
    float weaponAtk = 0;
    float counterAttackDamage = 1;
    float sprintAttackDamage = 1;
    float backstabAttackDamage = 1;
    float hpPotionEffectBonus = 0;
    float combatItemFinalEffect = 0;
    float weapon_1_Atk = 0;
    float weapon_2_Atk = 0;
    float weapon_3_Atk = 0;
    int weapon_rarity_1 = 0;
    int weapon_rarity_2 = 0;
    int weapon_rarity_3 = 0;
    int weapon_level_1 = 0;
    int weapon_level_2 = 0;
    int weapon_level_3 = 0;
    // values before equipment
    float basicHp = 0;
    float basicFp = 0;
    float basicATK = 0;
    float basicDEF = 0;
    float basicCriticalChance = 0;
    float basicCriticalDamage = 0;
    float skillDamage = 25;
    float criticalResist = 0;
    float skillTreeTotalPower = 0;
    int unlockedTalents = 0;
    // what the equipment adds
    float hpFromEquip = 0;
    float fpFromEquip = 0;
    float attackFromEquip = 0;
    float defFromEquip = 0;
    float criticalChangeRateFromEquip = 0;
    float criticalDamageFromEquip = 0;
    float expBonus = 0;
    float coinBonus = 0;
    float hpUpEffectFromEquip = 0;
    float apUpEffectFromEquip = 0;
    float attackUpEffectFromEquip = 0;
    float defUpEffectFromEquip = 0;
    float sprintFpValue = 1;
    float defenseFpValue = 1;
    float runSpeed = 1;
    float weaponReduceEnergy = 0;
    float hurtChance = 100;
    float fireDamageFromEquip = 0;
    float iceDamageFromEquip = 0;
    float thunderDamageFromEquip = 0;
    float fireResistFromEquip = 0;
    float iceResistFromEquip = 0;
    float thunderResistFromEquip = 0;
    // percent bonuses of add-on effects; the elemental ones are per step of attack or hit points
    float hpAddOn = 0;
    float defAddOn = 0;
    float attackAddOn = 0;
    float fireDamageAddOn = 0;
    float iceDamageAddOn = 0;
    float thunderDamageAddOn = 0;
    float fireDefAddOn = 0;
    float iceDefAddOn = 0;
    float thunderDefAddOn = 0;
    float skillDamageAddOn = 0;
    SubActionButtonMode combatItemType = SubActionButtonMode::HpPotion;
    float combatItemEffect = 0;
    std::array<SkillTreeType, 3> combatSkillType{SkillTreeType::RageCharge, SkillTreeType::RageCharge,
                                                 SkillTreeType::RageCharge};
    float eggHp = 0;
    float eggFp = 0;
    float eggAttack = 0;
    float eggDefense = 0;
    float eggCriticalChangeRate = 0;
    float eggCriticalDamageRate = 0;
    float buyReduceCoinBonus = 0;
    float sellItemCoinBonus = 0;
    float foodEffectBonus = 0;
    float carryMax = 0;
    float totalEquipmentWeight = 0;
    int StartSp = 0;
    float DefPenetration = 0;
    int CardSpecialEffect = 0;

    // Every field back to its cleared value, which differs from a new record's in the ratings,
    // the critical values, the skill damage and the critical resistance; hpModify and
    // skillDamageAddOn keep theirs.
    void Reset();

    friend bool operator==(const WarriorInfo&, const WarriorInfo&) = default;
};

// Weapon, armour and percentage statistics of a fighter; nothing fills one at present.
class TempWarriorInfo {
public:
    std::shared_ptr<GameWeapon> weapon;
    std::shared_ptr<GameEquip> helemt;
    std::shared_ptr<GameEquip> chest;
    std::shared_ptr<GameEquip> legs;
    float totalEquipmentWeight = 0;
    float allWeaponDamage = 0;
    float allEquipmentDefense = 0;
    float weaponExtraFireDamage = 0;
    float weaponExtraIceDamage = 0;
    float weaponExtraThunderDamage = 0;
    float equipmentExtraFireResist = 0;
    float equipmentExtraIceResist = 0;
    float equipmentExtraThunderResist = 0;
    float extraBloodAttackChange = 0;
    float extraBloodAttackDefense = 0;
    float extraPoisonAttackChange = 0;
    float extraPoisonAttackDefense = 0;
    float allWeaponFireDamage = 0;
    float allWeaponIceDamage = 0;
    float allWeaponThunderDamage = 0;
    float allEquipmentFireResist = 0;
    float allEquipmentIceResist = 0;
    float allEquipmentThunderResist = 0;
    float skillTreePower = 0;
    float stonePower = 0;
    float accessoryPower = 0;
    float hpPercentage = 0;
    float fpPercentage = 0;
    float attackPercentage = 0;
    float defensePercentage = 0;
    float extraCriticalDamage = 0;
    float extraCriticalChance = 0;
    float endurancePercentage = 0;
    float fpSpeedPercentage = 0;
    float spSpeedPercentage = 0;
    float coinBonusPercentage = 0;
    float reduceWeaponDurationPercentage = 0;
    float reduceEquipDurationPercentage = 0;
    float potionBonusPercentage = 0;
    float dodgeChangePercentage = 0;
    float runSpeedBonusPercentage = 0;
    float expBonusPercentage = 0;
    float rareItemBonusPercentage = 0;
    float buyBonusPercentage = 0;
    float sellBonusPercentage = 0;
    float reduceSprintFpValue = 0;
    float skillDamageBonusPercentage = 0;
    float counterAttackDamageBonusPercentage = 0;
    float sprintAttackDamageBonusPercentage = 0;
    float backstabAttackDamageBonusPercentage = 0;
    float reduceHurtChance = 0;
    float reduceDefenseFpValue = 0;
    float weaponAttackPercentage = 0;
    float armorDefensePercentage = 0;
    float reduceWeaponEnergyValue = 0;
    float resistBouns = 0;
    float bombDamage = 0;
};
