#pragma once
// The day, week, battle-pass season and daily-reward roll-overs. Each compares the clock with a
// mark in the profile's countdowns and, when its period is over, resets its counters and moves
// the mark to the boundary just passed, so that periods missed while away give one reset.
class QV_DailyReset {
public:
    // True when a reset ran during the current CheckAllReset.
    static bool isSthNew;

    // Runs the four checks in order; one delayed save when any reset ran.
    static void CheckAllReset();
    // CheckAllReset, only when a new day has begun.
    static void CheckChangeDay();

    static void CheckNewDay();
    static void CheckNewWeek();
    static void CheckFinshCampaign();
    static void CheckDailyReward();

    static void DailyReset();
    static void WeeklyResetReset();
    static void CampaignReset();
    static void DailyRewardReset();
};
