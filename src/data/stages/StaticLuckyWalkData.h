#pragma once
// The prizes of the lucky walk, a board of five rounds. The board relies on the order of each
// round's list: ordinary cells draw from all entries but the last two, the final cell takes the
// last. Ids 30001..30006 stand for a random piece of gear of a kind or a random rune, which the
// board chooses when it deals them.
#include <map>
#include <span>
#include <vector>

#include "data/content/GameItem.h"

// One prize as the table keeps it.
struct LuckyWalkRow {
    int round;
    int itemId;
    int count;
    RarityType rarity;
};

class StaticLuckyWalkData {
public:
    // round 1..5 -> prizes in board order
    static const std::map<int, std::vector<ConstGameItemPtr>>& roundItem();
    static std::span<const LuckyWalkRow> Rows();

    // Fills the table with the 87 prizes, emptying it first: a second call gives the same
    // lists rather than every prize twice.
    static void Init();
    // Appends one prize: a catalogue copy of the id, or a plain item with only that id when the
    // catalogue has none; then the count and the rarity (NoRank too) are set.
    static void AddData(int _round, int _itemId, int _min, RarityType _rarityType);
};
