/*
 * Shows one ware of the merchant and reports its press. RegisterTemplate builds the box and binds
 * its button to PressThisBox. Setup fills in the item and its signed price, SetupDiscount then
 * lowers that price, and SetPressResponse stores what a press runs with the cached item.
 */
#include "screens/battle_ui/QV_EqBox.h"

#include <cstdlib>
#include <string>

#include "battle/effects/QV_StaticImage.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/text/GetTextUtils.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize);
}

}  // namespace

// Coloured quads and the default font until the merchant has its art: the item's cell at the
// top, its name, the old price (shown after the discount) and the price button at the bottom.
void QV_EqBox::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        auto* rect = root.UseTransform<eng::RectTransform>();
        rect->SetSizeDelta({kWidth, kHeight});
        popup_layout::AddImage(rect, eng::Color(0.2f, 0.17f, 0.12f, 1))->SetRaycastTarget(false);
        auto* box = root.AddComponent<QV_EqBox>();
        eng::Transform* top = root.transform();

        // The cell below is made from this template, so it has to be registered before it is
        // loaded.
        QV_ItemIcon::RegisterTemplate();
        eng::GameObject* cell = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate(top);
        if (auto* cellRect = eng::RectTransform::Of(cell->transform())) {
            cellRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            cellRect->SetAnchoredPosition({0, 70});
        }
        box->itemIcon = cell->GetComponent<QV_ItemIcon>();
        box->Name = Label(top, "Name", {0, -20}, {190, 40}, 22);
        box->OldPrice = Label(top, "OldPrice", {0, -60}, {190, 30}, 20);
        box->OldPrice->SetColor(eng::Color(0.7f, 0.7f, 0.7f, 1));
        // Hidden until SetupDiscount has an old price to show.
        box->OldPrice->gameObject()->SetActive(false);

        eng::RectTransform* button = popup_layout::Place("Button", top, {0.5f, 0.5f}, {0, -110}, {180, 64});
        box->Button = popup_layout::AddButton(button, eng::Color(0.25f, 0.55f, 0.25f, 1));
        eng::RectTransform* icon = popup_layout::Place("CostIcon", button, {0.5f, 0.5f}, {-58, 0}, {44, 44});
        box->CostIcon = popup_layout::AddImage(icon, eng::Color::white());
        box->CostIcon->SetRaycastTarget(false);
        box->Price = Label(button, "Price", {22, 0}, {118, 56}, 28);
        eng::Handle<QV_EqBox> self = box;
        box->Button->onClick.AddListener([self] {
            if (self) self->PressThisBox();
        });
    });
}

// The sign survives the cut, so a coin price stays a coin price: -99 gives -79.2 and becomes -79,
// just as 99 becomes 79.
int QV_EqBox::DiscountedPrice(int fullPrice) {
    // the float product truncated like a cast: 48 gems become 38, 5000 coins (-5000) -4000
    return static_cast<int>(static_cast<float>(fullPrice) * kDiscountKeeps);
}

void QV_EqBox::Setup(const GameItemPtr& item) {
    cacheItem = item;
    if (itemIcon) itemIcon->Setup(item);
    if (Name) Name->SetText(GetTextUtils::GetItemName(item.get()));
    // The price has to be set before the icon is chosen, because PricedInCoins reads its sign. The
    // label then drops the sign, which leaves the icon to tell coins from gems.
    price = QV_ItemGenerator::GetGemCostForItem(item);
    if (CostIcon) CostIcon->SetSprite(PricedInCoins() ? QV_StaticImage::instance()->Coin() : QV_StaticImage::instance()->Gem());
    if (Price) Price->SetText(std::to_string(std::abs(price)));
    if (Button) Button->SetInteractable(true);
}

// Needs the price from Setup and is meant for one call per Setup: each call takes a fifth off the
// current price, so 100 becomes 80 and a second call would make it 64. The old price is written
// out before it is overwritten.
void QV_EqBox::SetupDiscount() {
    if (OldPrice) {
        OldPrice->SetText(std::to_string(std::abs(price)));
        OldPrice->gameObject()->SetActive(true);
    }
    price = DiscountedPrice(price);
    if (Price) Price->SetText(std::to_string(std::abs(price)));
}

// Enables the button again, so a box whose single press was used up can be pressed once more with
// the new response.
void QV_EqBox::SetPressResponse(std::function<void(const GameItemPtr&)> response, bool isRepeatable) {
    callBack = std::move(response);
    repeatable = isRepeatable;
    if (Button) Button->SetInteractable(true);
}

void QV_EqBox::PressThisBox() {
    if (!callBack) return;
    // a copy: the response may close the popup that holds this box
    auto response = callBack;
    // A single-use response is cleared before it runs. A press made from inside it then finds
    // nothing to call, and a new response it sets through SetPressResponse is not wiped
    // afterwards.
    if (!repeatable) {
        callBack = nullptr;
        if (Button) Button->SetInteractable(false);
    }
    response(cacheItem);
}
