/*
 * Turns a constant list of prize rows into item objects, one list per round. Init empties the
 * table and passes each row to AddData, which takes a catalogue copy or builds a bare item and
 * then sets count and rarity on it. Items are appended in row order, so the order of the array is
 * the order the board sees. The table is shared static state: empty until Init or AddData runs,
 * and emptied again by the StaticReset hook.
 */
#include "data/stages/StaticLuckyWalkData.h"

#include <iterator>

#include "data/content/StaticWeaponData.h"
#include "platform/core/StaticReset.h"

namespace {

// The last two rows of a round have their own part on the board, so a further prize for ordinary
// cells goes in before them. In round 1 they are the two rows of item 10000, with 500 and 5000.
// The sizes checked below must change with the rows.
constexpr LuckyWalkRow kLuckyWalkRows[] = {
    {1, 10002, 2, RarityType::NoRank},
    {1, 10003, 2, RarityType::NoRank},
    {1, 10004, 2, RarityType::NoRank},
    {1, 10005, 2, RarityType::NoRank},
    {1, 10006, 2, RarityType::NoRank},
    {1, 10008, 2, RarityType::NoRank},
    {1, 10009, 2, RarityType::NoRank},
    {1, 10010, 2, RarityType::Worn},
    {1, 30000, 2, RarityType::Worn},
    {1, 10000, 500, RarityType::NoRank},
    {1, 10000, 5000, RarityType::NoRank},
    {2, 10002, 4, RarityType::NoRank},
    {2, 10003, 4, RarityType::NoRank},
    {2, 10004, 4, RarityType::NoRank},
    {2, 10005, 4, RarityType::NoRank},
    {2, 10006, 4, RarityType::NoRank},
    {2, 10008, 4, RarityType::NoRank},
    {2, 10009, 4, RarityType::NoRank},
    {2, 10010, 4, RarityType::Worn},
    {2, 30000, 4, RarityType::NoRank},
    {2, 30001, 1, RarityType::Worn},
    {2, 30002, 1, RarityType::Worn},
    {2, 30003, 1, RarityType::Worn},
    {2, 30004, 1, RarityType::Worn},
    {2, 30005, 1, RarityType::Worn},
    {2, 30006, 1, RarityType::Worn},
    {2, 10000, 1000, RarityType::NoRank},
    {2, 10001, 50, RarityType::Worn},
    {3, 10002, 6, RarityType::NoRank},
    {3, 10003, 6, RarityType::NoRank},
    {3, 10004, 6, RarityType::NoRank},
    {3, 10005, 6, RarityType::NoRank},
    {3, 10006, 6, RarityType::NoRank},
    {3, 10008, 6, RarityType::NoRank},
    {3, 10009, 6, RarityType::NoRank},
    {3, 10010, 6, RarityType::Worn},
    {3, 30000, 6, RarityType::NoRank},
    {3, 30001, 1, RarityType::Worn},
    {3, 30002, 1, RarityType::Worn},
    {3, 30003, 1, RarityType::Worn},
    {3, 30004, 1, RarityType::Worn},
    {3, 30005, 1, RarityType::Worn},
    {3, 30006, 1, RarityType::Worn},
    {3, 10020, 1, RarityType::Worn},
    {3, 10031, 1, RarityType::Worn},
    {3, 10000, 1500, RarityType::NoRank},
    {3, 10000, 10000, RarityType::NoRank},
    {4, 10002, 8, RarityType::NoRank},
    {4, 10003, 8, RarityType::NoRank},
    {4, 10004, 8, RarityType::NoRank},
    {4, 10005, 8, RarityType::NoRank},
    {4, 10006, 8, RarityType::NoRank},
    {4, 10008, 8, RarityType::NoRank},
    {4, 10009, 8, RarityType::NoRank},
    {4, 10010, 8, RarityType::Worn},
    {4, 30000, 8, RarityType::NoRank},
    {4, 30001, 1, RarityType::Worn},
    {4, 30002, 1, RarityType::Worn},
    {4, 30003, 1, RarityType::Worn},
    {4, 30004, 1, RarityType::Worn},
    {4, 30005, 1, RarityType::Worn},
    {4, 30006, 1, RarityType::Worn},
    {4, 10020, 1, RarityType::Worn},
    {4, 10031, 2, RarityType::Worn},
    {4, 10021, 1, RarityType::Worn},
    {4, 10000, 2000, RarityType::NoRank},
    {4, 10001, 100, RarityType::Worn},
    {5, 10002, 10, RarityType::NoRank},
    {5, 10003, 10, RarityType::NoRank},
    {5, 10004, 10, RarityType::NoRank},
    {5, 10005, 10, RarityType::NoRank},
    {5, 10006, 10, RarityType::NoRank},
    {5, 10008, 10, RarityType::NoRank},
    {5, 10009, 10, RarityType::NoRank},
    {5, 10010, 10, RarityType::Worn},
    {5, 30000, 10, RarityType::NoRank},
    {5, 30001, 1, RarityType::Uncommon},
    {5, 30002, 1, RarityType::Uncommon},
    {5, 30003, 1, RarityType::Uncommon},
    {5, 30004, 1, RarityType::Uncommon},
    {5, 30005, 1, RarityType::Uncommon},
    {5, 30006, 1, RarityType::Uncommon},
    {5, 10020, 1, RarityType::Worn},
    {5, 10031, 3, RarityType::Worn},
    {5, 10001, 25, RarityType::Worn},
    {5, 10000, 2500, RarityType::NoRank},
    {5, 10021, 1, RarityType::Worn},
};

constexpr bool RoundsHaveTheirSizes() {
    // Slot 0 stays unused, so that a round number is its own index.
    int sizes[6] = {};
    int lastRound = 1;
    for (const auto& row : kLuckyWalkRows) {
        // lastRound starts at 1, so this also refuses rounds below 1. The test comes before the
        // increment and keeps the index within 1..5.
        if (row.round < lastRound || row.round > 5) return false;
        lastRound = row.round;
        ++sizes[row.round];
    }
    return sizes[1] == 11 && sizes[2] == 17 && sizes[3] == 19 && sizes[4] == 20 && sizes[5] == 20;
}
// 11 + 17 + 19 + 20 + 20 = 87.
static_assert(std::size(kLuckyWalkRows) == 87);
static_assert(RoundsHaveTheirSizes(), "rounds 1..5 in order with 11, 17, 19, 20 and 20 prizes");

std::map<int, std::vector<ConstGameItemPtr>>& Table() {
    static std::map<int, std::vector<ConstGameItemPtr>> table;
    // Registered once, on the first access; the lambda can name the table without a capture
    // because it is static.
    static const bool registered = eng::StaticReset::Add([] { table.clear(); });
    (void)registered;
    return table;
}

// Placeholder ids have no row: ask the catalogue only about ids its lookup finds, so that they
// are not reported as missing (30006 sits in the item map, where the lookup never looks).
bool CatalogueHolds(int itemId) { return StaticWeaponData::FindItemById(itemId) != nullptr; }

}  // namespace

const std::map<int, std::vector<ConstGameItemPtr>>& StaticLuckyWalkData::roundItem() { return Table(); }

std::span<const LuckyWalkRow> StaticLuckyWalkData::Rows() { return kLuckyWalkRows; }

void StaticLuckyWalkData::Init() {
    Table().clear();
    for (const auto& row : kLuckyWalkRows) AddData(row.round, row.itemId, row.count, row.rarity);
}

void StaticLuckyWalkData::AddData(int _round, int _itemId, int _min, RarityType _rarityType) {
    // The row's count and rarity are not passed here; they are set below on whichever item
    // results, copy or bare.
    GameItemPtr item = CatalogueHolds(_itemId) ? StaticWeaponData::CloneItem(_itemId, 0, RarityType::NoRank) : nullptr;
    // Covers an id the lookup does not find as well as a clone that comes back null. Each row thus
    // yields an item, and the positions the board counts on do not shift.
    if (!item) {
        item = std::make_shared<GameItem>();
        item->itemId = _itemId;
    }
    item->carryNumber = _min;
    item->itemRarity = _rarityType;
    // The pointer is moved into the list and item is empty afterwards, so its fields have to be
    // set before this.
    Table()[_round].push_back(std::move(item));
}
