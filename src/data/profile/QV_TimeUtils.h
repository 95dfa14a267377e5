#pragma once
// The game clock and the calendar arithmetic of its time stamps. Time stamps are ticks of 100 ns
// since 0001-01-01 00:00 in the proleptic Gregorian calendar, UTC with no zone mark: the form in
// which the profile keeps every time.
#include <compare>
#include <cstdint>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerMinute = 60 * eng::kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time as a tick count, with its calendar parts.
struct DateTime {
    int64_t ticks = 0;

    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime{ticks}; }
    // Year 1..9999, month 1..12, day within the month (asserted).
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr bool IsLeapYear(int year) {
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(TimeOfDay() / kTicksPerHour); }
    int Minute() const { return static_cast<int>(TimeOfDay() / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(TimeOfDay() / eng::kTicksPerSecond % 60); }
    DayOfWeek dayOfWeek() const;
    // 00:00 of the same day.
    DateTime Date() const { return DateTime{ticks - TimeOfDay()}; }
    int64_t TimeOfDay() const { return ticks % kTicksPerDay; }

    DateTime AddTicks(int64_t delta) const { return DateTime{ticks + delta}; }
    DateTime AddDays(int days) const { return AddTicks(days * kTicksPerDay); }
    DateTime AddSeconds(int64_t seconds) const { return AddTicks(seconds * eng::kTicksPerSecond); }

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Whole days of a span, truncated toward zero (a negative span of 10 hours is 0 days).
constexpr int64_t WholeDays(int64_t spanTicks) { return spanTicks / kTicksPerDay; }

// The game clock: the device's UTC time read at the last adjustment, advanced since then by the
// engine's game time, so that it stands still while the game is frozen and ignores changes to
// the device clock until the next adjustment (start-up and each return to the foreground).
class QV_TimeUtils final : public eng::Behaviour {
public:
    // The component, when a scene places one; the clock itself needs none.
    static QV_TimeUtils* Instance;
    // Optional labels for tools that show the clock's messages.
    eng::Handle<eng::Text> TestShowText;
    eng::Handle<eng::Text> TestShowText2;
    eng::Handle<eng::Text> TestShowText3;
    static void testShowText(const std::string& message);
    static void testShowText2(const std::string& message);
    static void testShowText3(const std::string& message);

    // Device UTC ticks and engine game time at the last adjustment.
    static int64_t lastTimeMarker;
    static float timeOffSet;

    // Re-reads the device clock into the game clock. Never consults the network.
    static void AdjustTime();
    // The clock's now. Before the first adjustment of a run it follows the device clock, so that
    // no stamp taken that early lands in year 1.
    static DateTime GetTimeNow();
    static DateTime Now() { return GetTimeNow(); }
    // 00:00 of the clock's next day.
    static DateTime NextDailyReset() { return GetTimeNow().Date().AddDays(1); }
    // The device's current UTC time.
    static DateTime TryGetNetTime();
    // False until the first adjustment of a run.
    static bool isAdjusted;

    // ---- Network time readers (nothing calls them; the game clock never reads them) ----
    // Their answers go to the caller only and are range-checked; the clock keeps following the
    // device unless a caller decides otherwise.
    struct NetTimeSettings {
        std::string nistUrl = "http://nist.time.gov/actualtime.cgi";
        std::string daytimeHost = "time.nist.gov";
        std::string userAgent = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko)";
    };
    static NetTimeSettings netTimeSettings;
    // The ticks of the address's HTTP "date" header, 0 when there is no usable answer in 500 ms.
    static void GetNetTime(const std::string& address, std::function<void(int64_t ticks)> done);
    // The time service's page read as microseconds since 1970, in the device's local time; the
    // minimum date-time (tick 0) on a status other than 200 or an answer out of range.
    static void GetNistTime(std::function<void(DateTime)> done);
    // "ddd, dd MMM yyyy HH:mm:ss GMT" exactly, years 2000 to 9998; none otherwise.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);
    // The digits between `time="` and the next quote, as microseconds since 1970 (UTC).
    static std::optional<DateTime> ParseNistBody(std::string_view body);
    // A daytime-service reply: 17 characters from index 7, "yy-MM-dd HH:mm:ss", UTC.
    static std::optional<DateTime> ParseDaytimeReply(std::string_view reply);

protected:
    void Awake() override;
    void OnDestroy() override;
};
