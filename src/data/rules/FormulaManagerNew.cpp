/*
 * Turns a warrior's stats and worn gear into one WarriorInfo record, and condenses such a record
 * into damage, toughness, skill and total power. CalculatePlayerAbilitiesValue sets the basics,
 * lets AddEquipEffect add the gear type by type, and then derives the final values from the sums.
 * Gear contributions are added onto the record's fields, so starting values must be in place
 * before the gear and the derived values must come after it. Add-on effects and stones find their
 * fields through one table, kEffectTargets. CalculateTotalPower builds its own record from the
 * warrior and writes only the power figures to the caller's.
 */
#include "data/rules/FormulaManagerNew.h"

#include <algorithm>
#include <cmath>

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"
#include "data/rules/CurrentHero.h"
#include "data/rules/EquipGrowth.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/Debug.h"
#include "data/profile/LogOnce.h"
#include "data/profile/UserWarrior.h"

namespace {

// The equipment types the hero's record is built from, in order; the cloak is not among them.
constexpr EquipmentType kPlayerEquipTypes[] = {
    EquipmentType::Helmet, EquipmentType::Chest,   EquipmentType::Legs,
    EquipmentType::Gloves, EquipmentType::Necklace, EquipmentType::Ring,
    EquipmentType::Shoes,  EquipmentType::Glasses, EquipmentType::Skin,
};

// How an add-on value is applied: as it is, times 0.01, divided by 100, or (stones only) as the
// rounded-up percent of the piece's main value.
enum class Scale { One, TimesHundredth, PerHundred, PercentOfMainValue };

// PercentOfMainValue falls to the default and comes back unscaled, because it needs the piece's
// main value; AddAbilityToWarriorInfo handles that case itself and does not call this for it.
float Scaled(float v, Scale scale) {
    switch (scale) {
        case Scale::TimesHundredth: return v * 0.01f;
        case Scale::PerHundred: return v / 100.0f;
        default: return v;
    }
}

// The field an effect raises, for an add-on effect and for a stone.
struct EffectTarget {
    // An add-on and a stone of the same effect may feed different fields. HpUp shows why: the
    // add-on goes to hpAddOn, applied later as a percent of the total, while the stone goes to
    // hpFromEquip as a flat amount.
    EffectType effect;
    float WarriorInfo::*addOnField;
    Scale addOnScale;
    float WarriorInfo::*stoneField;
    Scale stoneScale;
};

using W = WarriorInfo;
constexpr Scale kOne = Scale::One;
constexpr Scale kHundredth = Scale::TimesHundredth;
constexpr Scale kPerHundred = Scale::PerHundred;
constexpr Scale kOfMain = Scale::PercentOfMainValue;

// One row per effect. TimesHundredth and PerHundred are kept apart because 0.01f is not exact, so
// multiplying by it and dividing by 100 can differ in the last bit. PercentOfMainValue may stand
// only in the stone column, since the add-on path would apply it as a plain value.
constexpr EffectTarget kEffectTargets[] = {
    {EffectType::HpUp, &W::hpAddOn, kOne, &W::hpFromEquip, kOfMain},
    {EffectType::AttackUp, &W::attackAddOn, kOne, &W::attackFromEquip, kOfMain},
    {EffectType::CriticalChance, &W::criticalChangeRateFromEquip, kOne, &W::criticalChangeRateFromEquip, kOne},
    {EffectType::CriticalDamage, &W::criticalDamageFromEquip, kOne, &W::criticalDamageFromEquip, kOne},
    {EffectType::DefUp, &W::defAddOn, kOne, &W::defFromEquip, kOfMain},
    {EffectType::ApUp, &W::fpFromEquip, kOne, &W::fpFromEquip, kOfMain},
    {EffectType::SPSpeedUp, &W::spSpeed, kOne, &W::spSpeed, kOne},
    {EffectType::PickCoinUp, &W::coinBonus, kHundredth, &W::coinBonus, kHundredth},
    {EffectType::DashAttackUp, &W::sprintAttackDamage, kHundredth, &W::sprintAttackDamage, kPerHundred},
    {EffectType::PotionEffectUp, &W::hpPotionEffectBonus, kOne, &W::hpPotionEffectBonus, kOne},
    {EffectType::XPPlus, &W::expBonus, kHundredth, &W::expBonus, kHundredth},
    {EffectType::RareItemUp, &W::rareItemBonus, kOne, &W::rareItemBonus, kOne},
    {EffectType::CounterAttackUp, &W::comboAtk, kHundredth, &W::comboAtk, kHundredth},
    {EffectType::SkillDamageUp, &W::rageDamage, kHundredth, &W::rageDamage, kHundredth},
    {EffectType::DodgeUp, &W::dodgeChangeRate, kOne, &W::dodgeChangeRate, kOne},
    {EffectType::BackstabAttackUp, &W::backstabAttackDamage, kHundredth, &W::backstabAttackDamage, kPerHundred},
    {EffectType::AddFireDef, &W::fireDefAddOn, kOne, &W::fireResistFromEquip, kOfMain},
    {EffectType::AddIceDef, &W::iceDefAddOn, kOne, &W::iceResistFromEquip, kOfMain},
    {EffectType::AddLightDef, &W::thunderDefAddOn, kOne, &W::thunderResistFromEquip, kOfMain},
    {EffectType::AddFireAtk, &W::fireDamageAddOn, kOne, &W::fireDamageFromEquip, kOfMain},
    {EffectType::AddIceAtk, &W::iceDamageAddOn, kOne, &W::iceDamageFromEquip, kOfMain},
    {EffectType::AddLightAtk, &W::thunderDamageAddOn, kOne, &W::thunderDamageFromEquip, kOfMain},
    {EffectType::BombDamage, &W::skillDamageAddOn, kOne, &W::skillDamage, kOfMain},
    {EffectType::CritDef, &W::criticalResist, kOne, &W::criticalResist, kOne},
};

// A null result means the effect has no row, which the caller treats as an effect that changes
// nothing.
const EffectTarget* FindEffectTarget(EffectType effect) {
    for (const auto& target : kEffectTargets) {
        if (target.effect == effect) return &target;
    }
    return nullptr;
}

// Slots 0 to 3 are rated; these numbers are the keys looked up in warriorWeaponSlot.
constexpr int kRatedWeaponSlots = 4;
constexpr float kUnarmedWeaponBase = 40.0f;

// The secondary value of a body piece goes to the field of its trait.
void AddSecondaryValue(WarriorInfo& result, EffectType trait, float s) {
    // Traits without a case add nothing, so a new secondary trait needs its own line here.
    switch (trait) {
        case EffectType::AttackUp: result.attackFromEquip += s; break;
        case EffectType::ApUp: result.fpFromEquip += s; break;
        case EffectType::AddFireDef: result.fireResistFromEquip += s; break;
        case EffectType::AddIceDef: result.iceResistFromEquip += s; break;
        case EffectType::AddLightDef: result.thunderResistFromEquip += s; break;
        case EffectType::BombDamage: result.skillDamage += s; break;
        case EffectType::CritDef: result.criticalResist += s; break;
        default: break;
    }
}

// Adds one piece in three parts: the main value, the extra that its type carries, and its add-on
// effects. The record is only added to, so the order of pieces matters no more than float
// rounding.
void AddPiece(const GameEquip& piece, WarriorInfo& result) {
    const auto v = static_cast<float>(piece.getEquipFinalValue(false));
    // The main value counts once, as health when the piece has an effect type and as defence when
    // it has none.
    if (piece.effectType != EffectType::None) {
        result.hpFromEquip += v;
    } else {
        result.defFromEquip += v;
    }
    switch (piece.equipType) {
        case EquipmentType::Helmet:
        case EquipmentType::Chest:
        case EquipmentType::Legs: {
            const int s = piece.getEquipSecondaryValue(false);
            // A secondary value below 1 ends the case before the trait lookup; the add-on effects
            // after the switch are still applied.
            if (s < 1) break;
            if (const auto trait = StaticWeaponData::GetEquipTrait(piece.itemId)) {
                AddSecondaryValue(result, *trait, static_cast<float>(s));
            }
            break;
        }
        case EquipmentType::Necklace:
        case EquipmentType::Ring: result.skillDamage += static_cast<float>(piece.equipSkillDamage); break;
        default: break;
    }
    for (const AddonEffectClass& effect : piece.addOnEffect) {
        FormulaManagerNew::AddAbilityToWarriorInfo(result, effect.effectType, effect.effectValue,
                                                   piece.getEquipDef(false), piece.itemMainLevel, false,
                                                   piece.equipType);
    }
}

// The weapon base attack that rates a weapon slot: the weapon's type when the slot holds a
// weapon, bare hands otherwise.
float RatedWeaponBase(const UserWarrior& warrior, int slot) {
    // Two lookups lead to the weapon: the slot number gives a gear key, and the gear key gives the
    // item. An empty slot, a dangling key, a null item or an item that is no weapon all rate as
    // bare hands.
    const auto entry = warrior.warriorWeaponSlot.find(slot);
    if (entry == warrior.warriorWeaponSlot.end()) return kUnarmedWeaponBase;
    const auto item = warrior.warriorGearSlot.find(entry->second);
    if (item == warrior.warriorGearSlot.end() || !item->second || item->second->itemType != ItemType::Weapon) {
        return kUnarmedWeaponBase;
    }
    const auto* weapon = dynamic_cast<const GameWeapon*>(item->second.get());
    if (weapon == nullptr) return kUnarmedWeaponBase;
    return EquipGrowth::CalculateBaseAttackByWeaponType(weapon->weaponType);
}

// The mean of the four slots in double, so that four equal slots give exactly that slot's value.
float MeanOfSlots(const float (&values)[kRatedWeaponSlots]) {
    double sum = 0.0;
    for (float v : values) sum += v;
    return static_cast<float>(sum / kRatedWeaponSlots);
}

}  // namespace

