#pragma once
// The calendar of the festival events: thirty events that come back every year in fixed
// month-and-day windows, a fourteen-day welcome event for new accounts, and the two-item reward
// of each day of each event.
#include <map>
#include <vector>

#include "data/content/EventWeekType.h"
#include "data/content/GameItem.h"
#include "data/profile/QV_TimeUtils.h"

class StaticEventWeekData {
public:
    // An account younger than this many whole days is in the welcome event.
    static constexpr int kNewHandDays = 15;

    // Event -> days -> the day's two items (catalogue copies whose carryNumber is the amount).
    // Shared by every reader: grant copies of them.
    static const std::map<EventWeekType, std::vector<std::vector<ConstGameItemPtr>>>& EventWeekReward();

    // Fills the reward table (built on first use); running it again leaves the same table.
    static void Init();
    static void AddData(EventWeekType weekType, int itemId_1, int itemValue_1, int itemId_2, int itemValue_2);

    // The event at the game clock's now, for the current profile's account age.
    static EventWeekType GetCurrentEventWeek();
    // The same at a given time for an account created at `createAccountTicks`.
    static EventWeekType GetEventWeekAt(DateTime now, int64_t createAccountTicks);

    // First and last day of the event's window this year, at 00:00; now for a type without one.
    static DateTime GetEventWeekStartDate(EventWeekType _eventWeek);
    static DateTime GetEventWeekEndDate(EventWeekType _eventWeek);
    static DateTime GetEventWeekStartDateAt(EventWeekType eventWeek, DateTime now);
    static DateTime GetEventWeekEndDateAt(EventWeekType eventWeek, DateTime now);
};
