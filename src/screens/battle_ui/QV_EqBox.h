#pragma once
// One ware of the in-battle merchant: the item's icon and name and its price, in gems when the
// price is above 0 and in coins (its absolute value) otherwise; the video discount takes a fifth
// off and keeps the old price beside the new one.
#include <functional>

#include "data/content/GameItem.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class QV_ItemIcon;

class QV_EqBox final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_EqBox";
    // The discount keeps this share of the price, truncated towards zero.
    static constexpr float kDiscountKeeps = 0.8f;
    // The box's size in layout units.
    static constexpr float kWidth = 200.0f;
    static constexpr float kHeight = 300.0f;

    static void RegisterTemplate();

    eng::Handle<QV_ItemIcon> itemIcon;
    eng::Handle<FontPro> Name;
    eng::Handle<FontPro> Price;
    eng::Handle<FontPro> OldPrice;
    eng::Handle<eng::Button> Button;
    eng::Handle<eng::Image> CostIcon;
    GameItemPtr cacheItem;
    // Above 0 gems, 0 or below coins; shown as its absolute value.
    int price = 0;
    std::function<void(const GameItemPtr&)> callBack;
    bool repeatable = false;

    // Shows the item with its icon, name and price; the button can be pressed.
    void Setup(const GameItemPtr& item);
    // The old price shown beside the new one, a fifth lower.
    void SetupDiscount();
    // What a press of the box does; without `repeatable` only the first press counts.
    void SetPressResponse(std::function<void(const GameItemPtr&)> response, bool isRepeatable);
    int GetPirce() const { return price; }
    // The box's button.
    void PressThisBox();
    // Whether the price is paid in coins.
    bool PricedInCoins() const { return price <= 0; }

    // The discounted price: 0.8 x price, truncated towards zero.
    static int DiscountedPrice(int fullPrice);
};