// The steps depend on their order: refresh, basics, starting factors, gear, then derived values.
// The unnamed parameters do not affect the result.
WarriorInfo FormulaManagerNew::CalculatePlayerAbilitiesValue(UserWarrior& warrior, int, eng::GameObject*) {
    WarriorInfo result;
    // Runs before any stat of the warrior is read, so the basics below rest on the refreshed
    // attributes.
    CommonUtil::RefreshAllAttributeByAbility(warrior);
    const int L = warrior.warriorLv;

    // Level growth counts the levels above the first: level 1 adds nothing, and level 10 adds 9 to
    // attack and defence and 9 times the ratio to health.
    result.basicHp = warrior.warriorMaxHp + static_cast<float>(CommonUtil::DEF_TO_HP_Ratio_For_Equip * (L - 1));
    result.basicFp = warrior.warriorMaxFp;
    result.basicATK = warrior.warriorAtk + static_cast<float>(L - 1);
    result.basicDEF = warrior.warriorDef + static_cast<float>(L - 1);
    result.basicCriticalChance = warrior.warriorCriticalChance;
    result.basicCriticalDamage = warrior.warriorCriticalDamage;
    // An intelligence of 10 gives 5 * (10 + 20) = 150. Gear adds to this field later, so it must
    // be set before the gear loop.
    result.skillDamage = static_cast<float>(EquipGrowth::SkillDamageScale * (warrior.warriorIntelligence + 20));

    // These factors start at 1, meaning no bonus, and gear adds fractions to them.
    // CalculateTotalPower subtracts the 1 again, so assigning them after the gear loop would erase
    // the bonuses.
    result.rageDamage = 1;
    result.counterAttackDamage = 1;
    result.backstabAttackDamage = 1;
    result.sprintAttackDamage = 1;
    result.fasterReloadSpeed = basicFasterReloadSpeed;
    result.attackSpeed = basicAttackSpeed;
    result.hpPotionLimit = basicHpPotionLimit;
    result.combatItemCarryLimit = basicBombLimit;
    result.dodgeEffectiveTime = basicDodgeEffectiveTime;

    for (EquipmentType type : kPlayerEquipTypes) AddEquipEffect(type, warrior, result);

    result.runSpeed = 1;
    result.weaponReduceEnergy = 5;
    result.weaponAtk = 1;
    result.weaponReduceEnergy = std::max(4.0f, result.weaponReduceEnergy);

    // the potion follows the profile's hero record; a record built with no profile uses its own
    const UserWarrior* current = CurrentHero::Record();
    const int combatItemLevel = current ? current->combatItemlevel : warrior.combatItemlevel;
    result.combatItemEffect = static_cast<float>(EquipGrowth::getPotionByLevel(combatItemLevel));
    result.currentWeaponVarience = 0;

    // The percents are summed before they are applied, so they do not compound: a basic attack of
    // 100 with 20 percent gives 120.
    result.attack = (result.basicATK + result.currentWeaponVarience) *
                    ((result.attackUpEffectFromEquip + result.attackAddOn) / 100.0f + 1.0f);
    result.hpPotionLimit = basicHpPotionLimit;
    // Flat health from gear is added before the percent, so the percent raises it too; hpModify
    // then scales the whole. Basic 300, gear 100 and 10 percent give 440 before hpModify.
    result.hp = (result.basicHp + result.hpFromEquip) * (result.hpAddOn / 100.0f + 1.0f);
    result.hp = result.hp * result.hpModify;
    result.defense = (result.basicDEF + result.defFromEquip) * (result.defAddOn / 100.0f + 1.0f);
    result.fp = result.basicFp + result.fpFromEquip;
    result.criticalChangeRate = result.basicCriticalChance + result.criticalChangeRateFromEquip;
    result.criticalDamageRate = result.basicCriticalDamage + result.criticalDamageFromEquip;

    // Counts whole steps of 75 attack, starting at 1, and needs the final attack from above. An
    // attack of 160 gives 3 steps, so an elemental add-on of 2 is worth 6; the values from stones
    // and pieces are not multiplied.
    const auto attackSteps = static_cast<float>(static_cast<int>(result.attack / 75.0f + 1.0f));
    result.fireDamage = result.fireDamageFromEquip + result.fireDamageAddOn * attackSteps;
    result.iceDamage = result.iceDamageFromEquip + result.iceDamageAddOn * attackSteps;
    result.thunderDamage = result.thunderDamageFromEquip + result.thunderDamageAddOn * attackSteps;

    // The same stepping for resistances, by 150 of the final health: 449 gives 3 steps and 450
    // gives 4.
    const auto hpSteps = static_cast<float>(static_cast<int>(result.hp / 150.0f + 1.0f));
    result.iceResist = result.iceResistFromEquip + result.iceDefAddOn * hpSteps;
    result.fireResist = result.fireResistFromEquip + result.fireDefAddOn * hpSteps;
    result.thunderResist = result.thunderResistFromEquip + result.thunderDefAddOn * hpSteps;

    result.fasterReloadSpeed = std::clamp(result.fasterReloadSpeed, 10.0f, 13.0f);
    // The bonus is a percent of the potion amount: 200 with a bonus of 50 gives 300.
    result.combatItemFinalEffect = result.combatItemEffect * (result.hpPotionEffectBonus / 100.0f + 1.0f);
    // Capped only after the gear has been summed, which limits the matching factor in
    // CalculateTotalPower to 1.1.
    if (result.criticalResist > 100.0f) result.criticalResist = 100.0f;
    return result;
}

