#pragma once
// The fixed numbers of the daily missions: the counts each daily counter must reach step by step
// and what each step pays, the activity thresholds, and the four activity boxes of each day of
// the week. The player's progress lives in the profile.
#include <map>
#include <span>
#include <vector>

#include "data/content/GameItem.h"
#include "data/progress/DailyMissionType.h"
#include "data/profile/QV_TimeUtils.h"

class StaticDailyMission {
public:
    // Item 10099, whose amount the inventory adds to the day's activity points.
    static constexpr int kActivityItemId = 10099;

    static const std::map<DailyMissionType, std::vector<int>>& missionRequire();
    // The two counters that pace the shop's daily chests have no entry here.
    static const std::map<DailyMissionType, std::vector<std::vector<ConstGameItemPtr>>>& missionReward();
    // 0, 20, 40, 60, 100: entry 0 starts the bar, entry i + 1 opens box i.
    static const std::vector<int>& dailyActivityRequire();
    // Keyed by the game clock's day of the week plus one (1 Sunday .. 7 Saturday).
    static const std::map<int, std::vector<std::vector<ConstGameItemPtr>>>& dailyActivityReward();

    // Fills every table; running it again leaves the same tables.
    static void Init();
    static void InitReward();
    static void AddData(DailyMissionType _type, std::span<const ConstGameItemPtr> gameItems);
    static void AddActivityRequire(int _v);
    static void InitActivityBoxReward();
    static void AddActivityRewardData(int _day, std::span<const ConstGameItemPtr> gameItems);

    // The key of a day of the week in the activity boxes.
    static constexpr int DayKey(DayOfWeek day) { return static_cast<int>(day) + 1; }
};
