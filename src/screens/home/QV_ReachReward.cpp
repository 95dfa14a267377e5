/*
 * Pays stage milestones area by area, with normal and dark mode kept in separate records of the
 * profile. Setup picks the area and mode, writes the reward on the labels and enables the button
 * if IsDue agrees. Collect asks IsDue again, raises the area's mark, pays from the raised mark,
 * saves, and closes. The mark is the last stage already paid for, so it alone decides what comes
 * next. The home screen is hidden on Setup and brought back in OnDestroy.
 */
#include "screens/home/QV_ReachReward.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

namespace {

// Reads a missing area as 0, meaning nothing reached or nothing paid. It uses find because
// operator[] would add an entry and cannot be used on a const map.
int Lookup(const std::map<int, int>& records, int area) {
    auto it = records.find(area);
    return it == records.end() ? 0 : it->second;
}

}  // namespace

void QV_ReachReward::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        eng::Animation* anim = AddClipPlayer(root);
        auto* popup = root.AddComponent<QV_ReachReward>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* panel = popup_layout::Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {560, 400});
        popup_layout::AddImage(panel, eng::Color(0.15f, 0.2f, 0.32f, 1));
        popup_layout::KeepInside(panel);
        popup->title = popup_layout::CentredLabel(panel, "Title", {0, 140}, {520, 60}, 36);
        popup->rewardLabel = popup_layout::CentredLabel(panel, "Reward", {0, 30}, {520, 110}, 30);
        eng::RectTransform* collect = popup_layout::Place("Collect", panel, {0.5f, 0.5f}, {0, -130}, {240, 80});
        popup->collectButton = popup_layout::AddButton(collect, eng::Color(0.28f, 0.72f, 0.35f, 1), GameLanguageManager::GetStringById(241022));
        popup->collectButton->onClick.AddListener([popup] { popup->Collect(); });
        eng::RectTransform* close = popup_layout::Place("Close", panel, {1.0f, 1.0f}, {-40, -40}, {70, 70});
        popup->closeButton = popup_layout::AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        popup->closeButton->onClick.AddListener([popup] { popup->PressClose(); });
    });
}

QV_ReachReward* QV_ReachReward::instance() { return on_demand::Instance<QV_ReachReward>(); }

bool QV_ReachReward::IsOpen() { return on_demand::Live<QV_ReachReward>() != nullptr; }

// Looks at the paid marks and not at the best stage: with area 1 at 40 and area 2 at 20 it returns
// 2, whether or not the next reward there is due. Without a profile it returns 1.
int QV_ReachReward::FindLastReward(bool dark) {
    const int last = dark ? kDarkAreas : kNormalAreas;
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 1;
    const std::map<int, int>& marks = dark ? profile->stageDarkReward : profile->stageReward;
    for (int area = 1; area <= last; ++area) {
        auto it = marks.find(area);
        if (it == marks.end() || it->second < kLastMark) return area;
    }
    return last;
}

// Grows with the stage: 20, 40, 60 and 80 gems for the four marks, 200 for a whole area.
int QV_ReachReward::GemsOf(int stage) { return 2 * stage; }

// Depends on the area and mode but not on the stage: area 3 pays 600 coins at each mark, or 1200
// in dark mode.
int QV_ReachReward::CoinsOf(int area, bool dark) { return (dark ? 400 : 200) * area; }

bool QV_ReachReward::IsDue(int area, bool dark) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return false;
    const int mark = Lookup(dark ? profile->stageDarkReward : profile->stageReward, area);
    const int best = Lookup(dark ? profile->userDarkMissionData : profile->userMissionData, area);
    // With a mark of 10, a best stage of 19 is not enough and 20 is. A best stage of 35 with
    // nothing paid is due three times in turn, for 10, 20 and 30. At a mark of 40 nothing more is
    // due.
    return mark < kLastMark && best >= mark + kStagesPerReward;
}

void QV_ReachReward::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_ReachReward::Setup() {
    dark = BattleManager::isDarkMode;
    area = FindLastReward(dark);
    const UserProfile* profile = SaveDataManager::GetProfile();
    const int mark = profile ? Lookup(dark ? profile->stageDarkReward : profile->stageReward, area) : 0;
    // When every area is paid, the last area comes back with its mark at 40; the cap keeps the
    // title from showing 50, and IsDue leaves the button disabled.
    const int stage = std::min(mark + kStagesPerReward, kLastMark);
    if (title) {
        title->SetText(GameLanguageManager::GetStringById(dark ? 210023 : 2101) + " " + std::to_string(area) + " : " +
                       std::to_string(stage));
    }
    if (rewardLabel) {
        rewardLabel->SetText("+" + std::to_string(GemsOf(stage)) + " " + GameLanguageManager::GetStringById(10001) + "  +" +
                             std::to_string(CoinsOf(area, dark)) + " " + GameLanguageManager::GetStringById(10000));
    }
    if (collectButton) collectButton->SetInteractable(IsDue(area, dark));
    Show();
    home_popups::HideOnce(hidHome_);
}

bool QV_ReachReward::Collect() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !IsDue(area, dark)) return false;
    // The reference points into the profile's own map, and operator[] creates the entry at 0 for a
    // first payment.
    int& mark = (dark ? profile->stageDarkReward : profile->stageReward)[area];
    mark += kStagesPerReward;
    // Uses the mark after it was raised: going from 10 to 20 pays 40 gems, the amount Setup
    // displayed.
    StaticHelper::AddOrReduceGem(GemsOf(mark));
    StaticHelper::AddOrReduceCoin(CoinsOf(area, dark));
    // the raised mark goes to disk together with what it paid, so no restart pays it again
    SaveDataManager::SaveUserProfile_Locally(false);
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->RefreshDot(dark);
    HomeTopBanner::InitTopBanner();
    QV_SoundUtils::PlayClick();
    // A high best stage can make the next mark due at once, so IsDue alone would let a second
    // press during closing pay a reward the labels do not show.
    if (collectButton) collectButton->SetInteractable(false);
    Exit();
    return true;
}

void QV_ReachReward::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

void QV_ReachReward::OnDestroy() {
    on_demand::Forget(this);
    // Restored here and not in Collect or PressClose, so that the home screen returns whichever
    // way the popup is destroyed.
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}
