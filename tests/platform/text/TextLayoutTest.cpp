/*
 * Pins down how text with inline tags becomes broken lines, positioned glyphs and preferred sizes,
 * along with tag stripping, escaping and UTF-8 conversion. The layout tests start from Label or
 * BestFitLabel, change a few settings, call LayoutText with fixed-advance metrics and compare the
 * result with figures worked out by hand. Character indexes count the visible text, after tags are
 * taken out but with line breaks included, while the glyph list has no entry for a line break.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

using eng::Color;
using eng::FixedAdvanceMetrics;
using eng::LayoutText;
using eng::TextAnchor;
using eng::TextLayoutResult;
using eng::TextSettings;

namespace {

// At size 10 every glyph is 5 wide (5.5 bold), a line is 12 high and its ascent is 9.6.
const FixedAdvanceMetrics kMetrics(0.5f);

// The default rectangle takes 10 plain glyphs across (50 / 5) and 8 whole lines down (100 / 12).
TextSettings Label(eng::Vector2 extents = {50, 100}) {
    TextSettings s;
    s.fontSize = 10;
    s.extents = extents;
    return s;
}

// fontSize stays 10 and still decides the preferred size; the size used for drawing is searched
// for between 5 and 30.
TextSettings BestFitLabel(eng::Vector2 extents) {
    TextSettings s = Label(extents);
    s.bestFit = true;
    s.bestFitMin = 5;
    s.bestFitMax = 30;
    return s;
}

std::vector<int> LineStarts(const TextLayoutResult& r) {
    std::vector<int> starts;
    for (const auto& line : r.lines) starts.push_back(line.startCharIdx);
    return starts;
}

// One row of the table below. preferredWidth is the widest line before wrapping, while
// preferredHeight counts the lines after wrapping, both at the nominal size. "aaa bbb ccc" in a
// width of 40 therefore gives 11 * 5 = 55 and 2 * 12 = 24.
struct LayoutCase {
    const char* name;
    const char* text;
    eng::Vector2 extents;
    bool bestFit;
    std::vector<int> lineStarts;
    float preferredWidth;
    float preferredHeight;
    float fontSizeUsed;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, ReportsLineStartsAndPreferredSize) {
    const LayoutCase& c = GetParam();
    // Starting from the best-fit label sets the 5 to 30 range for the rows that need it; the
    // others switch the search off and must report size 10.
    TextSettings s = BestFitLabel(c.extents);
    s.bestFit = c.bestFit;
    TextLayoutResult r = LayoutText(c.text, s, kMetrics);
    EXPECT_EQ(LineStarts(r), c.lineStarts);
    EXPECT_FLOAT_EQ(r.preferredWidth, c.preferredWidth);
    EXPECT_FLOAT_EQ(r.preferredHeight, c.preferredHeight);
    EXPECT_FLOAT_EQ(r.fontSizeUsed, c.fontSizeUsed);
}

// An empty text still has one line, and a final line break opens an empty one, hence the start at
// 6 in Newlines. A long word begins on a new line before it is broken by characters.
// BestFitOnOneLine stops at 8: there the text is 36 wide and fits, while at 9 it is 40.5 wide,
// wraps, and two lines of 10.8 exceed the height of 20. In BestFitFallsBackToMinimum even size 5
// is too wide, yet each line keeps one character.
const LayoutCase kLayoutCases[] = {
    {"Plain", "Hello", {50, 100}, false, {0}, 25, 12, 10},
    {"Empty", "", {50, 100}, false, {0}, 0, 12, 10},
    // "aaa bbb " fills the 40 wide line; its trailing blank does not push "ccc" further
    {"WrapsAtSpaces", "aaa bbb ccc", {40, 100}, false, {0, 8}, 55, 24, 10},
    {"WordFillingTheLineExactly", "abcdefgh ij", {40, 100}, false, {0, 9}, 55, 24, 10},
    {"Newlines", "ab\ncd\n", {50, 100}, false, {0, 3, 6}, 10, 36, 10},
    {"NewlineAndWrap", "aaaa bbbb\ncc", {30, 100}, false, {0, 5, 10}, 45, 36, 10},
    {"LongWordBrokenByCharacters", "abcdefghij", {20, 100}, false, {0, 4, 8}, 50, 36, 10},
    {"LongWordAfterAShortOne", "ab cdefghij", {20, 100}, false, {0, 3, 7}, 55, 36, 10},
    // the 20-sized glyph makes the first line 24 high, the second stays 12
    {"MixedSizes", "a<size=20>B</size>\nc", {50, 100}, false, {0, 3}, 15, 36, 10},
    {"TagsTakeNoRoom", "<color=#FF0000>red</color> <b>x</b>", {50, 100}, false, {0}, 25.5f, 12, 10},
    {"MalformedTagIsText", "<colour=red>x", {50, 100}, false, {0, 10}, 65, 24, 10},
    // one line would need 45; on two lines each word is 2 * size wide, so 20 is the largest
    {"BestFitPicksLargestSize", "abcd efgh", {40, 50}, true, {0, 5}, 45, 24, 20},
    {"BestFitOnOneLine", "abcd efgh", {40, 20}, true, {0}, 45, 24, 8},
    {"BestFitFallsBackToMinimum", "abcd", {1, 1}, true, {0, 1, 2, 3}, 20, 48, 5},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(TextLayout, LayoutCases, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the blue tag returns to the enclosing half-transparent red, so "c" matches "a". Bold and
// italic may overlap without nesting: "d" is bold, "e" is both, and "f" is italic only. The last
// tag shows that upper-case names work.
TEST(TextLayout, GlyphsCarryTheStyleOfTheirTags) {
    TextSettings s = Label({200, 100});
    s.color = Color::white();
    TextLayoutResult r = LayoutText(
        "<color=#FF000080>a<color=blue>b</color>c</color><b>d<i>e</b>f</i><size=20>g</size><COLOR=red>h</COLOR>", s,
        kMetrics);
    ASSERT_EQ(r.visibleText, U"abcdefgh");
    // The loop below indexes eight glyphs, so any other count must end the test here.
    ASSERT_EQ(r.glyphs.size(), 8u);
    struct Expect {
        Color color;
        bool bold, italic;
        float size;
    };
    // The alpha digits 80 are hexadecimal, which is 128 of 255.
    const Color halfRed(1, 0, 0, 128 / 255.0f);
    const Expect expected[] = {
        {halfRed, false, false, 10},       {Color::blue(), false, false, 10}, {halfRed, false, false, 10},
        {Color::white(), true, false, 10}, {Color::white(), true, true, 10},  {Color::white(), false, true, 10},
        {Color::white(), false, false, 20}, {Color::red(), false, false, 10},
    };
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const auto& g = r.glyphs[i];
        EXPECT_EQ(g.sourceIndex, static_cast<int>(i));
        EXPECT_EQ(g.color, expected[i].color);
        EXPECT_EQ(g.bold, expected[i].bold);
        EXPECT_EQ(g.italic, expected[i].italic);
        EXPECT_FLOAT_EQ(g.fontSize, expected[i].size);
    }
    EXPECT_FLOAT_EQ(r.glyphs[4].advance, 5.5f);  // bold is wider
}

// Each input must come back character for character. The rows cover bad and empty values, sizes of
// zero or below, a tag that never ends, closing tags without an opening one, and values on tags
// that take none.
TEST(TextLayout, MalformedOrUnmatchedTagsStayVisible) {
    const char* texts[] = {
        "<color=#GG0000>x", "<color=nocolour>x", "<color=>x", "<size=abc>x", "<size=>x", "<size=-3>x",
        "<size=0>x",        "<b x>y",            "<i",        "a < b > c",   "<>",       "</b>x",
        "x</color>",        "<unknown>x</unknown>", "<b=1>x", "</size=3>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TextLayoutResult r = LayoutText(text, Label({1000, 100}), kMetrics);
        EXPECT_EQ(eng::EncodeUtf8(r.visibleText), text);
        for (const auto& g : r.glyphs) EXPECT_FALSE(g.bold);
    }
}

TEST(TextLayout, TagsAreTextWhenRichTextIsOff) {
    TextSettings s = Label();
    s.richText = false;
    TextLayoutResult r = LayoutText("<b>x</b>", s, kMetrics);
    EXPECT_EQ(r.visibleText, U"<b>x</b>");
    // Index 3 is the "x", after the three characters of the opening tag.
    EXPECT_FALSE(r.glyphs[3].bold);
}

TEST(TextLayout, TagLeftOpenRunsToTheEnd) {
    TextLayoutResult r = LayoutText("a<b>b\nc", Label(), kMetrics);
    ASSERT_EQ(r.visibleText, U"ab\nc");
    EXPECT_FALSE(r.glyphs[0].bold);
    EXPECT_TRUE(r.glyphs[1].bold);
    // This is the "c": the line break has no glyph, and the open tag carries on over it.
    EXPECT_TRUE(r.glyphs[2].bold);
}

struct AnchorCase {
    TextAnchor anchor;
    float left, top;
};

// The free room is 50 - 10 = 40 across and 30 - 12 = 18 down; centre and middle anchors take half
// of it, right and lower anchors all of it.
TEST(TextLayout, AlignsInsideTheRectangleForEveryAnchor) {
    // "ab" is 10 wide and 12 high in a 50 by 30 rectangle; trailing blanks do not count
    const AnchorCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 20, 0}, {TextAnchor::UpperRight, 40, 0},
        {TextAnchor::MiddleLeft, 0, 9},   {TextAnchor::MiddleCenter, 20, 9}, {TextAnchor::MiddleRight, 40, 9},
        {TextAnchor::LowerLeft, 0, 18},   {TextAnchor::LowerCenter, 20, 18}, {TextAnchor::LowerRight, 40, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextSettings s = Label({50, 30});
        s.alignment = c.anchor;
        TextLayoutResult r = LayoutText("ab  ", s, kMetrics);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.lines[0].width, 10);
        EXPECT_FLOAT_EQ(r.lines[0].left, c.left);
        EXPECT_FLOAT_EQ(r.lines[0].top, c.top);
        EXPECT_FLOAT_EQ(r.glyphs[0].position.x, c.left);
        EXPECT_FLOAT_EQ(r.glyphs[1].position.x, c.left + 5);
        EXPECT_FLOAT_EQ(r.glyphs[1].position.y, c.top);
    }
}

TEST(TextLayout, EachLineIsAlignedOnItsOwnWidth) {
    TextSettings s = Label({50, 100});
    s.alignment = TextAnchor::UpperCenter;
    TextLayoutResult r = LayoutText("abcd\nab", s, kMetrics);
    ASSERT_EQ(r.lines.size(), 2u);
    // Four glyphs leave 50 - 20 = 30 free, so the line starts at 15; the two glyphs below leave 40
    // and start at 20.
    EXPECT_FLOAT_EQ(r.lines[0].left, 15);
    EXPECT_FLOAT_EQ(r.lines[1].left, 20);
    EXPECT_FLOAT_EQ(r.glyphs[4].position.x, 20);  // "a" of the second line (a line break has no glyph)
    EXPECT_FLOAT_EQ(r.glyphs[4].position.y, 12);
    EXPECT_EQ(r.glyphs[4].lineIndex, 1);
}

// The ascent is 0.96 of the size, so the big glyph puts the baseline at 19.2. The small glyph's
// own ascent is 9.6, and its top lies at 19.2 - 9.6 = 9.6.
TEST(TextLayout, SmallGlyphsShareTheBaselineOfTheLargestOnTheirLine) {
    TextLayoutResult r = LayoutText("a<size=20>B</size>", Label(), kMetrics);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.lines[0].height, 24);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 19.2f);
    EXPECT_FLOAT_EQ(r.glyphs[0].position.y, 9.6f);
    EXPECT_FLOAT_EQ(r.glyphs[1].position.y, 0);
    EXPECT_FLOAT_EQ(r.glyphs[1].position.x, 5);
}

TEST(TextLayout, LineSpacingScalesEveryLine) {
    TextSettings s = Label();
    s.lineSpacing = 1.5f;
    // Each line is 12 * 1.5 = 18 high, the last one included, so two lines need 36.
    TextLayoutResult r = LayoutText("a\nb", s, kMetrics);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[1].top, 18);
    EXPECT_FLOAT_EQ(r.preferredHeight, 36);
}

// Three lines need 36 in a height of 30, so only two are kept, 24 high. Aligned to the bottom they
// start at 30 - 24 = 6, while the preferred height still counts all three. Without clipping the
// same alignment gives 30 - 36 = -6.
TEST(TextLayout, VerticalClipDropsLinesThatDoNotFitWhole) {
    TextSettings s = Label({50, 30});
    s.clipVertical = true;
    s.alignment = TextAnchor::LowerLeft;
    TextLayoutResult r = LayoutText("a\nb\nc", s, kMetrics);
    EXPECT_TRUE(r.clipped);
    EXPECT_EQ(LineStarts(r), (std::vector<int>{0, 2}));
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[1].codePoint, U'b');
    EXPECT_FLOAT_EQ(r.textHeight, 24);
    EXPECT_FLOAT_EQ(r.lines[0].top, 6);  // the kept lines are aligned, not the dropped ones
    EXPECT_FLOAT_EQ(r.preferredHeight, 36);

    s.clipVertical = false;
    r = LayoutText("a\nb\nc", s, kMetrics);
    EXPECT_FALSE(r.clipped);
    EXPECT_EQ(r.lines.size(), 3u);
    EXPECT_FLOAT_EQ(r.lines[0].top, -6);  // overflowing text spills past the top edge
}

TEST(TextLayout, WithoutWrapLinesOverflowTheWidth) {
    TextSettings s = Label({20, 100});
    s.wrap = false;
    TextLayoutResult r = LayoutText("aaa bbb ccc", s, kMetrics);
    EXPECT_EQ(LineStarts(r), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(r.lines[0].width, 55);
}

// The preferred size comes from fontSize 12, not from the 20 that best fit chooses.
TEST(TextLayout, PreferredSizeIgnoresBestFit) {
    TextSettings s = BestFitLabel({40, 50});
    s.fontSize = 12;
    TextLayoutResult r = LayoutText("abcd efgh", s, kMetrics);
    EXPECT_FLOAT_EQ(r.fontSizeUsed, 20);
    EXPECT_FLOAT_EQ(r.preferredWidth, 54);  // 9 glyphs of 6
    EXPECT_FLOAT_EQ(r.glyphs[0].fontSize, 20);
}

// Both glyphs fit easily, so the search ends at its maximum of 30. Only untagged text follows it.
TEST(TextLayout, BestFitKeepsTagSizes) {
    TextLayoutResult r = LayoutText("a<size=12>b</size>", BestFitLabel({200, 100}), kMetrics);
    EXPECT_FLOAT_EQ(r.fontSizeUsed, 30);
    EXPECT_FLOAT_EQ(r.glyphs[1].fontSize, 12);
}

// The blank at a wrap and the line break belong to the line they end, so the lines adjoin without
// gaps: "aaa " has 4 characters, "bbb" with its break 4 and "cc" 2, which makes 10.
TEST(TextLayout, LineCharCountsCoverTheVisibleText) {
    TextLayoutResult r = LayoutText("<b>aaa</b> bbb\ncc", Label({20, 100}), kMetrics);
    ASSERT_EQ(r.visibleText, U"aaa bbb\ncc");
    int total = 0;
    for (const auto& line : r.lines) {
        EXPECT_EQ(line.startCharIdx, total);
        total += line.charCount;
    }
    EXPECT_EQ(total, static_cast<int>(r.visibleText.size()));
}

TEST(Utf8, DecodesAndEncodesEveryLength) {
    // One sequence each of one, two, three and four bytes: ten bytes become four code points.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, e acute, euro, emoji
    std::u32string decoded = eng::DecodeUtf8(text);
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(eng::EncodeUtf8(decoded), text);
}

TEST(Utf8, BrokenBytesBecomeReplacementMarks) {
    // In order: an overlong form, a sequence cut short, an encoded surrogate, a byte that never
    // occurs in UTF-8, and a code point above 0x10FFFF.
    const char* inputs[] = {"\xC0\xBC", "\xE2\x82", "\xED\xA0\x80", "\xFF", "\xF4\x90\x80\x80"};
    for (const char* in : inputs) {
        SCOPED_TRACE(in);
        std::u32string decoded = eng::DecodeUtf8(in);
        // The loop would pass on an empty result, so at least one mark is required first.
        ASSERT_FALSE(decoded.empty());
        for (char32_t c : decoded) EXPECT_EQ(c, 0xFFFDu);
    }
    // an overlong '<' must not open a tag
    EXPECT_EQ(eng::StripRichTextTags("\xC0\xBC" "b>x"), "\xEF\xBF\xBD\xEF\xBF\xBD" "b>x");
}

// A tag with an unknown name stays in the text, while a fractional size and a three-digit colour
// count as well formed.
TEST(RichText, StripsOnlyWellFormedTags) {
    EXPECT_EQ(eng::StripRichTextTags("<color=red>12.50m</color> <b>x</b> <x>"), "12.50m x <x>");
    EXPECT_EQ(eng::StripRichTextTags("<size=12.5>a</size><color=#FFF>b</color>"), "ab");
}

}  // namespace

namespace {

// Inside noparse tags are plain characters, but the style opened outside still applies, so the
// shown "<i>" is bold and nothing is italic.
TEST(RichText, NoParseShowsTagsAsWritten) {
    TextLayoutResult r = LayoutText("<b>a<noparse><i>b</i></noparse>c</b>", Label({1000, 100}), kMetrics);
    EXPECT_EQ(r.visibleText, U"a<i>b</i>c");
    for (const auto& g : r.glyphs) {
        EXPECT_TRUE(g.bold);
        EXPECT_FALSE(g.italic);
    }
}

TEST(RichText, EscapedTextIsShownExactly) {
    // Some names hold the closing noparse tag themselves, in lower and upper case; it must neither
    // end the escaped part early nor vanish from the shown text.
    const char* names[] = {"<size=900>Boss</size>", "<color=red>x", "a</noparse><b>b", "</NOPARSE>", "", "plain"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string markup = "<color=#00FF00>" + eng::EscapeRichText(name) + "</color>";
        TextLayoutResult r = LayoutText(markup, Label({1000, 100}), kMetrics);
        EXPECT_EQ(eng::EncodeUtf8(r.visibleText), name);
        // The surrounding green and the label's size 10 must reach every glyph, so no tag inside
        // the name may take effect.
        for (const auto& g : r.glyphs) {
            EXPECT_EQ(g.color, Color(0, 1, 0));
            EXPECT_FALSE(g.bold);
            EXPECT_FLOAT_EQ(g.fontSize, 10);
        }
    }
}

}  // namespace
