#pragma once
// The items given the first time an area is cleared, for normal and dark areas. The result page
// raises a new-area reward when the cleared area has a list in its mode's table.
#include <map>
#include <span>
#include <vector>

#include "data/content/GameItem.h"

// One item of a first-clear list as the table keeps it: a catalogue id and a count.
struct FirstClearRewardRow {
    int area;
    int itemId;
    int count;
};

class StaticFirstClearAreaReward {
public:
    using RewardTable = std::map<int, std::vector<ConstGameItemPtr>>;  // area -> items, in order

    static const RewardTable& normalFirstClearReward();
    static const RewardTable& darkFirstClearReward();
    // Nothing fills or reads these two.
    static const RewardTable& normalFirstClearAdsReward();
    static const RewardTable& darkFirstClearAdsReward();

    // The rows behind the two tables, in list order.
    static std::span<const FirstClearRewardRow> NormalRows();
    static std::span<const FirstClearRewardRow> DarkRows();

    // Empties the normal and the dark table and fills them with catalogue copies of their rows,
    // so that calling it again gives the same lists. A row whose item the catalogue lacks is
    // left out and logged.
    static void Init();

    // Append items to an area's list, making the list when the area has none.
    static void AddNormalData(int _area, std::span<const ConstGameItemPtr> _items);
    static void AddDarkData(int _area, std::span<const ConstGameItemPtr> _items);
    static void AddNormalAdsData(int _area, std::span<const ConstGameItemPtr> _items);
    static void AddDarkAdsData(int _area, std::span<const ConstGameItemPtr> _items);
};
