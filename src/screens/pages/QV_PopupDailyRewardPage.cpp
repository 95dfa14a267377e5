/*
 * Builds the popup's template in code and runs one showing of it. Setup works out the day and its
 * gifts, passes them to the base popup as rows and then fills what this popup adds: names over the
 * boxes and the row of days. It leaves its findings in day and received, which ShowDays, MayPay
 * and AfterPaid read, so it has to run before them. MayPay decides at the press whether the rows
 * may be paid, and AfterPaid records the payment and redraws the days.
 */
#include "screens/pages/QV_PopupDailyRewardPage.h"

#include "data/content/GameItem.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_CountItem.h"
#include "data/profile/QV_DailyReset.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/progress/ProgressServices.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

const eng::Color kPlainFace{0.25f, 0.32f, 0.48f, 1};
const eng::Color kTakenFace{0.2f, 0.42f, 0.3f, 1};
const eng::Color kTodayFace{0.55f, 0.45f, 0.2f, 1};

// Lays the row of days and the two gift boxes into the gift popup's panel, made taller for them.
void LayDays(QV_PopupDailyRewardPage* popup) {
    using namespace popup_layout;
    // The panel is found as the parent of the collect button, so the button has to be a direct
    // child of it when this runs.
    auto* panel = static_cast<eng::RectTransform*>(popup->collectButton->transform()->parent());
    panel->SetSizeDelta({680, 620});
    const auto move = [](eng::Component* part, eng::Vector2 at) {
        if (part) static_cast<eng::RectTransform*>(part->transform())->SetAnchoredPosition(at);
    };
    move(popup->title, {0, 260});
    move(popup->content, {0, 205});
    move(popup->collectButton, {0, -235});
    const eng::Vector2 middle{0.5f, 0.5f};
    eng::RectTransform* row = Place("Days", panel, middle, {0, 100}, {660, 140});
    for (int i = 0; i < QV_PopupDailyRewardPage::kDays; ++i) {
        // Seven cells to a line, 94 apart and centred on the row: cell 0 is at x -282, cell 3 at 0
        // and cell 6 at 282. Cell 7 starts the lower line, back at -282 with y -35.
        const float x = -282.0f + 94.0f * (i % 7);
        const float y = i < 7 ? 35.0f : -35.0f;
        eng::RectTransform* cell = Place("Day" + std::to_string(i + 1), row, middle, {x, y}, {90, 62});
        eng::RectTransform* frame = Stretch("Today", cell);
        AddImage(frame, eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->dayToday[i] = frame->gameObject();
        // The face is 82 by 54 in a cell of 90 by 62, so 4 units of the today frame show on each
        // side of it.
        popup->dayFaces[i] = AddImage(Place("Face", cell, middle, {0, 0}, {82, 54}), kPlainFace);
        popup->dayNumbers[i] =
            AddText(Place("Number", cell, middle, {0, 4}, {80, 36}), 20, eng::TextAnchor::MiddleCenter);
        eng::RectTransform* mark = Place("Taken", cell, {0.5f, 0.0f}, {0, 10}, {70, 8});
        AddImage(mark, eng::Color(0.45f, 0.95f, 0.5f, 1));
        popup->dayTaken[i] = mark->gameObject();
    }
    // a day has two gifts: two wide boxes in the middle, the other two left hidden
    for (int i = 0; i < HomeGiftPopup::kBoxes; ++i) {
        auto* box = static_cast<eng::RectTransform*>(popup->boxes[i]->transform());
        box->SetSizeDelta({200, 130});
        // Box 0 goes left and the others right, 30 units apart at this width. The boxes past the
        // second share its place, which works only while they stay hidden.
        box->SetAnchoredPosition({i == 0 ? -115.0f : 115.0f, -90});
        if (i < QV_PopupDailyRewardPage::kGiftsADay)
            popup->giftNames[i] =
                AddText(Place("Name", box, {0.5f, 1.0f}, {0, -25}, {196, 40}), 22, eng::TextAnchor::MiddleCenter);
    }
}

}  // namespace

void QV_PopupDailyRewardPage::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        LayDays(Build<QV_PopupDailyRewardPage>(root));
    });
}

QV_PopupDailyRewardPage* QV_PopupDailyRewardPage::instance() { return on_demand::Instance<QV_PopupDailyRewardPage>(); }

bool QV_PopupDailyRewardPage::IsOpen() { return on_demand::Live<QV_PopupDailyRewardPage>() != nullptr; }

