/*
 * Builds the item catalogue from constant row tables and serves lookups, random picks and owned
 * copies from it. The shared Catalogue is filled once, by the first accessor or lookup that goes
 * through Built, and its rows are shared pointers to const objects. Lookups choose a map by id
 * range, while random picks use lists grouped by rank. Functions that hand out an item for the
 * caller to change copy the row first, so the catalogue itself stays as built.
 */
#include "data/content/StaticWeaponData.h"

#include <algorithm>

#include "data/content/CatalogueRows.h"
#include "data/content/StaticDrawTreasureData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "data/rules/EquipGrowth.h"
#include "data/rules/QV_Formula.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/LogOnce.h"

namespace {

// The carry limit given to every row made by NewOrdinaryItem; weapons and gear are registered with
// a limit of 1 instead.
constexpr int kOrdinaryStackLimit = 999999;
constexpr int kLowestRank = 1;
constexpr int kHighestRank = 6;

// All lookup tables of the catalogue. The id maps and the rank lists point at the same row
// objects, so a weapon found by id and the same weapon picked by rank are one object.
struct Catalogue {
    // Building is a state of its own so that a lookup made during the build can be told apart from
    // the first request.
    enum class State { NotBuilt, Building, Built };
    State state = State::NotBuilt;

    std::map<int, StaticWeaponData::WeaponRow> weaponMap;
    std::map<int, StaticWeaponData::EquipRow> equipMap;
    std::map<int, ConstGameItemPtr> itemMap;
    // A subset of itemMap: rows whose type is Material are entered in both, as the same object.
    std::map<int, ConstGameItemPtr> materialMap;
    std::map<RarityType, std::vector<ConstGameItemPtr>> heroPieceMap;
    std::map<RarityType, std::vector<ConstGameItemPtr>> petPieceMap;
    std::map<int, std::vector<StaticWeaponData::WeaponRow>> weaponByRank;
    std::map<int, std::vector<StaticWeaponData::WeaponRow>> meleeWeaponOnlyByRank;
    std::map<int, std::vector<StaticWeaponData::EquipRow>> helmetByRank;
    std::map<int, std::vector<StaticWeaponData::EquipRow>> ringByRank;
    std::map<int, std::vector<StaticWeaponData::EquipRow>> skinByRank;
    // Filled from the trait table alone. The effectType stored on a gear row is worked out
    // separately in BuildGearRow.
    std::map<int, EffectType> effectTypeByEquipId;
};

Catalogue& Data() {
    static Catalogue catalogue;
    return catalogue;
}

// The accessors and lookups below reach the tables through this, which is what makes the build
// happen on first use. Build functions take the Catalogue as a parameter instead.
const Catalogue& Built() {
    StaticWeaponData::EnsureBuilt();
    return Data();
}

// Makes the row and also registers its static columns with GameItemStaticData. Both must be given
// the same rarity and stack limit, so change them together.
std::shared_ptr<GameItem> NewOrdinaryItem(const OrdinaryItemRow& row) {
    auto item = std::make_shared<GameItem>();
    item->itemId = row.itemId;
    item->itemRarity = row.rarity;
    item->itemType = row.itemType;
    item->itemPurchaseCost = 0;
    item->maxCarryNumber = kOrdinaryStackLimit;
    item->itemEffect = 0;
    item->qv_itemType = row.qvItemType;
    item->effectType = EffectType::None;
    GameItemStaticData::AddGameItemStaticContent(row.itemId, row.rarity, 0, 0, kOrdinaryStackLimit, EffectType::None,
                                                 MaterialType::None, 0.0f);
    return item;
}

// emplace keeps the first row of an id and ignores a later one, so the order of the tables in
// Build decides which row wins if an id is repeated.
void AddToItemMaps(Catalogue& c, const ConstGameItemPtr& item) {
    c.itemMap.emplace(item->itemId, item);
    if (item->itemType == ItemType::Material) c.materialMap.emplace(item->itemId, item);
}

void BuildOrdinaryRow(Catalogue& c, const OrdinaryItemRow& row) {
    ConstGameItemPtr item = NewOrdinaryItem(row);
    AddToItemMaps(c, item);
    if (row.itemType == ItemType::HeroPiece) c.heroPieceMap[row.rarity].push_back(item);
    if (row.itemType == ItemType::PetPiece) c.petPieceMap[row.rarity].push_back(item);
}

// A draw box is an ordinary item with an additional entry in StaticDrawTreasureData. The item is
// entered first, and the treasure data may look up rows built earlier, which is why boxes come
// last in Build.
void BuildDrawBoxRow(Catalogue& c, const DrawBoxRow& row) {
    AddToItemMaps(c, NewOrdinaryItem({row.itemId, ItemType::DrawTreasureBox, row.rarity, QV_ItemType::NotAvailable}));
    StaticDrawTreasureData::AddData(row.itemId, row.rarity);
}

// The cost column grows with rank: a rarity that converts to rank 3 is registered with 300. The 1
// is the carry limit, as gear does not stack.
void AddGearStaticColumns(int itemId, RarityType rarity, EffectType effect) {
    const int rank = CommonUtil::ConvertRarityToInt(rarity);
    GameItemStaticData::AddGameItemStaticContent(itemId, rarity, 100 * rank, 0, 1, effect, MaterialType::None, 0.0f);
}

// Fills the weapon completely before storing it, because the maps hold it as const. Ids must be
// unique: with a repeated id weaponMap would keep the first weapon, but the rank lists would
// receive both.
void BuildWeaponRow(Catalogue& c, const WeaponRow& row) {
    auto weapon = std::make_shared<GameWeapon>();
    weapon->itemId = row.itemId;
    weapon->itemType = ItemType::Weapon;
    weapon->weaponType = row.weaponType;
    weapon->itemMainLevel = 1;
    weapon->itemRarity = row.rarity;
    weapon->qv_itemType = row.qvItemType;
    weapon->weaponAttack = row.baseValue;
    // Comes after level, rarity and attack are set, so that the refresh works on the finished
    // values.
    QV_Formula::RefreshEffect(weapon.get());

    const int rank = CommonUtil::ConvertRarityToInt(row.rarity);
    c.weaponMap.emplace(row.itemId, weapon);
    c.weaponByRank[rank].push_back(weapon);
    // Ranged weapons are left out here but stay in weaponByRank, so a rank can have weapons and
    // still have an empty melee list.
    if (!IsRangedWeaponType(row.weaponType)) c.meleeWeaponOnlyByRank[rank].push_back(weapon);
    AddGearStaticColumns(row.itemId, row.rarity, EffectType::None);
}

// Builds one piece of gear like a weapon row, then files it by equipment type. The effect comes
// from the id modulo 2, so an even id gets the enum value 0 and an odd one the value 1; 19001 is
// the exception and gets None.
void BuildGearRow(Catalogue& c, const GearRow& row) {
    auto equip = std::make_shared<GameEquip>();
    equip->itemType = ItemType::Equipment;
    equip->itemId = row.itemId;
    equip->itemMainLevel = 1;
    equip->equipType = row.equipType;
    equip->equipDef = static_cast<float>(row.baseValue);
    equip->itemRarity = row.rarity;
    equip->weight = 0.0f;
    equip->qv_itemType = row.qvItemType;
    // odd ids restore hit points
    equip->effectType = row.itemId == 19001 ? EffectType::None : static_cast<EffectType>(row.itemId % 2);
    QV_Formula::RefreshEffect(equip.get());

    const int rank = CommonUtil::ConvertRarityToInt(row.rarity);
    c.equipMap.emplace(row.itemId, equip);
    switch (row.equipType) {
        case EquipmentType::Skin: c.skinByRank[rank].push_back(equip); break;
        case EquipmentType::Ring: c.ringByRank[rank].push_back(equip); break;
        case EquipmentType::Helmet: c.helmetByRank[rank].push_back(equip); break;
        // Gear of another type is found by id only and cannot come up in a pick by rank.
        default: break;
    }
    AddGearStaticColumns(row.itemId, row.rarity, equip->effectType);
}

// Fills the catalogue in an order that matters: items, weapons and gear come before the draw
// boxes, whose setup may look those rows up.
void Build(Catalogue& c) {
    for (const auto& trait : kEquipTraitRows) c.effectTypeByEquipId.emplace(trait.itemId, trait.effect);
    // Indexing a map creates the missing entry, so ranks 1 to 6 have a list even when no row falls
    // into them.
    for (int rank = kLowestRank; rank <= kHighestRank; ++rank) {
        c.weaponByRank[rank];
        c.meleeWeaponOnlyByRank[rank];
        c.helmetByRank[rank];
        c.skinByRank[rank];
        c.ringByRank[rank];
    }
    for (const auto& row : kOrdinaryItemRows) BuildOrdinaryRow(c, row);
    // These pieces can be found by id but are not added to heroPieceMap, so code that walks the
    // pieces by rarity does not meet them.
    for (const auto& row : kUnlistedHeroPieceRows) AddToItemMaps(c, NewOrdinaryItem(row));
    for (const auto& row : kWeaponRows) BuildWeaponRow(c, row);
    for (const auto& row : kGearRows) BuildGearRow(c, row);
    for (const auto& row : kDrawBoxRows) BuildDrawBoxRow(c, row);
}

template <class Row>
Row FindRow(const std::map<int, Row>& map, int itemId) {
    const auto it = map.find(itemId);
    return it == map.end() ? nullptr : it->second;
}

// A uniformly chosen row of a rank's list through the engine's random source.
template <class Row>
Row PickFromRank(const std::map<int, std::vector<Row>>& lists, int rank, const char* what) {
    const auto it = lists.find(rank);
    if (it == lists.end() || it->second.empty()) {
        eng::Log::WarningF("StaticWeaponData: no {0} of rank {1} to pick from", what, rank);
        return nullptr;
    }
    // The upper bound is the list size, so this relies on the integer Range leaving its upper
    // bound out.
    return it->second[eng::Random::Range(0, static_cast<int>(it->second.size()))];
}

// The rank of a gem (true) or coin draw from a roll in [0, 1000].
int RankOfDraw(bool isGem) {
    // About 81% of rolls give step 0, 14% step 1 and 5% step 2. A coin draw thus yields ranks 1 to
    // 3 and a gem draw 3 to 5: a roll of 900 is rank 2 for coins and 4 for gems. Rank 6 cannot
    // come from here.
    const float r = eng::Random::Range(0.0f, 1000.0f);
    const int step = r >= 950.1f ? 2 : (r >= 810.1f ? 1 : 0);
    return (isGem ? 3 : 1) + step;
}

// The thresholds are tested from the top down, so the first match is the highest rank reached: 85
// gives 4, 60 gives 3 and 29 gives 1. Reordering the tests would break this.
int RolledRank(int roll) {
    if (roll >= 95) return 6;
    if (roll >= 90) return 5;
    if (roll >= 80) return 4;
    if (roll >= 60) return 3;
    if (roll >= 30) return 2;
    return 1;
}

}  // namespace

