#pragma once
// Lays out a label's text in a rectangle: rich-text runs, wrapping, alignment, best fit.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/text/GlyphMetrics.h"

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
    bool clipVertical = false;     // drop lines below the rectangle (else they overflow)
    bool bestFit = false;          // shrink the font (down to bestFitMin) until the text fits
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
};

struct LineInfo {
    int startCharIdx = 0;  // index into the visible text of the line's first code point
    float width = 0.0f;
    float height = 0.0f;
    float top = 0.0f;
};

struct TextLayoutResult {
    std::u32string visibleText;  // the text with rich-text tags removed
    std::vector<PlacedGlyph> glyphs;
    std::vector<LineInfo> lines;
    float preferredWidth = 0.0f;   // the widest line without wrapping
    float preferredHeight = 0.0f;  // the height of all lines at the rectangle's width
    float fontSizeUsed = 0.0f;
};

TextLayoutResult LayoutText(const std::string& utf8, const TextSettings& settings,
                            const GlyphMetrics& metrics = DefaultGlyphMetrics());

std::u32string DecodeUtf8(const std::string& utf8);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace eng
