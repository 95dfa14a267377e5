/*
 * Schedules the local reminders through a notification service that is made on first use or handed
 * in beforehand. Each send makes sure the channel exists, then fills a request from the kind's
 * table row and the game's texts.
 */
#include "data/services/MyMobileLocalNotification.h"

#include "data/text/GameLanguageManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

std::unique_ptr<MyMobileLocalNotification> gInstance;
const bool kReset = eng::StaticReset::Add([] { gInstance.reset(); });

}  // namespace

MyMobileLocalNotification& MyMobileLocalNotification::instance() {
    if (!gInstance) gInstance = std::make_unique<MyMobileLocalNotification>();
    return *gInstance;
}

void MyMobileLocalNotification::UseService(std::shared_ptr<eng::NotificationService> service) {
    // Handing in null makes the next Service() call build the default one again.
    service_ = std::move(service);
}

eng::NotificationService& MyMobileLocalNotification::Service() {
    if (!service_) {
        // With no data folder the service gets an empty path instead of a bare "Reminders.json",
        // which would be relative to the working directory.
        const auto& folder = eng::Application::persistentDataPath();
        service_ = std::make_shared<eng::NotificationService>(folder.empty() ? std::filesystem::path{}
                                                                             : folder / "Reminders.json");
    }
    return *service_;
}

void MyMobileLocalNotification::SendAllNotifications() {
    // The batch has to outlive the loop, since it is what joins the eight schedules into one file
    // write.
    eng::NotificationService::Batch batch(Service());
    for (const Kind& kind : kKinds) Send(kind);
}

void MyMobileLocalNotification::Send(const Kind& kind) {
    eng::NotificationService& service = Service();
    // Checked on every send because UseService can swap in a service that does not have the
    // channel yet.
    bool known = false;
    for (const auto& channel : service.Channels()) known = known || channel.id == kChannel;
    if (!known) service.RegisterChannel({kChannel, "Reminders", "Calls the player back to the game", 3});
    eng::NotificationRequest request;
    request.id = kind.id;  // the same kind replaces its pending reminder
    request.channel = kChannel;
    request.title = GameLanguageManager::GetStringById(kind.titleText);
    request.text = GameLanguageManager::GetStringById(kind.bodyText);
    request.delay = kind.delay;
    request.smallIcon = "icon_small";
    request.largeIcon = "icon_large";
    if (!service.Schedule(request)) eng::Log::WarningF("The reminder {0} could not be scheduled", kind.id);
}
