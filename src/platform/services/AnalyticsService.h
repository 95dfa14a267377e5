#pragma once
// Analytics and attribution on a desktop: events with their parameters go to a JSON-lines file
// in the data folder and stay in memory for tests. Sending never fails for the caller: a write
// error is logged once and the events are still kept in memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace eng {

enum class AnalyticsChannel { Analytics, Attribution };

struct AnalyticsEvent {
    AnalyticsChannel channel;
    std::string name;
    Json parameters;  // an object
    std::int64_t unixMillis;
};

class AnalyticsService {
public:
    using Clock = std::function<std::int64_t()>;  // Unix time in milliseconds

    // `file` receives one line per event; empty keeps events in memory only. A file past
    // `maxFileBytes` is renamed to "<name>.old" (replacing the previous one) and started anew.
    explicit AnalyticsService(std::filesystem::path file = {}, Clock clock = {},
                              std::uintmax_t maxFileBytes = 8u * 1024u * 1024u);

    // `parameters` must be an object or null; anything else is logged and sent as no parameters.
    void LogEvent(std::string_view name, Json parameters = Json::Object());
    void TrackAttribution(std::string_view name, Json parameters = Json::Object());

    // The events kept in memory: the latest kKeptEvents at most, a few runs' worth (the file has
    // them all), so a long session does not grow by every event it sends.
    static constexpr std::size_t kKeptEvents = 256;
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    // The events of one name, in order.
    std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
    void Clear() { events_.clear(); }

private:
    void Record(AnalyticsChannel channel, std::string_view name, Json parameters);
    void Append(const std::string& line);

    std::filesystem::path file_;
    Clock clock_;
    std::uintmax_t maxFileBytes_;
    bool writeFailed_ = false;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace eng
