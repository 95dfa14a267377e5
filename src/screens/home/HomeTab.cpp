/*
 * Moves the home screen between its five pages and keeps their badges and layout up to date. Tab
 * clicks and finished swipes both end in goToTabById, which slides the content, runs the leave and
 * enter operations and fires the page triggers; MoveEnded then hides what is out of sight. The
 * state shared along this path is nowPosId (the current page), leavePosId (a page left but not yet
 * hidden) and seedOpenedPosId (a neighbour shown early by a swipe). Snapping needs resultWidth,
 * which iphoneOrIpad sets from the measured view, so Start measures and lays out after a short
 * delay.
 */
#include "screens/home/HomeTab.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SuperQuality.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "platform/core/Device.h"
#include "platform/tween/Tween.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_AchievementDailyMissionManager.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/shop/QV_PurchaseCenter.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/skills/QV_SkillTreeUpgrade.h"
#include "screens/ui/ScrollRectEx.h"

namespace {

// The two item ids ShopChestReady looks up: carrying at least one of either lights the shop badge
// even while both box countdowns are running.
constexpr int kGreenKey = 10020;
constexpr int kBlackKey = 10021;
// the free chests and the guided draw of the intro
constexpr int kLastFreeChestIntroStep = 2;

// Left and right edge offsets of each page inside the content, in page widths: each page fills
// its own fifth of the five-page content.
struct PageEdges {
    float left;
    float right;
};
// The right offset counts back from the content's right edge. For page 3 at a width of 1000, the
// left edge is at 3000 and the right one 1000 short of 5000, leaving 1000. In each row right minus
// left is -4, which is what keeps a page one width wide.
constexpr PageEdges kPageEdges[HomeTab::kPageCount] = {
    {0.0f, -4.0f},
    {1.0f, -3.0f},
    {2.0f, -2.0f},
    {3.0f, -1.0f},
    {4.0f, 0.0f},
};

void CloseSkillDescriptions() {
    if (QV_SkillTreeUpgrade* wheel = QV_SkillTreeUpgrade::Instance) wheel->TurnOffAllDescription();
}

}  // namespace

// Gives each page three operations: enter, leave and notSeen. goToTabById runs leave and enter as
// soon as a move begins, while HideLeftPage runs notSeen just before the page is hidden. Each one
// looks its panel up when it runs, so a panel that does not exist is skipped.
std::array<HomeTab::PageOperations, HomeTab::kPageCount> HomeTab::DefaultPageOperations() {
    std::array<PageOperations, kPageCount> ops;
    ops[kShopPage] = {[] { if (auto* p = QV_ShopPanel::Instance()) p->Setup(); },
                      [] { if (auto* p = QV_ShopPanel::Instance()) p->LeavePage(); },
                      [] { if (auto* p = QV_ShopPanel::Instance()) p->TotalNotSeen(); }};
    ops[kEquipmentPage] = {[] { if (auto* p = QV_EquipmentPanel::Instance()) p->Setup(); },
                           [] { if (auto* p = QV_EquipmentPanel::Instance()) p->LeavePage(); },
                           [] { if (auto* p = QV_EquipmentPanel::Instance()) p->TotalNotSeen(); }};
    // the missions page refreshes on entering and keeps its state when left
    ops[kMissionsPage] = {[] { if (QV_MissionPanel* p = QV_MissionPanel::instance) p->Setup(); }, nullptr, nullptr};
    ops[kSkillPage] = {[] { if (QV_SkillTreeUpgrade* p = QV_SkillTreeUpgrade::Instance) p->Setup(); },
                       [] { if (QV_SkillTreeUpgrade* p = QV_SkillTreeUpgrade::Instance) p->LeavePage(); },
                       [] { if (QV_SkillTreeUpgrade* p = QV_SkillTreeUpgrade::Instance) p->TotalNotSeen(); }};
    // the achievements page opens on its daily tab
    ops[kAchievementPage] = {[] {
                                 if (auto* daily = QV_AchievementDailyMissionManager::instance())
                                     daily->OnClickDailyMissionTab();
                                 if (auto* p = QV_AchievementPage::Instance()) p->Setup();
                             },
                             [] { if (auto* p = QV_AchievementPage::Instance()) p->LeavePage(); },
                             [] { if (auto* p = QV_AchievementPage::Instance()) p->TotalNotSeen(); }};
    return ops;
}

