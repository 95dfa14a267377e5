#pragma once
// The start-of-home checks' unlock flags: a cleared area raises the ones its clear opens, and the
// home screen shows their unlock popups the next time it opens, then lowers them.
#include "platform/core/StaticReset.h"

class VersioningCheck {
public:
    static inline bool isPopupRaid = false;
    static inline bool isPopupOfflineReward = false;
    static inline bool isPopupLuckyWalk = false;
    static inline bool isPopupRunes = false;
    static inline bool isPopupEvent = false;
    static inline bool isPopupDarkArea = false;
    // A first clear of an area with a first-clear reward.
    static inline bool isNewArea = false;
    // The last area is cleared.
    static inline bool isComingSoon = false;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] {
        isPopupRaid = isPopupOfflineReward = isPopupLuckyWalk = isPopupRunes = false;
        isPopupEvent = isPopupDarkArea = isNewArea = isComingSoon = false;
    });
};
