#pragma once
// The equipment page of the home pager: the hero's worn slots, the unworn gear sorted by rarity
// then level, and the pets behind the pet button. A tap on a piece opens its popup with Equip; a
// ring asks here which ring slot, and the pager stands still while it asks.
#include <map>
#include <vector>

#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class QV_ItemIcon;
class QV_PetIcon;

class QV_EquipmentPanel final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_EquipmentPanel";
    // Texts: the page title, the pets button, the ring question, ring 1, ring 2, cancel.
    static constexpr int kTitleText = 3754;
    static constexpr int kPetsText = 3755;
    static constexpr int kRingQuestionText = 3756;
    static constexpr int kRing1Text = 3757;
    static constexpr int kRing2Text = 3758;
    static constexpr int kCancelText = 3759;
    static constexpr int kGearColumns = 5;
    // The worn slots in the order the slot row shows them.
    static constexpr EquipSlot kSlotRow[] = {EquipSlot::Hero,   EquipSlot::Weapon, EquipSlot::Staff, EquipSlot::Armor,
                                             EquipSlot::Ring_1, EquipSlot::Ring_2, EquipSlot::Bomb};

    // The page in the home pager, or null outside the home scene.
    static QV_EquipmentPanel* Instance() { return instance_; }
    // Builds the page into its holder of the home pager.
    static QV_EquipmentPanel* Build(eng::Transform* holder);
    // Whether the page's tab shows its badge: an unworn piece of the current hero not yet seen.
    static bool HaveCaution();
    // The current hero's unworn gear, highest rarity first, then highest level (then bag order).
    static std::vector<GameItemPtr> GetItemListToCheckIntro();

    // The pager moved to this page: the slots and lists are filled from the profile.
    void Setup();
    // The pager moved away from this page: an open ring choice or pet list is closed.
    void LeavePage();
    // The page was hidden: whatever it showed as new is seen, and the badge is refreshed.
    void TotalNotSeen();
    // Refills the slot row, the gear list and the pet list from the profile.
    void Refresh();

    // Asks which ring slot the ring goes into; the pager stands still until it is answered.
    void BeginRingChoice(const GameItemPtr& ring);
    // Puts the ring asked about into the slot (Ring_1 or Ring_2) and ends the choice.
    void ChooseRing(EquipSlot slot);
    void CancelRingChoice();
    bool ringChoiceOpen() const { return ringChoice_ && ringChoice_->activeSelf(); }
    // Shows or hides the pet list (the pet button).
    void PressPetButton();

    eng::RectTransform* TheMover = nullptr;
    // The gear list's cells, in display order.
    std::vector<QV_ItemIcon*> oneList;
    std::vector<QV_PetIcon*> petList;
    eng::Button* petBtn = nullptr;
    // The vertical list of the gear, for the pager's nested scrolling.
    eng::ScrollRect* equipmentScroll = nullptr;
    std::map<EquipSlot, QV_ItemIcon*> slotIcons;
    eng::Text* title = nullptr;
    eng::Button* ring1Button = nullptr;
    eng::Button* ring2Button = nullptr;

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override;

private:
    // Stands in for the pager's StopHomeScroll / ResumeHomeScroll: switches the sideways
    // scrolling of the home pager off while the ring choice is open.
    static void HoldPagerScroll(bool hold);
    void BuildLayout(eng::Transform* holder);
    QV_ItemIcon* MakeCell(eng::Transform* parent, const GameItemPtr& item, eng::Vector2 at);
    void OpenPiece(const GameItemPtr& item);
    eng::RectTransform* slotRow_ = nullptr;
    eng::RectTransform* gearContent_ = nullptr;
    eng::GameObject* petPanel_ = nullptr;
    eng::GameObject* ringChoice_ = nullptr;
    GameItemPtr ringAsked_;
    bool heldScroll_ = false;
    static inline QV_EquipmentPanel* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
