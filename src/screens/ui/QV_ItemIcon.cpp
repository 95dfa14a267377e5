/*
 * Draws one item as a cell with a rank frame, a picture, a count or level, and optional marks for
 * hints and picking, and handles the tap on it. Setup stores the item in cache and picks text and
 * picture from its types and id; OnClickItem later reads cache to decide what to open, unless the
 * owner has set onClickAction. The picking methods work on the cover, the tick and the button
 * together. QV_MaterialMini at the end is a smaller display of just a picture and a count.
 */
#include "screens/ui/QV_ItemIcon.h"

#include <algorithm>

#include "battle/effects/QV_SoundUtils.h"
#include "screens/home/QV_CheckIntro.h"
#include "data/settings/GameSettings.h"
#include "data/profile/SaveDataManager.h"
#include "data/text/GameLanguageManager.h"
#include "battle/effects/QV_StaticImage.h"
#include "screens/pages/QV_PopupItemEquip.h"

namespace {

// A null part is ignored, and SetActive is called only when the state really changes.
void SetShown(eng::Component* part, bool shown) {
    if (part && part->gameObject()->activeSelf() != shown) part->gameObject()->SetActive(shown);
}

// Creates a named child with its own rectangle and one drawn component. T needs SetColor, as Image
// and FontPro have here; children made later are drawn over earlier ones.
template <class T>
T* Part(eng::GameObject& root, const char* name, eng::Vector2 size, eng::Color color) {
    eng::GameObject* go = eng::GameObject::Create(name, root.transform());
    auto* rect = go->UseTransform<eng::RectTransform>();
    rect->SetSizeDelta(size);
    T* part = go->AddComponent<T>();
    part->SetColor(color);
    return part;
}

}  // namespace

void QV_ItemIcon::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        root.UseTransform<eng::RectTransform>()->SetSizeDelta({120, 120});
        auto* cell = root.AddComponent<QV_ItemIcon>();
        cell->frame = Part<eng::Image>(root, "Frame", {120, 120}, eng::Color::white());
        cell->itemIcon = Part<eng::Image>(root, "Icon", {96, 96}, eng::Color::white());
        // The picture lets presses through to the frame behind it, which is the button's target
        // graphic.
        cell->itemIcon->SetRaycastTarget(false);
        cell->amount = Part<FontPro>(root, "Amount", {110, 30}, eng::Color::white());
        RectTransformOf(cell->amount)->SetAnchoredPosition({0, -40});
        eng::Image* hint = Part<eng::Image>(root, "Hint", {24, 24}, eng::Color::red());
        RectTransformOf(hint)->SetAnchoredPosition({48, 48});
        cell->hintIcon = hint->gameObject();
        cell->hintIcon->SetActive(false);
        cell->BlackCover = Part<eng::Image>(root, "BlackCover", {120, 120}, eng::Color(0, 0, 0, 0.6f));
        cell->TheTick = Part<eng::Image>(root, "Tick", {60, 60}, eng::Color::green());
        cell->BlackCover->gameObject()->SetActive(false);
        cell->TheTick->gameObject()->SetActive(false);
        cell->TheBtn = root.AddComponent<eng::Button>();
        cell->TheBtn->SetTargetGraphic(cell->frame);
        // a glow that the lowest quality levels leave out
        eng::Image* glow = Part<eng::Image>(root, "Glow", {130, 130}, eng::Color(1, 1, 1, 0.25f));
        glow->SetRaycastTarget(false);
        cell->imageHere.push_back(glow);
        cell->TheBtn->onClick.AddListener([cell] { cell->OnClickItem(); });
    });
}

eng::RectTransform* QV_ItemIcon::RectTransformOf(eng::Component* part) { return eng::RectTransform::Of(part->transform()); }

// Quality is compared at each enabling, so a setting changed while the cell was hidden takes
// effect when it is shown again.
void QV_ItemIcon::OnEnable() {
    try {
        ApplyQuality();
    } catch (const std::exception&) {
        // decorations are cosmetic: a failure leaves them as they were
    }
}

void QV_ItemIcon::OnDestroy() {
    // The callbacks may hold objects of their owner, so they are released together with the item.
    onClickAction = nullptr;
    onCallNext = nullptr;
    cache = nullptr;
}