void HomeTab::Awake() {
    instance_ = this;
    if (MotherScroll) {
        // A first value only; SetNestedTarget replaces it on the first call of goToTabById.
        MotherScroll->ScrollRectTarget = equipmentScroll;
        ScrollRectEx::SetInstance(MotherScroll.get());
    }
    eng::World::Get().Provide<RefittedPager>(refit_);
}

void HomeTab::OnDestroy() {
    eng::Tween::Cancel(leanId_autoScrollBack);
    eng::World::Get().Withdraw<RefittedPager>(refit_);
    // Cleared only if it still points here, so that a later HomeTab which took over in its own
    // Awake is not unregistered.
    if (instance_ == this) instance_ = nullptr;
}

void HomeTab::Start() {
    // The missions page is left out and stays shown, as it is the page in view at the start.
    for (int page : {kShopPage, kEquipmentPage, kSkillPage, kAchievementPage}) SetPageActive(page, false);
    eng::Tween::DelayedCall(this, kFirstLayoutDelay, [self = eng::Handle<HomeTab>(this)] {
        if (self) self->NoticeSet();
    });
    // The view's width is read after the delay and must be stored before iphoneOrIpad runs, which
    // copies it into resultWidth. Until then OnEndScroll finds no page grid.
    eng::Tween::DelayedCall(this, kFirstLayoutDelay, [self = eng::Handle<HomeTab>(this)] {
        if (!self) return;
        if (self->superReference) self->superReferenceWidth = self->superReference->rect().width;
        self->iphoneOrIpad();
    });
}

// Sends the current page's trigger again whenever the pager is switched on. In the tablet layout
// the pager's own animator and the skill descriptions are left alone; the backdrop gets its
// trigger in both layouts.
void HomeTab::OnEnable() {
    if (!isIpad) {
        if (AniController) AniController->SetTrigger(std::to_string(nowPosId + 1));
        CloseSkillDescriptions();
    }
    if (QV_MapLandscape* backdrop = QV_MapLandscape::instance)
        if (backdrop->AniController) backdrop->AniController->SetTrigger(std::to_string(nowPosId + 1));
}

// ---- pages ----

eng::GameObject* HomeTab::PageObject(int page) const {
    // Points at the field itself, so one check at the end covers a holder that is unset or gone.
    // Callers get null for that and for an unknown page, and must test for it.
    const eng::Handle<eng::RectTransform>* holder = nullptr;
    switch (page) {
        case kShopPage: holder = &ShopPanel; break;
        case kEquipmentPage: holder = &equipmentPanel; break;
        case kMissionsPage: holder = &MissionPanelHolder; break;
        case kSkillPage: holder = &SkillTreePanel; break;
        case kAchievementPage: holder = &DungeonPanel; break;
        default: return nullptr;
    }
    return *holder ? (*holder)->gameObject() : nullptr;
}

void HomeTab::SetPageActive(int page, bool active) {
    if (eng::GameObject* object = PageObject(page)) object->SetActive(active);
}

// Takes page numbers one step beyond either end, because OnStartScroll passes nowPosId plus or
// minus one: -1 from the shop, 5 from the achievements page. For these two `active` is ignored and
// the outer page is shown.
void HomeTab::willActiveThePage(int page, bool active) {
    // a swipe beyond either end still shows only the outer page
    if (page == -1) SetPageActive(kShopPage, true);
    else if (page == kPageCount) SetPageActive(kAchievementPage, true);
    else if (page >= 0 && page < kPageCount) SetPageActive(page, active);
}

