#pragma once
// Game-wide constant values: stage counts, unlock thresholds, daily counts and the resume entry.
#include <string>

#include "platform/storage/StoreSettings.h"

class SuperConstant {
public:
    static constexpr const char* VER = "2023-10-27  583";
    static constexpr int MAX_STAGE_VALUE = 14;
    static constexpr int DARKMODE_MAX_STAGE_VALUE = 10;
    static constexpr int DARKMODE_UNLOCK = 4;
    static constexpr int RAID_UNLOCK = 1;
    static constexpr int OFFLINEREWARD_UNLOCK = 2;
    static constexpr int LUCKYWALK_UNLOCK = 3;
    static constexpr int FREEROLLTIMES = 3;
    static constexpr int ADSROLLTIMES = 2;
    static constexpr int EVENT_UNLOCK = 4;
    static constexpr int TOTALTIMEATTACKFLOOR = 4;
    static constexpr int ONEDAYBATTLETIMES = 3;
    static constexpr int MAX_ENERGY_AD = 16;
    static constexpr int MAX_ENERGY_AD_CN = 8;
    static constexpr int RUNE_UNLOCK = 3;
    static constexpr int NEWBIE_SKILL = 1;
    static constexpr int RAIDFREETIMES = 1;
    static constexpr int RAIDGEMTIMES = 2;
    static constexpr int RAIDADSTIMES = 2;
    // The store's settings own the entry's name and password; these are their defaults.
    inline static const std::string saveResumeFileName = eng::StoreSettings{}.resume.name;
    inline static const std::string saveResumeFilePassword = eng::store_defaults::kSharedPassword;
};
