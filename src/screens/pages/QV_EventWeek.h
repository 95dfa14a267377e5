#pragma once
// The event week's page of daily gifts: the current event and its next uncollected day. A day's
// gift is paid once, and only once that day has come; the count of collected days is kept in
// the profile per event.
#include "data/content/EventWeekType.h"
#include "screens/pages/HomeGiftPopup.h"

class QV_EventWeek final : public HomeGiftPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/Popup/QV_EventWeek";
    // "Come back tomorrow for the next gift".
    static constexpr int kNothingYetText = 3258;

    static void RegisterTemplate();
    static QV_EventWeek* instance();
    static bool IsOpen();
    // Opens with the current week's next gift.
    void ShowData();

    EventWeekType week = EventWeekType::None;
    // The day whose gift is listed (0 for the first), -1 when none can be collected now.
    int day = -1;

    // The days of the week that have come at the clock's now (1 on its first day).
    static int DaysOpen(EventWeekType week);

protected:
    bool MayPay() const override;
    void AfterPaid() override;
    void OnDestroy() override;
};
