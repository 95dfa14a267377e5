/*
 * Lays out a popup listing gifts and pays them into the inventory when the collect button is
 * pressed. Lay builds the widgets, List fills them with the gifts, and Show displays the popup and
 * reports it as open. Collect pays at most once, guarded by the paid flag, then closes the popup;
 * OnDestroy balances the open report.
 */
#include "screens/pages/HomeGiftPopup.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/GameItem.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_PopBaseLayout.h"

void HomeGiftPopup::Lay(eng::GameObject& root, HomeGiftPopup* popup) {
    using namespace popup_layout;
    MakeCanvas(root, kFirstLayer);
    popup->animations = AddClipPlayer(root);
    eng::Transform* at = root.transform();
    const eng::Vector2 middle{0.5f, 0.5f};
    AddImage(Stretch("Back", at), eng::Color(0, 0, 0, 0.7f));
    eng::RectTransform* panel = Place("Panel", at, middle, {0, 0}, {640, 460});
    AddImage(panel, eng::Color(0.15f, 0.2f, 0.32f, 1));
    KeepInside(panel);
    eng::Transform* in = panel;
    popup->title = AddText(Place("Title", in, middle, {0, 170}, {600, 60}), 40, eng::TextAnchor::MiddleCenter,
                           eng::Color(1.0f, 0.85f, 0.3f, 1));
    popup->content = AddText(Place("Content", in, middle, {0, 105}, {600, 50}), 28, eng::TextAnchor::MiddleCenter);
    for (int i = 0; i < kBoxes; ++i) {
        // The centres are 150 apart and the boxes 130 wide, leaving gaps of 20: the first four
        // stand at -225, -75, 75 and 225, symmetric about the panel's middle.
        eng::RectTransform* box = Place("Box" + std::to_string(i), in, middle, {-225.0f + 150.0f * i, 0}, {130, 130});
        AddImage(box, eng::Color(0.25f, 0.32f, 0.48f, 1));
        popup->boxes[i] = box->gameObject();
        popup->boxLabels[i] =
            AddText(Place("Count", box, {0.5f, 0.0f}, {0, 25}, {126, 40}), 26, eng::TextAnchor::MiddleCenter);
    }
    eng::RectTransform* collect = Place("Collect", in, middle, {0, -160}, {260, 80});
    popup->collectButton = AddButton(collect, eng::Color(0.2f, 0.6f, 0.3f, 1));
    popup->collectCaption = AddText(Stretch("Caption", collect), 30, eng::TextAnchor::MiddleCenter);
    popup->collectButton->onClick.AddListener([popup] { popup->Collect(); });
}

void HomeGiftPopup::List(std::vector<GiftRow> rows, const std::string& titleText, const std::string& line) {
    gifts = std::move(rows);
    if (title) title->SetText(titleText);
    if (content) content->SetText(line);
    // Goes through all the boxes, not just the gifts, so that boxes left over from a longer list
    // are hidden.
    for (int i = 0; i < kBoxes; ++i) {
        const bool used = i < static_cast<int>(gifts.size());
        if (boxes[i]) boxes[i]->SetActive(used);
        if (used && boxLabels[i]) boxLabels[i]->SetText("x" + std::to_string(gifts[i].count));
    }
    if (collectCaption) collectCaption->SetText(GameLanguageManager::GetStringById(kCollectText));
}

void HomeGiftPopup::Show() {
    // Showing the popup again doesn't report it twice, which keeps one Opened to one Closed.
    if (!shownHidden_) home_popups::Opened();
    shownHidden_ = true;
    QV_PopBase::Show();
}

void HomeGiftPopup::Collect() {
    if (collectButton) collectButton->SetInteractable(false);
    // with nothing listed the press only closes: a claim of nothing must not restart what gathers
    if (!paid && !gifts.empty() && MayPay()) {
        // Set before anything is added, so a second call can't pay the same gifts again.
        paid = true;
        std::vector<GameItemPtr> received;
        for (const GiftRow& gift : gifts) {
            const RarityType rarity = GameItemStaticData::GetRarityByItemId(gift.itemId);
            // A negative result means the item wasn't added: it is left out of the received
            // display, and the remaining gifts are still paid.
            if (InventoryDataManager::AddItemToInventory(gift.itemId, gift.count, rarity) < 0) continue;
            auto item = std::make_shared<GameItem>();
            item->setItemId(gift.itemId);
            item->setCarryNumber(gift.count);
            received.push_back(item);
        }
        // Comes before the save, so that profile changes made in this step are written together
        // with the new items.
        AfterPaid();
        SaveDataManager::SaveUserProfile_Locally(false);
        if (!received.empty()) QV_ItemGet::instance()->Setup(received);
        if (HomeTopBanner::instance) HomeTopBanner::instance->InitTopBanner();
    }
    QV_SoundUtils::PlayClick();
    Exit();
}

void HomeGiftPopup::OnDestroy() {
    // A popup destroyed without having been shown reported no opening, so it must not report a
    // close either.
    if (shownHidden_) home_popups::Closed();
    QV_PopBase::OnDestroy();
}
