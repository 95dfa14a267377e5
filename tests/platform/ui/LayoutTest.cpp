/*
 * Checks where layout groups place their children and when sizes are recomputed. The table-driven
 * suite builds a 300 x 200 group, adds children from their specs, runs one frame so that the
 * layout happens, and compares each rectangle measured from the group's top-left corner. The
 * fixture tests then cover a ContentSizeFitter on a label and on a group, reactions to hidden and
 * reordered children, and the absence of rebuilds when nothing relevant changes. Changes take
 * effect in a frame, so each has to be followed by RunFrames before it is measured.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A child's rectangle measured from its group's top-left corner, y downwards.
Rect FromTopLeft(const RectTransform* group, const RectTransform* child) {
    // Corner 1 is the top-left one. World y grows upwards, so the child's y is subtracted from the
    // group's to get a distance downwards. Width and height come from the local rectangle, so the
    // result is consistent only while nothing is scaled.
    Vector3 g = group->GetWorldCorners()[1];
    Vector3 c = child->GetWorldCorners()[1];
    return {c.x - g.x, g.y - c.y, child->rect().width, child->rect().height};
}

struct ChildSpec {
    Vector2 size;                 // the child's own size (sizeDelta)
    Vector2 minSize{-1, -1};      // LayoutElement min, -1 for none
    Vector2 preferred{-1, -1};    // LayoutElement preferred, -1 for none
    // When set, the group skips the child both in placing and in adding up the space used.
    bool ignoreLayout = false;
};

struct LayoutCase {
    const char* name;
    // Adds and configures the group component; it runs before any child exists.
    std::function<void(GameObject&)> makeGroup;
    std::vector<ChildSpec> children;
    std::vector<Rect> expected;  // from the group's top-left, y down
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Wraps a typed setup function so that cases with different group classes fit in one table. G has
// to be written out at the call, because a lambda does not let the compiler deduce the
// std::function argument.
template <class G>
std::function<void(GameObject&)> Group(std::function<void(G&)> setup) {
    return [setup](GameObject& go) { setup(*go.AddComponent<G>()); };
}

class LayoutGroupCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutGroupCases, PlacesChildren) {
    const LayoutCase& c = GetParam();
    TestWorld tw;
    ui_test::Screen ui(0, false);
    RectTransform* group = ui_test::MakeRect("group", ui.root(), {100, 100, 300, 200});
    c.makeGroup(*group->gameObject());
    std::vector<RectTransform*> kids;
    for (size_t i = 0; i < c.children.size(); ++i) {
        const ChildSpec& s = c.children[i];
        RectTransform* kid = ui_test::MakeRect("kid" + std::to_string(i), group, {0, 0, s.size.x, s.size.y});
        // A child without any constraint gets no LayoutElement at all, so those cases also cover
        // plain children. Once one value is set, the others are passed on as -1, which means none.
        if (s.minSize.x >= 0 || s.minSize.y >= 0 || s.preferred.x >= 0 || s.preferred.y >= 0 || s.ignoreLayout) {
            auto* e = kid->gameObject()->AddComponent<LayoutElement>();
            e->SetMinWidth(s.minSize.x);
            e->SetMinHeight(s.minSize.y);
            e->SetPreferredWidth(s.preferred.x);
            e->SetPreferredHeight(s.preferred.y);
            e->SetIgnoreLayout(s.ignoreLayout);
        }
        kids.push_back(kid);
    }
    tw.RunFrames(1);
    // Stops the test on a mismatch, since the loop below indexes expected by child number.
    ASSERT_EQ(kids.size(), c.expected.size());
    for (size_t i = 0; i < kids.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        Rect r = FromTopLeft(group, kids[i]);
        EXPECT_NEAR(r.x, c.expected[i].x, 0.01f);
        EXPECT_NEAR(r.y, c.expected[i].y, 0.01f);
        EXPECT_NEAR(r.width, c.expected[i].width, 0.01f);
        EXPECT_NEAR(r.height, c.expected[i].height, 0.01f);
    }
}

// Unless a case turns it off, a group controls its children's sizes and expands them: preferred
// widths of 100 still come out as 280 or 300 in a vertical group. In GridFillsTheWidth, 300 / 100
// gives three cells to a row, so the fourth child wraps to y = 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroupCases,
    ::testing::ValuesIn(std::vector<LayoutCase>{
        {"VerticalStacksPreferredHeights",
         Group<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
             // Padding runs left, right, top, bottom. The width is 300 - 10 - 10 = 280, and the
             // second child starts at 5 + 30 + 4 = 39.
             g.SetPadding({10, 10, 5, 5});
             g.SetSpacing(4);
             g.SetChildForceExpandHeight(false);
         }),
         {{{10, 10}, {-1, -1}, {100, 30}}, {{10, 10}, {-1, -1}, {100, 50}}},
         {{10, 5, 280, 30}, {10, 39, 280, 50}}},
        {"VerticalCentredWithoutExpansion",
         Group<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
             g.SetPadding({10, 10, 5, 5});
             g.SetSpacing(4);
             // The children and the gap take 30 + 4 + 50 = 84 of the 190 inside the padding. Half
             // of the remaining 106 goes above them, so the first starts at 5 + 53 = 58. Across,
             // 10 + (280 - 100) / 2 = 100.
             g.SetChildAlignment(TextAnchor::MiddleCenter);
             g.SetChildForceExpandWidth(false);
             g.SetChildForceExpandHeight(false);
         }),
         {{{10, 10}, {-1, -1}, {100, 30}}, {{10, 10}, {-1, -1}, {100, 50}}},
         {{100, 58, 100, 30}, {100, 92, 100, 50}}},
        {"VerticalExpansionSharesTheSurplus",
         Group<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
             // Expansion stays on here, so the surplus of 190 - 84 = 106 is split evenly, 53 each:
             // 30 becomes 83 and 50 becomes 103.
             g.SetPadding({10, 10, 5, 5});
             g.SetSpacing(4);
         }),
         {{{10, 10}, {-1, -1}, {100, 30}}, {{10, 10}, {-1, -1}, {100, 50}}},
         {{10, 5, 280, 83}, {10, 92, 280, 103}}},
        {"HorizontalKeepsSizesItDoesNotControl",
         Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
             g.SetSpacing(10);
             // Without control, the children's own sizes count instead of preferred ones: the
             // second starts at 50 + 10 = 60.
             g.SetChildControlWidth(false);
             g.SetChildControlHeight(false);
             g.SetChildForceExpandWidth(false);
             g.SetChildForceExpandHeight(false);
         }),
         {{{50, 40}}, {{70, 20}}},
         {{0, 0, 50, 40}, {60, 0, 70, 20}}},
        {"HorizontalLowerRight",
         Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
             g.SetSpacing(10);
             // The row is 50 + 10 + 70 = 130 wide, so it starts at 300 - 130 = 170. Each child is
             // aligned to the bottom by its own height, at 200 - 40 = 160 and 200 - 20 = 180.
             g.SetChildAlignment(TextAnchor::LowerRight);
             g.SetChildControlWidth(false);
             g.SetChildControlHeight(false);
             g.SetChildForceExpandWidth(false);
             g.SetChildForceExpandHeight(false);
         }),
         {{{50, 40}}, {{70, 20}}},
         {{170, 160, 50, 40}, {230, 180, 70, 20}}},
        {"HorizontalShrinksBetweenMinAndPreferred",
         Group<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
             // The minimums add up to 100 and the preferred widths to 400, with 300 available.
             // Each child gets the same share of its range, (300 - 100) / (400 - 100) = 2/3, so 50
             // + 2/3 x 150 = 150. The height is 0 because it is controlled but no child asks for
             // one.
             g.SetChildForceExpandWidth(false);
             g.SetChildForceExpandHeight(false);
         }),
         {{{10, 10}, {50, -1}, {200, -1}}, {{10, 10}, {50, -1}, {200, -1}}},
         {{0, 0, 150, 0}, {150, 0, 150, 0}}},
        {"IgnoredChildKeepsItsPlace",
         Group<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
             // The ignored child stays at the group's bottom-left, 200 - 20 = 180 down, and leaves
             // no gap: the third child follows the first directly at 30.
             g.SetChildControlHeight(false);
             g.SetChildForceExpandHeight(false);
         }),
         {{{10, 30}}, {{20, 20}, {-1, -1}, {-1, -1}, true}, {{10, 40}}},
         {{0, 0, 300, 30}, {0, 180, 20, 20}, {0, 30, 300, 40}}},
        {"GridWithFixedColumns",
         Group<GridLayoutGroup>([](GridLayoutGroup& g) {
             g.SetCellSize({50, 40});
             g.SetSpacing({10, 5});
             g.SetPadding({5, 0, 5, 0});
             // Two columns are used although more would fit in 300. Columns start at 5 and 5 + 50
             // + 10 = 65, rows at 5, 50 and 95, and the children's own 1 x 1 size is ignored.
             g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
             g.SetConstraintCount(2);
         }),
         {{{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}},
         {{5, 5, 50, 40}, {65, 5, 50, 40}, {5, 50, 50, 40}, {65, 50, 50, 40}, {5, 95, 50, 40}}},
        {"GridFillsTheWidth",
         Group<GridLayoutGroup>([](GridLayoutGroup& g) { g.SetCellSize({100, 50}); }),
         {{{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}},
         {{0, 0, 100, 50}, {100, 0, 100, 50}, {200, 0, 100, 50}, {0, 50, 100, 50}}},
        {"GridFromTheUpperRightByColumns",
         Group<GridLayoutGroup>([](GridLayoutGroup& g) {
             g.SetCellSize({50, 50});
             // The start corner sets the filling order inside the block of cells, not the side of
             // the group it sits on. Three children in two rows need two columns, 100 wide, and
             // that block stays at the left: the first column filled is at x = 50, the next at 0.
             g.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
             g.SetStartAxis(GridLayoutGroup::Axis::Vertical);
             g.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
             g.SetConstraintCount(2);
         }),
         {{{1, 1}}, {{1, 1}}, {{1, 1}}},
         {{50, 0, 50, 50}, {50, 50, 50, 50}, {0, 0, 50, 50}}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutFixture : public ::testing::Test {
protected:
    TestWorld tw;
    ui_test::Screen ui{0, false};
};

TEST_F(LayoutFixture, FitterFollowsALabelsPreferredSize) {
    RectTransform* rt = ui_test::MakeRect("label", ui.root(), {0, 0, 10, 10});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetGlyphMetrics(std::make_shared<FixedAdvanceMetrics>(0.5f));
    label->SetFontSize(20);
    label->SetText("Hello");
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    tw.RunFrames(1);
    EXPECT_NEAR(rt->rect().width, 50, 1e-3f);  // 5 glyphs of 10
    EXPECT_NEAR(rt->rect().height, 24, 1e-3f);  // one line of 1.2 x 20

    label->SetText("Hello again");
    tw.RunFrames(1);
    EXPECT_NEAR(rt->rect().width, 110, 1e-3f);
    EXPECT_NEAR(label->preferredWidth(), 110, 1e-3f);

    // only the height fitted: the label wraps at its width and grows downwards
    fitter->SetHorizontalFit(FitMode::Unconstrained);
    // Six glyphs of 10 fit in 60, so the eleven glyphs have to wrap.
    rt->SetSizeDelta({60, rt->sizeDelta().y});
    tw.RunFrames(1);
    // With a single line the height check below would pass without any wrapping, so this has to
    // hold first.
    ASSERT_GT(label->lineCount(), 1);
    EXPECT_NEAR(rt->rect().height, 24.0f * static_cast<float>(label->lineCount()), 1e-3f);
    EXPECT_EQ(label->lineStarts().front(), 0);
}

TEST_F(LayoutFixture, GroupWithFitterFollowsItsChildren) {
    RectTransform* content = ui_test::MakeRect("content", ui.root(), {0, 0, 200, 10});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(5);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(ui_test::MakeRect("row", content, {0, 0, 10, 30}));
    tw.RunFrames(1);
    // Three rows of 30 and two gaps of 5. The rows keep their own height because the group does
    // not control it.
    EXPECT_NEAR(content->rect().height, 100, 1e-3f);

    rows[1]->gameObject()->SetActive(false);  // a plain child: the group notices by itself
    tw.RunFrames(1);
    // The hidden row drops out together with its gap: 2 x 30 + 5 = 65, and the last row moves up
    // to 35.
    EXPECT_NEAR(content->rect().height, 65, 1e-3f);
    EXPECT_NEAR(FromTopLeft(content, rows[2]).y, 35, 1e-3f);

    rows[2]->transform()->SetAsFirstSibling();
    tw.RunFrames(1);
    EXPECT_NEAR(FromTopLeft(content, rows[0]).y, 35, 1e-3f);
}

TEST_F(LayoutFixture, NothingIsRebuiltWhileNothingChanges) {
    RectTransform* content = ui_test::MakeRect("content", ui.root(), {0, 0, 200, 200});
    content->gameObject()->AddComponent<VerticalLayoutGroup>();
    ui_test::MakeRect("row", content, {0, 0, 10, 30});
    // The first layout has to be over before the count is taken, or its own rebuilds would be
    // counted as changes.
    tw.RunFrames(2);
    auto& system = tw.world().GetSystem<UiSystem>();
    int before = system.layoutRebuildCount();
    content->SetLocalScale({1.1f, 1.1f, 1});  // a punch-scale tween does not relayout
    tw.RunFrames(5);
    EXPECT_EQ(system.layoutRebuildCount(), before);
}

}  // namespace
