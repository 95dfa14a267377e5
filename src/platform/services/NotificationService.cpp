/*
 * Holds notification channels and timed reminders in memory, the reminders sorted by due time, and
 * mirrors both to a JSON file. A channel has to be known before Schedule accepts a reminder for
 * it; the delay then becomes an absolute time, and TakeDue hands over and drops the reminders that
 * have reached theirs. Changes go through Store, which puts off the write while a batch is open
 * and skips it when the text would be the same.
 */
#include "platform/services/NotificationService.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/storage/JsonFile.h"

namespace eng {

namespace {

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SortByTime(std::vector<ScheduledNotification>& list) {
    // Stable, so reminders due in the same second keep the order in which they were scheduled.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.fireAtUnixSeconds < b.fireAtUnixSeconds; });
}

}  // namespace

NotificationService::NotificationService(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(&SystemSeconds)) {
    Load();
}

void NotificationService::Load() {
    if (file_.empty()) return;
    auto saved = LoadJsonFile(file_, "Notifications");
    if (!saved) return;
    // Printed anew instead of kept as read, because Store compares it with its own printed text; a
    // difference in layout alone then causes no write.
    storedText_ = saved->Print();
    for (const Json& c : (*saved)["channels"].ElementList()) {
        if (c["id"].AsString().empty()) continue;
        channels_.push_back({c["id"].AsString(), c["name"].AsString(), c["description"].AsString(),
                             std::clamp(c["importance"].AsInt(), 1, 5)});
    }
    int skipped = 0;
    for (const Json& s : (*saved)["scheduled"].ElementList()) {
        auto fireAt = s["fireAt"].ToInt64();
        // An entry without an integer id or a usable time is skipped on its own, so the others
        // still load. It disappears from the file with the next write.
        if (!s["id"].IsInteger() || !fireAt) {
            ++skipped;
            continue;
        }
        scheduled_.push_back({s["id"].AsInt(), s["channel"].AsString(), s["title"].AsString(), s["text"].AsString(),
                              s["smallIcon"].AsString(), s["largeIcon"].AsString(), *fireAt});
    }
    if (skipped > 0) Log::WarningF("Notifications: {} reminders in '{}' are unreadable and dropped", skipped, file_.filename().string());
    SortByTime(scheduled_);
}

void NotificationService::Store() {
    if (file_.empty()) return;
    if (batches_ > 0) {
        // Only a mark is left here. When the last open Batch closes it calls Store again, so many
        // changes end in one write.
        unstored_ = true;
        return;
    }
    unstored_ = false;
    Json root = Json::Object();
    Json& channels = root.Set("channels", Json::Array());
    for (const auto& c : channels_) {
        Json j = Json::Object();
        j.Set("id", c.id);
        j.Set("name", c.name);
        j.Set("description", c.description);
        j.Set("importance", c.importance);
        channels.Append(std::move(j));
    }
    Json& scheduled = root.Set("scheduled", Json::Array());
    for (const auto& s : scheduled_) {
        Json j = Json::Object();
        j.Set("id", s.id);
        j.Set("channel", s.channel);
        j.Set("title", s.title);
        j.Set("text", s.text);
        j.Set("smallIcon", s.smallIcon);
        j.Set("largeIcon", s.largeIcon);
        j.Set("fireAt", s.fireAtUnixSeconds);
        scheduled.Append(std::move(j));
    }
    std::string text = root.Print();
    if (text == storedText_) return;
    // The remembered text changes only after a successful save. After a failure the next Store
    // still sees a difference and tries again.
    if (SaveJsonText(file_, text, "Notifications")) {
        storedText_ = std::move(text);
        ++fileWrites_;
    }
}

void NotificationService::Record(std::string call) {
    calls_.push_back(std::move(call));
    // Each call adds one entry, so dropping one is enough to hold the limit: the 257th pushes out
    // the first.
    if (calls_.size() > kKeptCalls) calls_.erase(calls_.begin());
}

void NotificationService::RegisterChannel(NotificationChannel channel) {
    Record("channel " + channel.id);
    if (channel.id.empty()) {
        Log::Warning("Notifications: a channel without an id is ignored");
        return;
    }
    channel.importance = std::clamp(channel.importance, 1, 5);
    // A known id is overwritten in place and keeps its position in the list.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = std::move(channel);
    } else {
        channels_.push_back(std::move(channel));
    }
    Store();
}

bool NotificationService::Schedule(const NotificationRequest& request) {
    Record("schedule " + std::to_string(request.id) + " in " + std::to_string(request.delay.count()) + " s");
    bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == request.channel; });
    if (!known || request.delay.count() < 0) {
        Log::WarningF("Notifications: reminder {} refused: {}", request.id,
                      known ? "negative delay" : "unknown channel '" + request.channel + "'");
        return false;
    }
    // Done only after the checks, so a refused request leaves the pending reminder of the same id
    // alone.
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == request.id; });
    // Stored as an absolute time so that it stays right across a restart: at clock 1000 a delay of
    // 21600 gives 22600.
    scheduled_.push_back({request.id, request.channel, request.title, request.text, request.smallIcon,
                          request.largeIcon, clock_() + request.delay.count()});
    SortByTime(scheduled_);
    Store();
    return true;
}

bool NotificationService::Cancel(int id) {
    Record("cancel " + std::to_string(id));
    if (std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; }) == 0) return false;
    Store();
    return true;
}

void NotificationService::CancelAll() {
    Record("cancel all");
    scheduled_.clear();
    Store();
}

std::vector<ScheduledNotification> NotificationService::Pending() const { return scheduled_; }

std::vector<ScheduledNotification> NotificationService::TakeDue() {
    const std::int64_t now = clock_();
    std::vector<ScheduledNotification> due;
    std::erase_if(scheduled_, [&](const auto& s) {
        // A reminder due exactly now is taken. The list is already sorted, so `due` comes out
        // earliest first.
        if (s.fireAtUnixSeconds > now) return false;
        due.push_back(s);
        return true;
    });
    // Storing the removal keeps a taken reminder from returning after a restart; with nothing due
    // the file is left alone.
    if (!due.empty()) Store();
    return due;
}

}  // namespace eng