// Judges by nowPosId which page is in view, so a move must have updated it before its end calls
// this.
void HomeTab::HideLeftPage(int page) {
    // the shop stays while it is in view, and the achievements page while it is
    if (page == kShopPage && nowPosId <= kShopPage) return;
    if (page == kAchievementPage && nowPosId > kSkillPage) return;
    if (page < 0 || page >= kPageCount) return;
    // Runs while the page is still active; the page is switched off only afterwards.
    Run(pageOperations[page].notSeen);
    SetPageActive(page, false);
}

// Gives the pager the vertical list of the page shown. Any other page number leaves the previous
// list in place.
void HomeTab::SetNestedTarget(int page) {
    if (!MotherScroll || page < 0 || page >= kPageCount) return;
    int list = page;
    if (page == kAchievementPage) {
        // the achievement list while it is the tab shown, the daily missions otherwise
        // the list of the tab shown: a list whose tab is hidden is inactive in the hierarchy
        const eng::ScrollRect* achievements = OtherScrollRect[kAchievementPage].get();
        list = achievements && achievements->gameObject()->activeInHierarchy() ? kAchievementPage : kDailyList;
    }
    MotherScroll->ScrollRectTarget = OtherScrollRect[list];
}

// Fires the same trigger on the pager, the banner and the backdrop so that they change together.
// Names count from 1: page 2 fires "3".
void HomeTab::TriggerPage(int page) {
    const std::string trigger = std::to_string(page + 1);
    if (AniController) AniController->SetTrigger(trigger);
    if (HomeTopBanner* banner = HomeTopBanner::instance)
        if (banner->AniController) banner->AniController->SetTrigger(trigger);
    if (QV_MapLandscape* backdrop = QV_MapLandscape::instance)
        if (backdrop->AniController) backdrop->AniController->SetTrigger(trigger);
}

// ---- moving ----

float HomeTab::ContentX() const { return scalingScroll ? scalingScroll->anchoredPosition().x : 0.0f; }

void HomeTab::SetContentX(float x) {
    if (!scalingScroll) return;
    // Only x is replaced; the content keeps its height position.
    const eng::Vector2 at = scalingScroll->anchoredPosition();
    scalingScroll->SetAnchoredPosition({x, at.y});
}

void HomeTab::ClickTab(int page) {
    QV_SoundUtils::PlayClick();
    goToTabById(page, kTabSeconds);
}

// Starts a move to a page, or finishes it at once when `time` is zero or less. The page changes
// logically here, at the start, while the old page stays visible until MoveEnded. Asking for the
// current page only slides the content back, with no leave or enter.
void HomeTab::goToTabById(int page, float time) {
    // The request is noted as it came, before the clamp, so requestedPage may lie outside 0 to 4.
    requestedPage = page;
    requestedTime = time;
    // a swipe past either end, or a stray number, stays on the pages there are
    page = std::clamp(page, 0, kPageCount - 1);
    // Two running moves would both write the content's x. The cancelled one no longer reaches its
    // MoveEnded, so the page it was leaving is dealt with below.
    eng::Tween::Cancel(leanId_autoScrollBack);
    leanId_autoScrollBack = 0;
    const float target = PositionOf(page);
    const bool atOnce = time <= 0.0f || !scalingScroll;
    if (!atOnce) {
        eng::Handle<HomeTab> self = this;
        leanId_autoScrollBack =
            eng::Tween::Value([self] { return self ? self->ContentX() : 0.0f; },
                              [self](float x) {
                                  if (self) self->SetContentX(x);
                              },
                              target, time)
                .SetEase(eng::Ease::OutCubic)
                .SetLink(this)
                .OnComplete([self] {
                    if (self) self->MoveEnded();
                })
                .id();
    }
    if (page != nowPosId) {
        // a move cut short never finished hiding the page it left: hide it now
        if (leavePosId != kNoPage && leavePosId != page) HideLeftPage(leavePosId);
        leavePosId = nowPosId;
        Run(pageOperations[nowPosId].leave);
        nowPosId = page;
        // The page is made active before its enter operation, so that its Setup works on an active
        // object.
        SetPageActive(page, true);
        Run(pageOperations[page].enter);
        TriggerPage(page);
        CloseSkillDescriptions();
    }
    // Has to follow the enter operation: on the achievements page that picks the tab, and the list
    // is chosen by which tab is active.
    SetNestedTarget(page);
    // Comes last because MoveEnded hides leavePosId, which was set only a few lines above.
    if (atOnce) {
        SetContentX(target);
        MoveEnded();
    }
}

