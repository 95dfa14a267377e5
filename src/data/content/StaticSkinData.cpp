/*
 * Turns a fixed price table into one skin list per hero, held in a single map that lives as long
 * as the program. InitData empties that map and passes the table rows to AddData, which appends
 * them, so the row order alone decides which skin number a price belongs to. Reading through
 * skinData does not fill anything: the map is empty until InitData or AddData has run.
 */
#include "data/content/StaticSkinData.h"

#include <iterator>

namespace {

// One skin for sale. The row carries no skin number; that follows from how many rows of the same
// heroId stand before it.
struct SkinRow {
    int heroId;
    PriceType type;
    float price;
};

using P = PriceType;

// Hero by hero, each hero's skins in skin order.
constexpr SkinRow kSkinRows[] = {
    {15001, P::coins, 0},     {15001, P::map, 1},       {15001, P::map, 2},       {15001, P::coins, 35000},
    {15001, P::coins, 100000}, {15001, P::coins, 60000}, {15001, P::gem, 800},     {15001, P::gem, 800},
    {15001, P::XmasItem, 800},
    {15002, P::coins, 0},     {15002, P::coins, 35000}, {15002, P::map, 4},       {15002, P::map, 6},
    {15002, P::coins, 100000}, {15002, P::coins, 60000}, {15002, P::gem, 800},     {15002, P::gem, 800},
    {15002, P::XmasItem, 800},
    {15003, P::map, 0},       {15003, P::coins, 50000}, {15003, P::map, 5},       {15003, P::map, 7},
    {15003, P::coins, 100000}, {15003, P::coins, 60000}, {15003, P::gem, 800},     {15003, P::gem, 800},
    {15003, P::XmasItem, 800},
    {15004, P::coins, 0},     {15004, P::coins, 50000}, {15004, P::gem, 200},     {15004, P::map, 6},
    {15004, P::coins, 100000}, {15004, P::coins, 60000}, {15004, P::gem, 800},     {15004, P::gem, 800},
    {15004, P::XmasItem, 800},
    {15005, P::coins, 0},     {15005, P::coins, 50000}, {15005, P::coins, 80000}, {15005, P::map, 5},
    {15005, P::coins, 100000}, {15005, P::coins, 60000}, {15005, P::gem, 800},     {15005, P::gem, 800},
    {15005, P::XmasItem, 800},
    {15006, P::coins, 0},     {15006, P::coins, 50000}, {15006, P::map, 4},       {15006, P::map, 5},
    {15006, P::coins, 100000}, {15006, P::coins, 60000}, {15006, P::gem, 800},     {15006, P::gem, 800},
    {15006, P::XmasItem, 800},
    {15007, P::coins, 0},     {15007, P::coins, 50000}, {15007, P::gem, 300},     {15007, P::gem, 500},
    {15007, P::coins, 100000}, {15007, P::coins, 60000}, {15007, P::gem, 800},     {15007, P::gem, 800},
    {15007, P::XmasItem, 800},
    {15008, P::coins, 0},     {15008, P::coins, 50000}, {15008, P::map, 4},       {15008, P::map, 7},
    {15008, P::coins, 100000}, {15008, P::coins, 60000}, {15008, P::gem, 800},     {15008, P::gem, 800},
    {15008, P::XmasItem, 800},
    {15009, P::coins, 0},     {15009, P::coins, 50000}, {15009, P::map, 5},       {15009, P::map, 8},
    {15009, P::coins, 100000}, {15009, P::coins, 60000}, {15009, P::gem, 800},     {15009, P::gem, 800},
    {15009, P::XmasItem, 800},
    {15010, P::coins, 0},     {15010, P::coins, 50000}, {15010, P::map, 6},       {15010, P::map, 9},
    {15010, P::coins, 100000}, {15010, P::coins, 60000}, {15010, P::gem, 800},     {15010, P::gem, 800},
    {15010, P::XmasItem, 800},
    {15011, P::coins, 0},     {15011, P::gem, 200},     {15011, P::gem, 800},     {15011, P::gem, 800},
    {15011, P::map, 10},      {15011, P::XmasItem, 800},
};
// This checks only the total, 96 rows. Moving a row from one hero to another still compiles, yet
// it renumbers the later skins of both.
static_assert(std::size(kSkinRows) == 10 * 9 + 6, "nine skins for heroes 15001-15010, six for 15011");

// A function-local static is created on first call, so the map is ready even if another file's
// static initialiser asks for it.
std::map<int, std::vector<SkinDataClass>>& Skins() {
    static std::map<int, std::vector<SkinDataClass>> skins;
    return skins;
}

}  // namespace

const std::map<int, std::vector<SkinDataClass>>& StaticSkinData::skinData() { return Skins(); }

// Clearing first keeps a second run from doubling every list. It also destroys the old lists, so a
// reference to one hero's list must not be kept across this call.
void StaticSkinData::InitData() {
    Skins().clear();
    for (const auto& row : kSkinRows) AddData(row.heroId, row.type, row.price);
}

// The first call for an id creates its list, and later calls append. The third table row of 15001
// therefore becomes index 2, a map price of area 2.
void StaticSkinData::AddData(int id, PriceType priceType, float price) {
    Skins()[id].push_back(SkinDataClass{priceType, price});
}
