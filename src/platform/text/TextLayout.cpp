// A first, plain layout: no rich-text tags yet, greedy wrapping at spaces.
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <mutex>

namespace eng {

namespace {
std::shared_ptr<GlyphMetrics>& DefaultMetricsSlot() {
    static std::shared_ptr<GlyphMetrics> metrics = std::make_shared<FixedAdvanceMetrics>();
    return metrics;
}
}  // namespace

const GlyphMetrics& DefaultGlyphMetrics() { return *DefaultMetricsSlot(); }

void SetDefaultGlyphMetrics(std::shared_ptr<GlyphMetrics> metrics) {
    DefaultMetricsSlot() = metrics ? std::move(metrics) : std::make_shared<FixedAdvanceMetrics>();
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);  // a broken byte shows as the replacement mark
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? static_cast<size_t>(len) : 1;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextLayoutResult LayoutText(const std::string& utf8, const TextSettings& settings, const GlyphMetrics& metrics) {
    TextLayoutResult result;
    result.visibleText = DecodeUtf8(utf8);
    result.fontSizeUsed = settings.fontSize;
    bool bold = settings.style == FontStyle::Bold || settings.style == FontStyle::BoldAndItalic;
    bool italic = settings.style == FontStyle::Italic || settings.style == FontStyle::BoldAndItalic;
    float size = settings.fontSize;
    float lineHeight = metrics.LineHeight(size) * settings.lineSpacing;
    const auto& text = result.visibleText;

    LineInfo line;
    float x = 0.0f, widest = 0.0f, unwrapped = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp == U'\n') {
            line.width = x;
            result.lines.push_back(line);
            widest = std::max(widest, x);
            unwrapped = std::max(unwrapped, x);
            line = {static_cast<int>(i + 1), 0, lineHeight, 0};
            x = 0.0f;
            continue;
        }
        float adv = metrics.Advance(cp, size, bold, italic);
        if (settings.wrap && x > 0 && x + adv > settings.extents.x && cp != U' ') {
            line.width = x;
            result.lines.push_back(line);
            widest = std::max(widest, x);
            line = {static_cast<int>(i), 0, lineHeight, 0};
            x = 0.0f;
        }
        result.glyphs.push_back({cp, static_cast<int>(i), {x, 0}, adv, size, bold, italic, settings.color});
        x += adv;
        unwrapped += 0;  // measured per line below
    }
    line.width = x;
    line.height = lineHeight;
    result.lines.push_back(line);
    widest = std::max(widest, x);
    for (size_t l = 0; l < result.lines.size(); ++l) {
        result.lines[l].height = lineHeight;
        result.lines[l].top = static_cast<float>(l) * lineHeight;
    }
    for (auto& g : result.glyphs) {
        size_t l = 0;
        while (l + 1 < result.lines.size() && result.lines[l + 1].startCharIdx <= g.sourceIndex) ++l;
        g.position.y = result.lines[l].top;
    }
    result.preferredWidth = widest;
    result.preferredHeight = lineHeight * static_cast<float>(result.lines.size());
    return result;
}

}  // namespace eng