void StaticWeaponData::EnsureBuilt() {
    auto& c = Data();
    if (c.state != Catalogue::State::NotBuilt) return;
    // Set before Build starts, so that a nested EnsureBuilt returns at once. Without it a lookup
    // from within the build would start the build again and recurse.
    c.state = Catalogue::State::Building;
    Build(c);
    c.state = Catalogue::State::Built;
}

const std::map<int, StaticWeaponData::WeaponRow>& StaticWeaponData::weaponMap() { return Built().weaponMap; }
const std::map<int, StaticWeaponData::EquipRow>& StaticWeaponData::equipMap() { return Built().equipMap; }
const std::map<int, ConstGameItemPtr>& StaticWeaponData::itemMap() { return Built().itemMap; }
const std::map<int, ConstGameItemPtr>& StaticWeaponData::materialMap() { return Built().materialMap; }
const std::map<RarityType, std::vector<ConstGameItemPtr>>& StaticWeaponData::heroPieceMap() {
    return Built().heroPieceMap;
}
const std::map<RarityType, std::vector<ConstGameItemPtr>>& StaticWeaponData::petPieceMap() {
    return Built().petPieceMap;
}
const std::map<int, std::vector<StaticWeaponData::WeaponRow>>& StaticWeaponData::weaponByRank() {
    return Built().weaponByRank;
}
const std::map<int, std::vector<StaticWeaponData::WeaponRow>>& StaticWeaponData::meleeWeaponOnlyByRank() {
    return Built().meleeWeaponOnlyByRank;
}
const std::map<int, std::vector<StaticWeaponData::EquipRow>>& StaticWeaponData::helmetByRank() {
    return Built().helmetByRank;
}
const std::map<int, std::vector<StaticWeaponData::EquipRow>>& StaticWeaponData::ringByRank() {
    return Built().ringByRank;
}
const std::map<int, std::vector<StaticWeaponData::EquipRow>>& StaticWeaponData::skinByRank() {
    return Built().skinByRank;
}
const std::map<int, EffectType>& StaticWeaponData::effectTypeByEquipId() { return Built().effectTypeByEquipId; }

