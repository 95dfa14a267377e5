#include "screens/pages/AchievementPageLayout.h"

#include <gtest/gtest.h>

#include "data/content/StaticDailyMission.h"
#include "screens/home/HomeTab.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;
using D = DailyMissionType;
using Tabs = QV_AchievementDailyMissionManager;

// A home canvas with the page built into a holder the size of the screen.
struct PageWorld {
    explicit PageWorld(eng::Vector2 window = {1280, 720})
        : pw({.device = {.screenWidth = static_cast<int>(window.x), .screenHeight = static_cast<int>(window.y)}}) {
        GameLanguageManager::InitText();
        eng::GameObject* home = eng::GameObject::Create("Home");
        canvas = home->UseTransform<eng::RectTransform>();
        popup_layout::MakeCanvas(*home, 0);
        home->AddComponent<HomeTab>();
        eng::RectTransform* holder = popup_layout::Stretch("Page5", canvas);
        page = static_cast<achievement_page::AchievementPageView*>(achievement_page::Build(holder));
        tabs = Tabs::instance();
        pw.tw.RunFrames(2);
    }
    const Tabs::DailyRow& Row(D type) const {
        for (const Tabs::DailyRow& row : tabs->rows) {
            if (row.type == type) return row;
        }
        throw std::out_of_range("no row");
    }

    ProfileWorld pw;
    eng::RectTransform* canvas = nullptr;
    achievement_page::AchievementPageView* page = nullptr;
    Tabs* tabs = nullptr;
};

eng::RectTransform* RectOf(const eng::Component* component) {
    return static_cast<eng::RectTransform*>(component->transform());
}

TEST(AchievementPage, TheBuiltPageIsThePagersPageOnItsDailyTab) {
    PageWorld world;
    ASSERT_NE(world.page, nullptr);
    EXPECT_EQ(QV_AchievementPage::Instance(), world.page);
    ASSERT_NE(world.tabs, nullptr);
    EXPECT_TRUE(world.tabs->DailyShown());
    EXPECT_FALSE(world.tabs->AchievementPage->activeSelf());
    EXPECT_EQ(world.tabs->rows.size(), StaticDailyMission::missionRequire().size());
    EXPECT_EQ(world.tabs->boxes.size(), 4u);
    EXPECT_EQ(world.page->rows.size(), 15u);
    world.tabs->achievementTab->Press();
    EXPECT_TRUE(world.tabs->AchievementPage->activeSelf());
    EXPECT_FALSE(world.tabs->DailyShown());
    world.tabs->dailyTab->Press();
    EXPECT_TRUE(world.tabs->DailyShown());
}

// Entering the page shows each counter's progress, in its name and beside it, and the daily
// steps reached since it was last shown.
TEST(AchievementPage, EnteringThePageShowsEachCountersProgress) {
    PageWorld world;
    QV_AchievementPage::badgeRefresh = nullptr;  // only entering the page may refresh it here
    QV_AchievementPage::AddAchievement(QV_AchievementType::WatchAdsAmount, 12);
    QV_DailyMission::AddMissionProgress(D::BuyEnergy_1, 1);
    EXPECT_EQ(world.Row(D::BuyEnergy_1).steps->text(), "0/1");
    EXPECT_FALSE(world.tabs->dailyHint->activeSelf());
    QV_AchievementPage::Instance()->Setup();
    EXPECT_EQ(world.Row(D::BuyEnergy_1).steps->text(), "1/1");
    EXPECT_TRUE(world.Row(D::BuyEnergy_1).claim->interactable());
    EXPECT_TRUE(world.tabs->dailyHint->activeSelf());
    const auto& row = world.page->rows[8];
    ASSERT_EQ(row.type, QV_AchievementType::WatchAdsAmount);
    EXPECT_EQ(row.name->text(), "Watch 12 videos");
    EXPECT_EQ(row.progress->text(), "12");
    EXPECT_EQ(world.page->rows[0].progress->text(), "0");
}

