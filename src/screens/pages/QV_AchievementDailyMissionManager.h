#pragma once
// The tab switch of the achievements page: the achievement list or the daily missions, with the
// daily tab's hint dot. The daily tab lists each daily counter's steps, pays a reached step on its
// claim button and opens the four activity boxes at their points.
#include <vector>

#include "data/progress/DailyMissionType.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

class QV_AchievementDailyMissionManager final : public eng::Behaviour {
public:
    // Texts of the page: its two tabs, the claim button's states, the activity bar.
    static constexpr int kAchievementTabText = 925900;
    static constexpr int kDailyTabText = 925901;
    static constexpr int kClaimText = 925902;
    static constexpr int kClaimedText = 925903;
    static constexpr int kActivityText = 925904;
    static constexpr int kNoRewardText = 925905;
    // A daily counter's name is this plus its kind.
    static constexpr int kDailyNameTextBase = 925000;

    // One daily counter's row: its name, its steps and progress, and its claim button.
    struct DailyRow {
        DailyMissionType type = DailyMissionType::DailyWatchedAds;
        eng::Handle<FontPro> name;
        eng::Handle<FontPro> steps;
        eng::Handle<eng::Button> claim;
        eng::Handle<FontPro> claimCaption;
    };
    // One activity box: its button and its caption (its points, or that it is opened).
    struct BoxSlot {
        eng::Handle<eng::Button> button;
        eng::Handle<FontPro> caption;
    };

    // The tab switch on the achievements page, or null outside the home scene.
    static QV_AchievementDailyMissionManager* instance() { return instance_; }
    // Whether a daily step or an activity box can be claimed now.
    static bool HaveDailyMissionGet();

    // Shows the daily tab (refilled) and hides the achievement list.
    void OnClickDailyMissionTab();
    // Shows the achievement list and hides the daily tab.
    void OnClickAchievementTab();
    // Shows the daily tab's hint dot exactly while something can be claimed.
    void RefreshHint();
    // Refills the daily rows, the activity bar and the boxes from the profile.
    void RefreshDaily();
    // The claim button of a counter's row and an activity box's button.
    void PressClaim(DailyMissionType type);
    void PressBox(int box);
    // Whether the daily tab is the one shown.
    bool DailyShown() const { return DailyMissionPage && DailyMissionPage->activeSelf(); }

    // The achievement list, active while the achievement tab is shown, and the daily tab.
    eng::Handle<eng::GameObject> AchievementPage;
    eng::Handle<eng::GameObject> DailyMissionPage;
    // The vertical lists of the two tabs (the pager scrolls whichever is shown).
    eng::Handle<eng::ScrollRect> achievementList;
    eng::Handle<eng::ScrollRect> dailyList;
    eng::Handle<eng::Button> achievementTab;
    eng::Handle<eng::Button> dailyTab;
    eng::Handle<eng::GameObject> dailyHint;
    eng::Handle<FontPro> activityLabel;
    eng::Handle<eng::Image> activityBar;
    std::vector<DailyRow> rows;
    std::vector<BoxSlot> boxes;

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline QV_AchievementDailyMissionManager* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
