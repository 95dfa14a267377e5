/*
 * Builds and runs two popups, one that can equip a piece and one that only describes an item. Both
 * make their template in code, fill their labels from the item they are given, and close by
 * playing a clip and destroying themselves when it ends. An equip press goes through SlotFor to
 * Equip, which checks everything before it writes the hero's slot map, and then the equipment page
 * is refreshed; a ring is handed to that page to choose a slot. Each popup notes in hidHome_
 * whether opening it hid the home popups, and OnDestroy uses the note to bring them back.
 */
#include "screens/pages/QV_PopupItemEquip.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "data/content/GameEquip.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

namespace {

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// The slot map is keyed by EquipmentType, while callers speak of EquipSlot. The cast goes by
// number, so the two enums must keep the same values for the same slots.
EquipmentType Key(EquipSlot slot) { return static_cast<EquipmentType>(static_cast<int>(slot)); }

bool IsRingSlot(EquipSlot slot) { return slot == EquipSlot::Ring_1 || slot == EquipSlot::Ring_2; }

// The add-on effects a piece carries, whichever record kind it is.
const std::vector<AddonEffectClass>* AddOnsOf(const GameItem& item) {
    // Weapons and other equipment keep their effects in separate record types, so each is tried in
    // turn. The pointer leads into the item itself and is good only while the item lives; any
    // other kind gives null.
    if (auto* equip = dynamic_cast<const GameEquip*>(&item)) return &equip->addOnEffect;
    if (auto* weapon = dynamic_cast<const GameWeapon*>(&item)) return &weapon->addOnEffect;
    return nullptr;
}

std::string AddOnText(const GameItem& item) {
    std::string text = Text(QV_PopupItemEquip::kAddOnText);
    const auto* addOns = AddOnsOf(item);
    int shown = 0;
    if (addOns)
        for (const AddonEffectClass& addOn : *addOns) {
            // an effect counts from its rarity on
            if (static_cast<int>(item.itemRarity) < addOn.unLockRare) continue;
            text += " +" + GetTextUtils::FloatText(addOn.effectValue);
            ++shown;
        }
    // A piece with no effects, or with none unlocked yet, gets a dash after the heading, so the
    // line does not end in nothing.
    return shown ? text : text + " -";
}

// Builds the frame, picture and labels both popups share into their box.
void BuildPicture(eng::RectTransform* box, eng::Image*& frame, eng::Image*& icon) {
    // The two pointers are taken by reference, so the popup's own fields are filled in.
    // ShowPicture later puts the sprites into them.
    eng::RectTransform* frameRect = popup_layout::Place("Frame", box, {0.5f, 1}, {0, -110}, {130, 130});
    frame = popup_layout::AddImage(frameRect, eng::Color::white());
    icon = popup_layout::AddImage(popup_layout::Place("Icon", frameRect, {0.5f, 0.5f}, {0, 0}, {104, 104}),
                                  eng::Color::white());
    // The icon lies over the frame and is only a picture, so it is kept from catching taps.
    icon->SetRaycastTarget(false);
}

void ShowPicture(const GameItem& item, eng::Image* frame, eng::Image* icon) {
    QV_StaticImage* images = QV_StaticImage::instance();
    // A rarity below zero is raised to 0, so the frame lookup is not given a negative index.
    if (frame) frame->SetSprite(images->GetRankFrames(std::max(0, static_cast<int>(item.itemRarity))));
    if (icon) icon->SetSprite(images->GetItemIconByID(item.itemId));
}

}  // namespace

// ---- the equipment popup ----

