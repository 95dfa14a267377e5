/*
 * Checks the geometry that a UiDrawList collects, with no frame drawn: shapes and text are added,
 * then the vertices, batches and counters are read back. Quads are stored as loose triangles, six
 * vertices each, and neighbouring ones share a batch while their texture and clip stay the same.
 * Positions have y pointing up, which the expected rectangles for fills and text rely on. Partial
 * fills are judged by the bounds of their vertices and, for the radial kind, by their area too.
 */
#include <gtest/gtest.h>

#include "DrawListBounds.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/text/TextLayout.h"
#include "support/TestWorld.h"

using namespace eng;
using render_test::VertexBounds;
using testing_support::TestWorld;

namespace {
// Sums the triangles' areas, each half the size of the cross product of two edges. Taking the
// absolute value makes the winding irrelevant, but overlapping triangles would count twice. A full
// 80 x 80 quad gives 3200 + 3200 = 6400, and an empty list gives 0.
float FanArea(const UiDrawList& list) {
    float area = 0;
    const auto& v = list.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
}  // namespace

TEST(UiDrawList, BatchesSplitOnTextureAndMask) {
    auto icon = std::make_shared<Texture>(4, 4, Color32(255, 0, 0, 255));
    UiDrawList list;
    list.AddRect({0, 0, 100, 20}, Color::gray());
    list.AddRect({0, 30, 100, 20}, Color::white());  // same texture and clip: same batch
    list.AddImage({10, 10, 32, 32}, icon, {0, 0, 1, 1}, Color::white());
    list.PushClipRect({0, 0, 50, 50});
    list.PushClipRect({25, 25, 100, 100});  // masks nest: the clip is what both allow
    // The two masks overlap from 25 to 50 on both axes, hence the clip of (25, 25, 25, 25)
    // expected below.
    list.AddRect({0, 0, 200, 200}, Color::black());
    list.PopClipRect();
    list.PopClipRect();
    // Texture and clip are those of the first batch again, but batches follow the order of
    // drawing, so this opens a fourth one and doesn't join the first.
    list.AddRect({300, 300, 10, 10}, Color::black());
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[0].vertexCount, 12u);
    EXPECT_EQ(list.batches()[1].texture, icon);
    EXPECT_TRUE(list.batches()[2].clipped);
    EXPECT_EQ(list.batches()[2].clip, Rect(25, 25, 25, 25));
    EXPECT_FALSE(list.batches()[3].clipped);
    EXPECT_EQ(list.quadCount(), 5);
}

TEST(UiDrawList, MaskedAwayQuadsAreDropped) {
    TestWorld tw;
    UiDrawList list;
    list.PushClipRect({0, 0, 10, 10});
    // The rectangle starts at 50 and the mask ends at 10, so nothing of it can show.
    list.AddRect({50, 50, 10, 10}, Color::red());
    list.PopClipRect();
    list.PopClipRect();  // one too many: ignored
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(tw.log().Contains("never opened", LogLevel::Warning));
}

// Since y points up, a fill from the top keeps the high values: half of a height of 50 leaves y
// from 25 to 50.
struct FillCase {
    const char* name;
    UiFillMethod method;
    UiFillOrigin origin;
    float amount;
    Rect expectedBounds;  // of a 100 x 50 image at (0, 0)
};
// cases print by name in test listings
inline void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }


class UiFill : public testing::TestWithParam<FillCase> {};

TEST_P(UiFill, CoversTheFilledPart) {
    const auto& c = GetParam();
    UiDrawList list;
    list.AddFilledImage({0, 0, 100, 50}, nullptr, {0, 0, 1, 1}, Color::white(), c.method, c.origin, c.amount);
    // Stops the case here if nothing was added, as the next line reads the first batch.
    ASSERT_FALSE(list.batches().empty());
    Rect b = VertexBounds(list, list.batches()[0]);
    EXPECT_NEAR(b.xMin(), c.expectedBounds.xMin(), 1e-3);
    EXPECT_NEAR(b.xMax(), c.expectedBounds.xMax(), 1e-3);
    EXPECT_NEAR(b.yMin(), c.expectedBounds.yMin(), 1e-3);
    EXPECT_NEAR(b.yMax(), c.expectedBounds.yMax(), 1e-3);
}

