#include "data/services/OneAdsManager.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
std::unique_ptr<eng::AdService> gAds;
const bool kReset = eng::StaticReset::Add([] { gAds.reset(); });
}  // namespace

eng::AdService& OneAdsManager::Ads() {
    if (!gAds) gAds = std::make_unique<eng::AdService>();
    return *gAds;
}

void OneAdsManager::PlayRewardVideo(std::function<void()> success, std::function<void()> failure,
                                    QV_AdsType purpose) {
    const bool shown = Ads().ShowRewarded(static_cast<int>(purpose), [success = std::move(success),
                                                                        failure = std::move(failure)](bool rewarded) {
        if (rewarded) {
            if (success) success();
        } else if (failure) {
            failure();
        }
    });
    if (!shown) eng::Log::Warning(eng::Format("no rewarded ad is ready for purpose {0}", static_cast<int>(purpose)));
}
