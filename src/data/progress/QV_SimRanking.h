#pragma once
// The simulated ranking: 49 rivals kept in the store entry "SimRealRanking", who gain score at
// their own pace each refresh interval, ranked together with the player's own entry of the
// profile. Its reward table pays by the rank reached.
#include <cstdint>
#include <vector>

#include "data/profile/QV_TimeUtils.h"
#include "data/progress/SimRankingClass.h"

class QV_SimRanking {
public:
    static constexpr int kRivalCount = 49;
    // Seconds between two score gains of a rival.
    static constexpr int kRefreshSec = 3600;

    // A row of the reward table: the ranks from `bestRank` to `worstRank` get `gems`.
    struct RankReward {
        int bestRank = 0;
        int worstRank = 0;
        int gems = 0;
    };

    static bool rewardReady;
    // The ranking's reference time and whether it is known.
    static DateTime myServerTime;
    static bool GotTime;

    // Builds the five reward rows.
    static void InitReward();
    static const std::vector<RankReward>& Rewards();
    // The gems of a rank, 0 beyond the last row.
    static int RewardOfRank(int rank);

    // The rivals from the store entry; with no entry a new list is made and saved. An entry that
    // cannot be read is kept aside by the store, logged, and replaced by a new list.
    static std::vector<SimRankingClass> LoadData();
    // 49 new rivals starting from the game clock's now.
    static std::vector<SimRankingClass> NewList();
    // Adds each rival's gain for every whole refresh interval passed since its last refresh and
    // saves the list when any rival moved on.
    static void CheckSimPlayerRefreshTime(std::vector<SimRankingClass>& list);
    // Ranks the rivals and the player's entry by score (highest first, the player ahead on a tie)
    // and writes the player's rank into the profile's entry. The list keeps its rivals only.
    static void Sort(std::vector<SimRankingClass>& list, DateTime now);
    // Writes the list to the store; false (logged) when it could not be written.
    static bool SaveData(const std::vector<SimRankingClass>& list);
    // The score a rival of that pace gains per interval.
    static int GainPerInterval(SimPlayerHardworkingLevel level);
};
