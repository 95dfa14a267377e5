#include "screens/shop/QV_BuyChest.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

// Above the battle's popups that open it, below the revive popup and the result page.
constexpr int kSortingOrder = 30150;

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::Color color = eng::Color::white()) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, color);
}

void Shown(const eng::Handle<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void QV_BuyChest::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->set_playAutomatically(false);
        auto draw = eng::AnimationClipData::Make(kDrawClip, kDrawSeconds);
        draw->AddEvent(kDrawSeconds, "DrawAniEnd");
        anim->AddClip(draw);
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        anim->set_clip(nullptr);
        auto* page = root.AddComponent<QV_BuyChest>();
        page->animations = anim;
        eng::Transform* top = root.transform();

        // the shade takes the presses that miss the card
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.75f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {600, 560});

        eng::RectTransform* chest = popup_layout::Place("Chest", box, {0.5f, 0.5f}, {0, 40}, {260, 200});
        popup_layout::AddImage(chest, eng::Color(0.55f, 0.33f, 0.12f, 1))->SetRaycastTarget(false);
        eng::RectTransform* lid = popup_layout::Place("Lid", chest, {0.5f, 1}, {0, -30}, {280, 60});
        popup_layout::AddImage(lid, eng::Color(0.68f, 0.42f, 0.16f, 1))->SetRaycastTarget(false);
        eng::RectTransform* lock = popup_layout::Place("Lock", chest, {0.5f, 0.5f}, {0, 10}, {50, 60});
        popup_layout::AddImage(lock, eng::Color(1, 0.82f, 0.2f, 1))->SetRaycastTarget(false);
        page->chest = chest->gameObject();

        eng::RectTransform* card = popup_layout::Place("ItemCard", box, {0.5f, 0.5f}, {0, 40}, {560, 380});
        popup_layout::AddImage(card, eng::Color(0.14f, 0.2f, 0.36f, 0.97f))->SetRaycastTarget(false);
        QV_ItemIcon::RegisterTemplate();
        eng::GameObject* cell = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate(card);
        if (auto* rect = eng::RectTransform::Of(cell->transform())) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({0, 60});
            rect->SetSizeDelta({150, 150});
        }
        page->itemIcon = cell->GetComponent<QV_ItemIcon>();
        page->itemName = Label(card, "ItemName", {0, -60}, {520, 56}, 34);
        page->rarityText = Label(card, "RarityText", {0, -120}, {520, 44}, 26, eng::Color(1, 0.85f, 0.4f, 1));
        page->itemCard = card->gameObject();
        page->itemCard->SetActive(false);

        eng::Handle<QV_BuyChest> self = page;
        page->drawAgainButton = popup_layout::AddButton(
            popup_layout::Place("DrawAgain", box, {0.5f, 0.5f}, {-140, -220}, {240, 72}), eng::Color(0.85f, 0.55f, 0.15f, 1),
            "x1");
        page->exitButton = popup_layout::AddButton(popup_layout::Place("Exit", box, {0.5f, 0.5f}, {140, -220}, {240, 72}),
                                                   eng::Color(0.2f, 0.55f, 0.85f, 1), GameLanguageManager::GetStringById(241022));
        page->exitButton->onClick.AddListener([self] {
            if (self) self->PressExit();
        });
    });
}

void QV_BuyChest::Awake() {
    RegisterMessage("DrawAniEnd", [this](const eng::MessageArg&) { OnDrawEnd(); });
}

void QV_BuyChest::Setup(const GameItemPtr& drawn) {
    item = drawn;
    // the pager stands still under the page (only the shop's draws have one)
    if (HomeTab* tab = HomeTab::Instance(); tab && QV_ShopPanel::Instance()) tab->StopHomeScroll();
    drawEnded_ = false;
    gameObject()->SetActive(true);
    Shown(chest, true);
    Shown(itemCard, false);
    // the buttons wait for the reveal, so the page cannot be left while the chest opens
    if (exitButton) exitButton->SetInteractable(false);
    if (drawAgainButton) drawAgainButton->SetInteractable(false);
    if (item) {
        if (itemIcon) itemIcon->Setup(item);
        if (itemName) itemName->SetText(GetTextUtils::GetItemName(item.get()));
        if (rarityText) rarityText->SetText(GetTextUtils::GetRarityText(item.get()));
    }
    QV_SoundUtils::PlayOpenBox();
    if (animations && animations->GetState(kDrawClip)) {
        animations->Play(kDrawClip);
    } else {
        // a page without its clip reveals at once, so whoever waits on the follow-up goes on
        OnDrawEnd();
    }
}

void QV_BuyChest::OnDrawEnd() {
    if (drawEnded_) return;
    drawEnded_ = true;
    Shown(chest, false);
    Shown(itemCard, true);
    if (exitButton) exitButton->SetInteractable(true);
    if (drawAgainButton) drawAgainButton->SetInteractable(true);
    QV_SoundUtils::PlayGetThing();
    // the follow-up may set up the page again, which hands in a new one
    if (auto then = std::move(followup)) {
        followup = nullptr;
        then();
    }
}

void QV_BuyChest::SetStartReward() {
    if (drawAgainButton) drawAgainButton->gameObject()->SetActive(false);
    if (rarityText) {
        rarityText->SetText("");
        rarityText->gameObject()->SetActive(false);
    }
}

void QV_BuyChest::PressExit() {
    if (closing_) return;
    closing_ = true;
    // A draw of the shop returns to the shop page at once, gives the shop its buttons back and
    // tells the intro that its draw step is seen; a page opened in a battle has no shop, and
    // nothing else waits on its close.
    if (QV_ShopPanel* shop = QV_ShopPanel::Instance()) {
        if (HomeTab* tab = HomeTab::Instance()) {
            tab->goToTabById(0, 0);
            tab->ResumeHomeScroll();
        }
        shop->AppearDrawBtn();
        if (QV_MissionPanel* missions = QV_MissionPanel::instance) missions->xx_ShowUI_Only();
        if (QV_CheckIntro* intro = QV_CheckIntro::instance()) intro->AfterDrawGemGear();
    }
    if (animations && animations->GetState(kCloseClip)) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}
