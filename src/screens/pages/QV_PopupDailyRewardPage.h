#pragma once
// The daily reward popup in its plain form: it names the popup and closes; the fourteen days of the
// login cycle and their gifts are not there yet.
#include "screens/home/LeastPage.h"

class QV_PopupDailyRewardPage final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupDailyReward";
    static constexpr int kTitleText = 240014;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_PopupDailyRewardPage* instance();
    static bool IsOpen();
    // Opens the popup.
    void Setup();

protected:
    void OnDestroy() override;
};
