/*
 * Answers analytics from the hub's statics, read afresh at each call, through one object shared by
 * every world.
 */
#include "battle/session/BattleRunPlace.h"

#include "battle/session/BattleManager.h"

MyDataAnalytics::RunPlace BattleRunPlace::CurrentRunPlace() const {
    return {BattleManager::isDarkMode, BattleManager::missionFloorNumber, BattleManager::missionSessionId};
}

void BattleRunPlace::ProvideTo(eng::World& world) {
    static BattleRunPlace place;
    world.Provide<AnalyticsRunPlace>(place);
}
