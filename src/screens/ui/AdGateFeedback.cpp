/*
 * Forwards the ad gate's mute and unmute calls to the sound utilities and its notices to the
 * toast, dropping a notice when there is no toast instance.
 */
#include "screens/ui/AdGateFeedback.h"

#include "battle/effects/QV_SoundUtils.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

AdGateFeedback& AdGateFeedback::Shared() {
    static AdGateFeedback shared;
    return shared;
}

void AdGateFeedback::MuteForAd() { QV_SoundUtils::ADS_Mute(); }

void AdGateFeedback::UnmuteAfterAd() { QV_SoundUtils::ADS_Unmute(); }

void AdGateFeedback::ShowNotice(int textId) {
    if (QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::instance()) toast->ShowMsg(textId);
}