// Adds onto result without resetting it, so calling it twice for one type counts that gear twice.
void FormulaManagerNew::AddEquipEffect(EquipmentType equipType, const UserWarrior& warrior, WarriorInfo& result) {
    for (const WornPiece& worn : CurrentHero::WornOfType(warrior, equipType)) {
        if (worn.item == nullptr) continue;
        // Both the item type and the class must fit. A piece that fails either test is logged and
        // skipped, and the remaining pieces still count.
        const auto* piece = worn.item->itemType == ItemType::Equipment ? dynamic_cast<const GameEquip*>(worn.item)
                                                                       : nullptr;
        if (piece == nullptr) {
            Debug::LogError(eng::Format("[WRONG TYPE]{0} wrong {1}", worn.slotValue, worn.item->itemId));
            continue;
        }
        AddPiece(*piece, result);
    }
}

// Add-ons and stones share the table but not the arithmetic. An add-on is weighted and rounded by
// CalAddOnValue and then scaled; a stone skips that weighting and may use equipValue, the piece's
// main value.
void FormulaManagerNew::AddAbilityToWarriorInfo(WarriorInfo& result, EffectType effect, float _value,
                                                int equipValue, int level, bool isStone, EquipmentType equipType) {
    const EffectTarget* target = FindEffectTarget(effect);
    if (target == nullptr) return;
    if (!isStone) {
        // Rounding to a whole number comes before scaling. An AttackUp of 10 is weighted to 2.5,
        // rounded to 3 and added as 3; a PickCoinUp of 7 is added as 0.07.
        const auto v = static_cast<float>(CalAddOnValue(effect, equipValue, level, _value, equipType));
        result.*(target->addOnField) += Scaled(v, target->addOnScale);
        return;
    }
    // a stone's value is a percent of the piece's main value, or is taken as it is
    const float value = target->stoneScale == Scale::PercentOfMainValue
                            ? std::ceil(_value * static_cast<float>(equipValue)) * 0.01f
                            : Scaled(_value, target->stoneScale);
    // The ceiling was taken before the multiplication by 0.01, so hundredths survive: 2.5 percent
    // of 33 is 82.5, then 83, then 0.83.
    result.*(target->stoneField) += value;
}

