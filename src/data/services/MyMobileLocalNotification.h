#pragma once
// The local reminders that call a player back: seven come-back reminders (after 6 and 18 hours,
// and 1, 3, 7, 14 and 28 days) and the event-week one. Each kind has an id of its own, so that
// scheduling a kind again replaces its pending reminder instead of adding another.
#include <array>
#include <chrono>
#include <memory>

#include "platform/services/NotificationService.h"

class MyMobileLocalNotification {
public:
    static constexpr const char* kChannel = "come_back";

    struct Kind {
        int id;
        std::chrono::seconds delay;
        int titleText;
        int bodyText;
    };
    // Come-back reminders, then the event-week one (due a day later, when a new gift waits).
    static constexpr std::array<Kind, 8> kKinds{{
        {1, std::chrono::hours(6), 230001, 230101},
        {2, std::chrono::hours(18), 230002, 230102},
        {3, std::chrono::hours(24), 230003, 230103},
        {4, std::chrono::hours(24 * 3), 230004, 230104},
        {5, std::chrono::hours(24 * 7), 230005, 230105},
        {6, std::chrono::hours(24 * 14), 230006, 230106},
        {7, std::chrono::hours(24 * 28), 230007, 230107},
        {8, std::chrono::hours(24), 230008, 230108},
    }};

    // The reminders live in the data folder's reminder file; tests may hand in a service.
    static MyMobileLocalNotification& instance();
    void UseService(std::shared_ptr<eng::NotificationService> service);
    eng::NotificationService& Service();

    void SendNotification_6h() { Send(kKinds[0]); }
    void SendNotification_18h() { Send(kKinds[1]); }
    void SendNotification_0() { Send(kKinds[2]); }
    void SendNotification_1() { Send(kKinds[3]); }
    void SendNotification_2() { Send(kKinds[4]); }
    void SendNotification_3() { Send(kKinds[5]); }
    void SendNotification_4() { Send(kKinds[6]); }
    void SendEventWeekNotification() { Send(kKinds[7]); }
    // Every kind above, in that order, with the reminder file written once for all of them.
    void SendAllNotifications();

private:
    void Send(const Kind& kind);
    std::shared_ptr<eng::NotificationService> service_;
};