// Tidies up once the content rests: first the page that was left, then the neighbour a swipe had
// opened. Both checks compare with nowPosId, so the page in view is not hidden.
void HomeTab::MoveEnded() {
    leanId_autoScrollBack = 0;
    if (leavePosId != kNoPage) {
        const int left = leavePosId;
        leavePosId = kNoPage;
        if (left != nowPosId) HideLeftPage(left);
    }
    // A swipe from page 2 that opened 1 and fell back to 2 hides 1 again; had it gone through to
    // 1, the numbers match and nothing is hidden. From the shop the number is -1, which clamps to
    // 0, the page in view, so it stays.
    if (seedOpenedPosId != nowPosId) {
        // the outer pages stand for the numbers beyond them
        const int seeded = std::clamp(seedOpenedPosId, 0, kPageCount - 1);
        if (seeded != nowPosId) willActiveThePage(seeded, false);
        seedOpenedPosId = nowPosId;
    }
}

// Called as a drag begins: the finger takes over from any running move, and the page about to
// slide in is shown early. A positive delta brings in the page to the left, a negative one the
// page to the right; within kSeedDelta neither is opened.
void HomeTab::OnStartScroll(float delta) {
    eng::Tween::Cancel(leanId_autoScrollBack);
    leanId_autoScrollBack = 0;
    // OnEndScroll measures the length and direction of the drag from this point.
    _startPos = ContentX();
    if (delta > kSeedDelta) {
        seedOpenedPosId = nowPosId - 1;
        willActiveThePage(seedOpenedPosId, true);
    } else if (delta < -kSeedDelta) {
        seedOpenedPosId = nowPosId + 1;
        willActiveThePage(seedOpenedPosId, true);
    }
}

void HomeTab::OnEndScroll() {
    // Ends the scroll view's own glide, which would otherwise pull against the move started below.
    if (MotherScroll) MotherScroll->StopMovement();
    const float w = resultWidth;
    if (w <= 0.0f) {
        // not laid out yet: there is no page grid to snap to
        goToTabById(nowPosId, kTabSeconds);
        return;
    }
    const float x = ContentX();
    // k counts pages to the left of the missions page, as the content's x grows towards the left
    // pages. A start at 0 gives k 0; dragged far enough to the right it becomes 1, page 1, and to
    // the left -1, page 3. Past the last page, -2 becomes -3, which asks for page 5 and is clamped
    // to 4.
    int k = static_cast<int>(std::trunc(_startPos / w));
    if (std::fabs(x - _startPos) > kSnapFraction * w) k += x > _startPos ? 1 : -1;
    goToTabById(kMissionsPage - k, kTabSeconds);
}

// Blocks only the sideways dragging, until ResumeHomeScroll. Tab clicks still change the page,
// since goToTabById moves the content itself.
void HomeTab::StopHomeScroll() {
    if (MotherScroll) MotherScroll->SetHorizontal(false);
}

void HomeTab::ResumeHomeScroll() {
    if (MotherScroll) MotherScroll->SetHorizontal(true);
}

// ---- badges ----

void HomeTab::SetBadge(int page, bool shown) {
    if (page < 0 || page >= kPageCount) return;
    if (eng::GameObject* badge = LowerNotice[page].get()) badge->SetActive(shown);
}

