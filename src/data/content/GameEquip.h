#pragma once
// The two item kinds whose main value grows with level, rarity and quality: equipment (defence;
// heroes are equipment of type Skin, bombs of type Glasses) and weapons (attack). Both carry
// their add-on effects by value.
#include <vector>

#include "data/content/GameItem.h"
#include "data/rules/FighterRecords.h"

class GameEquip : public GameItem {
public:
    EquipmentType equipType = EquipmentType::FullOutfit;
    float equipDef = 0.0f;
    int extraUMA = 0;
    std::vector<AddonEffectClass> addOnEffect;
    int equipSkillDamage = 0;

    GameEquip() = default;
    // Sets only the id and type; the item type stays at its default.
    GameEquip(int id, EquipmentType type) {
        itemId = id;
        equipType = type;
    }

    EquipmentType getEquipType() const { return equipType; }
    void setEquipType(EquipmentType value) { equipType = value; }
    void setEquipDef(float value) { equipDef = value; }
    int getExtraUMA() const { return extraUMA; }
    void setExtraUMA(int value) { extraUMA = value; }
    const std::vector<AddonEffectClass>& getAddOnEffect() const { return addOnEffect; }
    void setAddOnEffect(std::vector<AddonEffectClass> value) { addOnEffect = std::move(value); }

    // zeroQuality asks for the value at quality 0, computed afresh by the growth rules; without
    // it the stored value is used.
    int getEquipDef(bool zeroQuality) const;
    int getEquipSkillDamage(bool zeroQuality) const;
    int getEquipFinalValue(bool zeroQuality) const;
    int getEquipSecondaryValue(bool zeroQuality) const;
    using GameItem::getEquipFinalValue;
    using GameItem::getEquipSecondaryValue;

    // Only another piece of equipment is copied; the stored defence arrives as a whole number.
    void copyFrom(const IContent* source) override;
};

class GameWeapon : public GameItem {
public:
    WeaponType weaponType = WeaponType::Punch;
    int weaponAttack = 0;
    std::vector<AddonEffectClass> addOnEffect;

    GameWeapon() = default;
    // Sets only the id and type (the battle's bare hands are id 0, Punch).
    GameWeapon(int id, WeaponType type) {
        itemId = id;
        weaponType = type;
    }

    WeaponType getWeaponType() const { return weaponType; }
    void setWeaponType(WeaponType value) { weaponType = value; }
    void setWeaponAttack(int value) { weaponAttack = value; }
    const std::vector<AddonEffectClass>& getAddOnEffect() const { return addOnEffect; }
    void setAddOnEffect(std::vector<AddonEffectClass> value) { addOnEffect = std::move(value); }

    int getWeaponAttack(bool zeroQuality) const;
    int getEquipFinalValue(bool zeroQuality) const;
    int getEquipSecondaryValue(bool zeroQuality) const;
    using GameItem::getEquipFinalValue;
    using GameItem::getEquipSecondaryValue;

    // Only another weapon is copied.
    void copyFrom(const IContent* source) override;
};
