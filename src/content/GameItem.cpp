/*
 * Keeps item records and the static table that supplies their fixed columns. A record is made or
 * copied as the class that fits it, and SetBackStaticContent refills its columns by itemId and
 * then recomputes the main value of equipment and weapons. Table reads go through Find, which
 * makes sure the table is built first; an id without a row yields neutral defaults instead of an
 * error.
 */
#include "content/GameItem.h"

#include "content/GameEquip.h"
#include "content/StaticWeaponData.h"
#include "rules/EquipGrowth.h"
#include "startup/CommonUtil.h"

// Only these two types have a record class of their own; the rest share the plain GameItem. The
// new record's itemType is not set here.
GameItemPtr GameItem::MakeForItemType(ItemType type) {
    switch (type) {
        case ItemType::Equipment: return std::make_shared<GameEquip>();
        case ItemType::Weapon: return std::make_shared<GameWeapon>();
        default: return std::make_shared<GameItem>();
    }
}

// The class is chosen by the object's real type, not by itemType, so a record whose itemType
// disagrees with its class still gets a copy of the right class.
GameItemPtr GameItem::Copy() const {
    GameItemPtr copy;
    if (dynamic_cast<const GameEquip*>(this) != nullptr) {
        copy = std::make_shared<GameEquip>();
    } else if (dynamic_cast<const GameWeapon*>(this) != nullptr) {
        copy = std::make_shared<GameWeapon>();
    } else {
        copy = std::make_shared<GameItem>();
    }
    copy->copyFrom(this);
    return copy;
}

// Keeps the level between 1 and MaxLevelWarrior; 0 and negative values become 1.
void GameItem::setItemMainLevel(int value) {
    if (value > CommonUtil::MaxLevelWarrior) {
        itemMainLevel = CommonUtil::MaxLevelWarrior;
    } else if (value <= 0) {
        itemMainLevel = 1;
    } else {
        itemMainLevel = value;
    }
}

// Only the upper end is limited; zero or a negative cap is stored as given.
void GameItem::setMaxLevelCap(int value) {
    maxLevelCap = value > CommonUtil::MaxLevelWarrior ? CommonUtil::MaxLevelWarrior : value;
}

void GameItem::copyFrom(const IContent* copyTarget) {
    const auto* source = dynamic_cast<const GameItem*>(copyTarget);
    // A null source, or content that is not a GameItem, leaves this record as it was.
    if (source == nullptr) return;
    bagId = source->bagId;
    itemId = source->itemId;
    itemType = source->itemType;
    materialType = source->materialType;
    // The level and the cap go through their setters, so an out-of-range value in the source is
    // clamped in the copy.
    setItemMainLevel(source->itemMainLevel);
    itemResearchLv = source->itemResearchLv;
    itemRarity = source->itemRarity;
    itemPurchaseCost = source->itemPurchaseCost;
    carryNumber = source->carryNumber;
    maxCarryNumber = source->maxCarryNumber;
    weight = source->weight;
    itemEffect = source->itemEffect;
    effectType = source->effectType;
    setMaxLevelCap(source->maxLevelCap);
    quality = source->quality;
    isLocked = source->isLocked;
    qv_itemType = source->qv_itemType;
}

void GameItem::SetBackStaticContent() {
    // Cards keep the columns they have; the lookups below would otherwise overwrite them.
    if (itemType == ItemType::Card) return;
    itemRarity = GameItemStaticData::GetRarityByItemId(itemId);
    itemPurchaseCost = GameItemStaticData::GetItemPurchaseCostByItemId(itemId);
    itemEffect = GameItemStaticData::GetItemEffectByItemId(itemId);
    effectType = GameItemStaticData::GetEffectTypeByItemId(itemId);
    maxCarryNumber = GameItemStaticData::GetMaxCarryNumberByItemId(itemId);
    materialType = GameItemStaticData::GetMaterialTypeByItemId(itemId);
    weight = GameItemStaticData::GetWeightByItemId(itemId);

    // An item whose type says equipment or weapon but whose record is of another class keeps
    // its restored columns and no main value is recomputed.
    if (itemType == ItemType::Equipment) {
        if (auto* equip = dynamic_cast<GameEquip*>(this)) {
            // Runs after the columns are restored, since the whole record is handed to the
            // calculation.
            equip->equipDef = EquipGrowth::CalculateNewDefForEquip(*equip);
            if (equip->equipType == EquipmentType::Necklace || equip->equipType == EquipmentType::Ring) {
                equip->equipSkillDamage = EquipGrowth::CalculateNewSkillDamageForEquip(itemId, itemMainLevel, quality);
            }
        }
    } else if (itemType == ItemType::Weapon) {
        if (auto* weapon = dynamic_cast<GameWeapon*>(this)) {
            weapon->weaponAttack = EquipGrowth::CalculateNewAttackForWeapon(*weapon);
        }
    }
}

