#pragma once
// Local notifications on a desktop: channels and scheduled reminders, kept in a file in the data
// folder so that they survive a restart. There is no system tray to post to; the host asks for
// the reminders that are due (TakeDue) and may show them when the game starts.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 1 (least) to 5, as the phone platforms grade it
};

struct NotificationRequest {
    int id = 0;  // a new reminder with the id of a pending one replaces it
    std::string channel;
    std::string title;
    std::string text;
    std::chrono::seconds delay{0};
    std::string smallIcon;
    std::string largeIcon;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireAtUnixSeconds = 0;
};

class NotificationService {
public:
    using Clock = std::function<std::int64_t()>;  // Unix time in seconds

    // `file` keeps channels and reminders; empty keeps them in memory only.
    explicit NotificationService(std::filesystem::path file = {}, Clock clock = {});

    void RegisterChannel(NotificationChannel channel);  // replaces one of the same id
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // False (logged) for an unknown channel or a negative delay.
    bool Schedule(const NotificationRequest& request);
    bool Cancel(int id);
    void CancelAll();

    // Reminders not yet taken, earliest first.
    std::vector<ScheduledNotification> Pending() const;
    // Removes and returns the reminders whose time has come, earliest first.
    std::vector<ScheduledNotification> TakeDue();

    // "channel come_back", "schedule 3 in 21600 s", "cancel 3", "cancel all": what was asked, the
    // latest kKeptCalls at most, so that a long session (the home screen reschedules its
    // reminders on every visit) does not grow without end.
    static constexpr std::size_t kKeptCalls = 256;
    const std::vector<std::string>& Calls() const { return calls_; }

    // While a batch is open the file is left alone; the last one to close writes it once, and
    // only when its text differs from what the file holds. Every change is durable on its own
    // otherwise, which costs a flush to disk each.
    class Batch {
    public:
        explicit Batch(NotificationService& service) : service_(service) { ++service_.batches_; }
        ~Batch() {
            if (--service_.batches_ == 0 && service_.unstored_) service_.Store();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        NotificationService& service_;
    };
    // How many times the file has been written by this service.
    int FileWrites() const { return fileWrites_; }

private:
    void Load();
    void Store();
    void Record(std::string call);

    std::filesystem::path file_;
    Clock clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<std::string> calls_;
    int batches_ = 0;
    bool unstored_ = false;
    std::string storedText_;  // the file's text as last read or written
    int fileWrites_ = 0;
};

}  // namespace eng
