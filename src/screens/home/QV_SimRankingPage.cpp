/*
 * Builds the ranking popup in code, fills it from the rivals and the profile, and pays the reward
 * of the player's rank. RegisterTemplate stores the labels and buttons in the page's fields, and
 * Setup writes to them later, skipping a field that is null. Setup and CollectReward read the same
 * profile flag: the first enables the button by it, the second checks it again and lowers it
 * before paying. The home popups hidden in Setup are given back in OnDestroy, with hidHome_
 * carrying the state between the two.
 */
#include "screens/home/QV_SimRankingPage.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/progress/QV_SimRanking.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_ChangeDataLayout.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

namespace {

// Rank 3, name Ann and score 120 give "3. Ann  120", with two spaces before the score.
std::string RowText(int rank, const std::string& name, int score) {
    return std::to_string(rank) + ". " + name + "  " + std::to_string(score);
}

}  // namespace

void QV_SimRankingPage::RegisterTemplate() {
    // A template that already loads under this path is kept, so calling this again registers
    // nothing new.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        eng::Animation* anim = AddClipPlayer(root);
        auto* page = root.AddComponent<QV_SimRankingPage>();
        page->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        // the ranking, with the player's name and icon panel beside it
        eng::RectTransform* both = popup_layout::Place("Both", root.transform(), {0.5f, 0.5f}, {0, 0}, {940, 560});
        popup_layout::KeepInside(both);
        eng::RectTransform* panel = popup_layout::Place("Panel", both, {0.5f, 0.5f}, {170, 0}, {600, 560});
        popup_layout::AddImage(panel, eng::Color(0.12f, 0.18f, 0.26f, 1));
        ranking_page::BuildChangeData(popup_layout::Place("NamePlace", both, {0.5f, 0.5f}, {-320, 0}, {300, 560}),
                                      root.transform());
        for (int row = 0; row < kRows; ++row) {
            // Row centres start at y 220 and step down by 52, so the eighth lies at 220 - 364 =
            // -144, still above the player's own row at -230.
            page->rows[static_cast<size_t>(row)] = popup_layout::CentredLabel(
                panel, "Row", {-10, 220.0f - 52.0f * static_cast<float>(row)}, {500, 46}, 26);
            // names are shown as they are written: a tag in a name is no markup
            page->rows[static_cast<size_t>(row)]->SetSupportRichText(false);
        }
        page->playerRow = popup_layout::CentredLabel(panel, "PlayerRow", {-10, -230}, {500, 50}, 28);
        page->playerRow->SetSupportRichText(false);
        page->playerRow->SetColor(eng::Color(1.0f, 0.88f, 0.45f, 1.0f));
        eng::RectTransform* reward = popup_layout::Place("Reward", panel, {0.0f, 1.0f}, {60, -40}, {90, 70});
        page->rewardButton = popup_layout::AddButton(reward, eng::Color(0.28f, 0.72f, 0.35f, 1), GameLanguageManager::GetStringById(241022));
        // The listener holds a plain pointer to the page, which is a component of the root this
        // button hangs under.
        page->rewardButton->onClick.AddListener([page] { page->CollectReward(); });
        eng::RectTransform* close = popup_layout::Place("Close", panel, {1.0f, 1.0f}, {-40, -40}, {70, 70});
        page->closeButton = popup_layout::AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        page->closeButton->onClick.AddListener([page] { page->PressClose(); });
    });
}

QV_SimRankingPage* QV_SimRankingPage::instance() { return on_demand::Instance<QV_SimRankingPage>(); }

bool QV_SimRankingPage::IsOpen() { return on_demand::Live<QV_SimRankingPage>() != nullptr; }

void QV_SimRankingPage::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

// The list is refreshed and sorted before any rank is read from it. The player's rank and score
// are also read after those steps, so a change made there would already show.
void QV_SimRankingPage::Setup() {
    Show();
    home_popups::HideOnce(hidHome_);
    std::vector<SimRankingClass> list = QV_SimRanking::LoadData();
    QV_SimRanking::CheckSimPlayerRefreshTime(list);
    QV_SimRanking::Sort(list, QV_TimeUtils::GetTimeNow());
    const UserProfile* profile = SaveDataManager::GetProfile();
    // the rivals and the player in rank order
    std::vector<std::pair<int, std::string>> named;
    // Runs parallel to named: both are filled from list in the same order, so a position found in
    // one is valid in the other.
    std::vector<int> scores;
    for (const SimRankingClass& rival : list) named.emplace_back(rival.currentRank, rival.name.value_or(""));
    for (const SimRankingClass& rival : list) scores.push_back(rival.score);
    std::string playerName = profile && profile->playerName ? *profile->playerName : std::string("You");
    // Rank 0 matches no row, since rows count from 1. Without a profile the rows therefore show
    // rivals alone, and the player's own line reads "0. You  0".
    const int playerRank = profile ? profile->mySimRanking.currentRank : 0;
    const int playerScore = profile ? profile->mySimRanking.score : 0;
    for (int row = 0; row < kRows; ++row) {
        FontPro* label = rows[static_cast<size_t>(row)];
        if (!label) continue;
        const int rank = row + 1;
        // The player wins over a rival holding the same rank. At rank 3 the third row shows the
        // player; at rank 12 no row does, and only playerRow below shows the place.
        if (rank == playerRank) {
            label->SetText(RowText(rank, playerName, playerScore));
            continue;
        }
        // Should two rivals share a rank, the first in sorted order is shown. A rank nobody holds
        // blanks its row, which also clears text from an earlier draw.
        auto it = std::find_if(named.begin(), named.end(), [rank](const auto& entry) { return entry.first == rank; });
        if (it == named.end()) {
            label->SetText("");
        } else {
            label->SetText(RowText(rank, it->second, scores[static_cast<size_t>(it - named.begin())]));
        }
    }
    if (playerRow) playerRow->SetText(RowText(playerRank, playerName, playerScore));
    if (rewardButton) rewardButton->SetInteractable(profile && profile->simRankingDay_3_CanGetReward);
    QV_SoundUtils::PlayOpenMenu();
}

// Returns 0 without touching anything when there is no profile or no reward waiting. The flag is
// tested here as well as on the button, so a direct call cannot pay twice.
int QV_SimRankingPage::CollectReward() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !profile->simRankingDay_3_CanGetReward) return 0;
    const int gems = QV_SimRanking::RewardOfRank(profile->mySimRanking.currentRank);
    profile->simRankingDay_3_CanGetReward = false;
    StaticHelper::AddOrReduceGem(gems);
    // Saved after both the flag and the gems have changed, so that one write covers the two.
    SaveDataManager::SaveUserProfile_Locally(false);
    HomeTopBanner::InitTopBanner();
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->RefreshRanking();
    if (rewardButton) rewardButton->SetInteractable(false);
    QV_SoundUtils::PlayClick();
    return gems;
}

void QV_SimRankingPage::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

// The home popups come back here rather than in PressClose, so a page destroyed in another way
// restores them too.
void QV_SimRankingPage::OnDestroy() {
    on_demand::Forget(this);
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}
