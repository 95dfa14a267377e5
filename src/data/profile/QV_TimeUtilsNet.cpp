/*
 * Fetches the time over HTTP and parses three text forms of it into DateTime. The two request
 * functions return at once and hand their result to the callback when the answer arrives; neither
 * writes the game clock's marker or offset. The parsers check the layout first, then the digits,
 * then the calendar range, and give no value at the first mismatch. Years outside kEarliestYear to
 * kLatestYear are refused in each of them.
 */
#include <charconv>
#include <chrono>

#include "platform/core/World.h"
#include "platform/net/HttpSystem.h"
#include "data/profile/Debug.h"
#include "data/profile/QV_TimeUtils.h"

QV_TimeUtils::NetTimeSettings QV_TimeUtils::netTimeSettings;

namespace {

constexpr auto kNetTimeTimeout = std::chrono::milliseconds(500);
constexpr int kEarliestYear = 2000;
constexpr int kLatestYear = 9998;

// Reads exactly count decimal digits, so "08" gives 8, while a sign, a space or a text that ends
// too soon gives no value.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// substr throws when at lies beyond the end of the text, so callers must check the length first.
bool Literal(std::string_view text, size_t at, std::string_view expected) {
    return text.substr(at, expected.size()) == expected;
}

std::optional<DateTime> MakeDate(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before DaysInMonth, which uses it as an array index. The time parts
    // need no lower bound because Digits cannot return a negative number.
    if (year < kEarliestYear || year > kLatestYear || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::FromDate(year, month, day, hour, minute, second);
}

}  // namespace

// Every part sits at a fixed position, so the length of 29 is tested before any character is read.
// The sample below fits the layout but still gives no value, since 1994 is before kEarliestYear.
std::optional<DateTime> QV_TimeUtils::ParseHttpDate(std::string_view t) {
    static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    if (t.size() != 29 || !Literal(t, 3, ", ") || t[7] != ' ' || t[11] != ' ' || t[16] != ' ' || t[19] != ':' ||
        t[22] != ':' || !Literal(t, 25, " GMT")) {
        return std::nullopt;
    }
    int weekday = -1;
    // kDays is in the order of DayOfWeek, Sunday being 0, so the index found here can be compared
    // with dayOfWeek() directly.
    for (int i = 0; i < 7; ++i) weekday = t.substr(0, 3) == kDays[i] ? i : weekday;
    int month = 0;
    for (int i = 0; i < 12; ++i) month = t.substr(8, 3) == kMonths[i] ? i + 1 : month;
    const auto day = Digits(t, 5, 2), year = Digits(t, 12, 4), hour = Digits(t, 17, 2), minute = Digits(t, 20, 2),
               second = Digits(t, 23, 2);
    if (weekday < 0 || month == 0 || !day || !year || !hour || !minute || !second) return std::nullopt;
    auto date = MakeDate(*year, month, *day, *hour, *minute, *second);
    // the day name must agree with the date, as the exact pattern demands
    if (!date || static_cast<int>(date->dayOfWeek()) != weekday) return std::nullopt;
    return date;
}

std::optional<DateTime> QV_TimeUtils::ParseNistBody(std::string_view body) {
    constexpr std::string_view kMarker = "time=\"";
    const size_t start = body.find(kMarker);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t from = start + kMarker.size();
    const size_t end = body.find('"', from);
    if (end == std::string_view::npos || end == from) return std::nullopt;
    int64_t micros = 0;
    const auto [ptr, ec] = std::from_chars(body.data() + from, body.data() + end, micros);
    // from_chars stops at the first character that is no digit, so ptr must have reached the
    // quote; a number too large for int64_t shows up in ec.
    if (ec != std::errc() || ptr != body.data() + end || micros < 0) return std::nullopt;
    const int64_t earliest = DateTime::FromDate(kEarliestYear, 1, 1).ticks - eng::kUnixEpochTicks;
    const int64_t latest = DateTime::FromDate(kLatestYear, 12, 31).ticks - eng::kUnixEpochTicks;
    const int64_t millis = micros / 1000;
    // The upper limit is compared in milliseconds before anything is multiplied, because a huge
    // value times 10,000 would overflow int64_t. The lower limit is tested after that, when the
    // product is known to fit.
    if (millis > latest / kTicksPerMillisecond || millis * kTicksPerMillisecond < earliest) return std::nullopt;
    return DateTime::FromTicks(eng::kUnixEpochTicks + millis * kTicksPerMillisecond);
}

std::optional<DateTime> QV_TimeUtils::ParseDaytimeReply(std::string_view reply) {
    // The 17 characters from index 7 end at 24; a shorter reply would make substr throw or leave t
    // too short for the indexing below.
    if (reply.size() < 24) return std::nullopt;
    const std::string_view t = reply.substr(7, 17);
    if (t[2] != '-' || t[5] != '-' || t[8] != ' ' || t[11] != ':' || t[14] != ':') return std::nullopt;
    const auto yy = Digits(t, 0, 2), month = Digits(t, 3, 2), day = Digits(t, 6, 2), hour = Digits(t, 9, 2),
               minute = Digits(t, 12, 2), second = Digits(t, 15, 2);
    if (!yy || !month || !day || !hour || !minute || !second) return std::nullopt;
    return MakeDate(2000 + *yy, *month, *day, *hour, *minute, *second);
}

void QV_TimeUtils::GetNetTime(const std::string& address, std::function<void(int64_t)> done) {
    eng::HttpSystem::Client().Get(address, kNetTimeTimeout, [done = std::move(done)](const eng::HttpResponse& r) {
        std::optional<DateTime> date;
        // Any status from 1 to 399 will do, since just the header is read. A failed request
        // reports 0 without this warning.
        if (r.error == eng::HttpError::None && r.status > 0 && r.status < 400) {
            if (const std::string* header = r.Header("date")) date = ParseHttpDate(*header);
            if (!date) Debug::LogWarning("GetNetTime: the answer has no usable date header");
        }
        if (done) done(date ? date->ticks : 0);
    });
}

void QV_TimeUtils::GetNistTime(std::function<void(DateTime)> done) {
    eng::HttpRequest request;
    request.url = netTimeSettings.nistUrl;
    request.timeout = kNetTimeTimeout;
    // no-cache asks caches on the way not to answer with a stored page, which would carry an old
    // time.
    request.headers = {{"Cache-Control", "no-cache"},
                       {"Accept", "text/html, application/xhtml+xml, */*"},
                       {"User-Agent", netTimeSettings.userAgent},
                       {"Content-Type", "application/x-www-form-urlencoded"}};
    eng::HttpSystem::Client().Send(std::move(request), [done = std::move(done)](const eng::HttpResponse& r) {
        std::optional<DateTime> utc;
        if (r.error == eng::HttpError::None && r.status == 200) utc = ParseNistBody(r.body);
        const DateTime local =
            utc ? utc->AddSeconds(eng::World::Get().clock().LocalOffsetSeconds()) : DateTime::FromTicks(0);
        // The local offset was added to a successful reading only, after its range check, so a
        // failure stays exactly tick 0.
        if (done) done(local);
    });
}
