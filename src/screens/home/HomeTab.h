#pragma once
// The home pager: the five home pages side by side in one sideways scroll view (the shop, the
// equipment page, the missions page in the middle, the passive-skill wheel, the achievements),
// moved between by the tab buttons, by swipes that snap to a page and on request of other pages.
// Only the page in view is active (plus, during a swipe, the neighbour coming into view); each
// page is told when it is entered and left, the tab badges are kept up to date and vertical
// drags go to the list of the page in view.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "battle/effects/RefittedPager.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/ScrollRectEx.h"

class HomeTab final : public eng::Behaviour {
public:
    static constexpr int kPageCount = 5;
    static constexpr int kShopPage = 0;
    static constexpr int kEquipmentPage = 1;
    static constexpr int kMissionsPage = 2;
    static constexpr int kSkillPage = 3;
    static constexpr int kAchievementPage = 4;
    // The daily-mission list of the achievements page, after the five pages' own lists.
    static constexpr int kDailyList = 5;
    // No page was left: nothing waits to be hidden.
    static constexpr int kNoPage = -999;
    static constexpr float kTabSeconds = 0.3f;
    // How far past a page boundary a swipe must carry, in page widths, to move on.
    static constexpr float kSnapFraction = 0.15f;
    // The sideways speed at a drag's start beyond which the neighbour ahead is shown early.
    static constexpr float kSeedDelta = 5.0f;
    // Screens no taller than this, in heights per width, get the tablet layout.
    static constexpr float kTabletProportion = 1.4f;
    static constexpr float kFirstLayoutDelay = 0.1f;

    // The live pager, or null outside the home scene.
    static HomeTab* Instance() { return instance_; }

    // What the pager does to a page's own component as it enters the page, leaves it, and hides
    // it afterwards; empty entries do nothing. By default the pages' classes are called.
    struct PageOperations {
        std::function<void()> enter;
        std::function<void()> leave;
        std::function<void()> notSeen;
    };
    std::array<PageOperations, kPageCount> pageOperations = DefaultPageOperations();
    static std::array<PageOperations, kPageCount> DefaultPageOperations();

    // ---- fields, set when the scene is built ----
    // The area one page wide, and that width as last read.
    eng::Handle<eng::RectTransform> superReference;
    float superReferenceWidth = 0.0f;
    // The camera component the home interface is drawn with.
    eng::Handle<eng::Component> UICam;
    float currentViewPosition = 0.0f;
    // The page width every position is computed from.
    float resultWidth = 0.0f;
    // The scroll content stretched over all five pages.
    eng::Handle<eng::RectTransform> scalingScroll;
    bool isIpad = false;
    float screenWidth = 0.0f;
    // The pager's own animations, one trigger "1" to "5" per page.
    eng::Handle<eng::Animator> AniController;
    eng::Handle<ScrollRectEx> MotherScroll;
    // The vertical list of each page by page number, then the daily-mission list.
    std::array<eng::Handle<eng::ScrollRect>, kPageCount + 1> OtherScrollRect;
    eng::Handle<QV_MissionPanel> MissionPanel;
    eng::Handle<eng::Camera> advCamera;
    eng::Handle<eng::RectTransform> advRect;
    float advCamera_delta = 0.1f;
    float advRect_base_X = 0.0f;
    float advRect_panel_base_Y = 0.0f;
    // The holders of the pages: the shop, the equipment page, the missions page, the skill wheel
    // and the achievements.
    eng::Handle<eng::RectTransform> ShopPanel;
    eng::Handle<eng::RectTransform> equipmentPanel;
    eng::Handle<eng::RectTransform> MissionPanelHolder;
    eng::Handle<eng::RectTransform> SkillTreePanel;
    eng::Handle<eng::RectTransform> DungeonPanel;
    eng::Handle<eng::ScrollRect> equipmentScroll;
    float equipmentPanel_base_X = 0.0f;
    float equipment_panel_base_Y = 0.0f;
    // The badges on the tab buttons by page number; the missions tab has none.
    std::array<eng::Handle<eng::GameObject>, kPageCount> LowerNotice;

    int nowPosId = kMissionsPage;
    int leavePosId = kNoPage;
    int seedOpenedPosId = kMissionsPage;
    float _startPos = 0.0f;
    int leanId_autoScrollBack = 999999;

    // The last move asked for (page and seconds), -1 before any: what the top banner's buttons
    // asked the pager for.
    int requestedPage = -1;
    float requestedTime = 0.0f;

    // ---- moving between pages ----
    // The tab button of the page: moves there in 0.3 s with the click sound.
    void ClickTab(int page);
    // Moves to the page over `time` seconds (at once for 0); a page outside 0 to 4 is kept
    // within them.
    void goToTabById(int page, float time);
    // Moves to the page at once.
    void ClickTabSuperFast(int page) { goToTabById(page, 0.0f); }
    int CurrentPos() const { return nowPosId; }
    // The content's position that shows the page.
    float PositionOf(int page) const { return resultWidth * static_cast<float>(kMissionsPage - page); }
    // The content's sideways position now.
    float ContentX() const;

    // Told by the scroll view when a drag starts (with its sideways movement) and ends.
    void OnStartScroll(float delta);
    void OnStartScroll() { OnStartScroll(0.0f); }
    void OnEndScroll();
    void StopHomeScroll();
    void ResumeHomeScroll();

    // ---- badges ----
    void NoticeSet();
    void NoticeSet_Eq();
    // Safe without a pager, as the skill wheel calls it from anywhere.
    static void NoticeSet_Skill();
    void NoticeSet_Ach();
    void NoticeSet_Shop();
    // Whether the badge of the page is showing.
    bool BadgeShown(int page) const;
    // The shop's free or key-opened chests: a free green or black box whose time has come, a key
    // for either, or the first intro steps. Empty when the profile cannot tell (no profile, a
    // countdown missing); the reason goes to `failure`.
    static std::optional<bool> ShopChestReady(std::string* failure = nullptr);

    // ---- layout ----
    // Lays the pages out for the tablet or the phone from the screen's shape.
    void iphoneOrIpad();
    // The screen's height per width the layout is chosen by.
    static float ScreenProportion();
    void OnSlideChange(float value);
    void screenAdjusting();
    // Re-reads the page width, lays the pages out and jumps to the page in view.
    void RefitToScreen();

    // Hands a store product to the purchase-restore queue.
    void AddRestoreItem(const std::string& product);

    // The holder of a page, null for a number outside 0 to 4 or a holder that is gone.
    eng::GameObject* PageObject(int page) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    class Refit final : public RefittedPager {
    public:
        explicit Refit(HomeTab& tab) : tab_(tab) {}
        void RefitToScreen() override { tab_.RefitToScreen(); }

    private:
        HomeTab& tab_;
    };

    void SetBadge(int page, bool shown);
    void SetContentX(float x);
    void MoveEnded();
    void HideLeftPage(int page);
    void willActiveThePage(int page, bool active);
    void SetNestedTarget(int page);
    void TriggerPage(int page);
    void SetPageActive(int page, bool active);
    static void Run(const std::function<void()>& op) {
        if (op) op();
    }

    Refit refit_{*this};
    static inline HomeTab* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
