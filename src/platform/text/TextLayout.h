#pragma once
// Lays out a label's text in a rectangle: rich-text runs, wrapping, alignment, best fit.
// Text runs left to right; right-to-left text is put in display order first (Bidi.h).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/text/GlyphMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"  // DecodeUtf8, EncodeUtf8

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextSettings {
    float fontSize = 14.0f;
    FontStyle style = FontStyle::Normal;
    Color color = Color::black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool wrap = true;              // wrap at the rectangle's width
    bool clipVertical = false;     // drop lines that do not fit wholly in the rectangle (maybe all)
    // Best fit: the largest whole size in [bestFitMin, bestFitMax] at which every line fits the
    // width without breaking a word and all lines fit the height; bestFitMin when none does.
    // Sizes given by <size=N> tags stay as written.
    bool bestFit = false;
    float bestFitMin = 10.0f;
    float bestFitMax = 40.0f;
    Vector2 extents{200.0f, 50.0f};  // width and height of the rectangle
};

// One placed glyph; positions are from the rectangle's top-left corner, y growing downwards.
struct PlacedGlyph {
    char32_t codePoint = 0;
    int sourceIndex = 0;  // index of the code point in the visible text (tags removed)
    Vector2 position;     // top-left of the glyph box
    float advance = 0.0f;
    float fontSize = 0.0f;
    bool bold = false;
    bool italic = false;
    Color color;
    int lineIndex = 0;    // into TextLayoutResult::lines
};

struct LineInfo {
    int startCharIdx = 0;  // index into the visible text of the line's first code point
    float width = 0.0f;
    float height = 0.0f;
    float top = 0.0f;       // from the rectangle's top, vertical alignment applied
    float left = 0.0f;      // x of the line's start, horizontal alignment applied
    float baseline = 0.0f;  // y of the baseline its glyphs share, from the rectangle's top
    int charCount = 0;      // code points of the visible text on this line, line break included
};

struct TextLayoutResult {
    std::u32string visibleText;  // the text with rich-text tags removed
    std::vector<PlacedGlyph> glyphs;
    std::vector<LineInfo> lines;
    // Preferred sizes are measured at the label's own font size, best fit aside, so that a
    // size fitter around a best-fit label does not chase its own result.
    float preferredWidth = 0.0f;   // the widest line without wrapping
    float preferredHeight = 0.0f;  // the height of all lines at the rectangle's width
    float fontSizeUsed = 0.0f;     // the best-fit size, else the label's font size
    float textHeight = 0.0f;       // the height of the lines laid out (after clipping)
    bool clipped = false;          // lines were dropped below the rectangle
};

// Lines break at explicit line feeds and, with `wrap`, greedily at spaces; a word longer than
// the rectangle is broken between characters. Spaces at a line's end do not count in its width.
// A line is as high as its largest glyph's line height times the line spacing.
TextLayoutResult LayoutText(const std::string& utf8, const TextSettings& settings,
                            const GlyphMetrics& metrics = DefaultGlyphMetrics());
TextLayoutResult LayoutText(const std::u32string& text, const TextSettings& settings,
                            const GlyphMetrics& metrics = DefaultGlyphMetrics());

}  // namespace eng
