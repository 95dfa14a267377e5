/*
 * Works out which event runs at a given moment and holds what each event day pays.
 * GetCurrentEventWeek passes the clock and the account's creation time to GetEventWeekAt, which
 * tries the welcome event first and then the dated windows in row order. Window dates are computed
 * from month-and-day rows for the year of the given time, so the rows serve every year. The reward
 * table is separate and is filled from the catalogue on the first read.
 */
#include "data/content/StaticEventWeekData.h"

#include "data/content/EventWeekRows.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/Log.h"
#include "data/profile/LogOnce.h"
#include "data/profile/ProfileView.h"

namespace {

using RewardTable = std::map<EventWeekType, std::vector<std::vector<ConstGameItemPtr>>>;

RewardTable& Rewards() {
    static RewardTable table;
    return table;
}

bool& Filled() {
    static bool filled = false;
    return filled;
}

const EventWindowRow* FindWindow(EventWeekType type) {
    for (const auto& row : kEventWindowRows) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

// The window that runs over the new year starts in the year before while the date is still
// within its January days.
bool InNewYearTail(const EventWindowRow& row, DateTime now) {
    // Only this type is tested, so another window that crosses the new year would have to be added
    // here. If the window ended on 5 January, 3 January would be in the tail and 6 January would
    // not.
    return row.type == EventWeekType::Christmax_HappyNewYear && now.Month() == row.endMonth && now.Day() <= row.endDay;
}

}  // namespace

const RewardTable& StaticEventWeekData::EventWeekReward() {
    if (!Filled()) Init();
    return Rewards();
}

void StaticEventWeekData::Init() {
    // A flag of its own, so that a table left empty is not rebuilt on every read.
    Filled() = true;
    Rewards().clear();
    for (const auto& row : kEventDayRows) AddData(row.type, row.itemId_1, row.itemValue_1, row.itemId_2, row.itemValue_2);
}

void StaticEventWeekData::AddData(EventWeekType weekType, int itemId_1, int itemValue_1, int itemId_2,
                                  int itemValue_2) {
    std::vector<ConstGameItemPtr> day;
    for (const auto& [itemId, value] : {std::pair{itemId_1, itemValue_1}, std::pair{itemId_2, itemValue_2}}) {
        auto item = StaticWeaponData::GetItemCopy(itemId, value);
        if (!item) {
            eng::Log::ErrorF("StaticEventWeekData: event {0} pays item {1}, which the catalogue lacks",
                             static_cast<int>(weekType), itemId);
            continue;
        }
        day.push_back(std::move(item));
    }
    // The day is added even if an item was missing, so later days keep their index; such a day
    // holds fewer than two items.
    Rewards()[weekType].push_back(std::move(day));
}

EventWeekType StaticEventWeekData::GetCurrentEventWeek() {
    const ProfileView* profile = ProfileView::Current();
    if (profile == nullptr) {
        LogOnce("event-week-no-profile", eng::LogLevel::Warning,
                "StaticEventWeekData: no profile loaded; the welcome event is not offered");
    }
    // without a profile the account counts as old: the dated events still run
    const int64_t created = profile ? profile->getUserCreateAccountTime() : 0;
    return GetEventWeekAt(QV_TimeUtils::GetTimeNow(), created);
}

EventWeekType StaticEventWeekData::GetEventWeekAt(DateTime now, int64_t createAccountTicks) {
    // Tested before the windows, so a new account sees the welcome event even while a dated one
    // runs. Ages of 0 to 14 whole days qualify.
    if (WholeDays(now.ticks - createAccountTicks) < kNewHandDays) return EventWeekType::NewHandDay;
    for (const auto& row : kEventWindowRows) {
        const DateTime start = GetEventWeekStartDateAt(row.type, now);
        // The end date is midnight at the start of the last day; one more day keeps that whole day
        // inside the window. Where windows overlap, the earlier row wins.
        const DateTime endOfLastDay = GetEventWeekEndDateAt(row.type, now).AddDays(1);
        if (now >= start && now <= endOfLastDay) return row.type;
    }
    return EventWeekType::None;
}

DateTime StaticEventWeekData::GetEventWeekStartDate(EventWeekType _eventWeek) {
    return GetEventWeekStartDateAt(_eventWeek, QV_TimeUtils::GetTimeNow());
}

DateTime StaticEventWeekData::GetEventWeekEndDate(EventWeekType _eventWeek) {
    return GetEventWeekEndDateAt(_eventWeek, QV_TimeUtils::GetTimeNow());
}

DateTime StaticEventWeekData::GetEventWeekStartDateAt(EventWeekType eventWeek, DateTime now) {
    const EventWindowRow* row = FindWindow(eventWeek);
    if (row == nullptr) return now;
    // In the January tail the window opened last year: 1 January 2025 gives a start in 2024.
    const int year = now.Year() - (InNewYearTail(*row, now) ? 1 : 0);
    return DateTime::FromDate(year, row->startMonth, row->startDay);
}

DateTime StaticEventWeekData::GetEventWeekEndDateAt(EventWeekType eventWeek, DateTime now) {
    const EventWindowRow* row = FindWindow(eventWeek);
    if (row == nullptr) return now;
    // An end month before the start month means the window crosses the year. For one from December
    // to January, a day in December 2024 gives an end in January 2025, and so does a day in the
    // January 2025 tail, so both halves agree.
    const bool crossesYear = row->endMonth < row->startMonth;
    const int year = now.Year() + (crossesYear && !InNewYearTail(*row, now) ? 1 : 0);
    return DateTime::FromDate(year, row->endMonth, row->endDay);
}
