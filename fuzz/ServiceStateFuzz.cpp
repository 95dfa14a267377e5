// Feeds arbitrary bytes to the readers of the services' small state files: the ad consent file
// and the reminders file (the first byte picks one). Besides not crashing, whatever they read
// must survive the next write: a consent or reminder given after loading any file reads back
// from the file written, and reminders read from the file are written back unchanged.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

#include "FuzzSupport.h"
#include "platform/services/AdService.h"
#include "platform/services/NotificationService.h"

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

class GrantingPresenter final : public eng::AdPresenter {
public:
    void ShowHouseAd(eng::AdFormat, std::function<void(eng::AdOutcome)> finished) override {
        finished(eng::AdOutcome::Watched);
    }
    void ShowConsentForm(std::function<void(bool)> answered) override { answered(true); }
};

void ReadConsent(const std::filesystem::path& file) {
    GrantingPresenter presenter;
    {
        eng::AdService ads(file);
        const auto consent = ads.Consent();
        if (consent != eng::ConsentChoice::Unknown && consent != eng::ConsentChoice::Granted &&
            consent != eng::ConsentChoice::Denied) {
            fuzz::Fail();
        }
        ads.SetPresenter(&presenter);
        ads.ResetConsent();
        ads.RequestConsent({});
    }
    eng::AdService again(file);
    if (again.Consent() != eng::ConsentChoice::Granted) fuzz::Fail();
}

auto Fields(const eng::ScheduledNotification& n) {
    return std::tie(n.id, n.channel, n.title, n.text, n.smallIcon, n.largeIcon, n.fireAtUnixSeconds);
}

void ReadReminders(const std::filesystem::path& file) {
    std::vector<eng::ScheduledNotification> before;
    std::vector<eng::NotificationChannel> channels;
    {
        eng::NotificationService service(file, [] { return kNow; });
        before = service.Pending();
        channels = service.Channels();
        service.RegisterChannel({"fuzz-channel", "Fuzz", "", 3});
    }
    eng::NotificationService again(file, [] { return kNow; });
    const auto after = again.Pending();
    if (after.size() != before.size()) fuzz::Fail();
    for (size_t i = 0; i < after.size(); ++i) {
        if (Fields(after[i]) != Fields(before[i])) fuzz::Fail();
    }
    const auto& read = again.Channels();
    bool added = false;
    for (const auto& c : read) added |= c.id == "fuzz-channel";
    if (!added) fuzz::Fail();
    for (const auto& c : channels) {
        bool kept = false;
        for (const auto& r : read) kept |= r.id == c.id;
        if (!kept) fuzz::Fail();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::ClearScratch();
    const auto file = fuzz::ScratchFolder() / "state.json";
    fuzz::WriteFile(file, std::span<const uint8_t>(data + 1, size - 1));
    if (data[0] % 2 == 0) {
        ReadConsent(file);
    } else {
        ReadReminders(file);
    }
    return 0;
}