// Scans the constant table directly, so it can be called at any time, even during the build. The
// first match wins, as it does for effectTypeByEquipId.
std::optional<EffectType> StaticWeaponData::GetEquipTrait(int itemId) {
    for (const auto& row : kEquipTraitRows) {
        if (row.itemId == itemId) return row.effect;
    }
    return std::nullopt;
}

// The id range picks the one map to search. The test for 20000 to 30000 and 30007 has to stand
// before the last branch, since those ids are above 12999 too and would otherwise be sought among
// the gear. 11000 belongs to no range and gives none.
ConstGameItemPtr StaticWeaponData::FindItemById(int itemId) {
    const auto& c = Built();
    ConstGameItemPtr row;
    if (itemId <= 10999) {
        row = FindRow(c.itemMap, itemId);
    } else if (itemId >= 11001 && itemId <= 12999) {
        row = FindRow(c.weaponMap, itemId);
    } else if ((itemId >= 20000 && itemId <= 30000) || itemId == 30007) {
        row = FindRow(c.itemMap, itemId);
    } else if (itemId > 12999) {
        row = FindRow(c.equipMap, itemId);
    }
    return row;
}

ConstGameItemPtr StaticWeaponData::GetItemById(int itemId) {
    ConstGameItemPtr row = FindItemById(itemId);
    if (!row) {
        // The id is part of the key, so each missing id gets its own single warning.
        LogOnce(eng::Format("catalogue-missing-{0}", itemId), eng::LogLevel::Warning,
                eng::Format("StaticWeaponData: no catalogue item {0}", itemId));
    }
    return row;
}

