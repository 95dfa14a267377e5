/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle and a place in its parent, and back again. Most tests use a 400 x 200 parent centred
 * on its own origin, so its edges lie at -200, 200, -100 and 100. They then resize, move or
 * reparent and check which values are kept and which are recomputed. The last two tests put
 * rectangles on a canvas and check screen pixels and hit testing.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A 400 x 200 parent whose pivot is at its centre.
class RectTransformFixture : public ::testing::Test {
protected:
    TestWorld tw;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
    void SetUp() override {
        parent = GameObject::Create("parent")->UseTransform<RectTransform>();
        // Outside any parent rectangle there is nothing to stretch against, so the size delta is
        // the size itself.
        parent->SetSizeDelta({400, 200});
        child = GameObject::Create("child", parent)->UseTransform<RectTransform>();
    }
};

struct AnchorCase {
    const char* name;
    // The size is the anchor span times the parent's size, plus sizeDelta. The anchored position
    // is measured from the anchors' reference point to the pivot.
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    // Relative to the pivot, so its corner is minus pivot times size: a centred 100 x 50 gives
    // (-50, -25).
    Rect rect;            // local rectangle
    Vector2 parentPoint;  // the child's pivot in the parent's space
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class RectTransformAnchors : public RectTransformFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformAnchors, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchored);
    ExpectRect(child->rect(), c.rect);
    EXPECT_NEAR(child->localPosition().x, c.parentPoint.x, 1e-3f);
    EXPECT_NEAR(child->localPosition().y, c.parentPoint.y, 1e-3f);
    EXPECT_EQ(child->anchoredPosition(), c.anchored);
}

// In StretchedWithInsets the anchors span the parent, so the size is 400 - 20 = 380 by 200 - 20 =
// 180, and the pivot lands at -200 + 10 = -190 and -100 + 10 = -90. In StretchedWidthOnly the
// anchors meet vertically, so the height is just the delta of 30 while the width is 400 - 40 =
// 360.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformAnchors,
    ::testing::ValuesIn(std::vector<AnchorCase>{
        {"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        {"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {0, -50, 100, 50}, {-195, 95}},
        {"StretchedFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        {"StretchedWithInsets", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {0, 0, 380, 180}, {-190, -90}},
        {"StretchedWidthOnly", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 30}, {-180, -30, 360, 30}, {0, 100}},
        {"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {60, 40}, {-60, 0, 60, 40}, {192, -92}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformFixture, ParentResizeKeepsAnchoredPositions) {
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchoredPosition({-10, -10});
    auto* grandchild = GameObject::Create("g", child)->UseTransform<RectTransform>();
    // A second level that stretches over the child, to show that the resize disturbs no anchored
    // position further down.
    grandchild->SetAnchors({0, 0}, {1, 1});
    grandchild->SetSizeDelta({0, 0});
    grandchild->SetAnchoredPosition({3, 4});

    // The parent's top-right corner moves from (200, 100) to (500, 300); the child's local
    // position has to follow although its anchored position does not change.
    parent->SetSizeDelta({1000, 600});

    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -10));
    EXPECT_NEAR(child->localPosition().x, 490, 1e-3f);  // still 10 in from the top-right corner
    EXPECT_NEAR(child->localPosition().y, 290, 1e-3f);
    EXPECT_EQ(grandchild->anchoredPosition(), Vector2(3, 4));
}

TEST_F(RectTransformFixture, OffsetsMoveEdgesAndKeepTheOthers) {
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({10, 20});
    // Setting the second offset must leave the first edge alone. The size becomes 400 - 10 - 30 =
    // 360 by 200 - 20 - 40 = 140.
    child->SetOffsetMax({-30, -40});
    ExpectRect(child->rect(), {-180, -70, 360, 140});
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    auto corners = child->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -190, 1e-3f);  // parent's left edge -200, plus 10
    EXPECT_NEAR(corners[2].y, 60, 1e-3f);    // parent's top edge 100, less 40
}

TEST_F(RectTransformFixture, InsetFromAnEdgeAnchorsToThatEdge) {
    child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 40);
    // Each call settles one axis and has to keep what the other set: the left edge is -200 + 5 =
    // -195 and the top edge 100 - 15 = 85.
    child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 5, 70);
    auto corners = child->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, -195, 1e-3f);  // top-left corner
    EXPECT_NEAR(corners[1].y, 85, 1e-3f);
    EXPECT_NEAR(child->rect().width, 70, 1e-3f);
    EXPECT_NEAR(child->rect().height, 40, 1e-3f);
}

