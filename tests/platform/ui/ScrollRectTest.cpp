/*
 * Exercises ScrollRect with simulated drags, taps and wheel turns: inertia, elastic and clamped
 * edges, scrollbar coupling, and the sharing of a gesture with buttons, triggers and an enclosing
 * scroll view. MakeScroll builds each view, and the fixture uses a 300 x 400 list over 2000 of
 * content, so its offset runs from 0 at the top to 1600 at the bottom. A gesture counts as a drag
 * only past a pixel threshold, and the content moves only from that point on. The nested tests
 * build their own pager and list.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A scroll view over `area` whose content starts at the view's top-left and is `contentSize` big.
ScrollRect* MakeScroll(const std::string& name, Transform* parent, Rect area, Vector2 contentSize, bool horizontal,
                       bool vertical) {
    RectTransform* view = ui_test::MakeRect(name, parent, area);
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = GameObject::Create(name + "/content", view)->UseTransform<RectTransform>();
    // Anchor and pivot both sit at the top-left, so the content's anchored y is the distance
    // scrolled down, and pulling it below the top makes y negative.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta(contentSize);
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(vertical);
    return scroll;
}

class ScrollRectFixture : public ::testing::Test {
protected:
    int clicks = 0;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer{tw};
    ScrollRect* list = nullptr;
    void SetUp() override {
        list = MakeScroll("list", ui.root(), {100, 100, 300, 400}, {300, 2000}, false, true);
        // Fixed here because the expected offsets below depend on the step at which a drag passes
        // it.
        ui.eventSystem()->SetPixelDragThreshold(10);
        tw.RunFrames(1);
    }
    float y() const { return list->content()->anchoredPosition().y; }
};

TEST_F(ScrollRectFixture, DragMovesTheContentAndInertiaCarriesItOn) {
    // the drag begins 20 px in (past the threshold); the content follows from there
    pointer.Drag({250, 200}, {250, 300}, 5, false);
    EXPECT_NEAR(y(), 80, 1e-3f);
    EXPECT_GT(list->velocity().y, 100.0f);
    pointer.Release();
    float released = y();
    tw.RunSeconds(0.5f);
    EXPECT_GT(y(), released + 20.0f);
    tw.RunSeconds(5.0f);
    // The comparison is exact: the velocity has to end at zero, not just keep shrinking towards
    // it.
    EXPECT_EQ(list->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectFixture, ElasticEdgeStretchesLessThanThePointerAndSpringsBack) {
    pointer.Drag({250, 400}, {250, 200}, 5, false);  // pulling the top of the content down
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -160.0f);  // rubber: less than the 160 px the pointer moved after the start
    pointer.Release();
    tw.RunSeconds(1.0f);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectFixture, ClampedStopsAtTheEdge) {
    list->movementType = MovementType::Clamped;
    // This pulls the content down while it is already at the top, so it must not move at all.
    pointer.Drag({250, 400}, {250, 200}, 5);
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    pointer.Drag({250, 150}, {250, 490}, 2);
    // The release can leave the list coasting, which would shift it away from the position set
    // next.
    list->StopMovement();
    list->SetVerticalNormalizedPosition(0.0f);
    pointer.Drag({250, 150}, {250, 400}, 2);  // at the bottom already
    EXPECT_NEAR(y(), 1600.0f, 1e-3f);
}

TEST_F(ScrollRectFixture, NormalizedPositionAndScrollbarFollowEachOther) {
    RectTransform* track = ui_test::MakeRect("track", ui.root(), {400, 100, 20, 400});
    RectTransform* handle = ui_test::MakeRect("handle", track, {0, 0, 0, 0});
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    // Makes value 1 the upper end, matching a normalized position of 1 at the top of the content.
    bar->SetDirection(SliderDirection::BottomToTop);
    bar->SetHandleRect(handle);
    list->SetVerticalScrollbar(bar);
    tw.RunFrames(1);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    EXPECT_NEAR(bar->size(), 0.2f, 1e-4f);  // 400 of 2000

    // The offset is (1 - 0.25) x 1600 = 1200. The list moves at once, while the bar is read only
    // after a frame.
    list->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 1200.0f, 1e-2f);
    tw.RunFrames(1);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);

    bar->SetValue(0.0f);  // the bar drives the view
    EXPECT_NEAR(y(), 1600.0f, 1e-2f);
    // The handle takes the visible share of the track: 0.2 x 400 = 80.
    EXPECT_NEAR(handle->rect().height, 80.0f, 1e-2f);
}

TEST_F(ScrollRectFixture, WheelScrollsByItsSensitivity) {
    list->scrollSensitivity = 30.0f;
    list->movementType = MovementType::Clamped;
    // The pointer has to be over the list for the wheel to reach it. Two notches down at 30 each
    // scroll 60.
    pointer.MoveTo({250, 300});
    pointer.Wheel({0, -2});
    EXPECT_NEAR(y(), 60.0f, 1e-3f);
}

TEST_F(ScrollRectFixture, TapOnAButtonInsideClicksAndADragDoesNot) {
    // Child rectangles are measured from the content's bottom, so 1900 is its top 100 units, seen
    // on screen between y = 400 and 500.
    auto* button = ui_test::Add<Button>("row", list->content(), {0, 1900, 300, 100});
    button->onClick.AddListener([this] { ++clicks; });
    pointer.Tap({250, 450});
    EXPECT_EQ(clicks, 1);
    // It starts on the button but moves 25 pixels per step, so the first step already passes the
    // threshold and the press no longer counts as a click.
    pointer.Drag({250, 420}, {250, 520}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(y(), 50.0f);  // the drag scrolled the list instead
}

TEST_F(ScrollRectFixture, TouchTriggerInsideGetsPressAndReleaseButLeavesTheDrag) {
    std::vector<std::string> seen;
    RectTransform* row = ui_test::MakeRect("row", list->content(), {0, 1900, 300, 100});
    row->gameObject()->AddComponent<Image>();
    auto* trigger = row->gameObject()->AddComponent<EventTrigger>();
    trigger->AddListener(EventKind::PointerDown, [&](const BaseEventData&) { seen.push_back("down"); });
    trigger->AddListener(EventKind::PointerUp, [&](const BaseEventData& e) {
        // The cast relies on PointerUp carrying pointer data. With steps of 25, the drag begins at
        // 420 + 25 = 445, which is the position reported.
        seen.push_back("up at " + std::to_string(static_cast<int>(static_cast<const PointerEventData&>(e).position.y)));
    });
    pointer.Drag({250, 420}, {250, 520}, 4);
    EXPECT_GT(y(), 50.0f);
    // the press is released as the drag begins, not at the end of the gesture
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up at 445"}));
}

struct RouteCase {
    const char* name;
    // Added to a start point that lies over both the list and the pager, so only the direction
    // decides which one scrolls.
    Vector2 move;
    bool listMoves;
    bool pagerMoves;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class NestedScrollRouting : public ::testing::TestWithParam<RouteCase> {};

// A horizontal pager of three pages, the first holding a vertical list.
TEST_P(NestedScrollRouting, CrossAxisDragsGoToTheViewAbove) {
    const RouteCase& c = GetParam();
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer(tw);
    ScrollRect* pager = MakeScroll("pager", ui.root(), {0, 0, 600, 600}, {1800, 600}, true, false);
    // No edge holds the content back and, with inertia off, nothing coasts, so any offset comes
    // from the drag alone. The list is set up the same way.
    pager->movementType = MovementType::Unrestricted;
    pager->inertia = false;
    ScrollRect* list = MakeScroll("list", pager->content(), {50, 50, 500, 500}, {500, 3000}, false, true);
    list->movementType = MovementType::Unrestricted;
    list->inertia = false;
    tw.RunFrames(1);

    Vector2 start(300, 300);  // on the list
    pointer.Drag(start, start + c.move, 3);
    EXPECT_EQ(std::fabs(list->content()->anchoredPosition().y) > 1.0f, c.listMoves);
    EXPECT_EQ(std::fabs(pager->content()->anchoredPosition().x) > 1.0f, c.pagerMoves);
    EXPECT_FALSE(list->routedToParent());  // the route ends with the drag
}

// The larger component picks the view: (15, 90) is the list's and (-90, 15) the pager's. A tie
// such as (60, 60) stays with the inner list.
INSTANTIATE_TEST_SUITE_P(Cases, NestedScrollRouting,
                         ::testing::ValuesIn(std::vector<RouteCase>{
                             {"MostlyVerticalScrollsTheList", {15, 90}, true, false},
                             {"MostlyHorizontalTurnsThePage", {-90, 15}, false, true},
                             {"DiagonalStaysWithTheList", {60, 60}, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollRect, ForwardingCanBeSwitchedOff) {
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer(tw);
    ScrollRect* pager = MakeScroll("pager", ui.root(), {0, 0, 600, 600}, {1800, 600}, true, false);
    pager->movementType = MovementType::Unrestricted;
    ScrollRect* list = MakeScroll("list", pager->content(), {50, 50, 500, 500}, {500, 3000}, false, true);
    // The drag below moves 100 across and 10 up, which would otherwise turn the page; with
    // forwarding off the pager has to stay at 0.
    list->forwardCrossAxisDrags = false;
    tw.RunFrames(1);
    pointer.Drag({300, 300}, {200, 310}, 3);
    EXPECT_NEAR(pager->content()->anchoredPosition().x, 0.0f, 1e-3f);
}

}  // namespace
