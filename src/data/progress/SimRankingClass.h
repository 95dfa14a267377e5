/*
 * Defines the record shared by the rivals and the player's own ranking entry, with the field list
 * through which it is saved.
 */
#pragma once
// An entry of the simulated ranking; the player's own is kept in the profile.
#include <cstdint>
#include <optional>
#include <string>

#include "data/profile/RecordFields.h"

// How quickly a simulated rival gains score.
enum class SimPlayerHardworkingLevel { Level0 = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5 };

struct SimRankingClass {
    // The rank from the Sort before the latest; 0 until there has been one.
    int beforeRank = 0;
    int currentRank = 0;
    std::optional<std::string> name;
    int iconId = 0;
    int score = 0;
    SimPlayerHardworkingLevel SimPlayerHardworking = SimPlayerHardworkingLevel::Level0;
    int RefreshSec = 0;
    // In game clock ticks; it advances by whole refresh intervals, so it usually lies somewhat
    // before the last check.
    int64_t lastRefreshTime = 0;
    int64_t lastRefreshBeforeRankTime = 0;
};

// A member added to the record needs its entry here to be saved.
template <>
struct RecordFields<SimRankingClass> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(SimRankingClass, beforeRank),
        SAVED_FIELD(SimRankingClass, currentRank),
        SAVED_FIELD(SimRankingClass, name),
        SAVED_FIELD(SimRankingClass, iconId),
        SAVED_FIELD(SimRankingClass, score),
        SAVED_FIELD(SimRankingClass, SimPlayerHardworking),
        SAVED_FIELD(SimRankingClass, RefreshSec),
        SAVED_FIELD(SimRankingClass, lastRefreshTime),
        SAVED_FIELD(SimRankingClass, lastRefreshBeforeRankTime),
    };
};
