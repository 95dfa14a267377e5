/*
 * Fills an enemy's WarriorInfo in three stages. The bonus block gives the basic values and
 * constants give the rates and limits; then AddWeapon and AddEquipEffect write the parts that come
 * from equipment; last, the totals are summed from both. The totals must come after the equipment
 * stage, or they would miss its share. Without a hero record both helpers return at once and the
 * equipment parts stay as a new WarriorInfo has them.
 */
#include "data/rules/EnemyFormulaManager.h"

#include "data/content/GameEquip.h"
#include "data/rules/CurrentHero.h"
#include "data/rules/FormulaManagerNew.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/LogOnce.h"
#include "data/profile/UserWarrior.h"

namespace {

// Unlike the hero's, an enemy's record visits the cloak and not the hero skin.
constexpr EquipmentType kEnemyEquipTypes[] = {
    EquipmentType::Helmet, EquipmentType::Chest, EquipmentType::Legs,  EquipmentType::Cloak,   EquipmentType::Gloves,
    EquipmentType::Necklace, EquipmentType::Ring, EquipmentType::Shoes, EquipmentType::Glasses,
};

// Also the size of kWeaponSlotFields, so a further slot needs its own row of fields there.
constexpr int kEnemyWeaponSlots = 3;

// Pointers to members let a single loop fill the three numbered groups of fields in WarriorInfo.
struct WeaponSlotFields {
    float WarriorInfo::*attack;
    int WarriorInfo::*level;
    int WarriorInfo::*rarity;
};

// The index is the weapon slot's key: slot 0 fills the fields numbered 1.
constexpr WeaponSlotFields kWeaponSlotFields[kEnemyWeaponSlots] = {
    {&WarriorInfo::weapon_1_Atk, &WarriorInfo::weapon_level_1, &WarriorInfo::weapon_rarity_1},
    {&WarriorInfo::weapon_2_Atk, &WarriorInfo::weapon_level_2, &WarriorInfo::weapon_rarity_2},
    {&WarriorInfo::weapon_3_Atk, &WarriorInfo::weapon_level_3, &WarriorInfo::weapon_rarity_3},
};

void LogWrongClass(int itemId, const char* kind) {
    // The kind is part of the key, so an item misused both as a weapon and as equipment is logged
    // once for each.
    LogOnce(eng::Format("enemy-{0}-{1}", kind, itemId), eng::LogLevel::Error,
            eng::Format("EnemyFormulaManager: item {0} is worn as a {1} but is none; it adds nothing", itemId, kind));
}

}  // namespace

WarriorInfo EnemyFormulaManager::CalculateEnemyAbilitiesValue(const ExtraAbilitiesData& in,
                                                              const UserWarrior* in_warrior) {
    WarriorInfo result;
    result.basicHp = in.hp;
    result.basicFp = 100;
    result.basicATK = in.attack;
    result.basicDEF = in.defense;
    result.basicCriticalChance = in.criticalChangeRate;
    result.basicCriticalDamage = in.criticalDamageRate;

    // From here to the dodge time the values are fixed: neither the bonus block nor equipment
    // changes them.
    result.dodgeChangeRate = 0;
    result.skillDamage = 0;
    result.rageDamage = 1;
    result.counterAttackDamage = 1;
    result.backstabAttackDamage = 1;
    result.sprintAttackDamage = 1;
    result.runSpeed = 1;
    result.attackSpeed = FormulaManagerNew::basicAttackSpeed;
    result.fasterReloadSpeed = FormulaManagerNew::basicFasterReloadSpeed;
    result.hpPotionLimit = FormulaManagerNew::basicHpPotionLimit;
    result.dodgeEffectiveTime = FormulaManagerNew::basicDodgeEffectiveTime;

    AddWeapon(in_warrior, result);
    for (EquipmentType type : kEnemyEquipTypes) AddEquipEffect(type, in_warrior, result);

    result.combatItemType = SubActionButtonMode::HpPotion;
    // Hit points have no share from equipment, unlike attack and defence below.
    result.hp = result.basicHp;
    result.fp = result.basicFp;
    result.attack = result.basicATK + result.attackFromEquip;
    result.defense = result.basicDEF + result.defFromEquip;
    result.criticalChangeRate = result.basicCriticalChance + result.criticalChangeRateFromEquip;
    result.criticalDamageRate = result.basicCriticalDamage + result.criticalDamageFromEquip;

    // Elemental values bypass equipment. The block's light values become the thunder ones, and its
    // Def values the resistances.
    result.fireDamage = in.fireDamage;
    result.iceDamage = in.iceDamage;
    result.thunderDamage = in.lightDamage;
    result.fireResist = in.fireDef;
    result.iceResist = in.iceDef;
    result.thunderResist = in.lightDef;
    return result;
}

void EnemyFormulaManager::AddWeapon(const UserWarrior* in_warrior, WarriorInfo& result) {
    if (in_warrior == nullptr) return;
    for (int i = 0; i < kEnemyWeaponSlots; ++i) {
        const auto slot = in_warrior->warriorWeaponSlot.find(i);
        if (slot == in_warrior->warriorWeaponSlot.end()) continue;
        // The weapon slot holds a bag id, so the item itself comes from the gear bag. An id not
        // found there is passed over without a log.
        const auto item = in_warrior->warriorGearSlot.find(slot->second);
        if (item == in_warrior->warriorGearSlot.end() || !item->second) continue;
        const auto* weapon = dynamic_cast<const GameWeapon*>(item->second.get());
        if (weapon == nullptr) {
            LogWrongClass(item->second->itemId, "weapon");
            continue;
        }
        const WeaponSlotFields& fields = kWeaponSlotFields[i];
        result.*fields.attack = static_cast<float>(weapon->weaponAttack);
        result.*fields.level = weapon->itemMainLevel;
        result.*fields.rarity = CommonUtil::ConvertRarityToInt(weapon->itemRarity);
        // All three weapons fill their own fields, but only the one in hand counts towards attack.
        // With weapons of 30, 40 and 50, current slot 1 and a basic attack of 25, attackFromEquip
        // is 40 and the total 65.
        if (i == in_warrior->warriorCurrentWeapon) {
            result.attackFromEquip = static_cast<float>(weapon->weaponAttack);
            result.currentWeaponVarience = FormulaManagerNew::CalValanceByWeaponType(weapon->weaponType);
        }
    }
}

void EnemyFormulaManager::AddEquipEffect(EquipmentType equipType, const UserWarrior* warrior, WarriorInfo& result) {
    if (warrior == nullptr) return;
    for (const WornPiece& worn : CurrentHero::WornOfType(*warrior, equipType)) {
        // WornOfType also returns entries whose id names no item.
        if (worn.item == nullptr) continue;
        const auto* piece = dynamic_cast<const GameEquip*>(worn.item);
        if (piece == nullptr) {
            LogWrongClass(worn.item->itemId, "piece of equipment");
            continue;
        }
        // Adds up over all pieces and types, so two rings of 6 give 12. The result must therefore
        // be a fresh record, or earlier defence would be counted again.
        result.defFromEquip += static_cast<float>(piece->getEquipDef(false));
    }
}
