#pragma once
// The screens' answer to the ad gate: the sound muted while an ad plays, and the notice toast.
#include "data/services/OneAdsManager.h"

class AdGateFeedback final : public AdGateScreens {
public:
    // It holds nothing, so one serves every world.
    static AdGateFeedback& Shared();

    void MuteForAd() override;
    void UnmuteAfterAd() override;
    void ShowNotice(int textId) override;
};
