/*
 * Creates, copies and restores item records, and holds the per-id table that restoring reads from.
 * A record's class and its itemType are separate facts: Copy goes by the class, MakeForItemType by
 * the type, and the recomputing and value queries require both to agree. SetBackStaticContent
 * first rewrites the catalogue columns from the table and then has the growth rules compute the
 * main value. Lookups go through gameItemStaticContent, which makes sure the catalogue is built
 * before the table is searched.
 */
#include "data/content/GameItem.h"

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"
#include "data/rules/EquipGrowth.h"
#include "data/profile/CommonUtil.h"

GameItemPtr GameItem::MakeForItemType(ItemType type) {
    switch (type) {
        case ItemType::Equipment: return std::make_shared<GameEquip>();
        case ItemType::Weapon: return std::make_shared<GameWeapon>();
        default: return std::make_shared<GameItem>();
    }
}

GameItemPtr GameItem::Copy() const {
    GameItemPtr copy;
    // Tests the real class instead of itemType, because a GameEquip made from an id and a type
    // still has the default item type and would otherwise lose its equipment fields.
    if (dynamic_cast<const GameEquip*>(this) != nullptr) {
        copy = std::make_shared<GameEquip>();
    } else if (dynamic_cast<const GameWeapon*>(this) != nullptr) {
        copy = std::make_shared<GameWeapon>();
    } else {
        copy = std::make_shared<GameItem>();
    }
    // copyFrom is virtual, so the override of the class just created runs and brings the subclass
    // fields along.
    copy->copyFrom(this);
    return copy;
}

void GameItem::setItemMainLevel(int value) {
    if (value > CommonUtil::MaxLevelWarrior) {
        itemMainLevel = CommonUtil::MaxLevelWarrior;
    } else if (value <= 0) {
        itemMainLevel = 1;
    } else {
        itemMainLevel = value;
    }
}

void GameItem::setMaxLevelCap(int value) {
    maxLevelCap = value > CommonUtil::MaxLevelWarrior ? CommonUtil::MaxLevelWarrior : value;
}

void GameItem::copyFrom(const IContent* copyTarget) {
    const auto* source = dynamic_cast<const GameItem*>(copyTarget);
    if (source == nullptr) return;
    bagId = source->bagId;
    itemId = source->itemId;
    itemType = source->itemType;
    materialType = source->materialType;
    // The setter enforces the level range on the copy, so a source still at the default level 0
    // yields a copy at level 1.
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
    // Cards keep the rarity, cost, effect and other columns they already have.
    if (itemType == ItemType::Card) return;
    // An id without a row gets the defaults from here on, such as NoRank and cost 0, replacing
    // whatever the item held.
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
            // The whole piece is passed, so this has to follow the column writes above; the rules
            // then see the restored rarity and effect.
            equip->equipDef = EquipGrowth::CalculateNewDefForEquip(*equip);
            // Other equipment types keep the skill damage they already hold.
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

namespace {

// Asks the equipment or weapon subclass, by the item's type; 0 for every other kind.
template <class Ask>
int AskPiece(const GameItem& item, Ask ask) {
    // Both the type and the class must match. A GameEquip whose itemType is still Material
    // therefore yields 0.
    if (item.itemType == ItemType::Equipment) {
        if (const auto* equip = dynamic_cast<const GameEquip*>(&item)) return ask(*equip);
    } else if (item.itemType == ItemType::Weapon) {
        if (const auto* weapon = dynamic_cast<const GameWeapon*>(&item)) return ask(*weapon);
    }
    return 0;
}

}  // namespace

int GameItem::getEquipFinalValue() const {
    // The false argument picks the subclass overload. A call without arguments would select this
    // very function again, through the subclass's using declaration, and never end.
    return AskPiece(*this, [](const auto& piece) { return piece.getEquipFinalValue(false); });
}

int GameItem::getEquipSecondaryValue() const {
    return AskPiece(*this, [](const auto& piece) { return piece.getEquipSecondaryValue(false); });
}

namespace {

// A static local is created on first use, so rows can be added even while other globals are still
// being initialised.
std::map<int, GameItemStaticClass>& StaticContent() {
    static std::map<int, GameItemStaticClass> content;
    return content;
}

}  // namespace

const std::map<int, GameItemStaticClass>& GameItemStaticData::gameItemStaticContent() {
    StaticWeaponData::EnsureBuilt();
    return StaticContent();
}

// Writes to the map directly and not through gameItemStaticContent, so adding a row does not call
// EnsureBuilt in the middle of the build.
void GameItemStaticData::AddGameItemStaticContent(int itemId, RarityType rarity, int cost, int itemEffect,
                                                  int maxCarryNumber, EffectType effect, MaterialType materialType,
                                                  float weight) {
    // The initialiser follows the struct's field order, where the effect type precedes the carry
    // limit; the parameters have those two the other way round. try_emplace leaves an existing row
    // untouched.
    StaticContent().try_emplace(itemId, GameItemStaticClass{itemId, rarity, cost, itemEffect, effect, maxCarryNumber,
                                                            materialType, weight});
}

namespace {

// One column of an id's row, or the column's default for an id without a row.
template <class T>
T ColumnOf(int itemId, T GameItemStaticClass::*column, T fallback) {
    // T is deduced from both the column and the fallback, so their types must match exactly: the
    // weight lookup needs 0.0f, as a plain 0 would not compile.
    const auto& content = GameItemStaticData::gameItemStaticContent();
    const auto it = content.find(itemId);
    return it == content.end() ? fallback : it->second.*column;
}

}  // namespace

RarityType GameItemStaticData::GetRarityByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::itemRarity, RarityType::NoRank);
}

int GameItemStaticData::GetItemPurchaseCostByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::itemPurchaseCost, 0);
}

int GameItemStaticData::GetItemEffectByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::itemEffect, 0);
}

EffectType GameItemStaticData::GetEffectTypeByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::effectType, EffectType::None);
}

int GameItemStaticData::GetMaxCarryNumberByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::maxCarryNumber, 0);
}

MaterialType GameItemStaticData::GetMaterialTypeByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::materialType, MaterialType::None);
}

float GameItemStaticData::GetWeightByItemId(int itemId) {
    return ColumnOf(itemId, &GameItemStaticClass::weight, 0.0f);
}
