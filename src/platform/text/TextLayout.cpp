/*
 * Turns a label's markup into placed glyphs and lines. A UTF-8 string is decoded first; then each
 * trial size has its markup parsed and goes through a fresh LineBreaker, whose Pass holds lines
 * stacked from 0 and glyph x measured from their line's start. With best fit on, a binary search
 * picks the Pass to keep. Preferred sizes are then taken at the label's own size, lines past the
 * rectangle are dropped if asked, and only at the end does alignment shift the kept lines and
 * glyphs into rectangle coordinates.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The function-local static is built on first use, and returning a reference lets the setter
// replace the pointer in place.
std::shared_ptr<GlyphMetrics>& DefaultMetricsSlot() {
    static std::shared_ptr<GlyphMetrics> metrics = std::make_shared<FixedAdvanceMetrics>();
    return metrics;
}

// Widths are sums of float advances: a line that fits exactly must not wrap on rounding.
constexpr float kFitSlack = 1e-3f;
// Best fit never measures beyond this, so that a bad setting cannot make layout spin.
constexpr int kLargestFitSize = 1000;

// A no-break space (U+00A0) is not listed, so it counts as part of a word and holds its neighbours
// on one line.
bool IsBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The lines of one layout before alignment: line tops from 0, glyphs relative to their line.
struct Pass {
    std::vector<LineInfo> lines;
    std::vector<PlacedGlyph> glyphs;
    // Set when a word had to be split between characters; best fit rejects such a size even if the
    // lines fit.
    bool brokeWord = false;
    float widest = 0.0f;
    float height = 0.0f;
};

// Greedy line breaking over styled text.
class LineBreaker {
public:
    // Keeps references to `text` and `metrics`, so both must outlive Run. Advances are measured
    // once here because a word is summed before it is placed. A negative width counts as 0.
    LineBreaker(const StyledText& text, const GlyphMetrics& metrics, float baseSize, float lineSpacing,
                bool wrap, float width)
        : text_(text), metrics_(metrics), baseSize_(baseSize), lineSpacing_(lineSpacing), wrap_(wrap),
          width_(std::max(0.0f, width)) {
        advances_.resize(text.text.size());
        for (size_t i = 0; i < advances_.size(); ++i) {
            char32_t c = text.text[i];
            const CharStyle& s = text.styles[i];
            advances_[i] = IsLineBreak(c) || c == U'\r' ? 0.0f : metrics.Advance(c, s.fontSize, s.bold, s.italic);
        }
    }

    // Good for one call: the result is moved out at the end and the line state is not rewound.
    Pass Run() {
        const std::u32string& t = text_.text;
        size_t n = t.size();
        for (size_t i = 0; i < n;) {
            char32_t c = t[i];
            if (IsLineBreak(c)) {
                // Passing i + 1 counts the line feed in the line it ends; a blank line takes its
                // height from the feed's own style.
                EndLine(i + 1, text_.styles[i].fontSize);
                ++i;
                continue;
            }
            if (c == U'\r' || IsBreakSpace(c)) {
                // Spaces are placed without a fit test, so they may hang past the edge. A carriage
                // return gets no glyph but still counts in the line's charCount.
                if (c != U'\r') Place(i);
                ++i;
                continue;
            }
            size_t end = i;
            float wordWidth = 0.0f;
            while (end < n && !IsLineBreak(t[end]) && t[end] != U'\r' && !IsBreakSpace(t[end]))
                wordWidth += advances_[end++];
            // With width 100, x_ at 80 and a word of 30, 110 does not fit, so the word starts the
            // next line. The lineGlyphs_ test avoids emitting an empty line before a word that is
            // too long anyway.
            if (wrap_ && lineGlyphs_ > 0 && !Fits(wordWidth)) EndLine(i, baseSize_);
            // Here x_ is 0 if the word still does not fit, so it is wider than a whole line and
            // must be split.
            if (wrap_ && !Fits(wordWidth)) {
                pass_.brokeWord = true;
                for (size_t k = i; k < end; ++k) {
                    // A line takes at least one glyph before it may end, so even a width of 0
                    // makes progress.
                    if (lineGlyphs_ > 0 && !Fits(advances_[k])) EndLine(k, baseSize_);
                    Place(k);
                }
            } else {
                for (size_t k = i; k < end; ++k) Place(k);
            }
            i = end;
        }
        // Runs for empty text too, so there is at least one line, and text ending in a line feed
        // gets an empty last line.
        EndLine(n, n > 0 ? text_.styles[n - 1].fontSize : baseSize_);
        return std::move(pass_);
    }

private:
    static bool IsLineBreak(char32_t c) { return c == U'\n'; }

    bool Fits(float width) const { return x_ + width <= width_ + kFitSlack; }

    void Place(size_t i) {
        const CharStyle& s = text_.styles[i];
        PlacedGlyph g;
        g.codePoint = text_.text[i];
        g.sourceIndex = static_cast<int>(i);
        // y stays 0 until EndLine knows the line's largest size.
        g.position = {x_, 0.0f};
        g.advance = advances_[i];
        g.fontSize = s.fontSize;
        g.bold = s.bold;
        g.italic = s.italic;
        g.color = s.color;
        // The current line is not pushed yet, so its index is the number of finished lines.
        g.lineIndex = static_cast<int>(pass_.lines.size());
        pass_.glyphs.push_back(g);
        x_ += g.advance;
        if (!IsBreakSpace(g.codePoint)) contentEnd_ = x_;
        maxSize_ = std::max(maxSize_, s.fontSize);
        ++lineGlyphs_;
    }

    // `emptySize` sizes a line that holds no glyph (an empty line keeps the size in effect).
    void EndLine(size_t nextStart, float emptySize) {
        LineInfo line;
        line.startCharIdx = static_cast<int>(lineStart_);
        // Lines cover the text without gaps: "ab\ncd" gives start 0 with count 3, then start 3
        // with count 2.
        line.charCount = static_cast<int>(nextStart - lineStart_);
        line.width = contentEnd_;
        float size = lineGlyphs_ > 0 ? maxSize_ : emptySize;
        line.height = metrics_.LineHeight(size) * lineSpacing_;
        line.top = pass_.height;
        line.baseline = metrics_.Ascent(size);
        // The last lineGlyphs_ entries belong to this line. Smaller glyphs move down to share the
        // baseline: with ascents of 20 and 10 the offsets are 0 and 10.
        for (size_t g = pass_.glyphs.size() - static_cast<size_t>(lineGlyphs_); g < pass_.glyphs.size(); ++g)
            pass_.glyphs[g].position.y = line.baseline - metrics_.Ascent(pass_.glyphs[g].fontSize);
        pass_.widest = std::max(pass_.widest, line.width);
        pass_.height += line.height;
        pass_.lines.push_back(line);
        lineStart_ = nextStart;
        x_ = contentEnd_ = maxSize_ = 0.0f;
        lineGlyphs_ = 0;
    }

    const StyledText& text_;
    const GlyphMetrics& metrics_;
    float baseSize_;
    float lineSpacing_;
    bool wrap_;
    float width_;
    std::vector<float> advances_;
    Pass pass_;
    size_t lineStart_ = 0;
    float x_ = 0.0f;
    float contentEnd_ = 0.0f;  // x after the last glyph that is not a space
    float maxSize_ = 0.0f;
    int lineGlyphs_ = 0;
};

bool FitsRectangle(const Pass& pass, Vector2 extents) {
    return !pass.brokeWord && pass.widest <= extents.x + kFitSlack && pass.height <= extents.y + kFitSlack;
}

// 0, 0.5 or 1 of the free space goes before the text, by column and by row of the anchor.
float HorizontalShare(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalShare(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

const GlyphMetrics& DefaultGlyphMetrics() { return *DefaultMetricsSlot(); }

// Null restores the fixed-advance metrics. The slot drops its share of the old object, so a
// reference taken earlier from DefaultGlyphMetrics needs another owner to stay valid.
void SetDefaultGlyphMetrics(std::shared_ptr<GlyphMetrics> metrics) {
    DefaultMetricsSlot() = metrics ? std::move(metrics) : std::make_shared<FixedAdvanceMetrics>();
}

TextLayoutResult LayoutText(const std::string& utf8, const TextSettings& settings, const GlyphMetrics& metrics) {
    return LayoutText(DecodeUtf8(utf8), settings, metrics);
}

TextLayoutResult LayoutText(const std::u32string& source, const TextSettings& settings,
                            const GlyphMetrics& metrics) {
    CharStyle base;
    base.bold = settings.style == FontStyle::Bold || settings.style == FontStyle::BoldAndItalic;
    base.italic = settings.style == FontStyle::Italic || settings.style == FontStyle::BoldAndItalic;
    base.color = settings.color;
    TextLayoutResult result;
    // The markup is parsed again for each size because the base style carries it. The text is
    // moved out only after Run, since the breaker reads it by reference.
    auto layoutAt = [&](float size, bool wrap) {
        base.fontSize = size;
        StyledText styled = ParseRichText(source, base, settings.richText);
        Pass pass = LineBreaker(styled, metrics, size, settings.lineSpacing, wrap, settings.extents.x).Run();
        if (result.visibleText.empty()) result.visibleText = std::move(styled.text);
        return pass;
    };

    float size = settings.fontSize;
    Pass main;
    if (settings.bestFit) {
        // Rounding inwards keeps whole sizes inside the range: 10.5 to 12.7 searches 11 to 12.
        // Using lo as the lower bound for hi keeps the range valid when the settings are reversed.
        int lo = std::clamp(static_cast<int>(std::ceil(settings.bestFitMin)), 1, kLargestFitSize);
        int hi = std::clamp(static_cast<int>(std::floor(settings.bestFitMax)), lo, kLargestFitSize);
        // fitting only gets easier as the size shrinks, so the largest fitting size is searched
        main = layoutAt(static_cast<float>(lo), settings.wrap);
        int best = lo;
        if (FitsRectangle(main, settings.extents)) {
            // `fitting` has been measured to fit; `failing` is too large or just past the range.
            // From 10 to 40 the first trial is (10 + 41) / 2 = 25, and the search ends when the
            // two are neighbours.
            int fitting = lo, failing = hi + 1;
            while (failing - fitting > 1) {
                int mid = fitting + (failing - fitting) / 2;
                Pass trial = layoutAt(static_cast<float>(mid), settings.wrap);
                if (FitsRectangle(trial, settings.extents)) {
                    fitting = mid;
                    // Keeping the Pass together with its size saves another layout after the
                    // search.
                    main = std::move(trial);
                } else {
                    failing = mid;
                }
            }
            best = fitting;
        }
        size = static_cast<float>(best);
    } else {
        main = layoutAt(size, settings.wrap);
    }
    result.fontSizeUsed = size;

    // Lets the chosen Pass stand in for a preferred-size run; the width also needs wrapping off,
    // as it is defined without it.
    bool mainIsPreferred = size == settings.fontSize;
    result.preferredWidth = mainIsPreferred && !settings.wrap ? main.widest : layoutAt(settings.fontSize, false).widest;
    result.preferredHeight = mainIsPreferred ? main.height : layoutAt(settings.fontSize, settings.wrap).height;

    size_t kept = main.lines.size();
    if (settings.clipVertical) {
        kept = 0;
        // Stops at the first line whose bottom is too low: three lines of 20 in a height of 50
        // keep two.
        while (kept < main.lines.size() &&
               main.lines[kept].top + main.lines[kept].height <= settings.extents.y + kFitSlack)
            ++kept;
    }
    result.clipped = kept < main.lines.size();
    result.textHeight = kept > 0 ? main.lines[kept - 1].top + main.lines[kept - 1].height : 0.0f;
    // Unclipped text taller than the rectangle makes this negative: 70 in 50, centred, starts at
    // -10 and overflows equally at both ends.
    float top = (settings.extents.y - result.textHeight) * VerticalShare(settings.alignment);
    float across = HorizontalShare(settings.alignment);
    result.lines.assign(main.lines.begin(), main.lines.begin() + static_cast<std::ptrdiff_t>(kept));
    for (auto& line : result.lines) {
        line.left = (settings.extents.x - line.width) * across;
        line.top += top;
        // Must follow the shift of line.top, since the baseline was relative to the line until
        // now.
        line.baseline += line.top;
    }
    for (auto& g : main.glyphs) {
        // Glyphs are stored in line order, so the first one on a dropped line ends the copy.
        if (static_cast<size_t>(g.lineIndex) >= kept) break;
        const LineInfo& line = result.lines[static_cast<size_t>(g.lineIndex)];
        g.position.x += line.left;
        g.position.y += line.top;
        result.glyphs.push_back(g);
    }
    return result;
}

}  // namespace eng