// Both itemType and the class must agree for a value; otherwise the result is 0. The call with an
// argument goes to the subclass's own overload.
int GameItem::getEquipFinalValue() const {
    if (itemType == ItemType::Equipment) {
        if (const auto* equip = dynamic_cast<const GameEquip*>(this)) return equip->getEquipFinalValue(false);
    } else if (itemType == ItemType::Weapon) {
        if (const auto* weapon = dynamic_cast<const GameWeapon*>(this)) return weapon->getEquipFinalValue(false);
    }
    return 0;
}

int GameItem::getEquipSecondaryValue() const {
    if (itemType == ItemType::Equipment) {
        if (const auto* equip = dynamic_cast<const GameEquip*>(this)) return equip->getEquipSecondaryValue(false);
    } else if (itemType == ItemType::Weapon) {
        if (const auto* weapon = dynamic_cast<const GameWeapon*>(this)) return weapon->getEquipSecondaryValue(false);
    }
    return 0;
}

namespace {

// A function-local static is built on first use, so rows can be added safely from another file's
// start-up code.
std::map<int, GameItemStaticClass>& StaticContent() {
    static std::map<int, GameItemStaticClass> content;
    return content;
}

}  // namespace

const std::map<int, GameItemStaticClass>& GameItemStaticData::gameItemStaticContent() {
    // Reads trigger the build, but AddGameItemStaticContent goes straight to StaticContent, so
    // adding a row does not start it.
    StaticWeaponData::EnsureBuilt();
    return StaticContent();
}

void GameItemStaticData::AddGameItemStaticContent(int itemId, RarityType rarity, int cost, int itemEffect,
                                                  int maxCarryNumber, EffectType effect, MaterialType materialType,
                                                  float weight) {
    // try_emplace keeps the first row of an id and ignores later ones. The braces follow the
    // struct's field order, where effect comes before maxCarryNumber, unlike in the parameter
    // list.
    StaticContent().try_emplace(itemId, GameItemStaticClass{itemId, rarity, cost, itemEffect, effect, maxCarryNumber,
                                                            materialType, weight});
}

// Returns null for an unknown id. The pointer stays valid as rows are added, because std::map does
// not move its elements.
const GameItemStaticClass* GameItemStaticData::Find(int itemId) {
    const auto& content = gameItemStaticContent();
    const auto it = content.find(itemId);
    return it == content.end() ? nullptr : &it->second;
}

// This and the getters below each do their own lookup and turn a missing row into NoRank, None or
// 0.
RarityType GameItemStaticData::GetRarityByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->itemRarity : RarityType::NoRank;
}

int GameItemStaticData::GetItemPurchaseCostByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->itemPurchaseCost : 0;
}

int GameItemStaticData::GetItemEffectByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->itemEffect : 0;
}

EffectType GameItemStaticData::GetEffectTypeByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->effectType : EffectType::None;
}

int GameItemStaticData::GetMaxCarryNumberByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->maxCarryNumber : 0;
}

MaterialType GameItemStaticData::GetMaterialTypeByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->materialType : MaterialType::None;
}

float GameItemStaticData::GetWeightByItemId(int itemId) {
    const auto* row = Find(itemId);
    return row ? row->weight : 0.0f;
}
