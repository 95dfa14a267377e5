#pragma once
// The one record type of everything the player can own, receive, buy or be shown as a reward.
// Weapons and equipment are its subclasses; every item handed out is a copy of a catalogue row.
#include <map>
#include <memory>
#include <vector>

#include "data/content/ItemEnums.h"
#include "data/profile/AbstractContent.h"

class GameItem;
using GameItemPtr = std::shared_ptr<GameItem>;
// Table contents that readers share: grant code copies them first.
using ConstGameItemPtr = std::shared_ptr<const GameItem>;

class GameItem : public AbstractContent {
public:
    // The saved form names each field by these names, in this order.
    int bagId = 0;
    int itemId = 0;
    ItemType itemType = ItemType::Material;
    MaterialType materialType = MaterialType::None;
    int itemMainLevel = 0;
    int itemResearchLv = 0;
    RarityType itemRarity = RarityType::NoRank;
    int itemPurchaseCost = 0;
    int carryNumber = 0;
    int maxCarryNumber = 0;
    float weight = 0.0f;
    int itemEffect = 0;
    EffectType effectType = EffectType::None;
    int maxLevelCap = 0;
    int quality = 0;
    bool isLocked = false;
    std::vector<int> holdIsNewItem;
    QV_ItemType qv_itemType = QV_ItemType::NotAvailable;

    GameItem() = default;
    ~GameItem() override = default;

    // A new empty record of the class that a saved or catalogue item of this type is built as:
    // equipment and weapons get their subclasses, everything else a plain item.
    static GameItemPtr MakeForItemType(ItemType type);
    // A new record of this item's own class with every copied field of it (see copyFrom).
    GameItemPtr Copy() const;

    int getBagId() const { return bagId; }
    void setBagId(int value) { bagId = value; }
    int getItemId() const { return itemId; }
    void setItemId(int value) { itemId = value; }
    ItemType getItemType() const { return itemType; }
    void setItemType(ItemType value) { itemType = value; }
    MaterialType getMaterialType() const { return materialType; }
    void setMaterialType(MaterialType value) { materialType = value; }
    int getItemResearchLv() const { return itemResearchLv; }
    void setItemResearchLv(int value) { itemResearchLv = value; }
    RarityType getItemRarity() const { return itemRarity; }
    void setItemRarity(RarityType value) { itemRarity = value; }
    int getItemPurchaseCost() const { return itemPurchaseCost; }
    void setItemPurchaseCost(int value) { itemPurchaseCost = value; }
    int getCarryNumber() const { return carryNumber; }
    void setCarryNumber(int value) { carryNumber = value; }
    int getMaxCarryNumber() const { return maxCarryNumber; }
    void setMaxCarryNumber(int value) { maxCarryNumber = value; }
    float getWeight() const { return weight; }
    void setWeight(float value) { weight = value; }
    int getItemEffect() const { return itemEffect; }
    void setItemEffect(int value) { itemEffect = value; }
    EffectType getEffectType() const { return effectType; }
    void setEffectType(EffectType value) { effectType = value; }

    int getItemMainLevel() const { return itemMainLevel; }
    // Above the hero level cap gives the cap; 0 or below gives 1.
    void setItemMainLevel(int value);
    int getMaxLevelCap() const { return maxLevelCap; }
    // Capped at the hero level cap, with no lower bound.
    void setMaxLevelCap(int value);

    // Takes over every field of another item but its identifier and its own new-item list; a
    // source that is no item changes nothing.
    void copyFrom(const IContent* copyTarget) override;

    // Restores the catalogue columns of this id and recomputes a weapon's or piece's main value.
    void SetBackStaticContent();

    // The subclass's final and secondary values for equipment and weapons; 0 for other kinds.
    int getEquipFinalValue() const;
    int getEquipSecondaryValue() const;
};

// One row of the catalogue's per-id columns.
struct GameItemStaticClass {
    int itemId = 0;
    RarityType itemRarity = RarityType::NoRank;
    int itemPurchaseCost = 0;
    int itemEffect = 0;
    EffectType effectType = EffectType::None;
    int maxCarryNumber = 0;
    MaterialType materialType = MaterialType::None;
    float weight = 0.0f;
};

// The catalogue's flat per-id columns, filled while the catalogue builds its rows; used to
// restore an owned item's catalogue columns. Reading it builds the catalogue first, so a restore
// never sees an empty table.
class GameItemStaticData {
public:
    static const std::map<int, GameItemStaticClass>& gameItemStaticContent();

    // The first row for an id wins.
    static void AddGameItemStaticContent(int itemId, RarityType rarity, int cost, int itemEffect,
                                         int maxCarryNumber, EffectType effect, MaterialType materialType,
                                         float weight);

    static RarityType GetRarityByItemId(int itemId);
    static int GetItemPurchaseCostByItemId(int itemId);
    static int GetItemEffectByItemId(int itemId);
    static EffectType GetEffectTypeByItemId(int itemId);
    static int GetMaxCarryNumberByItemId(int itemId);
    static MaterialType GetMaterialTypeByItemId(int itemId);
    static float GetWeightByItemId(int itemId);
};
