/*
 * Formats seconds and tick spans as clock texts by integer division and remainder, measures the
 * seconds between two dates and runs the accumulator of the count-down component. Leading hours or
 * days that are zero are left out of the texts. Only the day form needs the language table, with
 * an English word to fall back on.
 */
#include "data/profile/TimeHelpers.h"

#include <cmath>

#include "platform/core/Time.h"
#include "data/profile/CommonUtil.h"
#include "data/text/GameLanguageManager.h"

namespace {

constexpr int kDayWordId = 7026;

std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value < 0 ? -value : value);
    // Pads short numbers only: 5 gives "05" and 123 stays "123". The sign goes on after the
    // padding, so -5 gives "-05".
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return (value < 0 ? "-" : "") + text;
}

}  // namespace

namespace {
// The day word before a language table holds it (before the first load, or a table without it)
constexpr const char* kEnglishDayWord = " days";

// Looked up on each call, so a table loaded later is picked up. The word is joined directly to the
// number, so any space between them must be part of it, as in the fallback.
std::string DayWord() {
    return GameLanguageManager::HasThisLine(kDayWordId) ? GameLanguageManager::GetStringById(kDayWordId)
                                                        : std::string(kEnglishDayWord);
}
}  // namespace

std::string TimeManager::SecToStringTime(int seconds) {
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    const int s = seconds % 3600 % 60;
    // 59 gives "00:59" and 3725 gives "01:02:05".
    if (h <= 0) return TwoDigits(m) + ":" + TwoDigits(s);
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string TimeManager::SecToStringShortTime(int seconds) {
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    const int s = seconds % 3600 % 60;
    std::string text = h > 0 ? TwoDigits(h) + ":" : std::string();
    // Zero minutes are dropped only when there are no hours either: 5 gives "05", but 3605 gives
    // "01:00:05".
    if (m <= 0 && h <= 0) return text + TwoDigits(s);
    return text + TwoDigits(m) + ":" + TwoDigits(s);
}

int TimeManager::CalculateTravelTimeToSecond(DateTime earlier, DateTime later) {
    const double seconds = static_cast<double>(later.ticks - earlier.ticks) / eng::kTicksPerSecond;
    // 2.5 seconds give 2 and 3.5 give 4; the result is negative when the later date precedes the
    // earlier one.
    return static_cast<int>(std::nearbyint(seconds));  // the default rounding mode: halves to even
}

std::string CommonUtil::ConvertSecToTimeString(double seconds) {
    // Rounds to whole milliseconds before the formatter cuts off the fraction: 59.9996 becomes
    // 60000 ms and reads "01:00", while 59.9 reads "00:59".
    return GetStringFromTimeSpan(static_cast<int64_t>(std::llround(seconds * 1000.0)) * kTicksPerMillisecond);
}

std::string CommonUtil::GetStringFromTimeSpan(int64_t spanTicks) {
    const int64_t days = spanTicks / kTicksPerDay;
    // A span of 90061 seconds splits into 1 day, 1 hour, 1 minute and 1 second, which reads "1
    // days, 01:01:01" with the fallback word.
    const int64_t hours = spanTicks / kTicksPerHour % 24;
    const int64_t minutes = spanTicks / kTicksPerMinute % 60;
    const int64_t seconds = spanTicks / eng::kTicksPerSecond % 60;
    if (days <= 0) {
        if (hours <= 0) return TwoDigits(minutes) + ":" + TwoDigits(seconds);
        return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    }
    return std::to_string(days) + DayWord() + ", " + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" +
           TwoDigits(seconds);
}

void TimerScript::StartCountDown(DateTime finish) {
    futureFinishTime = finish;
    addUpSecond = 0.0f;
    activated = true;
}

void TimerScript::FixedUpdate() {
    if (!activated) return;
    addUpSecond += eng::Time::deltaTime();
    // Starts again from zero, so the part beyond the full second is not carried over.
    if (addUpSecond >= 1.0f) addUpSecond = 0.0f;
}

void TimerScript::OnDestroy() {
    // Dropping the callbacks releases whatever they captured.
    notificationFinish = nullptr;
    onUpdateTimeSpan = nullptr;
}
