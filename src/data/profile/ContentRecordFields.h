#pragma once
// The saved fields of the records that the item model and the record base define (items, their
// add-on effects, runes, the profile's system settings), and the choice of an item's class: by
// its dynamic class when writing, by its "itemType" when reading.
#include "data/content/GameEquip.h"
#include "data/content/GameItem.h"
#include "data/content/RuneData.h"
#include "data/rules/FighterRecords.h"
#include "data/profile/AbstractContent.h"
#include "data/profile/RecordFields.h"

template <>
struct RecordFields<SystemSettings> {
    static constexpr auto fields =
        std::tuple{SAVED_FIELD(SystemSettings, timeDelta), SAVED_FIELD(SystemSettings, chatSettings)};
};

template <>
struct RecordFields<RuneData> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(RuneData, Id),       SAVED_FIELD(RuneData, Rarity),        SAVED_FIELD(RuneData, Exp),
        SAVED_FIELD(RuneData, Lv),       SAVED_FIELD(RuneData, bagId),         SAVED_FIELD(RuneData, isLocked),
        SAVED_FIELD(RuneData, MainRune), SAVED_FIELD(RuneData, MainRuneValue), SAVED_FIELD(RuneData, SubRune),
        SAVED_FIELD(RuneData, SubRuneValue),
    };
};

template <>
struct RecordFields<AddonEffectClass> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(AddonEffectClass, qv_EffectType), SAVED_FIELD(AddonEffectClass, effectType),
        SAVED_FIELD(AddonEffectClass, unLockRare),    SAVED_FIELD(AddonEffectClass, effectValue),
        SAVED_FIELD(AddonEffectClass, locked),
    };
};

template <>
struct RecordFields<GameItem> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(GameItem, bagId),          SAVED_FIELD(GameItem, itemId),
        SAVED_FIELD(GameItem, itemType),       SAVED_FIELD(GameItem, materialType),
        SAVED_FIELD(GameItem, itemMainLevel),  SAVED_FIELD(GameItem, itemResearchLv),
        SAVED_FIELD(GameItem, itemRarity),     SAVED_FIELD(GameItem, itemPurchaseCost),
        SAVED_FIELD(GameItem, carryNumber),    SAVED_FIELD(GameItem, maxCarryNumber),
        SAVED_FIELD(GameItem, weight),         SAVED_FIELD(GameItem, itemEffect),
        SAVED_FIELD(GameItem, effectType),     SAVED_FIELD(GameItem, maxLevelCap),
        SAVED_FIELD(GameItem, quality),        SAVED_FIELD(GameItem, isLocked),
        SAVED_FIELD(GameItem, holdIsNewItem),  SAVED_FIELD(GameItem, qv_itemType),
    };
};

template <>
struct RecordFields<GameEquip> {
    static constexpr auto fields = WithBaseFields<GameItem>(std::tuple{
        SAVED_FIELD(GameEquip, equipType),
        SAVED_FIELD(GameEquip, equipDef),
        SAVED_FIELD(GameEquip, extraUMA),
        SAVED_FIELD(GameEquip, addOnEffect),
        SAVED_FIELD(GameEquip, equipSkillDamage),
    });
};

template <>
struct RecordFields<GameWeapon> {
    static constexpr auto fields = WithBaseFields<GameItem>(std::tuple{
        SAVED_FIELD(GameWeapon, weaponType),
        SAVED_FIELD(GameWeapon, weaponAttack),
        SAVED_FIELD(GameWeapon, addOnEffect),
    });
};

// Calls f with the item as its most derived saved class, so that a piece of equipment held as
// an item is written with its equipment fields.
template <class F>
decltype(auto) VisitItemClass(const GameItem& item, F&& f) {
    if (const auto* weapon = dynamic_cast<const GameWeapon*>(&item)) return f(*weapon);
    if (const auto* equip = dynamic_cast<const GameEquip*>(&item)) return f(*equip);
    return f(item);
}

template <class F>
decltype(auto) VisitItemClass(GameItem& item, F&& f) {
    if (auto* weapon = dynamic_cast<GameWeapon*>(&item)) return f(*weapon);
    if (auto* equip = dynamic_cast<GameEquip*>(&item)) return f(*equip);
    return f(item);
}
