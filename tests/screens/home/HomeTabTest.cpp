/*
 * Tests the home pager: five pages side by side in one scrolling content, a tab bar below them and
 * a badge on the shop tab. Most pager tests build a PagerWorld, move by tap, swipe or page number,
 * let the clock run past the glide, and then compare the current page, the content's offset, the
 * active page objects and the list that nested scrolling drives. Recorders in place of the page
 * operations show the order in which pages are entered, left and hidden. The badge tests need no
 * pager and put a bare HomeTab over a profile instead.
 */
#include "screens/home/HomeTab.h"
#include "screens/pages/QV_AchievementDailyMissionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/effects/SuperQuality.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/ProfileChecker.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/Text.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using testing_support::ProfileWorld;
using testing_support::TestWorldOptions;

TestWorldOptions Window(int width, int height) { return TestWorldOptions::OfScreen(width, height); }

// The home pager over a new player's profile, its page operations replaced by recorders that
// write what the pager asked of each page, laid out as it is once the scene has run a moment.
struct PagerWorld {
    // The order matters: the profile and texts are prepared before the pager is built from them,
    // and the recorders go in before the world first runs. The short run lets the pager start and
    // settle, and clearing the journal afterwards leaves a test with just the calls it caused.
    explicit PagerWorld(int width = 1080, int height = 1920, bool withBanner = false) : world(Window(width, height)) {
        ProfileChecker::CheckProfile();
        GameLanguageManager::InitText();
        canvas = eng::GameObject::Create("HomeCanvas");
        popup_layout::MakeCanvas(*canvas, 0);
        tab = home_screen::BuildPager(canvas->transform());
        if (withBanner) BuildTopBanner(popup_layout::Stretch("TopBanner", canvas->transform()));
        for (int page = 0; page < HomeTab::kPageCount; ++page) {
            const std::string n = std::to_string(page);
            auto& ops = tab->pageOperations[page];
            // The page name is captured by value because it ends with the loop pass, while the
            // journal is reached through this, so a PagerWorld must stay where it was built.
            ops.enter = [this, n] { journal.push_back("enter " + n); };
            ops.leave = [this, n] { journal.push_back("leave " + n); };
            ops.notSeen = [this, n] { journal.push_back("notSeen " + n); };
            // every page gets a list of its own, so that the nested target shows which is used
            if (!tab->OtherScrollRect[page]) tab->OtherScrollRect[page] = MakeList("List" + n, page);
        }
        // The achievements page has two lists, its own and the daily one, so there is one more
        // list slot than there are pages. Both lists hang under the same page object.
        if (!tab->OtherScrollRect[HomeTab::kDailyList])
            tab->OtherScrollRect[HomeTab::kDailyList] = MakeList("DailyList", HomeTab::kAchievementPage);
        // the missions page refreshes on entering and keeps its state when left, as it does in the game
        tab->pageOperations[HomeTab::kMissionsPage].leave = nullptr;
        // With neither leave nor notSeen set, moving away from the missions page writes nothing to
        // the journal; only entering it does.
        tab->pageOperations[HomeTab::kMissionsPage].notSeen = nullptr;
        world.tw.RunSeconds(0.3f);
        journal.clear();
    }

    // The list is parented to its page, so it is shown and hidden with it, and it does not scroll
    // sideways.
    eng::ScrollRect* MakeList(const std::string& name, int page) {
        auto* list = eng::GameObject::Create(name, tab->PageObject(page)->transform())->AddComponent<eng::ScrollRect>();
        list->SetHorizontal(false);
        return list;
    }