void QV_PopupItemEquip::RegisterTemplate() {
    // A template already present is kept, so a repeated call does nothing.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = AddClipPlayer(root, kCloseSeconds);
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        auto* popup = root.AddComponent<QV_PopupItemEquip>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        popup->box = popup_layout::Place("Box", root.transform(), {0.5f, 0.5f}, {0, 0}, {600, 560});
        popup_layout::AddImage(popup->box, eng::Color(0.14f, 0.18f, 0.28f, 1));
        popup_layout::KeepInside(popup->box);
        BuildPicture(popup->box, popup->frame, popup->icon);
        // Makes one centred label, 560 wide in the box of 600. The four heights used below are 45
        // apart and a label is 44 high, so the lines sit close together without overlapping; a
        // taller line needs new offsets.
        auto line = [&](const char* name, float y, float size) {
            return popup_layout::AddText(popup_layout::Place(name, popup->box, {0.5f, 0.5f}, {0, y}, {560, 44}), size,
                                         eng::TextAnchor::MiddleCenter);
        };
        popup->nameLabel = line("Name", 60, 34);
        popup->levelLabel = line("Level", 15, 28);
        popup->powerLabel = line("Power", -30, 28);
        popup->addOnLabel = line("AddOns", -75, 24);
        // Equip and Close share this one parent, so switching it off hides both. That is how the
        // information-only view loses its buttons, and why it needs the tap on the back to close.
        eng::RectTransform* buttons = popup_layout::Place("Buttons", popup->box, {0.5f, 0}, {0, 70}, {560, 90});
        popup->buttons = buttons->gameObject();
        eng::RectTransform* equip = popup_layout::Place("Equip", buttons, {0.5f, 0.5f}, {-130, 0}, {230, 80});
        popup->equipButton = popup_layout::AddButton(equip, eng::Color(0.2f, 0.6f, 0.3f, 1));
        popup->equipCaption = popup_layout::AddText(popup_layout::Stretch("Caption", equip), 28, eng::TextAnchor::MiddleCenter);
        eng::RectTransform* close = popup_layout::Place("Close", buttons, {0.5f, 0.5f}, {130, 0}, {230, 80});
        popup->closeButton = popup_layout::AddButton(close, eng::Color(0.6f, 0.2f, 0.2f, 1), Text(kCloseText));
        popup->equipButton->onClick.AddListener([popup] { popup->PressEquip(); });
        popup->closeButton->onClick.AddListener([popup] { popup->PressClose(); });
        // information only: a tap on the dark back closes it too
        auto* backClose = root.transform()->Find("Back")->gameObject()->AddComponent<eng::Button>();
        backClose->onClick.AddListener([popup] {
            // The mode is read at the tap and not when the listener is added, because Open sets it
            // later. With the buttons showing, a tap beside the box does nothing.
            if (popup->justInfo()) popup->PressClose();
        });
    });
}

QV_PopupItemEquip* QV_PopupItemEquip::instance() { return on_demand::Instance<QV_PopupItemEquip>(); }
bool QV_PopupItemEquip::IsOpen() { return on_demand::Live<QV_PopupItemEquip>() != nullptr; }

std::optional<EquipSlot> QV_PopupItemEquip::SlotFor(const GameItem& item) {
    // A ring ends in the default branch like an item that cannot be worn, so callers have to test
    // IsRing before they take an empty answer to mean no slot.
    switch (item.qv_itemType) {
        case QV_ItemType::MeleeWeapon: return EquipSlot::Weapon;
        case QV_ItemType::ShootWeapon: return EquipSlot::Staff;
        case QV_ItemType::Armor: return EquipSlot::Armor;
        case QV_ItemType::Bomb: return EquipSlot::Bomb;
        case QV_ItemType::Hero: return EquipSlot::Hero;
        default: return std::nullopt;
    }
}

