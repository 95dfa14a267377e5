/*
 * Checks how a shop box shows a ware's price, discounts it and answers a press. The sign of the
 * price carries the currency: above zero means gems, zero or below means coins, and the labels
 * show the amount without the sign. Setup comes first in each test, since the discount works on
 * the price it stores and a press hands out the ware it keeps. MakeBox needs a world to exist, so
 * the tests create their ProfileWorld before calling it.
 */
#include "screens/battle_ui/QV_EqBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/effects/QV_StaticImage.h"
#include "data/content/StaticWeaponData.h"
#include "data/rules/QV_ItemGenerator.h"
#include "platform/core/GameObject.h"
#include "support/ProfileWorld.h"

namespace {

QV_EqBox* MakeBox() {
    // The template has to be registered before it is loaded by its path. MakeBox does this on each
    // call, so registering again must do no harm.
    QV_EqBox::RegisterTemplate();
    return eng::Resources::LoadTemplate(QV_EqBox::kTemplatePath).Instantiate()->GetComponent<QV_EqBox>();
}

TEST(QVEqBox, ThePricesSignPicksTheCurrencyAndTheDiscountTakesAFifthTruncated) {
    struct Case {
        int price;
        const char* shown;
        bool coins;
        int discounted;
        const char* shownAfter;
    };
    // The discounted price is four fifths cut toward zero: 48 gives 38.4 and so 38, and -7 gives
    // -5.6 and so -5. Cutting the fifth itself would give 39 and -6 instead.
    const Case cases[] = {
        {120, "120", false, 96, "96"},     {50, "50", false, 40, "40"},         {48, "48", false, 38, "38"},
        {-5000, "5000", true, -4000, "4000"}, {-7, "7", true, -5, "5"},     {0, "0", true, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        testing_support::ProfileWorld pw;
        QV_EqBox* box = MakeBox();
        // The ware serves just to set the box up; its own price is replaced by the row's.
        box->Setup(StaticWeaponData::CloneItem(11001, 0, RarityType::NoRank));
        // the discount works on the price the box keeps
        box->price = c.price;
        EXPECT_EQ(box->PricedInCoins(), c.coins);
        box->SetupDiscount();
        EXPECT_EQ(box->GetPirce(), c.discounted);
        EXPECT_EQ(box->Price->text(), c.shownAfter);
        // The old label takes over the full price, without its sign, when the discount is set up.
        EXPECT_EQ(box->OldPrice->text(), c.shown);
        EXPECT_TRUE(box->OldPrice->gameObject()->activeSelf());
        EXPECT_EQ(box->PricedInCoins(), c.coins) << "the discount keeps the currency";
    }
}

TEST(QVEqBox, SetupShowsTheWaresPriceWithItsCurrencysIcon) {
    testing_support::ProfileWorld pw;
    // The shop's wares are drawn, so several draws put more of them through the same checks.
    for (int draw = 0; draw < 8; ++draw) {
        for (const GameItemPtr& ware : QV_ItemGenerator::GenItemForShop(3)) {
            SCOPED_TRACE(ware->itemId);
            QV_EqBox* box = MakeBox();
            box->Setup(ware);
            const int price = QV_ItemGenerator::GetGemCostForItem(ware);
            EXPECT_EQ(box->GetPirce(), price) << "the price shown is the price charged";
            // A price of zero would pass as a coin price and show a ware for nothing.
            EXPECT_NE(price, 0);
            EXPECT_EQ(box->Price->text(), std::to_string(std::abs(price)));
            QV_StaticImage* sprites = QV_StaticImage::instance();
            EXPECT_EQ(box->CostIcon->sprite(), price <= 0 ? sprites->Coin() : sprites->Gem());
            EXPECT_EQ(box->cacheItem, ware);
            EXPECT_TRUE(box->Button->interactable());
            EXPECT_FALSE(box->OldPrice->gameObject()->activeSelf());
        }
    }
}

TEST(QVEqBox, APressAnswersOnceUnlessRepeatable) {
    for (bool repeatable : {false, true}) {
        SCOPED_TRACE(repeatable);
        testing_support::ProfileWorld pw;
        QV_EqBox* box = MakeBox();
        GameItemPtr ware = StaticWeaponData::CloneItem(11001, 0, RarityType::NoRank);
        box->Setup(ware);
        std::vector<GameItemPtr> pressed;
        // The lambda writes into the local vector by reference, so it must not be called after
        // this pass of the loop.
        box->SetPressResponse([&](const GameItemPtr& item) { pressed.push_back(item); }, repeatable);
        box->Button->onClick.Invoke();
        box->Button->onClick.Invoke();
        EXPECT_EQ(pressed.size(), repeatable ? 2u : 1u);
        EXPECT_EQ(pressed.front(), ware);
        // A one-time response uses the button up with the first press; a repeatable one leaves it
        // pressable.
        EXPECT_EQ(box->Button->interactable(), repeatable);
    }
}

TEST(QVEqBox, APressWithNoResponseDoesNothing) {
    testing_support::ProfileWorld pw;
    QV_EqBox* box = MakeBox();
    box->Setup(StaticWeaponData::CloneItem(11001, 0, RarityType::NoRank));
    // SetPressResponse was not called, so the press finds no response, and it must not use the
    // button up either.
    box->PressThisBox();
    EXPECT_TRUE(box->Button->interactable());
}

}  // namespace
