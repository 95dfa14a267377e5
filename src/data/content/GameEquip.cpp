/*
 * Works out the main and secondary values of equipment and weapons, either from the stored value
 * or, when zeroQuality is set, from the growth rules at quality 0 for the item's id and level. The
 * final values build on that main value and add a third for pieces without a trait, while the
 * secondary values scale it by a factor chosen by the trait. Traits are looked up by item id, not
 * read from the item's own effectType. The copyFrom overrides let GameItem copy the shared fields,
 * then add those of the subclass.
 */
#include "data/content/GameEquip.h"

#include <cmath>

#include "data/content/StaticWeaponData.h"
#include "data/rules/EquipGrowth.h"
#include "data/profile/CommonUtil.h"

namespace {

// A trait is an entry of the trait table whose value is not None.
bool HasTrait(int itemId) {
    const auto trait = StaticWeaponData::GetEquipTrait(itemId);
    return trait.has_value() && *trait != EffectType::None;
}

}  // namespace

int GameEquip::getEquipDef(bool zeroQuality) const {
    // The defence is held as a float and the cast below cuts its fraction: 12.7 is reported as 12.
    const float d = zeroQuality ? EquipGrowth::CalculateNewDefForEquip(itemId, itemMainLevel, 0) : equipDef;
    return static_cast<int>(d);
}

int GameEquip::getEquipSkillDamage(bool zeroQuality) const {
    return zeroQuality ? EquipGrowth::CalculateNewSkillDamageForEquip(itemId, itemMainLevel, 0) : equipSkillDamage;
}

int GameEquip::getEquipFinalValue(bool zeroQuality) const {
    int v = getEquipDef(zeroQuality);
    if (effectType == EffectType::HpUp) v *= CommonUtil::DEF_TO_HP_Ratio_For_Equip;
    const bool bodyPiece = equipType == EquipmentType::Helmet || equipType == EquipmentType::Chest ||
                           equipType == EquipmentType::Legs;
    // Multiplying before dividing keeps the third: 10 * 4 / 3 gives 13, whereas 4 / 3 alone would
    // be 1 in whole numbers. The HP conversion above comes first, so the bonus applies to the
    // converted value.
    if (bodyPiece && !HasTrait(itemId)) v = v * 4 / 3;
    return v;
}

int GameEquip::getEquipSecondaryValue(bool zeroQuality) const {
    const auto trait = StaticWeaponData::GetEquipTrait(itemId);
    // An id absent from the trait table stops here; a listed trait of None reaches the default
    // case and gives 0 as well.
    if (!trait) return 0;
    const int d = getEquipDef(zeroQuality);
    switch (*trait) {
        case EffectType::ApUp:
            return static_cast<int>(
                std::ceil(static_cast<float>(d * CommonUtil::StaminaToAP_ForPoint) * 0.2f / 3.0f));
        case EffectType::AddFireDef:
        case EffectType::AddIceDef:
        case EffectType::AddLightDef: return d;
        case EffectType::BombDamage:
        // Rounded up, so a small positive defence still counts: 10 * 0.4 / 3 is about 1.33 and
        // becomes 2.
        case EffectType::CritDef: return static_cast<int>(std::ceil(static_cast<float>(d) * 0.4f / 3.0f));
        default: return 0;
    }
}

void GameEquip::copyFrom(const IContent* source) {
    const auto* other = dynamic_cast<const GameEquip*>(source);
    if (other == nullptr) return;
    // The base copy also passes the level and level cap through their limiting setters.
    GameItem::copyFrom(other);
    equipType = other->equipType;
    // Going through the getter drops the fraction, so a source defence of 12.7 is 12 in the copy.
    equipDef = static_cast<float>(other->getEquipDef(false));
    equipSkillDamage = other->equipSkillDamage;
    extraUMA = other->extraUMA;
    effectType = other->effectType;
    addOnEffect = other->addOnEffect;
}

int GameWeapon::getWeaponAttack(bool zeroQuality) const {
    return zeroQuality ? EquipGrowth::CalculateNewAttackForWeapon(itemId, itemMainLevel, 0) : weaponAttack;
}

int GameWeapon::getEquipFinalValue(bool zeroQuality) const {
    const int a = getWeaponAttack(zeroQuality);
    // Unlike equipment, any weapon without a trait gets the extra third, whatever its weapon type:
    // attack 10 becomes 13.
    return HasTrait(itemId) ? a : a * 4 / 3;
}

int GameWeapon::getEquipSecondaryValue(bool zeroQuality) const {
    const auto trait = StaticWeaponData::GetEquipTrait(itemId);
    if (!trait) return 0;
    switch (*trait) {
        case EffectType::AddFireAtk:
        case EffectType::AddIceAtk:
        case EffectType::AddLightAtk:
            // Half the attack, rounded up: 7 gives 4.
            return static_cast<int>(std::ceil(static_cast<float>(getWeaponAttack(zeroQuality)) * 0.5f));
        default: return 0;
    }
}

void GameWeapon::copyFrom(const IContent* source) {
    const auto* other = dynamic_cast<const GameWeapon*>(source);
    if (other == nullptr) return;
    GameItem::copyFrom(other);
    weaponType = other->weaponType;
    weaponAttack = other->weaponAttack;
    addOnEffect = other->addOnEffect;
}
