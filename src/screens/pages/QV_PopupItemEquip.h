#pragma once
// The popup of a piece of equipment or a hero: picture, name, level, power and add-on effects,
// with Equip, which puts it into the hero's slot of its kind. A ring asks the equipment page
// which ring slot; elsewhere the popup opens as information only, without its buttons.
#include <optional>

#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

class QV_PopupItemEquip final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupItemEquip";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr int kEmptySlot = -5;
    // Texts: "Lv.", "Power", "Add-on effects:", Equip, close, "Equipped".
    static constexpr int kLevelText = 3001;
    static constexpr int kPowerText = 3744;
    static constexpr int kAddOnText = 3745;
    static constexpr int kEquipText = 3746;
    static constexpr int kCloseText = 3743;
    static constexpr int kEquippedText = 3747;

    static void RegisterTemplate();
    // The open popup, made from its template when none is open.
    static QV_PopupItemEquip* instance();
    // Whether a popup is open now (without making one).
    static bool IsOpen();

    // The slot a piece goes into by its kind: melee weapon, staff (shooting weapon), armour,
    // bomb, hero; none for a ring (it has two slots to choose from) and for anything else.
    static std::optional<EquipSlot> SlotFor(const GameItem& item);
    static bool IsRing(const GameItem& item) { return item.qv_itemType == QV_ItemType::Accessory; }
    // Puts the piece into the slot of the current hero: the slot holds its bag id (a hero's item
    // id for the hero slot). A piece not in the hero's gear bag, a hero not owned, or a slot
    // that does not fit the piece changes nothing and is logged. A ring moved to the other ring
    // slot leaves the one it was in empty. Asks for a delayed save.
    static bool Equip(const GameItem& item, EquipSlot slot);

    eng::Image* frame = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* nameLabel = nullptr;
    eng::Text* levelLabel = nullptr;
    eng::Text* powerLabel = nullptr;
    eng::Text* addOnLabel = nullptr;
    eng::GameObject* buttons = nullptr;
    eng::Button* equipButton = nullptr;
    eng::Text* equipCaption = nullptr;
    eng::Button* closeButton = nullptr;
    eng::RectTransform* box = nullptr;

    // Opens on the piece with its Equip button.
    void Setup(const GameItemPtr& item);
    // Opens on the piece with its buttons hidden.
    void Setup_JustInfo(const GameItemPtr& item);
    // Equips the piece shown: into its slot, or, for a ring, through the equipment page's ring
    // choice. Then the popup closes.
    void PressEquip();
    void PressClose();
    const GameItemPtr& item() const { return item_; }
    bool justInfo() const { return justInfo_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open(const GameItemPtr& item, bool justInfo);
    void Fill();
    void Close();
    GameItemPtr item_;
    bool justInfo_ = false;
    bool hidHome_ = false;
    bool closing_ = false;
};

// The popup of any other item: picture, "Owned:" with its count (at least 1), name and
// description.
class QV_PopupItemInfo final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupItemInfo";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr int kOwnedText = 3012;
    static constexpr int kCloseText = 3743;

    static void RegisterTemplate();
    static QV_PopupItemInfo* instance();
    static bool IsOpen();

    eng::Image* frame = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* countLabel = nullptr;
    eng::Text* nameLabel = nullptr;
    eng::Text* descLabel = nullptr;
    eng::Button* closeButton = nullptr;
    eng::RectTransform* box = nullptr;

    void Setup(const GameItemPtr& item);
    void PressClose();
    const GameItemPtr& item() const { return item_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameItemPtr item_;
    bool hidHome_ = false;
    bool closing_ = false;
};
