/*
 * Shows items just received as icons under one holder. The Setup calls replace cacheList with the
 * new items, MakeIcons adds a cell for each non-null entry, and a sound follows. Setup_Filter puts
 * a merging step in front, working on copies. Cells from earlier calls are not removed, so several
 * grants add up on one open popup.
 */
#include "screens/ui/QV_ItemGet.h"

#include "data/content/StaticWeaponData.h"
#include "battle/effects/QV_SoundUtils.h"
#include "screens/pages/RuneBagIcon.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "data/profile/HalvoUtils.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

// Both ends of the range count as runes.
bool IsRuneId(int itemId) { return itemId >= StaticRuneData::kFirstRuneId && itemId <= StaticRuneData::kLastRuneId; }

}  // namespace

void QV_ItemGet::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = AddClipPlayer(root);
        auto* popup = root.AddComponent<QV_ItemGet>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* holder = popup_layout::Place("ItemHolder", root.transform(), {0.5f, 0.5f}, {0, 0}, {1000, 300});
        auto* layout = holder->gameObject()->AddComponent<eng::GridLayoutGroup>();
        (void)layout;
        popup->ItemHolder = holder;
        eng::Button* close = popup_layout::AddButton(
            popup_layout::Place("Close", root.transform(), {0.5f, 0.15f}, {0, 0}, {240, 80}), eng::Color(0.2f, 0.6f, 0.2f, 1));
        close->onClick.AddListener([popup] { popup->PressExit(); });
    });
}

QV_ItemGet* QV_ItemGet::instance() { return on_demand::Instance<QV_ItemGet>(); }

ItemGetDisplay& ItemGetDisplay::Shared() {
    // Made on the first call and shared from then on.
    static ItemGetDisplay display;
    return display;
}

void QV_ItemGet::SetupCoin(int amount) {
    // The coin, gem and single-item forms raise the popup themselves before filling it.
    Show();
    cacheList = {StaticWeaponData::GetCoinCopy(amount)};
    MakeIcons();
    QV_SoundUtils::PlayGetThing();
}

void QV_ItemGet::SetupGem(int amount) {
    Show();
    cacheList = {StaticWeaponData::GetGemCopy(amount)};
    MakeIcons();
    QV_SoundUtils::PlayGetThing();
}

void QV_ItemGet::Setup(const GameItemPtr& item) {
    Show();
    cacheList = {item};
    MakeIcons();
    QV_SoundUtils::PlayGetThing();
}

void QV_ItemGet::Setup(const std::vector<GameItemPtr>& items) {
    // The list is copied but its entries are shared pointers to the caller's items, so nothing
    // here may change an item.
    cacheList = items;
    MakeIcons();
    QV_SoundUtils::PlayGetThing();
}

void QV_ItemGet::Setup_Filter(const std::vector<GameItemPtr>& items) {
    // the callers hand over their own records (often the ones just granted into the bags), so
    // merging works on copies: a merged count must never reach the player's inventory
    std::vector<GameItemPtr> copies;
    copies.reserve(items.size());
    for (const GameItemPtr& item : items)
        if (item) copies.push_back(item->Copy());
    // Setup copies the returned list into cacheList, so the records outlive the local vector.
    Setup(filter(copies));
}

// Counts 2 of A, 1 of B and 3 of A become 5 of A and 1 of B. Null entries stay in the list and are
// skipped when icons are made.
std::vector<GameItemPtr>& QV_ItemGet::filter(std::vector<GameItemPtr>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const GameItemPtr keeper = items[i];  // held by value: erasing an earlier entry shifts the list
        if (!keeper || keeper->itemType == ItemType::EquipRune) continue;
        for (size_t j = 0; j < items.size();) {
            // After an erase j stays put, because the next entry has moved into its place.
            if (j != i && items[j] && items[j]->itemId == keeper->itemId) {
                keeper->carryNumber += items[j]->carryNumber;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
                // An earlier entry with this id is still here only if it was passed over as rune
                // equipment. Removing it shifts the keeper down one place, and i follows so that
                // the next entry is not skipped.
                if (j < i) --i;
            } else {
                ++j;
            }
        }
    }
    return items;
}

void QV_ItemGet::MakeIcons() {
    // Without a holder the cells go directly under the popup itself.
    eng::Transform* holder = ItemHolder ? ItemHolder.get() : transform();
    for (const GameItemPtr& item : cacheList) {
        if (!item) continue;
        // The cell kind is chosen by id, not by itemType.
        if (IsRuneId(item->itemId)) {
            RuneBagIcon::RegisterTemplate();
            eng::GameObject* go = eng::Resources::LoadTemplate(RuneBagIcon::kTemplatePath).Instantiate(holder);
            // The rune cell gets fresh data built from id and rarity, so the item's count is not
            // passed on.
            go->GetComponent<RuneBagIcon>()->SetupData(RuneData(item->itemId, item->itemRarity), nullptr);
            go->transform()->SetLocalScale({1, 1, 1});
            go->SetActive(true);
        } else {
            QV_ItemIcon::RegisterTemplate();
            eng::GameObject* go = HalvoUtils::GetItemIconPrefab().Instantiate(holder);
            go->transform()->SetLocalScale({1, 1, 1});
            go->transform()->SetLocalPosition({0, 0, 0});
            auto* icon = go->GetComponent<QV_ItemIcon>();
            // IconList collects the item icons only; rune cells are not in it.
            IconList.push_back(icon);
            icon->Setup(item, true);
        }
    }
}
