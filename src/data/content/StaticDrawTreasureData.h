#pragma once
// The draw boxes: 25 chests in five families (coins, gems, gear, scrolls, runes), each in the
// five rarities Worn to Legendary, with their possible contents, opening times and pick counts.
#include <map>
#include <vector>

#include "data/content/GameItem.h"

struct TreasureBoxClass {
    int id = 0;
    RarityType rarity = RarityType::NoRank;
    // Each entry's carryNumber is the smallest and its maxCarryNumber the largest amount it gives;
    // shared, so the box pages grant copies.
    std::vector<ConstGameItemPtr> itemList;
};

class StaticDrawTreasureData {
public:
    // The 25 boxes, filled while the catalogue builds (reading it builds the catalogue).
    static const std::map<int, TreasureBoxClass>& treasureBoxData();

    // Adds or replaces the box with a fresh content list; the catalogue build calls it per box.
    static void AddData(int id, RarityType rarityType);
    // New copies on every call; empty for an id outside 10501-10525.
    static std::vector<GameItemPtr> RandomBoxList(int id);
    // A catalogue copy whose carryNumber is `min` and maxCarryNumber `max`; none for an unknown id.
    static GameItemPtr SetGameItem(int itemId, int min, int max);

    static int UnlockTimeByMin(RarityType rarity);
    static int ReturnMinTimes(int id);
    static int ReturnMaxTimes(int id);
};