int QV_PopupDailyRewardPage::CycleDay() {
    // Both times are cut to their dates, so the count follows midnights and not spans of 24 hours:
    // a cycle begun at 23:00 is on day 1 two hours later.
    const DateTime first =
        DateTime::FromTicks(HalvoUtils::GetCountDownValue(QV_CountItem::DailyLogin_RefreshDay)).Date();
    const int64_t days = WholeDays(QV_TimeUtils::GetTimeNow().Date().ticks - first.ticks);
    if (days >= 0 && days < kDays) return static_cast<int>(days);
    // For example, -2 days gives day 0, and 20 days gives day 13, which the log calls day 14.
    const int clamped = days < 0 ? 0 : kDays - 1;
    Debug::LogWarningFormat("Daily reward: the cycle began {0} days ago, outside its 14 days; day {1} is shown", days,
                            clamped + 1);
    return clamped;
}

bool QV_PopupDailyRewardPage::TakenToday(int day) {
    // The flag carries no day number: while it is set, whichever day is asked about counts as
    // taken.
    return QV_PopupDailyReward::CheckDailyTaken(day) ||
           HalvoUtils::GetCountDownValue(QV_CountItem::DailyLogin_IsTaken) != 0;
}

void QV_PopupDailyRewardPage::Setup() {
    // The roll-over comes first because it clears the taken flag; read before it, yesterday's flag
    // would make today's gifts look received.
    QV_DailyReset::CheckChangeDay();
    day = CycleDay();
    received = TakenToday(day);
    std::vector<GiftRow> rows;
    // Filled in step with rows, so ids[i] names the item of rows[i]. Cutting rows below leaves ids
    // longer, which does no harm as it is indexed only within rows.
    std::vector<int> ids;
    for (const GameItemPtr& item : QV_ItemGenerator::GetDailyLoginRward(day)) {
        if (!item) continue;
        rows.push_back({item->getItemId(), item->getCarryNumber()});
        ids.push_back(item->getItemId());
    }
    if (rows.size() > static_cast<size_t>(kGiftsADay)) rows.resize(kGiftsADay);
    // a day taken lists nothing to pay; its boxes still show what it gave
    List(received ? std::vector<GiftRow>{} : rows, GameLanguageManager::GetStringById(kTitleText),
         received ? GameLanguageManager::GetStringById(kReceivedText)
                  : eng::Format(GameLanguageManager::GetStringById(kTodayText), day + 1));
    // The rows are still whole here, because List was handed a copy or an empty list and not the
    // vector itself.
    for (int i = 0; i < kBoxes; ++i) {
        const bool used = i < static_cast<int>(rows.size());
        if (boxes[i]) boxes[i]->SetActive(used);
        if (used && boxLabels[i]) boxLabels[i]->SetText("x" + std::to_string(rows[i].count));
        // There are more boxes than name labels, so the index is checked against kGiftsADay before
        // giftNames is touched.
        if (i < kGiftsADay && giftNames[i]) giftNames[i]->SetText(used ? GetTextUtils::GetItemName(ids[i]) : "");
    }
    if (received && collectCaption) collectCaption->SetText(GameLanguageManager::GetStringById(kCloseText));
    // The button stays on for a day already taken too, since it is then the way to close.
    if (collectButton) collectButton->SetInteractable(true);
    ShowDays();
    Show();
}

void QV_PopupDailyRewardPage::ShowDays() {
    for (int i = 0; i < kDays; ++i) {
        // The listed day can be received through the flag alone, without its own mark, so it is
        // tested separately from the marks.
        const bool taken = QV_PopupDailyReward::CheckDailyTaken(i) || (i == day && received);
        if (dayNumbers[i]) dayNumbers[i]->SetText(eng::Format(GameLanguageManager::GetStringById(kDayText), i + 1));
        if (dayTaken[i]) dayTaken[i]->SetActive(taken);
        if (dayToday[i]) dayToday[i]->SetActive(i == day);
        // Taken wins over today: once collected, today's cell has the taken face and keeps only
        // its frame as the sign of today.
        if (dayFaces[i]) dayFaces[i]->SetColor(taken ? kTakenFace : i == day ? kTodayFace : kPlainFace);
    }
}

// Checked again at the press: a popup left open while the gifts were taken elsewhere, or across
// midnight into another day, pays nothing.
bool QV_PopupDailyRewardPage::MayPay() const { return !received && CycleDay() == day && !TakenToday(day); }

void QV_PopupDailyRewardPage::AfterPaid() {
    QV_PopupDailyReward::TakeDay(day);
    HalvoUtils::SetCountDownValue(QV_CountItem::DailyLogin_IsTaken, 1);
    // Set before ShowDays, which reads it, and it makes MayPay refuse another press on this popup.
    received = true;
    ShowDays();
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->CheckHints();
}

void QV_PopupDailyRewardPage::OnDestroy() {
    on_demand::Forget(this);
    HomeGiftPopup::OnDestroy();
}
