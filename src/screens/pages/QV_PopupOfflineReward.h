#pragma once
// The offline reward: what the hours since the last collection have gathered (coins and
// materials, at least one hour's worth, at most three days'), collected once, or twice over for
// watching a video. Collecting starts the next gathering from now.
#include "platform/ui/Selectable.h"
#include "screens/pages/HomeGiftPopup.h"

class QV_PopupOfflineReward final : public HomeGiftPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupOfflineReward";
    // "Offline Reward", "Collect x2", "No offline reward is waiting."
    static constexpr int kTitleText = 240010;
    static constexpr int kDoubleText = 240023;
    static constexpr int kNothingText = 240024;
    // The profile's count-down from which the gathering counts.
    static constexpr int kLastClaimCountDown = 12000;

    eng::Button* doubleButton = nullptr;

    static void RegisterTemplate();
    // The live popup, made from its template on first use.
    static QV_PopupOfflineReward* instance();
    static bool IsOpen();
    // Opens with the reward gathered now; with nothing gathered the doubling is off and the
    // collect button only closes.
    void Setup();
    // Plays a video and, when it was watched to the end, collects the reward twice over.
    void CollectDoubled();

protected:
    bool MayPay() const override;
    void AfterPaid() override;
    void OnDestroy() override;
};
