/*
 * Describes what each draw box can give and keeps the boxes in a static map. AddData gets the
 * contents from RandomBoxList, which picks the family by id range and makes each entry through
 * SetGameItem, a catalogue copy that carries an amount range. Readers come in through
 * treasureBoxData, which has the catalogue built first because that build fills the boxes. Opening
 * times depend on the rarity alone and pick counts on the id alone, so neither needs the map.
 */
#include "data/content/StaticDrawTreasureData.h"

#include <iterator>
#include <span>

#include "data/content/StaticWeaponData.h"

namespace {

constexpr int kFirstBox = 10501;
constexpr int kLastBox = 10525;

// The coin and gem boxes: one entry each.
struct AmountBoxRow {
    int boxId;
    int itemId;
    int min;
    int max;
};

constexpr AmountBoxRow kAmountBoxRows[] = {
    {10501, 10000, 1, 1000},   {10502, 10000, 500, 2000}, {10503, 10000, 1000, 5000},
    {10504, 10000, 2000, 8000}, {10505, 10000, 3000, 15000}, {10506, 10001, 1, 5},
    {10507, 10001, 2, 7},      {10508, 10001, 3, 10},     {10509, 10001, 4, 15},
    {10510, 10001, 5, 20},
};

// The gear, scroll and rune families list the same items in every rarity, one of each.
constexpr int kGearBoxItems[] = {11001, 11002, 11003, 11004, 11005, 12001, 12002, 12003, 12004, 12005, 13001, 13002,
                                 13003, 13004, 14001, 14002, 14003, 14004, 14005, 16001, 16002, 16003, 16004, 16005};
constexpr int kScrollBoxItems[] = {10002, 10003, 10004, 10005, 10006, 10008};
constexpr int kRuneBoxItems[] = {20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008, 20009,
                                 20010, 20011, 20012, 20013, 20014, 20015, 20016, 20017, 20018,
                                 20019, 20020, 20021, 20022, 20023, 20024, 20025};
// A family cannot gain or lose an item unnoticed: the expected size has to be changed here as
// well.
static_assert(std::size(kGearBoxItems) == 24 && std::size(kScrollBoxItems) == 6 && std::size(kRuneBoxItems) == 25);

struct PickCountRow {
    int boxId;
    int min;
    int max;
};

// Only the gear, scroll and rune boxes have a row; the coin and gem boxes use the fallback of one
// pick.
constexpr PickCountRow kPickCountRows[] = {
    {10511, 1, 2}, {10512, 1, 3},  {10513, 2, 4},  {10514, 2, 5},  {10515, 3, 6},
    {10516, 1, 10}, {10517, 3, 15}, {10518, 5, 20}, {10519, 7, 25}, {10520, 10, 30},
    {10521, 1, 2}, {10522, 1, 3},  {10523, 2, 4},  {10524, 2, 5},  {10525, 3, 6},
};

const PickCountRow* FindPickCount(int id) {
    for (const auto& row : kPickCountRows) {
        if (row.boxId == id) return &row;
    }
    return nullptr;
}

std::map<int, TreasureBoxClass>& Boxes() {
    static std::map<int, TreasureBoxClass> boxes;
    return boxes;
}

// The range 1 to 1 makes every amount exactly one. Ids without a catalogue copy are skipped.
void AppendOnes(std::vector<GameItemPtr>& list, std::span<const int> itemIds) {
    for (const int itemId : itemIds) {
        if (auto entry = StaticDrawTreasureData::SetGameItem(itemId, 1, 1)) list.push_back(std::move(entry));
    }
}

}  // namespace

const std::map<int, TreasureBoxClass>& StaticDrawTreasureData::treasureBoxData() {
    StaticWeaponData::EnsureBuilt();
    return Boxes();
}

void StaticDrawTreasureData::AddData(int id, RarityType rarityType) {
    TreasureBoxClass box;
    box.id = id;
    box.rarity = rarityType;
    for (auto& entry : RandomBoxList(id)) box.itemList.push_back(std::move(entry));
    // The map is reached through Boxes and not treasureBoxData, which would call EnsureBuilt from
    // inside the catalogue build.
    Boxes().insert_or_assign(id, std::move(box));
}

std::vector<GameItemPtr> StaticDrawTreasureData::RandomBoxList(int id) {
    std::vector<GameItemPtr> list;
    // This check has to come first: the id tests further down have no lower or upper limit, so
    // 10526 would otherwise get the rune list and 10500 the gear list.
    if (id < kFirstBox || id > kLastBox) return list;
    // Ids 10501 to 10510 end in this loop with at most one entry; 10503, for example, gives item
    // 10000 with a range of 1000 to 5000.
    for (const auto& row : kAmountBoxRows) {
        if (row.boxId == id) {
            if (auto entry = SetGameItem(row.itemId, row.min, row.max)) list.push_back(std::move(entry));
            return list;
        }
    }
    // The amount boxes have already returned, so this branch means 10511 to 10515, the next 10516
    // to 10520 and the last 10521 to 10525.
    if (id <= 10515) {
        AppendOnes(list, kGearBoxItems);
    } else if (id <= 10520) {
        AppendOnes(list, kScrollBoxItems);
    } else {
        AppendOnes(list, kRuneBoxItems);
    }
    return list;
}

GameItemPtr StaticDrawTreasureData::SetGameItem(int itemId, int min, int max) {
    auto item = StaticWeaponData::CloneItem(itemId, 0, RarityType::NoRank);
    if (!item) return nullptr;
    item->carryNumber = min;
    item->maxCarryNumber = max;
    return item;
}

int StaticDrawTreasureData::UnlockTimeByMin(RarityType rarity) {
    switch (rarity) {
        case RarityType::Uncommon: return 120;
        case RarityType::Rare: return 240;
        case RarityType::Superior: return 480;
        case RarityType::Legendary: return 960;
        case RarityType::Heroic: return 1720;
        // Worn has no case of its own and takes this value.
        default: return 60;
    }
}

int StaticDrawTreasureData::ReturnMinTimes(int id) {
    const auto* row = FindPickCount(id);
    // ReturnMaxTimes falls back to the same 1, so a box without a row has a range of exactly one
    // pick; 10518 has 5 to 20.
    return row ? row->min : 1;
}

int StaticDrawTreasureData::ReturnMaxTimes(int id) {
    const auto* row = FindPickCount(id);
    return row ? row->max : 1;
}