bool HomeTab::BadgeShown(int page) const {
    if (page < 0 || page >= kPageCount) return false;
    const eng::GameObject* badge = LowerNotice[page].get();
    // Reads the badge's own switch, so the answer does not change when the tab bar around it is
    // hidden.
    return badge && badge->activeSelf();
}

void HomeTab::NoticeSet() {
    NoticeSet_Eq();
    NoticeSet_Skill();
    NoticeSet_Ach();
    NoticeSet_Shop();
}

void HomeTab::NoticeSet_Eq() { SetBadge(kEquipmentPage, QV_EquipmentPanel::HaveCaution()); }

void HomeTab::NoticeSet_Skill() {
    // Goes through the registered pager, so the call has no effect while none is registered.
    if (instance_ != nullptr) instance_->SetBadge(kSkillPage, QV_SkillTreeUpgrade::HaveCaution());
}

void HomeTab::NoticeSet_Ach() {
    // One badge stands for two sources: the achievements and the daily missions waiting to be
    // collected.
    SetBadge(kAchievementPage,
             QV_AchievementPage::HaveCaution() || QV_AchievementDailyMissionManager::HaveDailyMissionGet());
    if (auto* daily = QV_AchievementDailyMissionManager::instance()) daily->RefreshHint();
}

// Has three outcomes: true or false when the profile could be read, and no value, with the reason
// in `failure`, when it could not. The checks stop at the first yes, so a finished green box
// answers true even if the black box's countdown is missing.
std::optional<bool> HomeTab::ShopChestReady(std::string* failure) {
    auto fail = [failure](std::string why) -> std::optional<bool> {
        // `failure` may be null for a caller that does not need the reason.
        if (failure) *failure = std::move(why);
        return std::nullopt;
    };
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return fail("there is no profile");
    const int64_t now = QV_TimeUtils::Now().ticks;
    for (QV_CountItem box : {QV_CountItem::GreenBox, QV_CountItem::BlackBox}) {
        auto mark = profile->userCountDown.find(static_cast<int>(box));
        if (mark == profile->userCountDown.end())
            return fail(eng::Format("countdown {0} is missing", static_cast<int>(box)));
        // A countdown is stored as the tick at which it ends, so reaching that very tick already
        // counts as ready.
        if (mark->second <= now) return true;
    }
    for (int key : {kGreenKey, kBlackKey}) {
        GameItemPtr stack = HalvoUtils::GetItem(key);
        if (stack == nullptr) return fail(eng::Format("item {0} cannot be read", key));
        if (stack->carryNumber > 0) return true;
    }
    // With no box due and no key carried, the badge still shows through intro step 2; from step 3
    // on the answer is false.
    return profile->userIntroStep <= kLastFreeChestIntroStep;
}

void HomeTab::NoticeSet_Shop() {
    std::string failure;
    std::optional<bool> ready = ShopChestReady(&failure);
    if (!ready) {
        // the badge keeps what it showed: a reading that failed tells nothing new
        Debug::LogErrorFormat("the shop badge was not refreshed: {0}", failure);
        return;
    }
    SetBadge(kShopPage, *ready || QV_ShopPanel::HaveCaution());
}

// ---- layout ----

float HomeTab::ScreenProportion() {
    // Height divided by width, so 1920 by 1080 gives about 1.78 and a squarer screen less. The
    // resolution object's value is preferred when it is above zero; a screen width of zero gives 0
    // and avoids the division.
    if (SuperQuality_Resolution* resolution = SuperQuality_Resolution::instance)
        if (resolution->proportion > 0.0f) return resolution->proportion;
    const int width = eng::Screen::width();
    return width > 0 ? static_cast<float>(eng::Screen::height()) / static_cast<float>(width) : 0.0f;
}

