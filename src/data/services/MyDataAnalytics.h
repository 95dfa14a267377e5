#pragma once
// The analytics facade: the level, account and season events, the time-attack result and the
// battle-skill choice, kept by the engine's local analytics service. An event never fails for
// its caller: a failure is logged and the game goes on.
#include <cstdint>

#include "platform/services/AnalyticsService.h"
#include "data/types/MainSkillType.h"

class MyDataAnalytics {
public:
    static void SendLevelComplete(int area, int level, bool dark) { (void)area, (void)level, (void)dark; }

    static eng::AnalyticsService& Service();
    // Where the run stands: the battle knows it, the records do not.
    struct RunPlace {
        bool isDarkMode = false;
        int area = 0;
        int areaLevel = 0;
    };

    // "levelPass" with the run's place and the account level. Outside a dark area, when the
    // profile's stage reward of the area (none counts as 0) is below the stage - 1, the
    // attribution event "levelEnter" goes first with the area (0 in the tutorial) and stage - 1.
    static void SendLevelPass();
    // "levelFail" with the run's place and the account level.
    static void SendLevelFail();
    // "playerLevelUp" with the account level just reached and the run's place.
    static void SendPlayerLevelUp();
    // "playerRankUp": the battle-pass tier just reached and the seconds left in the season.
    static void SendPlayerRankUp(double secondsLeft, int tier);
    // "dailyTimeEventResult": a time-attack run's seconds left, its area and session.
    static void SendDailyTimeEventResult(int secondsLeft, int area, int stage);
    // "skillChoice": the skill taken and the three on offer, with the run's place and the
    // profile's count of runs.
    static void SendSkillChoice(const RunPlace& place, MainSkillType selected, MainSkillType skill1,
                                MainSkillType skill2, MainSkillType skill3);
};

// The place of the run in progress (or of the last one), which the level events carry. The battle
// provides it to the world; without it the events carry area and stage 0, said once.
class AnalyticsRunPlace {
public:
    virtual ~AnalyticsRunPlace() = default;
    virtual MyDataAnalytics::RunPlace CurrentRunPlace() const = 0;

    // The one the current world holds; with none, says so once and gives null.
    static const AnalyticsRunPlace* Current();
};