void QV_ItemIcon::ApplyQuality() {
    const int q = GameSettings::QualitySettingNum;
    // Nothing is touched while the level is the one applied last; parts added to the lists after
    // that wait for the next change.
    if (q == lastQuality) return;
    lastQuality = q;
    // Levels 0 and 1 hide the decorations, 2 and above show them.
    const bool rich = q >= 2;
    for (eng::GameObject* go : objectHere)
        if (go && go->activeSelf() != rich) go->SetActive(rich);
    for (eng::Image* image : imageHere)
        if (image) image->set_enabled(rich);
}

eng::RectTransform* QV_ItemIcon::TheRect() {
    // Looked up on first use and kept.
    if (!rect_) rect_ = eng::RectTransform::Of(transform());
    return rect_;
}

void QV_ItemIcon::ShowAmount(int count) {
    SwitchAmountDisplay(true);
    // A count below one is shown as one: 0 gives x1, 12 gives x12.
    if (amount) amount->SetText("x" + std::to_string(std::max(1, count)));
}

void QV_ItemIcon::Setup(const GameItemPtr& item, bool needAlignRight) {
    // A null item leaves the cell exactly as it was, including the item from an earlier Setup.
    if (!item) {
        eng::Log::Error("asdsad");
        return;
    }
    cache = item;
    // This holds for counts; ShowLv runs later and centres the label again, so a level ends up
    // centred even when right alignment was asked for.
    if (needAlignRight && amount) amount->SetAlignment(eng::TextAnchor::MiddleRight);
    if (TheBtn) TheBtn->SetInteractable(true);
    // A reused cell may still be covered and ticked from its last item.
    if (BlackCover && TheTick) {
        SetShown(BlackCover, false);
        SetShown(TheTick, false);
    }
    // An item whose qv_itemType is NotAvailable shows how many there are; the others show their
    // level. Some cases of the switch below override this choice.
    if (item->qv_itemType == QV_ItemType::NotAvailable)
        ShowAmount(item->carryNumber);
    else
        ShowLv();

    QV_StaticImage* registry = QV_StaticImage::instance();
    if (frame) frame->SetSprite(registry->GetRankFrames(static_cast<int>(item->itemRarity)));

    const int id = item->itemId;
    std::string sprite;
    // These four ids choose their picture before the item type is looked at, so the switch does
    // not see them.
    if (id == 30000) {
        sprite = registry->RandomScroll();
    } else if (id == 30007) {
        sprite = registry->RandomHeroShard();
    } else if (id == 10011) {
        sprite = registry->GetUTCoin();
    } else if (id == 10012) {
        sprite = registry->GetChristmasItem();
    } else {
        switch (item->itemType) {
            case ItemType::Material:
            // The picture index is the id less the start of its range: 10003 asks for material 3,
            // and a key with id 10021 asks for key icon 1.
            case ItemType::Coin: sprite = registry->GetMaterials(id - 10000); break;
            case ItemType::GameGem: sprite = registry->Gem(); break;
            case ItemType::EnergyBar: sprite = registry->Energy(); break;
            case ItemType::TreasureKey: sprite = registry->GetKeyIcons(id - 10020); break;
            case ItemType::ReviveHeart:
                sprite = registry->ReviveHeart();
                // Writes the count even if the step above has put a level there.
                ShowAmount(item->carryNumber);
                break;
            case ItemType::HeroPiece: sprite = registry->GetHeroPieceIcons(id - 10050); break;
            case ItemType::PetPiece: sprite = registry->GetPetPieceIcon(id - 10101); break;
            case ItemType::EquipRune:
                sprite = registry->GetRuneIconByID(id);
                // A rune shows its level even when its qv_itemType led to a count above.
                SwitchAmountDisplay(true);
                ShowLv();
                break;
            default: sprite = registry->GetItemIconByID(id); break;
        }
    }
    if (itemIcon) itemIcon->SetSprite(sprite);
}

void QV_ItemIcon::ShowLv() {
    SwitchAmountDisplay(true);
    CenterAlignment();
    // The label is text 3001 followed directly by the level number. Without an item the old text
    // stays.
    if (amount && cache) amount->SetText(GameLanguageManager::GetStringById(3001) + std::to_string(cache->getItemMainLevel()));
}