// All the checks come before the first write, so a refused piece leaves the slots as they were and
// no save is asked for. True means the slot now holds the piece.
bool QV_PopupItemEquip::Equip(const GameItem& item, EquipSlot slot) {
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!hero || !profile) {
        eng::Log::ErrorF("Item {0} cannot be equipped: there is no hero record", item.itemId);
        return false;
    }
    // A ring fits either ring slot. For the rest the slot must equal SlotFor's answer, and an
    // empty answer equals no slot, so an item that cannot be worn is refused here too.
    const bool fits = IsRing(item) ? IsRingSlot(slot) : SlotFor(item) == slot;
    if (!fits) {
        eng::Log::ErrorF("Item {0} does not fit slot {1}; nothing is equipped", item.itemId, static_cast<int>(slot));
        return false;
    }
    // Gear is recorded by bag id, which tells apart two copies of the same item. The hero slot is
    // the exception and gets the item id below.
    int value = item.bagId;
    if (slot == EquipSlot::Hero) {
        auto owned = profile->userHeroMap.find(item.itemId);
        // A hero may have a record and still not be owned: a main level of 0 is refused just like
        // a missing or null record.
        if (owned == profile->userHeroMap.end() || !owned->second || owned->second->itemMainLevel < 1) {
            eng::Log::ErrorF("Hero {0} is not owned; the hero in use is kept", item.itemId);
            return false;
        }
        value = item.itemId;
    } else if (!hero->warriorGearSlot.contains(item.bagId)) {
        eng::Log::ErrorF("Item {0} (bag {1}) is not in the gear bag; nothing is equipped", item.itemId, item.bagId);
        return false;
    }
    if (IsRingSlot(slot)) {
        // one ring is worn in one slot only
        const EquipSlot other = slot == EquipSlot::Ring_1 ? EquipSlot::Ring_2 : EquipSlot::Ring_1;
        // Done before the new slot is written. If the ring with bag id 7 is in Ring_1 and goes to
        // Ring_2, Ring_1 becomes kEmptySlot and Ring_2 then gets 7. If the other slot holds a
        // different ring, it is left alone.
        auto worn = hero->warriorEquipSlot.find(Key(other));
        if (worn != hero->warriorEquipSlot.end() && worn->second == value) worn->second = kEmptySlot;
    }
    // Creates the entry if the slot had none and otherwise overwrites it. The piece that was there
    // needs no moving, since wearing a piece does not take it out of the gear bag.
    hero->warriorEquipSlot[Key(slot)] = value;
    SaveDataManager::SaveUserProfile_Locally(true);
    return true;
}

void QV_PopupItemEquip::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_PopupItemEquip::Setup(const GameItemPtr& item) { Open(item, false); }
void QV_PopupItemEquip::Setup_JustInfo(const GameItemPtr& item) { Open(item, true); }

// Both ways of opening meet here. The item and mode are stored first because Fill and the button
// handlers read them. With a null item the popup still opens, but its labels are left as they were
// and Equip does nothing.
void QV_PopupItemEquip::Open(const GameItemPtr& item, bool justInfo) {
    item_ = item;
    justInfo_ = justInfo;
    Show();
    home_popups::HideOnce(hidHome_);
    if (buttons) buttons->SetActive(!justInfo);
    Fill();
}

void QV_PopupItemEquip::Fill() {
    if (!item_) return;
    ShowPicture(*item_, frame, icon);
    if (nameLabel) nameLabel->SetText(GetTextUtils::GetItemName(item_.get()));
    if (levelLabel) levelLabel->SetText(Text(kLevelText) + std::to_string(item_->itemMainLevel));
    if (powerLabel) powerLabel->SetText(Text(kPowerText) + " " + std::to_string(item_->getEquipFinalValue()));
    if (addOnLabel) addOnLabel->SetText(AddOnText(*item_));
    // A hero is compared by item id with the hero in use, and there may be none, which counts as
    // not worn. Other pieces go through the check for worn gear.
    const bool worn = item_->qv_itemType == QV_ItemType::Hero
                          ? HalvoUtils::GetUsingHero() && HalvoUtils::GetUsingHero()->itemId == item_->itemId
                          : HalvoUtils::IsThisItemCurrentEq(*item_);
    if (equipCaption) equipCaption->SetText(Text(worn ? kEquippedText : kEquipText));
    // A worn piece cannot be equipped again, except a ring: its button stays on, though the
    // caption says it is equipped, so that it can be moved to the other ring slot.
    if (equipButton) equipButton->SetInteractable(!worn || IsRing(*item_));
}

void QV_PopupItemEquip::PressEquip() {
    // The popup lives on for kCloseSeconds after Close, so without the closing_ test a second
    // press in that time would equip again.
    if (!item_ || justInfo_ || closing_) return;
    QV_SoundUtils::PlayClick();
    if (IsRing(*item_)) {
        // the page asks which ring slot; the popup makes way for it
        if (QV_EquipmentPanel* page = QV_EquipmentPanel::Instance()) {
            // Nothing is equipped at this point; the page takes over the ring and the popup closes
            // whether or not the page was there.
            page->BeginRingChoice(item_);
        } else {
            eng::Log::ErrorF("Ring {0} needs the equipment page to choose its slot; nothing is equipped", item_->itemId);
        }
        Close();
        return;
    }
    const std::optional<EquipSlot> slot = SlotFor(*item_);
    if (!slot) {
        eng::Log::ErrorF("Item {0} has no equipment slot; nothing is equipped", item_->itemId);
        Close();
        return;
    }
    // The page and the home notices are brought up to date only after a real change. Either may be
    // absent, and a refused piece closes the popup all the same.
    if (Equip(*item_, *slot)) {
        if (QV_EquipmentPanel* page = QV_EquipmentPanel::Instance()) page->Refresh();
        if (HomeTab* pager = HomeTab::Instance()) pager->NoticeSet_Eq();
    }
    Close();
}

