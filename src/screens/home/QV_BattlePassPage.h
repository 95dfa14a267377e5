#pragma once
// The battle pass page: the season's tier, and the two reward tracks. Every tier reached this
// season pays its normal reward once, and its VIP reward once for a VIP player; a tier taken is
// saved at once with what it paid.
#include "platform/ui/Selectable.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_PopBase.h"

class QV_BattlePassPage final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_BattlePass";

    static void RegisterTemplate();
    static QV_BattlePassPage* instance();
    static bool IsOpen();

    // The coins of a tier's normal reward and the gems of its VIP reward.
    static int NormalCoinsOf(int tier);
    static int VipGemsOf(int tier);

    FontPro* tierLabel = nullptr;
    FontPro* normalLabel = nullptr;
    FontPro* vipLabel = nullptr;
    eng::Button* normalButton = nullptr;
    eng::Button* vipButton = nullptr;
    eng::Button* closeButton = nullptr;

    void Setup();
    // Writes the tier and what each track has left to take.
    void Refresh();
    // Takes every reached tier not taken yet on the track; the number of tiers paid.
    int CollectNormal();
    int CollectVIP();
    void PressClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool hidHome_ = false;
};