// Creates an object of the class that fits the row's type, so a weapon is copied into a weapon.
// The count and rarity are set after copyFrom so that the caller's values replace those of the
// row.
GameItemPtr StaticWeaponData::CloneItem(int itemId, int value, RarityType rarity) {
    const auto row = GetItemById(itemId);
    if (!row) return nullptr;
    auto copy = GameItem::MakeForItemType(row->itemType);
    copy->copyFrom(row.get());
    copy->carryNumber = value;
    if (rarity != RarityType::NoRank) copy->itemRarity = rarity;
    return copy;
}

// Keeps the row's rarity by passing NoRank. GetCoinCopy(50), for example, ends here as item 10000
// with a carryNumber of 50.
GameItemPtr StaticWeaponData::GetItemCopy(int itemId, int value) {
    auto copy = CloneItem(itemId, 0, RarityType::NoRank);
    if (copy) copy->carryNumber = value;
    return copy;
}

StaticWeaponData::WeaponRow StaticWeaponData::RandomWeapon(int rank) {
    return PickFromRank(Built().weaponByRank, rank, "weapon");
}

StaticWeaponData::WeaponRow StaticWeaponData::RandomMeleeWeapon(int rank) {
    return PickFromRank(Built().meleeWeaponOnlyByRank, rank, "melee weapon");
}

StaticWeaponData::EquipRow StaticWeaponData::RandomEquipment(EquipmentType /*type*/, int rank) {
    return PickFromRank(Built().helmetByRank, rank, "helmet");
}

StaticWeaponData::EquipRow StaticWeaponData::DrawEquip(bool isGem) {
    return PickFromRank(Built().helmetByRank, RankOfDraw(isGem), "helmet");
}

StaticWeaponData::WeaponRow StaticWeaponData::DrawWeapon(bool isGem) {
    return PickFromRank(Built().weaponByRank, RankOfDraw(isGem), "weapon");
}

bool StaticWeaponData::HasItem(int id) {
    const auto& c = Built();
    if (id < 11000 || id == 30007) return c.itemMap.contains(id);
    if (id >= 11001 && id <= 12999) return c.weaponMap.contains(id);
    if (id == 11000) return false;
    return c.equipMap.contains(id);
}

// An id without a row leaves the item's rarity as it was.
void StaticWeaponData::AddRarity(GameItem& item) {
    if (const auto row = GetItemById(item.itemId)) item.itemRarity = row->itemRarity;
}

// Goes by the object's real class, not its itemType, and recomputes defence or attack from the
// item's current state. Other items pass through unchanged, and the same object is returned so
// calls can be chained.
GameItem& StaticWeaponData::FillInBasicValue(GameItem& item) {
    if (auto* equip = dynamic_cast<GameEquip*>(&item)) {
        equip->equipDef = EquipGrowth::CalculateNewDefForEquip(*equip);
    } else if (auto* weapon = dynamic_cast<GameWeapon*>(&item)) {
        weapon->weaponAttack = EquipGrowth::CalculateNewAttackForWeapon(*weapon);
    }
    return item;
}

