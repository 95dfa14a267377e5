#pragma once
// The daily reward: a cycle of fourteen login days, each with two gifts that stay the same all
// cycle long. The popup shows the row of days (those taken marked, today's highlighted) and
// today's two gifts; Collect pays them once a day, marks the day taken and saves at once. A day
// already taken shows its gifts as received, and Collect only closes.
#include <array>

#include "platform/ui/Graphic.h"
#include "screens/pages/HomeGiftPopup.h"

class QV_PopupDailyRewardPage final : public HomeGiftPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupDailyReward";
    // "Daily Reward", "Day {0}", "Day {0} of 14: today's gifts", "Today's gifts are received...",
    // "Close".
    static constexpr int kTitleText = 240014;
    static constexpr int kDayText = 242001;
    static constexpr int kTodayText = 242002;
    static constexpr int kReceivedText = 242003;
    static constexpr int kCloseText = 3395;
    static constexpr int kDays = 14;
    static constexpr int kGiftsADay = 2;

    // The row of days: each cell's face, its day number, the mark of a day taken and the frame of
    // today.
    std::array<eng::Image*, kDays> dayFaces{};
    std::array<eng::Text*, kDays> dayNumbers{};
    std::array<eng::GameObject*, kDays> dayTaken{};
    std::array<eng::GameObject*, kDays> dayToday{};
    // The names of today's gifts, over their boxes.
    std::array<eng::Text*, kGiftsADay> giftNames{};
    // The day listed (0 for the first of the cycle) and whether its gifts were received already.
    int day = 0;
    bool received = false;

    static void RegisterTemplate();
    // The live popup, made from its template on first use.
    static QV_PopupDailyRewardPage* instance();
    static bool IsOpen();
    // The day of the cycle today: whole days from the cycle's first day to today, 0 to 13. A
    // first day after today or more than 13 days back is out of the cycle: the nearest end is
    // taken and a warning logged.
    static int CycleDay();
    // Whether today's gifts are taken: the day's mark, or the flag that the day's roll-over clears.
    static bool TakenToday(int day);
    // Runs the day's roll-over when a new day has begun, then opens with today's gifts.
    void Setup();

protected:
    bool MayPay() const override;
    void AfterPaid() override;
    void OnDestroy() override;

private:
    void ShowDays();
};