TEST_F(RectTransformFixture, SizeWithCurrentAnchorsAccountsForStretch) {
    child->SetAnchors({0.25f, 0}, {0.75f, 1});
    // The anchors already span half of 400, so a width of 300 needs a delta of 100. Vertically
    // they span all 200, so a height of 50 needs -150.
    child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    child->SetSizeWithCurrentAnchors(RectAxis::Vertical, 50);
    EXPECT_NEAR(child->rect().width, 300, 1e-3f);
    EXPECT_NEAR(child->rect().height, 50, 1e-3f);
    EXPECT_NEAR(child->sizeDelta().x, 100, 1e-3f);
    EXPECT_NEAR(child->sizeDelta().y, -150, 1e-3f);
}

TEST_F(RectTransformFixture, MovingTheTransformDirectlyIsReadBackAsAnchoredPosition) {
    child->SetAnchors({0, 0}, {0, 0});
    child->SetLocalPosition({-150, -50, 0});  // as a tween would
    // The anchor is the parent's bottom-left corner, (-200, -100), so (-150, -50) reads back as
    // (50, 50). After the resize that corner is at x = -100, which puts the child at -50.
    EXPECT_EQ(child->anchoredPosition(), Vector2(50, 50));
    parent->SetSizeDelta({200, 100});  // the moved position is what the resize keeps
    EXPECT_EQ(child->anchoredPosition(), Vector2(50, 50));
    EXPECT_NEAR(child->localPosition().x, -50, 1e-3f);
}

TEST_F(RectTransformFixture, ReparentingKeepsAnchoredPositionUnlessWorldPositionStays) {
    auto* other = GameObject::Create("other")->UseTransform<RectTransform>();
    other->SetSizeDelta({800, 800});
    other->SetLocalPosition({1000, 0, 0});
    child->SetAnchors({0, 1}, {0, 1});
    child->SetAnchoredPosition({10, -10});

    // With false the anchored position is kept, so the child moves in the world to 10 from the new
    // parent's left edge.
    child->SetParent(other, false);
    EXPECT_EQ(child->anchoredPosition(), Vector2(10, -10));
    EXPECT_NEAR(child->position().x, 1000 - 400 + 10, 1e-3f);

    Vector3 world = child->position();
    // With true the world position is kept instead, and the anchored position has to be the one
    // that changes.
    child->SetParent(parent, true);
    EXPECT_NEAR(child->position().x, world.x, 1e-3f);
    EXPECT_NEAR(child->position().y, world.y, 1e-3f);
}

TEST(RectTransform, CanvasMakesWorldUnitsScreenPixels) {
    TestWorld tw({.device = {.screenWidth = 1000, .screenHeight = 500}});
    ui_test::Screen ui;
    // One canvas unit becomes two pixels: the 1000 pixel screen is 500 units wide, and the box at
    // (10, 20) appears at (20, 40) with its size doubled.
    ui.canvas()->SetScaleFactor(2.0f);
    RectTransform* box = ui_test::MakeRect("box", ui.root(), {10, 20, 30, 40});
    EXPECT_NEAR(ui.root()->rect().width, 500, 1e-3f);  // in canvas units
    Rect screen = box->screenRect();
    ExpectRect(screen, {20, 40, 60, 80});
    EXPECT_TRUE(box->ContainsScreenPoint({21, 41}));
    EXPECT_FALSE(box->ContainsScreenPoint({19, 41}));

    tw.world().device().screenWidth = 2000;
    // The device width is written directly, so a frame runs before the canvas is measured again.
    tw.RunFrames(1);
    EXPECT_NEAR(ui.root()->rect().width, 1000, 1e-3f);
    ExpectRect(box->screenRect(), {20, 40, 60, 80});  // anchored at the bottom-left: unmoved
}

TEST(RectTransform, RotatedRectanglesHitTestInTheirOwnFrame) {
    TestWorld tw;
    ui_test::Screen ui;
    RectTransform* bar = ui_test::MakeRect("bar", ui.root(), {600, 300, 200, 20});
    bar->SetPivot({0.5f, 0.5f});
    // The position is measured to the pivot, so moving the pivot to the middle calls for the bar's
    // centre here: 600 + 100 and 300 + 10.
    bar->SetAnchoredPosition({700, 310});
    bar->SetLocalEulerAngles({0, 0, 90});  // now 20 wide, 200 tall around (700, 310)
    EXPECT_TRUE(bar->ContainsScreenPoint({705, 390}));
    // This point lies inside the bar as it was before turning, so a test against the unrotated
    // rectangle would wrongly accept it.
    EXPECT_FALSE(bar->ContainsScreenPoint({780, 312}));
}

}  // namespace
