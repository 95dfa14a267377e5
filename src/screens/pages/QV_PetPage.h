#pragma once
// A pet's page: its show model, level and statistics, where a pet is unlocked (its level raised
// from 0 to 1) and taken along into battle. The pet icons of the equipment page open it.
#include <functional>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

class QV_PetPage final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PetPage";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    // Texts: "Lv.", hit points, attack, skill cool-down, locked, Unlock, Equip, "Equipped", close.
    static constexpr int kLevelText = 3001;
    static constexpr int kHpText = 3748;
    static constexpr int kAttackText = 3749;
    static constexpr int kCooldownText = 3750;
    static constexpr int kLockedText = 3751;
    static constexpr int kUnlockText = 3752;
    static constexpr int kEquipText = 3746;
    static constexpr int kEquippedText = 3747;
    static constexpr int kCloseText = 3743;

    static void RegisterTemplate();
    // The open page, made from its template when none is open.
    static QV_PetPage* instance();
    static bool IsOpen();

    // Run after an unlock (the pet guide shows its next step from it).
    std::function<void()> callBack;

    eng::Image* picture = nullptr;
    eng::Transform* modelHolder = nullptr;
    eng::Text* nameLabel = nullptr;
    eng::Text* levelLabel = nullptr;
    eng::Text* statsLabel = nullptr;
    eng::Button* unlockButton = nullptr;
    eng::Button* equipButton = nullptr;
    eng::Text* equipCaption = nullptr;
    eng::Button* closeButton = nullptr;
    eng::RectTransform* box = nullptr;

    // Opens on the pet (1 to 7).
    void Setup(int petId);
    // Raises a pet at level 0 to level 1 and saves; a pet already unlocked is left as it is.
    void OnClickUnlock();
    // Takes an unlocked pet along into battle and saves; a locked pet is not taken.
    void OnClickEquip();
    void PressClose();
    int petId() const { return petId_; }
    // The pet's level in the profile, 0 when it has none.
    static int LevelOf(int petId);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    void ShowModel();
    int petId_ = 0;
    bool hidHome_ = false;
    bool closing_ = false;
};
