/*
 * Turns each event into a record in memory and, when a file is set, a line of JSON appended to it.
 * Both public entry points go through Record, which checks the parameters, stamps the time, writes
 * through Append and then adds the event to a bounded list. Append opens and closes the file for
 * each line, so no descriptor is held between events.
 */
#include "platform/services/AnalyticsService.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace eng {

namespace {

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const char* ChannelName(AnalyticsChannel channel) {
    return channel == AnalyticsChannel::Analytics ? "analytics" : "attribution";
}

}  // namespace

// An empty clock is replaced by the system clock here, so Record can call clock_ without a check.
AnalyticsService::AnalyticsService(std::filesystem::path file, Clock clock, std::uintmax_t maxFileBytes)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(&SystemMillis)), maxFileBytes_(maxFileBytes) {}

void AnalyticsService::LogEvent(std::string_view name, Json parameters) {
    Record(AnalyticsChannel::Analytics, name, std::move(parameters));
}

void AnalyticsService::TrackAttribution(std::string_view name, Json parameters) {
    Record(AnalyticsChannel::Attribution, name, std::move(parameters));
}

std::vector<AnalyticsEvent> AnalyticsService::EventsNamed(std::string_view name) const {
    std::vector<AnalyticsEvent> found;
    for (const auto& e : events_) {
        if (e.name == name) found.push_back(e);
    }
    return found;
}

void AnalyticsService::Record(AnalyticsChannel channel, std::string_view name, Json parameters) {
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name is dropped");
        return;
    }
    if (parameters.IsNull()) parameters = Json::Object();
    if (!parameters.IsObject()) {
        Log::WarningF("Analytics: parameters of '{}' are a {}, not an object; sent without them", name,
                      JsonTypeName(parameters.Type()));
        parameters = Json::Object();
    }
    AnalyticsEvent event{channel, std::string(name), std::move(parameters), clock_()};
    if (!file_.empty()) {
        Json line = Json::Object();
        line.Set("time", event.unixMillis);
        line.Set("channel", ChannelName(channel));
        line.Set("event", event.name);
        line.Set("parameters", event.parameters);
        Append(line.Print() + "\n");
    }
    events_.push_back(std::move(event));
    // Drops from the front, the oldest first: the 257th event pushes out the first.
    if (events_.size() > kKeptEvents) events_.erase(events_.begin(), events_.end() - kKeptEvents);
}

void AnalyticsService::Append(const std::string& line) {
    std::error_code ec;
    // With a limit of 100 and a file of 90 bytes, a 10-byte line still fits and an 11-byte line
    // moves the file aside first. For a missing file file_size returns the largest value and sets
    // ec, so the ec test, evaluated last, prevents a rename.
    if (std::filesystem::file_size(file_, ec) + line.size() > maxFileBytes_ && !ec) {
        std::filesystem::path old = file_;
        old += ".old";
        std::filesystem::rename(file_, old, ec);
    }
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    // one write of a whole line to an append-only file: lines never interleave or tear in the middle
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Saved before close, which may change errno.
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && !writeFailed_) {
        writeFailed_ = true;  // once: an event per frame must not flood the log
        Log::ErrorF("Analytics: cannot append to '{}': {}", file_.filename().string(), std::strerror(error));
    }
    // A success re-arms the message, so a later failure is logged again.
    if (ok) writeFailed_ = false;
}

}  // namespace eng