void QV_ItemIcon::SwitchAmountDisplay(bool show) { SetShown(amount, show); }

// The label stays active and just becomes empty, unlike SwitchAmountDisplay(false), which turns
// its object off.
void QV_ItemIcon::ShowNoText() {
    SwitchAmountDisplay(true);
    if (amount) amount->SetText("");
}

void QV_ItemIcon::CenterAlignment() {
    if (amount) amount->SetAlignment(eng::TextAnchor::MiddleCenter);
}

void QV_ItemIcon::ShowHints() {
    if (hintIcon && !hintIcon->activeSelf()) hintIcon->SetActive(true);
}

void QV_ItemIcon::CloseHint() {
    if (hintIcon && hintIcon->activeSelf()) hintIcon->SetActive(false);
}

void QV_ItemIcon::SwitchBlackCover(bool open, bool lockPress) {
    SetShown(BlackCover, open);
    // The button is locked only when the cover is open and lockPress is set; an open cover without
    // it still takes presses, and closing the cover unlocks the button.
    if (TheBtn) TheBtn->SetInteractable(!open || !lockPress);
}

// Picking covers the cell, locks its button and shows the tick; passing false undoes all three.
void QV_ItemIcon::Picked(bool yes) {
    SwitchBlackCover(yes, true);
    SetShown(TheTick, yes);
}

void QV_ItemIcon::ClearOnTop() {
    SetShown(BlackCover, false);
    SetShown(TheTick, false);
    if (TheBtn) TheBtn->SetInteractable(true);
}

void QV_ItemIcon::OnClickItem() {
    // The intro step does its own work first and then falls through, so the tap still runs the
    // action or opens the popup as usual.
    if (UserProfile* profile = SaveDataManager::GetProfile(); profile && profile->userIntroStep == 4) {
        tutorialTapped.Invoke();
        // the intro's item step is done by this tap: the blocker moves on to the equip button
        QV_CheckIntro::instance()->AfterClickItemButton();
        QV_SoundUtils::PlayClick();
    }
    // An owner's action replaces the built-in popups. It is called even when the cell holds no
    // item, so it has to accept null.
    if (onClickAction) {
        // the owner may replace or clear the action from inside it
        auto action = onClickAction;
        action(cache);
        QV_SoundUtils::PlayClick();
        return;
    }
    if (!cache) return;
    switch (cache->qv_itemType) {
        case QV_ItemType::MeleeWeapon:
        case QV_ItemType::ShootWeapon:
        case QV_ItemType::Armor:
        case QV_ItemType::Accessory:
        case QV_ItemType::Pet:
        case QV_ItemType::Bomb:
            // Listeners hear of the request before the popup is fetched and filled.
            equipInfoAsked.Invoke(cache);
            QV_PopupItemEquip::instance()->Setup_JustInfo(cache);
            break;
        case QV_ItemType::NotAvailable:
            itemInfoAsked.Invoke(cache);
            QV_PopupItemInfo::instance()->Setup(cache);
            QV_SoundUtils::PlayClickAndOpenMenu();
            break;
        default: break;
    }
}

void QV_ItemIcon::CallNext() {
    if (onCallNext) {
        // Called through a copy, so the callback may replace or clear onCallNext while it is still
        // running.
        auto next = onCallNext;
        next();
    }
}

// The amount is written as given, without the lower bound that ShowAmount applies: 0 reads x0.
void QV_MaterialMini::Show(const std::string& sprite, int amount) {
    if (ItemIcon) ItemIcon->SetSprite(sprite);
    if (Amount) Amount->SetText("x" + std::to_string(amount));
}

void QV_MaterialMini::Setup(const GameItem& item) { Setup(item.itemId, item.carryNumber); }
// Takes material ids from 10000 up, so 10002 shows material 2. Coins and gems have their own
// methods because their pictures come from separate calls.
void QV_MaterialMini::Setup(int itemId, int amount) { Show(QV_StaticImage::instance()->GetMaterials(itemId - 10000), amount); }
void QV_MaterialMini::Coin(int amount) { Show(QV_StaticImage::instance()->Coin(), amount); }
void QV_MaterialMini::Gem(int amount) { Show(QV_StaticImage::instance()->Gem(), amount); }
