/*
 * Checks a sideways pager that contains a vertical list and has to pass each gesture to the right
 * one of the two. The tests call the pointer handlers directly, in the order of a real gesture,
 * and read the dragging flags, click counts or page state afterwards. MakePager() builds the
 * nested views, the RouteCase rows vary the drag direction, and TapFixture adds a button inside
 * the list to see whether presses and clicks get through to it. The remaining tests cover the
 * HomeTab that follows swipes and the static instance.
 */
#include "screens/ui/ScrollRectEx.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestKit.h"
#include "screens/home/HomeTab.h"
#include "screens/ui/QV_OnTopCenter.h"

using testing_support::TestWorld;

namespace {

// Equal anchors make the size delta the real size of the content, independent of the view, and the
// top left pivot lets it extend right and down from the view's corner.
eng::ScrollRect* WithContent(eng::ScrollRect* view, eng::Vector2 size) {
    auto* content = eng::GameObject::Create("content", view->transform())->UseTransform<eng::RectTransform>();
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta(size);
    view->SetContent(content);
    return view;
}

struct Pager {
    ScrollRectEx* pager = nullptr;
    eng::ScrollRect* list = nullptr;
};

Pager MakePager(ui_test::Screen& ui) {
    Pager p;
    p.pager = ui_test::Add<ScrollRectEx>("pager", ui.root(), {0, 0, 600, 400});
    p.pager->SetVertical(false);
    // The content is 1800 wide, three pages of 600, and the list's content is 1200 high in a view
    // of 400, so each view has room to move along its own axis. The pager's content must exist
    // before the list is placed in it.
    WithContent(p.pager, {1800, 400});
    p.list = ui_test::Add<eng::ScrollRect>("list", p.pager->content(), {0, 0, 600, 400});
    p.list->SetHorizontal(false);
    WithContent(p.list, {600, 1200});
    p.pager->ScrollRectTarget = p.list;
    return p;
}

struct RouteCase {
    const char* name;
    eng::Vector2 delta;
    bool withTarget;
    bool listDrags;
    bool pagerDrags;
    bool routed;
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class ScrollRectExRouting : public testing::TestWithParam<RouteCase> {};

TEST_P(ScrollRectExRouting, DragGoesToTheViewOfItsDirection) {
    const RouteCase& c = GetParam();
    TestWorld tw;
    ui_test::Screen ui;
    Pager p = MakePager(ui);
    if (!c.withTarget) p.pager->ScrollRectTarget = nullptr;
    eng::PointerEventData e(ui.eventSystem());
    e.position = e.pressPosition = {300, 200};
    e.delta = c.delta;
    p.pager->OnBeginDrag(e);
    // The route is settled in OnBeginDrag() from the delta alone, so the flags are already final
    // before any OnDrag().
    EXPECT_EQ(p.list->dragging(), c.listDrags);
    EXPECT_EQ(p.pager->dragging(), c.pagerDrags);
    EXPECT_EQ(p.pager->routeToParent, c.routed);
    p.pager->OnEndDrag(e);
    // The end must clear the route as well as the drag, or the next gesture would start with the
    // old direction.
    EXPECT_FALSE(p.list->dragging());
    EXPECT_FALSE(p.pager->routeToParent);
}

// The larger part of the delta decides: {5, 30} is vertical and goes to the list, {30, 5} stays
// with the pager, and so does the tie {20, 20}. Without a target a vertical drag is still marked
// as routed but moves nothing; the pager does not take it back.
const RouteCase kRoutes[] = {
    {"VerticalScrollsTheList", {5, 30}, true, true, false, true},
    {"HorizontalTurnsThePage", {30, 5}, true, false, true, false},
    {"TieStaysWithThePager", {20, 20}, true, false, true, false},
    {"VerticalWithoutTargetIsDropped", {5, 30}, false, false, false, true},
};
// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollRectExRouting, testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// Member order matters: the world comes first, then the screen, then the pager built from that
// screen. The listeners capture this, so the fixture has to stay where it was constructed.
struct TapFixture {
    TestWorld tw;
    ui_test::Screen ui;
    Pager p;
    eng::Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;

