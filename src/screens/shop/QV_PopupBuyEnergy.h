#pragma once
// The energy popup: the energy, its maximum and the time to the next point. Energy comes back one
// point every five minutes from the start stamp of the profile's count-down 1 (-1 while full).
// It sells nothing: no price for energy is set anywhere in the game.
#include <cstdint>

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/UserProfile.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

class QV_PopupBuyEnergy final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupBuyEnergy";
    static constexpr const char* kOpenClip = "BuyEnergy_On";
    static constexpr int kRestoreSeconds = 300;
    static constexpr int kEnergyCountDown = 1;
    // Texts: title, the refill rule, "Next point in <VALUE>", "Energy is full", close.
    static constexpr int kTitleText = 3391;
    static constexpr int kRuleText = 3392;
    static constexpr int kNextPointText = 3393;
    static constexpr int kFullText = 3394;
    static constexpr int kCloseText = 3395;

    static void RegisterTemplate();
    // The open popup, made from its template when none is open.
    static QV_PopupBuyEnergy* instance();
    // Whether a popup is open now (without making one).
    static bool IsOpen();

    // Whole seconds until the next point comes back, or -1 while the energy is full or no
    // count-down runs. A stamp in the future (the clock set back) waits a whole interval.
    static int SecondsToNextPoint(const UserProfile& profile, DateTime now);

    eng::Text* title = nullptr;
    eng::Text* energyLabel = nullptr;
    eng::Text* nextLabel = nullptr;
    eng::Text* ruleLabel = nullptr;
    eng::Text* closeCaption = nullptr;
    eng::Button* closeButton = nullptr;

    // Shows the popup over the home screen, whose interface it hides until it closes.
    void Setup();
    // Writes the labels from the profile and the game clock (every frame while open).
    void Refresh();
    void PressClose();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool hidHome_ = false;
};