// Only the effect and its value decide the result. The weight comes before the ceiling, so a
// BombDamage of 7 becomes 3.5 and then 4, and a CritDef of 1.2 becomes 2.4 and then 3.
int FormulaManagerNew::CalAddOnValue(EffectType effectType, int, int, float value, EquipmentType) {
    switch (effectType) {
        case EffectType::AttackUp:
        case EffectType::AddFireAtk:
        case EffectType::AddIceAtk:
        case EffectType::AddLightAtk: value *= 0.25f; break;
        case EffectType::CounterAttackUp:
        case EffectType::BombDamage: value *= 0.5f; break;
        case EffectType::BackstabAttackUp:
        case EffectType::CritDef: value = value + value; break;
        default: break;
    }
    return static_cast<int>(std::ceil(value));
}

// The effects answered with false are exactly those whose stone scale in kEffectTargets is
// PercentOfMainValue, so a change to one list should be checked against the other. An effect not
// listed counts as a percent.
bool FormulaManagerNew::IsAddOnPercent(EffectType effectType) {
    switch (effectType) {
        case EffectType::HpUp:
        case EffectType::AttackUp:
        case EffectType::DefUp:
        case EffectType::ApUp:
        case EffectType::AddFireDef:
        case EffectType::AddIceDef:
        case EffectType::AddLightDef:
        case EffectType::AddFireAtk:
        case EffectType::AddIceAtk:
        case EffectType::AddLightAtk:
        case EffectType::BombDamage: return false;
        default: return true;
    }
}