TEST(AchievementPage, TheDailyHintShowsExactlyWhileSomethingCanBeClaimed) {
    struct Case {
        const char* name;
        D type;
        int progress;
        int taken;
        int activity;
        bool claimable;
    };
    const Case cases[] = {
        {"nothing reached", D::PlayNormalMode_1, 0, 0, 0, false},
        {"a step reached", D::PlayNormalMode_1, 1, 0, 0, true},
        {"the step paid", D::PlayNormalMode_1, 1, 1, 0, false},
        {"a chest counter at its last step", D::DailyWatchedAds, 9, 0, 0, false},
        {"points short of the first box", D::PlayNormalMode_1, 0, 0, 19, false},
        {"the first box's points", D::PlayNormalMode_1, 0, 0, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageWorld world;
        UserProfile* profile = world.pw.profile;
        profile->DailyMission.insert_or_assign(static_cast<int>(c.type), UserSetting(c.taken, c.progress, 0.0));
        profile->DailyMisisonActivity = c.activity;
        EXPECT_EQ(Tabs::HaveDailyMissionGet(), c.claimable);
        world.tabs->RefreshHint();
        EXPECT_EQ(world.tabs->dailyHint->activeSelf(), c.claimable);
    }
}

// The records reach the page's badge only through the hook the page sets.
TEST(AchievementPage, AddingToACounterRefreshesTheBadge) {
    PageWorld world;
    EXPECT_FALSE(world.tabs->dailyHint->activeSelf());
    // a step reached behind the page's back: the badge has not been told yet
    world.pw.profile->DailyMission.insert_or_assign(static_cast<int>(D::WatchFilm_1), UserSetting(0, 1, 0.0));
    EXPECT_FALSE(world.tabs->dailyHint->activeSelf());
    QV_AchievementPage::AddAchievement(QV_AchievementType::TotalStagePass, 1);
    EXPECT_TRUE(world.tabs->dailyHint->activeSelf());
}

TEST(AchievementPage, TheClaimButtonPaysAReachedStepOnce) {
    PageWorld world;
    QV_DailyMission::AddMissionProgress(D::AddMoney_1, 1);
    world.tabs->OnClickDailyMissionTab();
    const Tabs::DailyRow& row = world.Row(D::AddMoney_1);
    EXPECT_TRUE(row.claim->interactable());
    EXPECT_EQ(row.claimCaption->text(), "Claim");
    EXPECT_EQ(row.steps->text(), "1/1");
    row.claim->Press();
    EXPECT_EQ(world.pw.profile->DailyMisisonActivity, 20);
    EXPECT_FALSE(row.claim->interactable());
    EXPECT_EQ(row.claimCaption->text(), "Claimed");
    EXPECT_EQ(world.tabs->activityLabel->text(), "Activity: 20");
    // reopening the tab and pressing again pays nothing more
    world.tabs->OnClickAchievementTab();
    world.tabs->OnClickDailyMissionTab();
    row.claim->onClick.Invoke();
    EXPECT_EQ(world.pw.profile->DailyMisisonActivity, 20);
    // the 20 points open the first box, once
    EXPECT_TRUE(world.tabs->dailyHint->activeSelf());
    const int coins = world.pw.profile->userCoin;
    world.tabs->boxes[0].button->Press();
    world.tabs->boxes[0].button->onClick.Invoke();
    EXPECT_EQ(world.pw.profile->userCoin, coins + 300);
    EXPECT_EQ(world.tabs->boxes[0].caption->text(), "Claimed");
    EXPECT_FALSE(world.tabs->boxes[1].button->interactable());
    EXPECT_EQ(world.tabs->boxes[1].caption->text(), "40");
    EXPECT_FALSE(world.tabs->dailyHint->activeSelf());
    // a chest counter's row shows its next step and pays nothing
    QV_DailyMission::AddMissionProgress(D::DailyWatchedAds, 4);
    world.tabs->RefreshDaily();
    EXPECT_EQ(world.Row(D::DailyWatchedAds).steps->text(), "4/6");
    EXPECT_EQ(world.Row(D::DailyWatchedAds).claimCaption->text(), "No reward");
    EXPECT_FALSE(world.Row(D::DailyWatchedAds).claim->interactable());
}

// Every label reads a text and lies in the window, apart from the list rows, which lie across
// their list and come into it when the list is scrolled to them.
TEST(AchievementPage, ThePageAndItsDailyTabFitEachWindow) {
    for (eng::Vector2 window : testing_support::kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        PageWorld world(window);
        for (bool daily : {true, false}) {
            SCOPED_TRACE(daily ? "daily tab" : "achievement tab");
            if (daily) {
                world.tabs->OnClickDailyMissionTab();
            } else {
                world.tabs->OnClickAchievementTab();
            }
            world.page->Setup();
            world.pw.tw.RunFrames(2);
            eng::ScrollRect* list = daily ? world.tabs->dailyList.get() : world.tabs->achievementList.get();
            const eng::RectTransform& viewport = *RectOf(list);
            EXPECT_TRUE(testing_support::LiesWithin(viewport, *world.canvas));
            eng::RectTransform* content = list->content();
            const auto v = viewport.GetWorldCorners();
            // room for a few rows at least, whatever the window
            EXPECT_GT(v[2].y - v[0].y, 3 * 62.0f * (v[2].x - v[0].x) / viewport.rect().width - 0.5f);
            int labels = 0;
            for (eng::Text* label : world.canvas->gameObject()->GetComponentsInChildren<eng::Text>(false)) {
                SCOPED_TRACE(label->gameObject()->name());
                ++labels;
                EXPECT_FALSE(label->text().empty());
                EXPECT_EQ(label->text().find("<Er:"), std::string::npos) << label->text();
                const eng::RectTransform& rect = *RectOf(label);
                if (!rect.IsChildOf(content)) {
                    EXPECT_TRUE(testing_support::LiesWithin(rect, *world.canvas));
                    continue;
                }
                const auto r = rect.GetWorldCorners();
                EXPECT_GE(r[0].x, v[0].x - 0.5f);
                EXPECT_LE(r[2].x, v[2].x + 0.5f);
            }
            // the tab captions and every row's labels (and on the daily tab the bar and the boxes)
            EXPECT_EQ(labels, daily ? 2 + 16 * 3 + 1 + 4 : 2 + 15 * 2);
            // the last row can be scrolled into the list
            list->SetVerticalNormalizedPosition(0.0f);
            world.pw.tw.RunFrames(2);
            eng::Transform* last = content->GetChild(content->childCount() - 1);
            EXPECT_TRUE(testing_support::LiesWithin(*static_cast<eng::RectTransform*>(last), viewport));
        }
        // the boxes and the tabs stay inside the window too
        for (const Tabs::BoxSlot& box : world.tabs->boxes) {
            EXPECT_TRUE(testing_support::LiesWithin(*RectOf(box.button.get()), *world.canvas));
        }
        EXPECT_TRUE(testing_support::LiesWithin(*RectOf(world.tabs->dailyTab.get()), *world.canvas));
    }
}

}  // namespace