void QV_PopupItemEquip::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Close();
}

void QV_PopupItemEquip::Close() {
    if (closing_) return;
    // Set once and not cleared, so later calls cannot restart the clip or ask for a second
    // destroy.
    closing_ = true;
    if (animations) animations->Play(kCloseClip);
    // The delay is the same constant as the clip's length, so the popup goes just as the clip
    // ends. It is destroyed even if there is no animation player.
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_PopupItemEquip::OnDestroy() {
    on_demand::Forget(this);
    // Undone here and not in Close, so the home popups also come back when the object is destroyed
    // in another way.
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}

// ---- the item popup ----

void QV_PopupItemInfo::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = AddClipPlayer(root, kCloseSeconds);
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        auto* popup = root.AddComponent<QV_PopupItemInfo>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        popup->box = popup_layout::Place("Box", root.transform(), {0.5f, 0.5f}, {0, 0}, {600, 520});
        popup_layout::AddImage(popup->box, eng::Color(0.14f, 0.18f, 0.28f, 1));
        popup_layout::KeepInside(popup->box);
        BuildPicture(popup->box, popup->frame, popup->icon);
        popup->countLabel = popup_layout::AddText(popup_layout::Place("Count", popup->box, {0.5f, 0.5f}, {0, 60}, {560, 40}),
                                                  26, eng::TextAnchor::MiddleCenter, eng::Color(1, 0.85f, 0.3f, 1));
        popup->nameLabel = popup_layout::AddText(popup_layout::Place("Name", popup->box, {0.5f, 0.5f}, {0, 15}, {560, 44}),
                                                 34, eng::TextAnchor::MiddleCenter);
        popup->descLabel = popup_layout::AddText(popup_layout::Place("Desc", popup->box, {0.5f, 0.5f}, {0, -60}, {560, 90}),
                                                 24, eng::TextAnchor::MiddleCenter);
        // Close sits straight in the box, as this popup has no view without buttons; its dark back
        // takes no taps to close.
        eng::RectTransform* close = popup_layout::Place("Close", popup->box, {0.5f, 0}, {0, 60}, {230, 80});
        popup->closeButton = popup_layout::AddButton(close, eng::Color(0.6f, 0.2f, 0.2f, 1), Text(kCloseText));
        popup->closeButton->onClick.AddListener([popup] { popup->PressClose(); });
    });
}

QV_PopupItemInfo* QV_PopupItemInfo::instance() { return on_demand::Instance<QV_PopupItemInfo>(); }
bool QV_PopupItemInfo::IsOpen() { return on_demand::Live<QV_PopupItemInfo>() != nullptr; }

void QV_PopupItemInfo::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_PopupItemInfo::Setup(const GameItemPtr& item) {
    item_ = item;
    // Showing and hiding come before the null test, so a popup opened without an item is still a
    // complete one that can be closed, only with nothing filled in.
    Show();
    home_popups::HideOnce(hidHome_);
    if (!item) return;
    ShowPicture(*item, frame, icon);
    // A record with a count of 0, such as one made just for display, is shown as 1.
    if (countLabel) countLabel->SetText(Text(kOwnedText) + " " + std::to_string(std::max(1, item->carryNumber)));
    if (nameLabel) nameLabel->SetText(GetTextUtils::GetItemName(item.get()));
    if (descLabel) descLabel->SetText(GetTextUtils::GetItemDesc(item.get()));
}

void QV_PopupItemInfo::PressClose() {
    // Tested before the sound, so repeated presses during the closing clip stay silent and do not
    // ask for another destroy.
    if (closing_) return;
    closing_ = true;
    QV_SoundUtils::PlayCloseMenu();
    if (animations) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_PopupItemInfo::OnDestroy() {
    on_demand::Forget(this);
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}
