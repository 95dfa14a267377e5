/*
 * Hands out an event week's gifts one day at a time. ShowData takes the current week, compares the
 * profile's count of collected days with the days that have come, and leaves the next gift's index
 * in `day`, or -1. The MayPay and AfterPaid overrides work from that stored week and day, so
 * ShowData has to run first.
 */
#include "screens/pages/QV_EventWeek.h"

#include "data/content/StaticEventWeekData.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

int Collected(const UserProfile& profile, EventWeekType week) {
    const auto it = profile.eventWeekGotReward.find(week);
    return it == profile.eventWeekGotReward.end() ? 0 : it->second;
}

}  // namespace

void QV_EventWeek::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { Build<QV_EventWeek>(root); });
}

QV_EventWeek* QV_EventWeek::instance() {
    // Read before the popup is made, so that only a new one is hidden and one already open stays
    // on screen.
    const bool made = !IsOpen();
    QV_EventWeek* popup = on_demand::Instance<QV_EventWeek>();
    if (made) popup->gameObject()->SetActive(false);
    return popup;
}

bool QV_EventWeek::IsOpen() { return on_demand::Live<QV_EventWeek>() != nullptr; }

int QV_EventWeek::DaysOpen(EventWeekType week) {
    const DateTime now = QV_TimeUtils::GetTimeNow();
    DateTime start = StaticEventWeekData::GetEventWeekStartDate(week);
    // This week starts on the account's creation date; with no profile it starts today, which
    // gives 1.
    if (week == EventWeekType::NewHandDay) {
        const UserProfile* profile = SaveDataManager::GetProfile();
        start = DateTime::FromTicks(profile ? profile->userCreateAccountTime : now.ticks).Date();
    }
    if (now < start) return 0;
    return static_cast<int>(WholeDays(now.ticks - start.Date().ticks)) + 1;
}

void QV_EventWeek::ShowData() {
    week = StaticEventWeekData::GetCurrentEventWeek();
    day = -1;
    std::vector<GiftRow> rows;
    const UserProfile* profile = SaveDataManager::GetProfile();
    const auto& table = StaticEventWeekData::EventWeekReward();
    const auto days = table.find(week);
    if (profile && days != table.end()) {
        const int next = Collected(*profile, week);
        // The collected count is also the next index: with 2 collected and 3 days come, index 2 is
        // listed; with 3 collected, `day` stays -1.
        if (next < DaysOpen(week) && next < static_cast<int>(days->second.size())) {
            day = next;
            for (const ConstGameItemPtr& item : days->second[next])
                if (item) rows.push_back({item->getItemId(), item->getCarryNumber()});
        }
    }
    const int id = static_cast<int>(week);
    List(std::move(rows), GameLanguageManager::GetStringById(220000 + id),
         GameLanguageManager::GetStringById(day < 0 ? kNothingYetText : 221000 + id));
    Show();
}

bool QV_EventWeek::MayPay() const {
    const UserProfile* profile = SaveDataManager::GetProfile();
    // The count is read afresh: AfterPaid raises it to day + 1, so the same gift does not pass
    // twice.
    return profile && day >= 0 && Collected(*profile, week) == day;
}

void QV_EventWeek::AfterPaid() {
    if (UserProfile* profile = SaveDataManager::GetProfile()) profile->eventWeekGotReward[week] = day + 1;
}

void QV_EventWeek::OnDestroy() {
    on_demand::Forget(this);
    HomeGiftPopup::OnDestroy();
}