    TapFixture() : p(MakePager(ui)) {
        button = ui_test::Add<eng::Button>("buy", p.list->content(), {100, 100, 120, 60});
        auto* trigger = button->gameObject()->AddComponent<eng::EventTrigger>();
        trigger->AddListener(eng::EventKind::PointerDown, [this](const eng::BaseEventData&) { ++downs; });
        trigger->AddListener(eng::EventKind::PointerUp, [this](const eng::BaseEventData&) { ++ups; });
        button->onClick.AddListener([this] { ++clicks; });
        tw.RunFrames(1);
    }
    // Uses the rectangle on screen, because the one given at creation is relative to the list's
    // content. For a button of 120 by 60 that adds 60 and 30 to the corner.
    eng::Vector2 ButtonCentre() const {
        const eng::Rect r = static_cast<eng::RectTransform*>(button->transform())->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    eng::PointerEventData At(eng::Vector2 position) {
        eng::PointerEventData e(ui.eventSystem());
        e.position = e.pressPosition = position;
        return e;
    }
};

TEST(ScrollRectEx, TapWithoutDragClicksTheButtonUnderTheFingerOnce) {
    TapFixture f;
    auto e = f.At(f.ButtonCentre());
    // The events go to the pager, not to the button, so the pager has to find what lies under the
    // finger and forward each event exactly once.
    f.p.pager->OnPointerDown(e);
    f.p.pager->OnPointerUp(e);
    f.p.pager->OnPointerClick(e);
    EXPECT_EQ(f.downs, 1);
    EXPECT_EQ(f.ups, 1);
    EXPECT_EQ(f.clicks, 1);
}

TEST(ScrollRectEx, PressThenDragReleasesTheTriggerAndClicksNothing) {
    TapFixture f;
    auto e = f.At(f.ButtonCentre());
    f.p.pager->OnPointerDown(e);
    e.delta = {40, 2};
    f.p.pager->OnBeginDrag(e);
    // The trigger gets its release as soon as the drag begins; otherwise the button would stay
    // pressed while the page moves.
    EXPECT_EQ(f.ups, 1);
    f.p.pager->OnDrag(e);
    f.p.pager->OnEndDrag(e);
    EXPECT_EQ(f.ups, 1);  // released once, not again per drag event
    // A click can still follow the end of a drag, and it must be ignored although the position is
    // over the button.
    f.p.pager->OnPointerClick(e);
    EXPECT_EQ(f.clicks, 0);
}

TEST(ScrollRectEx, OnlyABlockingBlockerAboveTheButtonStopsTheClick) {
    for (bool blocking : {true, false}) {
        SCOPED_TRACE(blocking);
        TapFixture f;
        // Covers the button's exact rectangle on screen. With isBlocking off the same object is
        // still in the way, yet both press and click must pass through it.
        auto* blocker = ui_test::Add<QV_UiBlocker>(
            "blocker", f.ui.root(), static_cast<eng::RectTransform*>(f.button->transform())->screenRect());
        blocker->isBlocking = blocking;
        f.tw.RunFrames(1);
        auto e = f.At(f.ButtonCentre());
        f.p.pager->OnPointerDown(e);
        f.p.pager->OnPointerClick(e);
        EXPECT_EQ(f.clicks, blocking ? 0 : 1);
        EXPECT_EQ(f.downs, blocking ? 0 : 1);
    }
}

// The pager hears of every swipe: its start shows the page ahead, its end (short of the next
// page) hides that page again.
TEST(ScrollRectEx, TellsTheHomeTabWhenASwipeStartsAndEnds) {
    TestWorld tw;
    ui_test::Screen ui;
    Pager p = MakePager(ui);
    auto* tab = eng::GameObject::Create("HomeTab")->AddComponent<HomeTab>();
    tab->pageOperations = {};
    auto* ahead = eng::GameObject::Create("SkillPage")->UseTransform<eng::RectTransform>();
    tab->SkillTreePanel = ahead;
    tw.RunFrames(1);
    ASSERT_FALSE(ahead->gameObject()->activeSelf()) << "only the missions page shows at start";
    eng::PointerEventData e(ui.eventSystem());
    // 12 against 3 is a horizontal drag, so it stays with the pager. The negative x heads for the
    // page ahead, position 3, while the tab is at 2.
    e.delta = {-12, 3};
    p.pager->OnBeginDrag(e);
    EXPECT_TRUE(ahead->gameObject()->activeSelf());
    EXPECT_EQ(tab->seedOpenedPosId, 3);
    p.pager->OnEndDrag(e);
    // Leaves time for the pager to settle back; the swipe was too short to turn the page, so the
    // page ahead must be hidden again.
    tw.RunSeconds(0.5f);
    EXPECT_EQ(tab->CurrentPos(), 2);
    EXPECT_FALSE(ahead->gameObject()->activeSelf());
}

TEST(ScrollRectEx, InstanceReadsAbsentOnceThePagerIsGone) {
    TestWorld tw;
    ui_test::Screen ui;
    Pager p = MakePager(ui);
    ScrollRectEx::SetInstance(p.pager);
    EXPECT_EQ(ScrollRectEx::instance(), p.pager);
    eng::Object::Destroy(p.pager->gameObject());
    tw.RunFrames(1);
    // Reading the instance after the pager's destruction must give null rather than a pointer to
    // the dead object, so callers can test for it.
    EXPECT_EQ(ScrollRectEx::instance(), nullptr);
}

}  // namespace
