/*
 * Builds the battle pass popup, counts the rewards still open on its two tracks and pays them out.
 * RegisterTemplate wires the buttons to CollectNormal, CollectVIP and PressClose; Setup shows the
 * page and hands over to Refresh. Both collecting methods mark the reached tiers first, then add
 * the total to the profile, save and redraw the top banner, and they finish in Refresh so that
 * labels and buttons match the new marks. The flag hidHome_ links the hiding in Setup to the
 * showing in OnDestroy.
 */
#include "screens/home/QV_BattlePassPage.h"

#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/progress/ProgressServices.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

namespace {

// Counts the reached tiers for which the given check returns false. Tiers start at 0 and the
// current one is included, so at tier 2 three tiers are looked at; with only tier 1 taken the
// result is 2.
int Untaken(bool (*taken)(int)) {
    int left = 0;
    for (int tier = 0; tier <= QV_BattlePass::GetCurrentTier(); ++tier) left += taken(tier) ? 0 : 1;
    return left;
}

}  // namespace

void QV_BattlePassPage::RegisterTemplate() {
    // A template already registered is kept, so a repeated call changes nothing.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        eng::Animation* anim = AddClipPlayer(root);
        auto* page = root.AddComponent<QV_BattlePassPage>();
        page->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* panel = popup_layout::Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {600, 460});
        popup_layout::AddImage(panel, eng::Color(0.14f, 0.16f, 0.28f, 1));
        popup_layout::KeepInside(panel);
        page->tierLabel = popup_layout::CentredLabel(panel, "Tier", {0, 170}, {540, 60}, 38);
        page->normalLabel = popup_layout::CentredLabel(panel, "NormalTrack", {0, 80}, {540, 50}, 28);
        page->vipLabel = popup_layout::CentredLabel(panel, "VipTrack", {0, 20}, {540, 50}, 28);
        // The two collect buttons are 240 wide and sit 280 apart, which leaves a gap of 40 between
        // them.
        eng::RectTransform* normal = popup_layout::Place("CollectNormal", panel, {0.5f, 0.5f}, {-140, -90}, {240, 80});
        page->normalButton = popup_layout::AddButton(normal, eng::Color(0.28f, 0.72f, 0.35f, 1), GameLanguageManager::GetStringById(241022));
        page->normalButton->onClick.AddListener([page] { page->CollectNormal(); });
        eng::RectTransform* vip = popup_layout::Place("CollectVip", panel, {0.5f, 0.5f}, {140, -90}, {240, 80});
        page->vipButton = popup_layout::AddButton(vip, eng::Color(0.95f, 0.70f, 0.16f, 1), "VIP");
        page->vipButton->onClick.AddListener([page] { page->CollectVIP(); });
        eng::RectTransform* close = popup_layout::Place("Close", panel, {1.0f, 1.0f}, {-40, -40}, {70, 70});
        page->closeButton = popup_layout::AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        page->closeButton->onClick.AddListener([page] { page->PressClose(); });
    });
}

QV_BattlePassPage* QV_BattlePassPage::instance() { return on_demand::Instance<QV_BattlePassPage>(); }

bool QV_BattlePassPage::IsOpen() { return on_demand::Live<QV_BattlePassPage>() != nullptr; }

// Tiers count from 0, hence the added 1: tier 0 pays 100 coins and tier 4 pays 500.
int QV_BattlePassPage::NormalCoinsOf(int tier) { return 100 * (tier + 1); }

int QV_BattlePassPage::VipGemsOf(int tier) { return 10 * (tier + 1); }

void QV_BattlePassPage::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_BattlePassPage::Setup() {
    Show();
    // The flag is passed on to ShowIfHidden in OnDestroy, so it has to live as long as the page.
    home_popups::HideOnce(hidHome_);
    QV_SoundUtils::PlayOpenMenu();
    Refresh();
}

namespace {

// A text of the current language with its <VALUE> filled in.
std::string WithValue(int id, int value) {
    std::string text = GameLanguageManager::GetStringById(id);
    // Only the first marker is replaced, and 7 is its length. "Tier <VALUE>" with 4 gives "Tier
    // 4"; a text without the marker comes back unchanged.
    const std::size_t at = text.find("<VALUE>");
    if (at != std::string::npos) text.replace(at, 7, std::to_string(value));
    return text;
}

}  // namespace

void QV_BattlePassPage::Refresh() {
    const int normalLeft = Untaken(&QV_BattlePass::IsNormalTaken);
    const int vipLeft = Untaken(&QV_BattlePass::IsVIPTaken);
    const bool vip = HalvoUtils::GetIsVip();
    if (tierLabel) tierLabel->SetText(WithValue(241027, QV_BattlePass::GetCurrentTier()));
    if (normalLabel) normalLabel->SetText(WithValue(241028, normalLeft));
    // Without VIP the label shows a fixed text instead of a count, and the button below stays
    // disabled however many tiers are left.
    if (vipLabel) vipLabel->SetText(vip ? WithValue(241037, vipLeft) : GameLanguageManager::GetStringById(241038));
    if (normalButton) normalButton->SetInteractable(normalLeft > 0);
    if (vipButton) vipButton->SetInteractable(vip && vipLeft > 0);
}

int QV_BattlePassPage::CollectNormal() {
    int paid = 0;
    int coins = 0;
    for (int tier = 0; tier <= QV_BattlePass::GetCurrentTier(); ++tier) {
        // A tier counts only when TakeNormal returns true, so tiers it refuses add nothing. With
        // tiers 0 to 2 reached and tier 1 already taken, this adds 100 and 300 and the method
        // returns 2.
        if (!QV_BattlePass::TakeNormal(tier)) continue;
        coins += NormalCoinsOf(tier);
        ++paid;
    }
    if (paid > 0) {
        StaticHelper::AddOrReduceCoin(coins);
        // the taken marks go to disk together with what they paid
        SaveDataManager::SaveUserProfile_Locally(false);
        HomeTopBanner::InitTopBanner();
        QV_SoundUtils::PlayClick();
    }
    Refresh();
    return paid;
}

int QV_BattlePassPage::CollectVIP() {
    int paid = 0;
    int gems = 0;
    for (int tier = 0; tier <= QV_BattlePass::GetCurrentTier(); ++tier) {
        // Works as in CollectNormal, with gems: tiers 0 and 1 taken together give 10 + 20 = 30 in
        // a single payment.
        if (!QV_BattlePass::TakeVIP(tier)) continue;
        gems += VipGemsOf(tier);
        ++paid;
    }
    if (paid > 0) {
        StaticHelper::AddOrReduceGem(gems);
        SaveDataManager::SaveUserProfile_Locally(false);
        HomeTopBanner::InitTopBanner();
        QV_SoundUtils::PlayClick();
    }
    Refresh();
    return paid;
}

void QV_BattlePassPage::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

void QV_BattlePassPage::OnDestroy() {
    on_demand::Forget(this);
    // Done here and not in PressClose, so the home interface also returns when the page is
    // destroyed in another way.
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}