    // Read afresh on each call, because a new layout, or a test, can change the pager's width.
    float w() const { return tab->resultWidth; }
    // Pages come in ascending order, so comparing with Pages{n} proves both that page n is shown
    // and that no other is.
    std::vector<int> ActivePages() const {
        std::vector<int> pages;
        for (int page = 0; page < HomeTab::kPageCount; ++page)
            if (tab->PageObject(page)->activeSelf()) pages.push_back(page);
        return pages;
    }
    // Whether the page's holder covers the pager's view exactly.
    bool PageInView(int page) const {
        const auto view = tab->superReference->GetWorldCorners();
        const auto held = static_cast<eng::RectTransform*>(tab->PageObject(page)->transform())->GetWorldCorners();
        // Two opposite corners are enough to fix an upright rectangle. Half a unit of slack
        // absorbs rounding in the layout.
        for (int corner : {0, 2})
            if (std::fabs(view[corner].x - held[corner].x) > 0.5f || std::fabs(view[corner].y - held[corner].y) > 0.5f)
                return false;
        return true;
    }

    ProfileWorld world;
    eng::GameObject* canvas = nullptr;
    HomeTab* tab = nullptr;
    std::vector<std::string> journal;
};

using Pages = std::vector<int>;

TEST(HomeTab, StartsOnTheMissionsPageWithOnlyItShownAndLaidOutByTheViewWidth) {
    PagerWorld p;
    // Page 2 is the middle one of pages 0 to 4, which is why the content offset is expected to be
    // zero here.
    EXPECT_EQ(p.tab->CurrentPos(), 2);
    EXPECT_EQ(p.ActivePages(), Pages{2});
    EXPECT_GT(p.w(), 0.0f);
    EXPECT_FLOAT_EQ(p.w(), p.tab->superReference->rect().width);
    EXPECT_FLOAT_EQ(p.tab->ContentX(), 0.0f);
    EXPECT_TRUE(p.PageInView(2));
    EXPECT_EQ(HomeTab::Instance(), p.tab);
    EXPECT_EQ(ScrollRectEx::instance(), p.tab->MotherScroll.get());
}

struct SwipeCase {
    const char* name;
    int from;
    // The sign gives the direction of the drag and the size its speed: 8 brings the neighbour into
    // view early, 4 does not.
    float startDelta;
    float moved;  // page widths the content moved, to the right when positive
    // On an outer page there is no neighbour to show, so those cases name the page itself.
    int aheadAtStart;  // -1: none
    int to;
};

// GoogleTest finds this by name and prints the case's name in failures instead of its raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class HomeTabSwipe : public testing::TestWithParam<SwipeCase> {};

TEST_P(HomeTabSwipe, SnapsToTheNearestPageAndShowsOnlyIt) {
    const SwipeCase& c = GetParam();
    PagerWorld p;
    // Places the pager on the starting page without a glide, so the swipe begins from a settled
    // offset.
    p.tab->ClickTabSuperFast(c.from);
    p.journal.clear();
    p.tab->OnStartScroll(c.startDelta);
    if (c.aheadAtStart >= 0) {
        EXPECT_TRUE(p.tab->PageObject(c.aheadAtStart)->activeSelf()) << "the page coming into view is shown early";
    } else {
        EXPECT_EQ(p.ActivePages(), Pages{c.from});
    }
    // the drag carries the content (an elastic pull may carry it past the outer pages)
    p.tab->scalingScroll->SetAnchoredPosition({p.tab->ContentX() + c.moved * p.w(), 0});
    // The target page is already decided when this returns; the 0.4 s that follow only let the
    // content glide there and the page left behind be hidden.
    p.tab->OnEndScroll();
    EXPECT_EQ(p.tab->CurrentPos(), c.to);
    p.world.tw.RunSeconds(0.4f);
    EXPECT_EQ(p.tab->CurrentPos(), c.to);
    EXPECT_NEAR(p.tab->ContentX(), p.tab->PositionOf(c.to), 0.01f);
    EXPECT_EQ(p.ActivePages(), Pages{c.to});
    EXPECT_TRUE(p.PageInView(c.to));
}

