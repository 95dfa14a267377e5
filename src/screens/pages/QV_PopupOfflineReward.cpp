/*
 * Shows what has been gathered offline and offers two ways to collect it. Setup turns the
 * generated items into rows for the base popup. The plain button pays those rows as they are,
 * while CollectDoubled first plays a video, then doubles the rows and goes through the same
 * Collect. AfterPaid then moves the time from which the next reward is counted.
 */
#include "screens/pages/QV_PopupOfflineReward.h"

#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_PopupOfflineReward::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        QV_PopupOfflineReward* popup = Build<QV_PopupOfflineReward>(root);
        eng::Transform* panel = popup->collectButton->transform()->parent();
        // the plain collect moves aside for the doubled one
        static_cast<eng::RectTransform*>(popup->collectButton->transform())->SetAnchoredPosition({-150, -160});
        eng::RectTransform* twice = popup_layout::Place("CollectDoubled", panel, {0.5f, 0.5f}, {150, -160}, {260, 80});
        popup->doubleButton = popup_layout::AddButton(twice, eng::Color(0.85f, 0.55f, 0.15f, 1));
        popup_layout::CentredLabel(twice, "Caption", {0, 0}, {250, 70}, 30)
            ->SetText(GameLanguageManager::GetStringById(kDoubleText));
        popup->doubleButton->onClick.AddListener([popup] { popup->CollectDoubled(); });
    });
}

QV_PopupOfflineReward* QV_PopupOfflineReward::instance() { return on_demand::Instance<QV_PopupOfflineReward>(); }

bool QV_PopupOfflineReward::IsOpen() { return on_demand::Live<QV_PopupOfflineReward>() != nullptr; }

void QV_PopupOfflineReward::Setup() {
    std::vector<GiftRow> rows;
    for (const GameItemPtr& item : QV_ItemGenerator::GetOfflineReward()) {
        // Null items and counts of zero or less are dropped, so a reward made up only of those
        // counts as nothing waiting.
        if (item && item->getCarryNumber() > 0) rows.push_back({item->getItemId(), item->getCarryNumber()});
    }
    if (rows.size() > static_cast<size_t>(kBoxes)) rows.resize(kBoxes);
    // Must be worked out before the rows are moved into List, since a moved-from vector can no
    // longer be asked.
    const bool waiting = !rows.empty();
    List(std::move(rows), GameLanguageManager::GetStringById(kTitleText),
         waiting ? std::string() : GameLanguageManager::GetStringById(kNothingText));
    // with nothing gathered the collect button still puts the popup away, paying nothing
    if (collectButton) collectButton->SetInteractable(true);
    if (doubleButton) doubleButton->SetInteractable(waiting);
    Show();
}

void QV_PopupOfflineReward::CollectDoubled() {
    if (paid || gifts.empty()) return;
    // Off while the video runs, so a second press cannot start another one.
    if (doubleButton) doubleButton->SetInteractable(false);
    // The popup may be destroyed before the video ends. The callbacks hold a handle they can test,
    // where a bare pointer would be left dangling.
    eng::Handle<QV_PopupOfflineReward> self = this;
    OneAdsManager::PlayRewardVideo(
        [self] {
            // The plain collect can be pressed while the video is still pending; the reward is
            // then already paid and the doubling is dropped.
            if (!self || self->paid) return;
            // Doubled in place before Collect is called: a row of 30 coins becomes 60.
            for (GiftRow& gift : self->gifts) gift.count *= 2;
            self->Collect();
        },
        [self] {
            // Without a completed video the counts stay single and the button comes back for
            // another try, unless the reward was collected meanwhile.
            if (self && !self->paid && self->doubleButton) self->doubleButton->SetInteractable(true);
        },
        QV_AdsType::Other);
}

// A claim pays only what is still gathered at the press: a popup left open over a collection
// made elsewhere pays nothing again.
bool QV_PopupOfflineReward::MayPay() const { return !QV_ItemGenerator::GetOfflineReward().empty(); }

void QV_PopupOfflineReward::AfterPaid() {
    // insert_or_assign creates the entry at the first claim and replaces it at later ones; a plain
    // insert would keep the old time, and the same hours would count again.
    if (UserProfile* profile = SaveDataManager::GetProfile())
        profile->userCountDown.insert_or_assign(kLastClaimCountDown, QV_TimeUtils::GetTimeNow().ticks);
    if (doubleButton) doubleButton->SetInteractable(false);
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->CheckHints();
}

void QV_PopupOfflineReward::OnDestroy() {
    on_demand::Forget(this);
    HomeGiftPopup::OnDestroy();
}
