#pragma once
// The few rules of the battle pass, the achievements and the daily-login reward that the
// profile's roll-overs and repair need. Their pages fill in the rest.
#include <cstdint>

#include "data/progress/DailyMissionType.h"
#include "data/progress/QV_AchievementType.h"

class QV_BattlePass {
public:
    // 00:00 of the game clock's day when it is a Monday, else of the most recent Monday.
    static int64_t GetLastMondayTick();
    // The tier reached this season: how many kill thresholds the progress of entry 1000
    // reaches, minus one (0 with no progress; also 0 with no profile).
    static int GetCurrentTier();
    // The season's kills so far (the progress of entry 1000).
    static int GetCureentKill();
    // The kills that reach `tier`; 0 past the last tier.
    static int GetTierReq(int tier);
};

class QV_AchievementPage {
public:
    // Adds to the progress of the achievement's record, creating the record when missing.
    static void AddAchievement(QV_AchievementType _aat, int _value);
    // Sets the achievement's progress; for PassiveLv the value is ignored and the progress is the
    // sum of all talent levels, for StageLv the sum of the normal areas' progress.
    static void SetAchievement(QV_AchievementType _aat, int _value);
};

class QV_PopupDailyReward {
public:
    // Whether the reward of day 0..13 of the daily-login cycle is taken: bit `day` counted from
    // the left of the 14-digit binary form of the Daily_Login record's int value.
    static bool CheckDailyTaken(int day);
};

class QV_DailyMission {
public:
    // Adds to the profile's daily-mission counter of that kind (created when missing) and saves.
    static void AddMissionProgress(DailyMissionType _type, int _value);
};
