#pragma once
// The skins of each hero in order, with the price of each; the hero page shows and sells them.
#include <map>
#include <vector>

// A price of 0 comes with the hero; `map` prices are an area number the player must have reached;
// `XmasItem` prices are paid in item 10012.
enum class PriceType { coins = 0, gem = 1, usd = 2, map = 3, XmasItem = 4 };

struct SkinDataClass {
    PriceType type = PriceType::gem;
    float price = 0.0f;
};

class StaticSkinData {
public:
    // Hero id -> skins; the position in the list is the skin number.
    static const std::map<int, std::vector<SkinDataClass>>& skinData();

    // Clears the table and adds every skin in order.
    static void InitData();
    static void AddData(int id, PriceType priceType, float price);
};