// Guns and rifles cost nothing and the heavy tool costs the most, 15; a type without a case costs
// 10.
int FormulaManagerNew::getUseWeaponEnergy(WeaponType in_type) {
    switch (in_type) {
        case WeaponType::Punch: return 5;
        case WeaponType::Gun: return 0;
        case WeaponType::DaggerWeapon: return 5;
        case WeaponType::SingleHandWeapon: return 8;
        case WeaponType::TwoHandSword: return 12;
        case WeaponType::SingleHandAxe: return 8;
        case WeaponType::KatarWeapon: return 5;
        case WeaponType::HeavyToolWeapon: return 15;
        case WeaponType::SamuraiSword: return 8;
        case WeaponType::SpearWeapon: return 9;
        case WeaponType::TwoHandHammer:
        case WeaponType::TwoHandAxe: return 12;
        case WeaponType::TwoHandRifle: return 0;
        default: return 10;
    }
}

// Daggers and katars have the smallest value, 4, and guns and rifles the largest, 12; a type
// without a case gets 10, as Punch does.
float FormulaManagerNew::CalValanceByWeaponType(WeaponType weaponType) {
    switch (weaponType) {
        case WeaponType::Punch: return 10;
        case WeaponType::Gun: return 12;
        case WeaponType::DaggerWeapon: return 4;
        case WeaponType::SingleHandWeapon: return 5;
        case WeaponType::TwoHandSword: return 8;
        case WeaponType::SingleHandAxe: return 6;
        case WeaponType::KatarWeapon: return 4;
        case WeaponType::HeavyToolWeapon: return 9;
        case WeaponType::SamuraiSword: return 5;
        case WeaponType::SpearWeapon: return 6;
        case WeaponType::TwoHandHammer:
        case WeaponType::TwoHandAxe: return 8;
        case WeaponType::TwoHandRifle: return 12;
        default: return 10;
    }
}