// Passes no generator, so it serves ids of stackable items: an id whose row is a weapon or
// equipment gives none, with an error logged.
GameItemPtr StaticWeaponData::GetThisAllDeterminedGameItem(int itemId, int quantity) {
    return DrawGameItemWithRandom(nullptr, 0, 1, 1, ItemType::NotDefined, EquipmentType::NotDefined, itemId, quantity);
}

GameItemPtr StaticWeaponData::DrawGameItemWithRandom(eng::RandomSource* generator, int /*warriorLv*/, int lowerRarity,
                                                     int highestRarity, ItemType type, EquipmentType equipmentType,
                                                     int itemId, int stackableQuantity) {
    const auto& c = Built();
    ConstGameItemPtr drawn;
    if (itemId >= 0) {
        drawn = GetItemById(itemId);
        if (!drawn) return nullptr;
    } else {
        // Every choice by chance goes through the caller's generator, so that a seeded draw
        // repeats; without one such a choice fails.
        bool rollFailed = false;
        // After a failure it returns the low bound, which keeps the indexing below valid until the
        // result is thrown away. The flag also limits the error to one message per draw.
        auto roll = [&](int lo, int hi) {
            if (generator == nullptr) {
                if (!rollFailed) eng::Log::Error("random can not be null in DrawGameItemWithRandom for a draw by chance");
                rollFailed = true;
                return lo;
            }
            return eng::Random::Range(*generator, lo, hi);
        };
        if (type == ItemType::NotDefined) {
            // Of the four values, 0 means equipment, 1 a weapon, and 2 and 3 both mean material,
            // which makes material twice as likely as either of the others.
            const int kind = roll(0, 4);
            type = kind == 0 ? ItemType::Equipment : (kind == 1 ? ItemType::Weapon : ItemType::Material);
        }
        int rank = lowerRarity;
        // The rolled rank is clamped, not rolled again, so the bounds collect what lies beyond
        // them. With bounds 2 to 4, a roll of 97 is rank 6 and becomes 4, and a roll of 10 is rank
        // 1 and becomes 2. Equal bounds use no roll, which leaves the generator's sequence
        // untouched.
        if (lowerRarity != highestRarity) rank = std::min(std::max(RolledRank(roll(1, 100)), lowerRarity), highestRarity);
        auto pickFrom = [&](const auto& lists) -> ConstGameItemPtr {
            const auto it = lists.find(rank);
            if (it == lists.end() || it->second.empty()) {
                eng::Log::ErrorF("DrawGameItemWithRandom: nothing of rank {0} to draw", rank);
                return nullptr;
            }
            return it->second[roll(0, static_cast<int>(it->second.size()))];
        };
        if (type == ItemType::Material) {
            auto it = c.materialMap.begin();
            std::advance(it, eng::Random::Range(0, static_cast<int>(c.materialMap.size())));
            drawn = it->second;
        } else if (type == ItemType::Equipment) {
            if (equipmentType == EquipmentType::NotDefined) equipmentType = EquipTypeGrouping[roll(0, 2)];
            if (equipmentType == EquipmentType::Helmet) {
                drawn = pickFrom(c.helmetByRank);
            } else if (equipmentType == EquipmentType::Ring) {
                drawn = pickFrom(c.ringByRank);
            } else {
                eng::Log::Error("unhandled equipment type in DrawGameItemWithSeed");
                return nullptr;
            }
        } else if (type == ItemType::Weapon) {
            drawn = pickFrom(c.weaponByRank);
        } else {
            eng::Log::Error("unhandled itemType in DrawGameItemWithRandom");
            drawn = std::make_shared<GameItem>();
        }
        // A row picked after a failed roll is only the fallback at the low bound, so it is dropped
        // even though it exists.
        if (rollFailed || !drawn) return nullptr;
    }

    // Gear and stackable items part here: only the latter take stackableQuantity.
    const bool isGear = drawn->itemType == ItemType::Weapon || drawn->itemType == ItemType::Equipment;
    if (!isGear) {
        auto copy = std::make_shared<GameItem>();
        copy->copyFrom(drawn.get());
        copy->carryNumber = stackableQuantity;
        return copy;
    }
    // Gear needs a generator even when itemId already fixed the row and nothing was rolled.
    if (generator == nullptr) {
        eng::Log::Error("random can not be null in DrawGameItemWithRandom for weapon or equipment type");
        return nullptr;
    }
    // The copy is reset to quality 0 and level 1 whatever the row holds, and the shared row is not
    // touched.
    auto copy = drawn->Copy();
    copy->quality = 0;
    copy->itemMainLevel = 1;
    return copy;
}
