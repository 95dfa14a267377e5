#pragma once
// The analytics facade: the level events (nothing is reported for them until the services are
// wired) and the battle-skill choice, kept by an in-memory analytics service.
#include <cstdint>

#include "platform/services/AnalyticsService.h"
#include "data/types/MainSkillType.h"

class MyDataAnalytics {
public:
    static void SendLevelComplete(int area, int level, bool dark) { (void)area, (void)level, (void)dark; }
    static void SendLevelPass() {}
    static void SendLevelFail() {}
    static void SendPlayerLevelUp() {}
    static void SendPlayerRankUp(int tier, int64_t secondsLeft) { (void)tier, (void)secondsLeft; }
    static void SendDailyTimeEventResult(int seconds, int floorId, int sessionId) {
        (void)seconds, (void)floorId, (void)sessionId;
    }

    static eng::AnalyticsService& Service();
    // Where the run stands: the battle gives it, since the records know no battle.
    struct RunPlace {
        bool isDarkMode = false;
        int area = 0;
        int areaLevel = 0;
    };
    // The event "skillChoice": the skill taken and the three on offer, with the run's place.
    static void SendSkillChoice(const RunPlace& place, MainSkillType selected, MainSkillType skill1,
                                MainSkillType skill2, MainSkillType skill3);
};