// Picks the tablet or phone layout and rebuilds the page grid. It uses superReferenceWidth as last
// measured, so a caller has to refresh that first, as Start and RefitToScreen do.
void HomeTab::iphoneOrIpad() {
    isIpad = ScreenProportion() <= kTabletProportion;
    if (HomeTopBanner* banner = HomeTopBanner::instance) {
        // the banner is shown again so that its animator starts over in the chosen layout
        banner->gameObject()->SetActive(false);
        banner->gameObject()->SetActive(true);
        if (eng::Animator* animator = banner->AniController.get()) {
            animator->SetBool("ipad", isIpad);
            animator->SetBool("noipad", !isIpad);
        }
    }
    resultWidth = superReferenceWidth;
    const float w = resultWidth;
    for (int page = 0; page < kPageCount; ++page) {
        eng::GameObject* object = PageObject(page);
        if (!object) continue;
        auto* rect = static_cast<eng::RectTransform*>(object->transform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({kPageEdges[page].left * w, 0});
        rect->SetOffsetMax({kPageEdges[page].right * w, 0});
    }
    if (scalingScroll) {
        // Setting the offsets also moves the anchored position, so x is kept and put back. The
        // content then reaches two page widths beyond the view on each side, five in all.
        const float x = ContentX();
        scalingScroll->SetAnchors({0, 0}, {1, 1});
        scalingScroll->SetOffsetMin({-2.0f * w, 0});
        scalingScroll->SetOffsetMax({2.0f * w, 0});
        SetContentX(x);
    }
}

// The order matters: measure the view, rebuild the grid for that width, then jump to the current
// page. The content's x still belongs to the old width until that jump.
void HomeTab::RefitToScreen() {
    if (superReference) superReferenceWidth = superReference->rect().width;
    iphoneOrIpad();
    ClickTabSuperFast(nowPosId);
}

void HomeTab::OnSlideChange(float value) {
    // A slide still running is stopped first. The new one starts from currentViewPosition, which
    // each step updates, so the view carries on from where it was without a jump.
    if (advCamera) eng::Tween::Cancel(advCamera.get());
    if (advRect) eng::Tween::Cancel(advRect.get());
    if (equipmentPanel) eng::Tween::Cancel(equipmentPanel.get());
    if (!advCamera) return;
    SuperQuality_Resolution* resolution = SuperQuality_Resolution::instance;
    const float width = resolution ? static_cast<float>(resolution->changedWidth) : static_cast<float>(eng::Screen::width());
    eng::Handle<HomeTab> self = this;
    eng::Tween::Value(currentViewPosition, value, 0.5f,
                      [self, width](float t) {
                          if (!self) return;
                          if (self->advCamera) self->advCamera->set_rect(eng::Rect(t, 0, 1, 1));
                          if (self->advRect)
                              self->advRect->SetAnchoredPosition({width * t + self->advRect_base_X, self->advRect_panel_base_Y});
                          // The equipment panel trails one screen width behind: at a width of 1000
                          // it is at -1000 for t 0, -750 for 0.25 and 0 for 1.
                          if (self->equipmentPanel)
                              self->equipmentPanel->SetAnchoredPosition({width * t - width, self->equipment_panel_base_Y});
                          self->currentViewPosition = t;
                      })
        .SetEase(eng::Ease::OutCirc)
        .SetLink(advCamera.get());
}

// Places the four outer pages around the missions page by the width of advRect. At 1000 they go to
// -2000, -1000, 1000 and 2000; each keeps its y.
void HomeTab::screenAdjusting() {
    if (!advRect) return;
    screenWidth = advRect->rect().width;
    const float offsets[] = {-2.0f, -1.0f, 1.0f, 2.0f};
    const int pages[] = {kShopPage, kEquipmentPage, kSkillPage, kAchievementPage};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* object = PageObject(pages[i]);
        if (!object) continue;
        auto* rect = static_cast<eng::RectTransform*>(object->transform());
        rect->SetAnchoredPosition({offsets[i] * screenWidth, rect->anchoredPosition().y});
    }
}

void HomeTab::AddRestoreItem(const std::string& product) { QV_NiceRestore::AddWait(product); }