INSTANTIATE_TEST_SUITE_P(Cases, HomeTabSwipe,
                         testing::Values(SwipeCase{"TwoTenthsRightMovesToTheEquipment", 2, 8, 0.2f, 1, 1},
                                         SwipeCase{"OneTenthSnapsBack", 2, 8, 0.1f, 1, 2},
                                         SwipeCase{"TwoTenthsLeftMovesToTheWheel", 2, -8, -0.2f, 3, 3},
                                         SwipeCase{"SlowStartShowsNothingAhead", 2, 4, 0.05f, -1, 2},
                                         SwipeCase{"RightOnTheShopStaysOnIt", 0, 8, 0.3f, 0, 0},
                                         SwipeCase{"LeftOnTheAchievementsStaysOnThem", 4, -8, -0.3f, 4, 4},
                                         SwipeCase{"FromTheWheelBackToTheMissions", 3, 9, 0.4f, 2, 2}),
                         [](const testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST(HomeTab, TargetsOutsideThePagesStayOnTheOuterPages) {
    struct Case {
        int asked;
        int shown;
    };
    // One step outside and far outside on both sides, so a clamp is needed rather than a
    // correction by one. Each case gets a new pager and so starts from page 2.
    for (Case c : {Case{-1, 0}, Case{5, 4}, Case{-7, 0}, Case{12, 4}}) {
        SCOPED_TRACE(c.asked);
        PagerWorld p;
        p.tab->goToTabById(c.asked, 0.3f);
        p.world.tw.RunSeconds(0.4f);
        EXPECT_EQ(p.tab->CurrentPos(), c.shown);
        EXPECT_NEAR(p.tab->ContentX(), p.tab->PositionOf(c.shown), 0.01f);
        EXPECT_EQ(p.ActivePages(), Pages{c.shown});
        // the achievements page opens on its daily tab, whose list is the last
        const int list = c.shown == HomeTab::kAchievementPage ? HomeTab::kDailyList : c.shown;
        EXPECT_EQ(p.tab->MotherScroll->ScrollRectTarget.get(), p.tab->OtherScrollRect[list].get());
    }
}

TEST(HomeTab, MovingToTheCurrentPageAtOnceEntersNothingButPlacesTheContentAndTheListAgain) {
    PagerWorld p;
    // Content and nested target are disturbed directly, behind the pager's back. The current page
    // is still 2, so the move below has no page to enter but must repair both.
    p.tab->scalingScroll->SetAnchoredPosition({0.3f * p.w(), 0});
    p.tab->MotherScroll->ScrollRectTarget = nullptr;
    p.tab->ClickTabSuperFast(2);
    EXPECT_TRUE(p.journal.empty());
    EXPECT_FLOAT_EQ(p.tab->ContentX(), 0.0f);
    EXPECT_EQ(p.tab->MotherScroll->ScrollRectTarget.get(), p.tab->OtherScrollRect[2].get());
    EXPECT_EQ(p.ActivePages(), Pages{2});
}

TEST(HomeTab, LeavesEntersAndHidesThePagesInOrder) {
    PagerWorld p;
    for (int page : {4, 3, 0, 1}) {
        p.tab->ClickTab(page);
        p.world.tw.RunSeconds(0.4f);
        EXPECT_EQ(p.ActivePages(), Pages{page});
    }
    // Each move writes the leave of the old page, the enter of the new one, and then the old
    // page's notSeen. The first move starts on the missions page, which has no leave or notSeen
    // here, so it adds only "enter 4".
    const std::vector<std::string> expected = {"enter 4",   "leave 4", "enter 3", "notSeen 4", "leave 3",
                                               "enter 0",   "notSeen 3", "leave 0", "enter 1", "notSeen 0"};
    EXPECT_EQ(p.journal, expected);
}

TEST(HomeTab, AMoveCutShortStillHidesThePageItLeft) {
    PagerWorld p;
    p.tab->ClickTab(3);
    p.world.tw.RunSeconds(0.4f);
    // two moves each cut short by the next tap
    p.tab->ClickTab(4);
    // Three frames are far less than the glide takes, so the next tap arrives while the page just
    // left is still waiting to be hidden.
    p.world.tw.RunFrames(3);
    p.tab->ClickTab(0);
    p.world.tw.RunFrames(3);
    p.tab->ClickTab(1);
    p.world.tw.RunSeconds(0.4f);
    EXPECT_EQ(p.ActivePages(), Pages{1});
    // No page may be left waiting to be hidden once the last glide has ended; otherwise a page
    // passed on the way could stay active.
    EXPECT_EQ(p.tab->leavePosId, HomeTab::kNoPage);
}

TEST(HomeTab, TheAchievementsPageScrollsTheListOfItsTabShown) {
    PagerWorld p;
    // the page shows its daily tab first
    p.tab->ClickTabSuperFast(4);
    EXPECT_EQ(p.tab->MotherScroll->ScrollRectTarget.get(), p.tab->OtherScrollRect[5].get());
    ASSERT_NE(QV_AchievementDailyMissionManager::instance(), nullptr);
    // Switching the inner tab does not change the pager's page. Moving to page 4 again makes the
    // pager choose the list anew: slot 4 for achievements, slot 5 for daily missions.
    QV_AchievementDailyMissionManager::instance()->OnClickAchievementTab();
    p.tab->ClickTabSuperFast(4);
    EXPECT_EQ(p.tab->MotherScroll->ScrollRectTarget.get(), p.tab->OtherScrollRect[4].get());
    QV_AchievementDailyMissionManager::instance()->OnClickDailyMissionTab();
    p.tab->ClickTabSuperFast(4);
    EXPECT_EQ(p.tab->MotherScroll->ScrollRectTarget.get(), p.tab->OtherScrollRect[5].get());
}

TEST(HomeTab, TabButtonsAlongTheBottomMoveToTheirPages) {
    PagerWorld p;
    eng::Transform* bar = p.tab->transform()->FindDeep(home_screen::kTabBarName);
    ASSERT_NE(bar, nullptr);
    for (int page = 0; page < HomeTab::kPageCount; ++page) {
        SCOPED_TRACE(page);
        // The cells are named from one while pages count from zero, so page 0 is found under
        // "Tab1".
        eng::Transform* cell = bar->FindDeep("Tab" + std::to_string(page + 1));
        ASSERT_NE(cell, nullptr);
        auto* button = cell->gameObject()->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr);
        // Invoking the event runs the button's listeners directly, with no pointer input needed.
        button->onClick.Invoke();
        p.world.tw.RunSeconds(0.4f);
        EXPECT_EQ(p.tab->CurrentPos(), page);
        EXPECT_EQ(p.ActivePages(), Pages{page});
    }
}

struct LayoutCase {
    int width;
    int height;
    bool tablet;
};

TEST(HomeTab, TabletOrPhoneByTheScreensShapeWithEveryPageFillingTheView) {
    // Width over height is 0.75 for the first window and about 0.46 for the second, one clearly on
    // each side of the choice. The banner is built as well because its animator receives the same
    // choice.
    for (LayoutCase c : {LayoutCase{1536, 2048, true}, LayoutCase{1080, 2340, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        PagerWorld p(c.width, c.height, true);
        EXPECT_EQ(p.tab->isIpad, c.tablet);
        eng::Animator* banner = HomeTopBanner::instance->AniController.get();
        EXPECT_EQ(banner->GetBool("ipad"), c.tablet);
        // The animator has a separate flag for each shape, so both are checked: exactly one of
        // them may be set.
        EXPECT_EQ(banner->GetBool("noipad"), !c.tablet);
        for (int page = 0; page < HomeTab::kPageCount; ++page) {
            SCOPED_TRACE(page);
            p.tab->ClickTabSuperFast(page);
            p.world.tw.RunFrames(1);
            EXPECT_TRUE(p.PageInView(page));
        }
    }
}

TEST(HomeTab, AQualityChangeLaysThePagerOutAgainAndOnceMoreAMomentLater) {
    PagerWorld p;
    auto* resolution = eng::GameObject::Create("Resolution")->AddComponent<SuperQuality_Resolution>();
    // Page 3 is chosen because its offset is not zero. On page 2 the spoiled offset of 0 would
    // equal the right one and the check would prove nothing.
    p.tab->ClickTabSuperFast(3);
    const float width = p.w();
    auto spoil = [&] {
        p.tab->superReferenceWidth = 1.0f;
        p.tab->resultWidth = 1.0f;
        p.tab->scalingScroll->SetAnchoredPosition({0, 0});
    };
    spoil();
    // No frame runs between this call and the checks below, so the first new layout has to happen
    // inside the call.
    resolution->changeCanvasResolution();
    EXPECT_FLOAT_EQ(p.w(), width);
    EXPECT_FLOAT_EQ(p.tab->ContentX(), p.tab->PositionOf(3));
    EXPECT_EQ(p.tab->CurrentPos(), 3);
    // Spoiling the values a second time shows that the later layout really runs; without it the
    // results of the first would still be standing.
    spoil();
    p.world.tw.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(p.w(), width);
    EXPECT_FLOAT_EQ(p.tab->ContentX(), p.tab->PositionOf(3));
    EXPECT_TRUE(p.PageInView(3));
}

TEST(HomeTab, StoppedScrollingKeepsThePagerStillUntilResumed) {
    PagerWorld p;
    p.tab->StopHomeScroll();
    EXPECT_FALSE(p.tab->MotherScroll->horizontal());
    p.tab->ResumeHomeScroll();
    EXPECT_TRUE(p.tab->MotherScroll->horizontal());
}

// ---- the shop badge ----

struct ShopCase {
    const char* name;
    // Step 2 shows the badge even with no key and no free box, step 3 does not. The other reasons
    // are tested at step 8, so that the step itself cannot be what shows it.
    int introStep;
    int greenKeys;
    int blackKeys;
    bool greenFree;
    bool blackFree;
    bool shown;
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class HomeTabShopBadge : public testing::TestWithParam<ShopCase> {};

TEST_P(HomeTabShopBadge, ShowsWhenAChestCanBeOpened) {
    const ShopCase& c = GetParam();
    ProfileWorld world;
    ProfileChecker::CheckProfile();
    auto* tab = eng::GameObject::Create("HomeTab")->AddComponent<HomeTab>();
    eng::GameObject* badge = eng::GameObject::Create("Notice");
    tab->LowerNotice[HomeTab::kShopPage] = badge;
    // The badge starts in the opposite state, so a refresh that did nothing would fail the case.
    badge->SetActive(!c.shown);
    const int64_t now = QV_TimeUtils::Now().ticks;
    // A countdown holds the tick at which the box becomes free. Green is tested one tick past it
    // and black exactly on it, so a time that has just been reached must count as free. Boxes not
    // yet free lie a day or a week ahead, far more than the test takes.
    world.Count(static_cast<int>(QV_CountItem::GreenBox)) = c.greenFree ? now - 1 : now + kTicksPerDay;
    world.Count(static_cast<int>(QV_CountItem::BlackBox)) = c.blackFree ? now : now + 7 * kTicksPerDay;
    HalvoUtils::GetItem(10020)->carryNumber = c.greenKeys;
    HalvoUtils::GetItem(10021)->carryNumber = c.blackKeys;
    world.profile->userIntroStep = c.introStep;
    tab->NoticeSet_Shop();
    EXPECT_EQ(badge->activeSelf(), c.shown);
    EXPECT_EQ(tab->BadgeShown(HomeTab::kShopPage), c.shown);
}

// Each row gives one reason by itself, so a reason that is dropped fails its own case. Step 3 with
// nothing is the only row that hides the badge.
INSTANTIATE_TEST_SUITE_P(Cases, HomeTabShopBadge,
                         testing::Values(ShopCase{"IntroStepTwoWithNothing", 2, 0, 0, false, false, true},
                                         ShopCase{"IntroStepThreeWithNothing", 3, 0, 0, false, false, false},
                                         ShopCase{"AGreenKey", 8, 1, 0, false, false, true},
                                         ShopCase{"ABlackKey", 8, 0, 2, false, false, true},
                                         ShopCase{"TheGreenBoxTimeHasCome", 8, 0, 0, true, false, true},
                                         ShopCase{"TheWeeklyBlackBoxHasCome", 8, 0, 0, false, true, true},
                                         ShopCase{"NewPlayer", -11, 0, 0, false, false, true}),
                         [](const testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

TEST(HomeTab, AShopBadgeThatCannotBeReadKeepsWhatItShowedAndSaysWhy) {
    // Both starting states are needed: the one shown proves a failed read does not hide the badge,
    // the hidden one that it does not show it.
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        ProfileWorld world;
        ProfileChecker::CheckProfile();
        world.profile->userIntroStep = 2;  // would show the badge
        // Removing the entry makes the countdown unreadable, which differs from a box that is not
        // free yet. The green box is set a day ahead, so it offers no reason of its own.
        world.profile->userCountDown.erase(static_cast<int>(QV_CountItem::BlackBox));
        world.Count(static_cast<int>(QV_CountItem::GreenBox)) = QV_TimeUtils::Now().ticks + kTicksPerDay;
        auto* tab = eng::GameObject::Create("HomeTab")->AddComponent<HomeTab>();
        eng::GameObject* badge = eng::GameObject::Create("Notice");
        tab->LowerNotice[HomeTab::kShopPage] = badge;
        badge->SetActive(before);
        tab->NoticeSet_Shop();
        EXPECT_EQ(badge->activeSelf(), before);
        EXPECT_TRUE(world.tw.log().Contains("the shop badge was not refreshed: countdown 10002 is missing",
                                            eng::LogLevel::Error));
    }
}

// ---- the tab bar in every window ----

TEST(HomeTab, TabBarLabelsAndButtonsFitEachWindow) {
    for (eng::Vector2 window : testing_support::kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        PagerWorld p(static_cast<int>(window.x), static_cast<int>(window.y));
        eng::Transform* bar = p.tab->transform()->FindDeep(home_screen::kTabBarName);
        ASSERT_NE(bar, nullptr);
        // The helper returns how many labels it checked. Comparing that with the page count stops
        // a bar with missing labels from passing unnoticed.
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*bar->gameObject(), window), HomeTab::kPageCount);
        auto* barRect = static_cast<eng::RectTransform*>(bar);
        const eng::Rect barOnScreen = barRect->screenRect();
        EXPECT_NEAR(barOnScreen.xMin(), 0.0f, 0.5f);
        EXPECT_NEAR(barOnScreen.xMax(), window.x, 0.5f);
        // Starts below zero so that the first tab may begin at the window's left edge. After that
        // the comparison is strict, so neighbouring tabs may neither overlap nor touch.
        float lastRight = -1.0f;
        for (int page = 0; page < HomeTab::kPageCount; ++page) {
            SCOPED_TRACE(page);
            auto* cell = static_cast<eng::RectTransform*>(bar->FindDeep("Tab" + std::to_string(page + 1)));
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(testing_support::LiesWithin(*cell, *barRect));
            const eng::Rect r = cell->screenRect();
            EXPECT_GT(r.xMin(), lastRight) << "tabs side by side, left to right";
            lastRight = r.xMax();
            // the title fits its button
            auto* title = static_cast<eng::RectTransform*>(cell->FindDeep("Title"));
            EXPECT_TRUE(testing_support::LiesWithin(*title, *cell));
            const eng::Text* text = title->gameObject()->GetComponent<eng::Text>();
            // The rectangles alone do not show text running over, since a text can want more width
            // than its box has; its preferred width is therefore compared too.
            EXPECT_LE(text->preferredWidth(), title->rect().width + 0.5f) << text->text();
        }
        // the pages sit above the bar
        const eng::Rect view = p.tab->superReference->screenRect();
        // Screen y grows upwards, so the view's lower edge must be at or above the bar's upper
        // edge, with half a pixel allowed for rounding.
        EXPECT_GE(view.yMin() + 0.5f, barOnScreen.yMax());
    }
}

}  // namespace
