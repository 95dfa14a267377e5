/*
 * Converts between tick counts and calendar dates, and keeps the game clock. Dates pass in both
 * directions through a day number counted from 1970-01-01, which kUnixEpochDays shifts to and from
 * tick 0. AdjustTime stores a pair of readings, device ticks and engine time, and GetTimeNow adds
 * the engine time passed since then; without such a pair it reads the device clock. Two reset
 * hooks return the static members to their starting values.
 */
#include "data/profile/QV_TimeUtils.h"

#include <cassert>

#include <cmath>

#include "platform/core/StaticReset.h"
#include "platform/core/World.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (eras of 400 years).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so a leap day is the last day of its year. 1970-01-01 counts as
    // year 1969, giving era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

constexpr CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take the leap days out before the division by 365. On the last day of an
    // era, doe 146096, the sum is 146096 - 100 + 4 - 1 = 145999, which gives 399; without the last
    // term it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

constexpr int64_t kUnixEpochDays = eng::kUnixEpochTicks / kTicksPerDay;
static_assert(DaysFromCivil(1, 1, 1) == -kUnixEpochDays, "tick 0 is 0001-01-01");

CivilDate ToCivil(int64_t ticks) { return CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays); }

}  // namespace

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
    assert(year >= 1 && year <= 9999 && month >= 1 && month <= 12);
    assert(day >= 1 && day <= DaysInMonth(year, month));
    const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
    // Hour, minute and second are not asserted and simply add up, so hour 24 gives 00:00 of the
    // next day.
    return DateTime{days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                    second * eng::kTicksPerSecond};
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return ToCivil(ticks).year; }
int DateTime::Month() const { return ToCivil(ticks).month; }
int DateTime::Day() const { return ToCivil(ticks).day; }

DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday
    return static_cast<DayOfWeek>((ticks / kTicksPerDay + 1) % 7);
}

int64_t QV_TimeUtils::lastTimeMarker = 0;
float QV_TimeUtils::timeOffSet = 0.0f;
bool QV_TimeUtils::isAdjusted = false;

namespace {
const bool kClockReset = eng::StaticReset::Add([] {
    QV_TimeUtils::lastTimeMarker = 0;
    QV_TimeUtils::timeOffSet = 0.0f;
    QV_TimeUtils::isAdjusted = false;
});
}  // namespace

void QV_TimeUtils::AdjustTime() {
    lastTimeMarker = eng::World::Get().clock().UtcNowTicks();
    timeOffSet = static_cast<float>(eng::World::Get().time().time);
    isAdjusted = true;
}

DateTime QV_TimeUtils::GetTimeNow() {
    if (!isAdjusted) return TryGetNetTime();
    const float elapsed = static_cast<float>(eng::World::Get().time().time) - timeOffSet;
    // whole milliseconds, halves away from zero
    const int64_t millis = std::llround(static_cast<double>(elapsed) * 1000.0);
    // With 1.5 s elapsed, millis is 1500 and 15,000,000 ticks are added to the marker.
    return DateTime{lastTimeMarker + millis * kTicksPerMillisecond};
}

QV_TimeUtils* QV_TimeUtils::Instance = nullptr;

namespace {
const bool kInstanceReset = eng::StaticReset::Add([] { QV_TimeUtils::Instance = nullptr; });

// Writes only when a component and its label exist.
void Show(eng::Handle<eng::Text> QV_TimeUtils::*label, const std::string& message) {
    if (QV_TimeUtils::Instance == nullptr) return;
    if (eng::Handle<eng::Text>& text = QV_TimeUtils::Instance->*label) text->SetText(message);
}
}  // namespace

void QV_TimeUtils::Awake() {
    Instance = this;
    (void)TryGetNetTime();
}

void QV_TimeUtils::OnDestroy() {
    // A component destroyed after a newer one has awoken must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void QV_TimeUtils::testShowText(const std::string& message) { Show(&QV_TimeUtils::TestShowText, message); }
void QV_TimeUtils::testShowText2(const std::string& message) { Show(&QV_TimeUtils::TestShowText2, message); }
void QV_TimeUtils::testShowText3(const std::string& message) { Show(&QV_TimeUtils::TestShowText3, message); }

DateTime QV_TimeUtils::TryGetNetTime() { return DateTime{eng::World::Get().clock().UtcNowTicks()}; }