// Radial fills sweep clockwise about the centre, (50, 25). A quarter from the top covers the upper
// right part, {50, 25, 50, 25}; a half from the bottom covers the left side, {0, 0, 50, 50}. The
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFill,
    testing::ValuesIn(std::vector<FillCase>{
        {"HorizontalFromLeft", UiFillMethod::Horizontal, UiFillOrigin::Left, 0.25f, {0, 0, 25, 50}},
        {"HorizontalFromRight", UiFillMethod::Horizontal, UiFillOrigin::Right, 0.25f, {75, 0, 25, 50}},
        {"VerticalFromTop", UiFillMethod::Vertical, UiFillOrigin::Top, 0.5f, {0, 25, 100, 25}},
        {"RadialQuarterFromTop", UiFillMethod::Radial360, UiFillOrigin::Top, 0.25f, {50, 25, 50, 25}},
        {"RadialHalfFromBottom", UiFillMethod::Radial360, UiFillOrigin::Bottom, 0.5f, {0, 0, 50, 50}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiDrawList, RadialFillAreaGrowsWithTheAmount) {
    // The amounts end on different sides of the square: 0.1 before the first corner, 0.37 just
    // short of the second, 0.5 at the middle of the bottom edge and 0.8 past the third corner.
    for (float amount : {0.1f, 0.37f, 0.5f, 0.8f}) {
        SCOPED_TRACE(amount);
        UiDrawList list;
        list.AddFilledImage({0, 0, 80, 80}, nullptr, {0, 0, 1, 1}, Color::white(), UiFillMethod::Radial360,
                            UiFillOrigin::Top, amount);
        // on a square the swept area is exact only at corners; in between it stays close
        EXPECT_NEAR(FanArea(list) / (80 * 80), amount, 0.08);
    }
}

TEST(UiDrawList, TextRunsPlaceGlyphsFromTheAtlas) {
    TestWorld tw;
    GlyphAtlas& atlas = GlyphAtlas::Default();
    ASSERT_TRUE(atlas.ok()) << "DejaVu Sans is installed by scripts/install-deps";
    UiDrawList list;
    Vector2 end = list.AddTextRun(atlas, "Hi there", {10, 100}, 20, Color::black());
    EXPECT_EQ(list.glyphCount(), 7);  // the space has no ink
    // The returned point is where the pen stops, so the start of 10 is taken off to get the width.
    // The space counts here, though it adds no glyph.
    EXPECT_NEAR(end.x - 10, atlas.MeasureWidth("Hi there", 20), 1e-3);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, atlas.texture());
    // glyphs sit on the baseline: "H" rises above it and not below
    Rect h = VertexBounds(list, list.batches()[0]);
    EXPECT_GT(h.yMax(), 100);
    EXPECT_GE(h.yMin(), 100 - atlas.LineHeight(20));

    // text laid out in a box starts at its top-left corner
    TextSettings settings;
    settings.fontSize = 20;
    settings.extents = {200, 60};
    // The layout measures with the same atlas that draws the text, so line widths and glyphs
    // agree.
    AtlasGlyphMetrics metrics(atlas);
    TextLayoutResult layout = LayoutText("Go", settings, metrics);
    UiDrawList boxed;
    boxed.AddTextLayout(atlas, layout, {50, 400, 200, 60});
    Rect g = VertexBounds(boxed, boxed.batches()[0]);
    EXPECT_GE(g.xMin(), 50);
    // The box spans y from 400 to 460, so its top edge is 460; the text must stay under it and
    // within two line heights of it.
    EXPECT_LE(g.yMax(), 460);
    EXPECT_GT(g.yMin(), 460 - 2 * atlas.LineHeight(20));
}
