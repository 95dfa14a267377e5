/*
 * Turns two constant row lists into lists of catalogue items per area. Init empties the normal and
 * the dark table and sends each row through Fill, which fetches an item copy and hands it to the
 * add function of its mode. The four tables share one static object, which a StaticReset hook puts
 * back to empty. The getters fill nothing, so a table is empty until Init or an Add call has run,
 * and again after a reset.
 */
#include "data/stages/StaticFirstClearAreaReward.h"

#include <iterator>

#include "data/content/StaticWeaponData.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

// Normal area 2 lists coins twice (1000 and 20) as two items; both are paid.
constexpr FirstClearRewardRow kNormalRows[] = {
    {1, 10000, 500},
    {1, 13001, 1},
    {1, 14001, 1},
    {1, 10020, 2},
    {2, 10000, 1000},
    {2, 10021, 1},
    {2, 10000, 20},
    {2, 10002, 20},
    {3, 10000, 2000},
    {3, 20002, 1},
    {3, 20003, 1},
    {4, 10001, 20},
    {4, 10020, 5},
    {4, 10003, 20},
    {4, 10021, 1},
    {5, 10000, 2000},
    {5, 10020, 5},
    {5, 10021, 1},
    {6, 10000, 2000},
    {6, 10001, 20},
    {6, 10005, 20},
    {6, 10021, 1},
    {7, 10000, 2000},
    {7, 10020, 5},
    {7, 10004, 20},
    {7, 10021, 1},
    {8, 10000, 2000},
    {8, 10001, 20},
    {8, 10021, 1},
};

// The same as normal areas 1 to 3 but for one row: area 2 gives 20 of item 30000 where the normal
// list has a second entry of item 10000.
constexpr FirstClearRewardRow kDarkRows[] = {
    {1, 10000, 500},
    {1, 13001, 1},
    {1, 14001, 1},
    {1, 10020, 2},
    {2, 10000, 1000},
    {2, 10021, 1},
    {2, 30000, 20},
    {2, 10002, 20},
    {3, 10000, 2000},
    {3, 20002, 1},
    {3, 20003, 1},
};

// A row lost or doubled in an edit stops the build; the counts have to change together with the
// lists.
static_assert(std::size(kNormalRows) == 29 && std::size(kDarkRows) == 11);

struct Tables {
    StaticFirstClearAreaReward::RewardTable normal, dark, normalAds, darkAds;
};

Tables& Data() {
    static Tables tables;
    // A static initialiser runs once, so the reset hook is registered a single time, on the first
    // access.
    static const bool registered = eng::StaticReset::Add([] { tables = {}; });
    (void)registered;
    return tables;
}

void Append(StaticFirstClearAreaReward::RewardTable& table, int area, std::span<const ConstGameItemPtr> items) {
    // The index operator makes the area's list even when items is empty, and a lookup by area
    // would then find it.
    auto& list = table[area];
    list.insert(list.end(), items.begin(), items.end());
}

void Fill(std::span<const FirstClearRewardRow> rows, void (*add)(int, std::span<const ConstGameItemPtr>),
          const char* kind) {
    for (const auto& row : rows) {
        ConstGameItemPtr item = StaticWeaponData::GetItemCopy(row.itemId, row.count);
        if (!item) {
            eng::Log::ErrorF("StaticFirstClearAreaReward: item {0} of {1} area {2} is not in the catalogue; left out",
                             row.itemId, kind, row.area);
            // The area's other rows still go in; an area whose items are all missing gets no list.
            continue;
        }
        // The span views the local pointer for the length of the call only; Append copies the
        // pointer into the list.
        add(row.area, {&item, 1});
    }
}

}  // namespace

const StaticFirstClearAreaReward::RewardTable& StaticFirstClearAreaReward::normalFirstClearReward() {
    return Data().normal;
}
const StaticFirstClearAreaReward::RewardTable& StaticFirstClearAreaReward::darkFirstClearReward() {
    return Data().dark;
}
const StaticFirstClearAreaReward::RewardTable& StaticFirstClearAreaReward::normalFirstClearAdsReward() {
    return Data().normalAds;
}
const StaticFirstClearAreaReward::RewardTable& StaticFirstClearAreaReward::darkFirstClearAdsReward() {
    return Data().darkAds;
}

std::span<const FirstClearRewardRow> StaticFirstClearAreaReward::NormalRows() { return kNormalRows; }
std::span<const FirstClearRewardRow> StaticFirstClearAreaReward::DarkRows() { return kDarkRows; }

void StaticFirstClearAreaReward::Init() {
    // Only these two are emptied; the two Ads tables keep whatever was added to them.
    Data().normal.clear();
    Data().dark.clear();
    Fill(kNormalRows, &AddNormalData, "normal");
    Fill(kDarkRows, &AddDarkData, "dark");
}

void StaticFirstClearAreaReward::AddNormalData(int _area, std::span<const ConstGameItemPtr> _items) {
    Append(Data().normal, _area, _items);
}
void StaticFirstClearAreaReward::AddDarkData(int _area, std::span<const ConstGameItemPtr> _items) {
    Append(Data().dark, _area, _items);
}
void StaticFirstClearAreaReward::AddNormalAdsData(int _area, std::span<const ConstGameItemPtr> _items) {
    Append(Data().normalAds, _area, _items);
}
void StaticFirstClearAreaReward::AddDarkAdsData(int _area, std::span<const ConstGameItemPtr> _items) {
    Append(Data().darkAds, _area, _items);
}