// Writes only damageDPS, toughness, skillPower and power to finalResult. Its other fields are
// neither read nor changed, because the inputs come from a record calculated here.
void FormulaManagerNew::CalculateTotalPower(WarriorInfo& finalResult, UserWarrior& warrior, eng::GameObject*) {
    // every slot is rated on the same record; only the weapon factor differs between slots
    const WarriorInfo R = CalculatePlayerAbilitiesValue(warrior);
    // Defence 100, resistances of 30 each, health 400, a potion effect of 40 and a critical resist
    // of 100 give (100 + 30 + 100 + 30) * 1.1 = 286.
    const float t = (R.defense + (R.fireResist + R.iceResist + R.thunderResist) / 3.0f + R.hp * 0.25f +
                     R.combatItemFinalEffect * 3.0f * 0.25f) *
                    (R.criticalResist * 0.001f + 1.0f);
    // Only the part of a factor above 1 counts, so a hero without such bonuses gets 0. A backstab
    // factor of 1.5 adds 0.04, and a sprint factor of 1.5 adds 0.12.
    const float k = (R.backstabAttackDamage - 1.0f) * 0.08f + (R.sprintAttackDamage - 1.0f) * 0.24f +
                    (R.rageDamage - 1.0f) * R.spSpeed * 0.15f;
    // The product of three growth factors less 1, so neutral inputs give 0. An energy sum of 100
    // gives 1.02, a skill tree of 10 gives 1.1, and together they yield 0.122. The max keeps a
    // negative sum from turning the root into NaN.
    const float skillFactor =
        (std::sqrt(std::max(0.0f, R.fp + (R.fpSpeed - 1.0f) * 100.0f)) * 0.002f + 1.0f) *
            (R.skillTreeTotalPower * 0.01f + 1.0f) * (static_cast<float>(R.CardSpecialEffect) * 0.0001f + 1.0f) -
        1.0f;

    float d[kRatedWeaponSlots];
    float toughness[kRatedWeaponSlots];
    float s[kRatedWeaponSlots];
    for (int i = 0; i < kRatedWeaponSlots; ++i) {
        // A base attack of 19.4 gives a weight of 1 and a higher base a smaller one; the unarmed
        // base of 40 gives about 0.70.
        const float w = std::sqrt(EquipGrowth::AvgWeaponAtk / RatedWeaponBase(warrior, i));
        // Elemental damage is added after the combo and critical factors and gains nothing from
        // them. Attack 100, no combo, critical rate 20 with damage 50, elements totalling 15 and
        // an attack speed of 1 give (105 + 15) * 0.1 = 12.
        d[i] = (R.attack * (R.comboAtk + 1.0f) * (R.criticalChangeRate * 0.00005f * R.criticalDamageRate + 1.0f) +
                R.fireDamage + R.iceDamage + R.thunderDamage) *
               R.attackSpeed * 0.1f;
        d[i] = d[i] * w;
        // The weapon weight touches only the attack part. With the present scales the second term
        // equals the skill damage itself: (150 + 150) * 2.5 / 5 = 150.
        const float z = (R.attack * k) * w + (R.skillDamage + R.skillDamage) * EquipGrowth::WeaponScale /
                                                 static_cast<float>(EquipGrowth::SkillDamageScale);
        // The skill factor also raises the slot's weapon damage: d of 12, z of 150 and a factor of
        // 0.122 give 150 + 162 * 0.122, about 169.8.
        s[i] = z + (d[i] + z) * skillFactor;
        toughness[i] = t;
    }
    finalResult.damageDPS = MeanOfSlots(d);
    finalResult.toughness = MeanOfSlots(toughness);
    finalResult.skillPower = MeanOfSlots(s);
    finalResult.power = finalResult.damageDPS + finalResult.toughness + finalResult.skillPower;
}
