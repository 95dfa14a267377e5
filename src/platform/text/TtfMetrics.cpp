#include "platform/text/TtfMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/Log.h"

namespace eng {

namespace {
// Sizes above this are measured here and scaled, so a huge size tag cannot open a huge font.
constexpr int kLargestOpenedSize = 512;
// The size the font is first opened at to find out whether it can be read at all.
constexpr int kProbeSize = 16;

bool EnsureTtf() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        ready = TTF_Init() == 0;
        if (!ready) Log::ErrorF("Fonts: the TrueType library did not start: {0}", TTF_GetError());
    });
    return ready;
}

// A face index beyond the file's faces fails to open rather than falling back to the first.
TTF_Font* OpenFace(const std::string& path, int index, int pixels) {
    if (index < 0) return nullptr;
    return TTF_OpenFontIndex(path.c_str(), pixels, index);
}
}  // namespace

struct TtfGlyphMetrics::Fonts {
    std::mutex mutex;
    std::map<std::pair<int, int>, TTF_Font*> bySizeAndStyle;

    ~Fonts() {
        for (auto& entry : bySizeAndStyle)
            if (entry.second) TTF_CloseFont(entry.second);
    }
};

TtfGlyphMetrics::TtfGlyphMetrics(std::string fontPath, int faceIndex)
    : path_(std::move(fontPath)), index_(faceIndex), fonts_(std::make_unique<Fonts>()) {
    if (!EnsureTtf()) return;
    TTF_Font* probe = OpenFace(path_, index_, kProbeSize);
    if (!probe) {
        Log::ErrorF("Fonts: cannot open face {1} of \"{0}\" ({2}); text is measured with fixed advances", path_, index_,
                    TTF_GetError());
        return;
    }
    fonts_->bySizeAndStyle[{kProbeSize, TTF_STYLE_NORMAL}] = probe;
    loaded_ = true;
}

TtfGlyphMetrics::~TtfGlyphMetrics() = default;

namespace {
struct Measured {
    TTF_Font* font = nullptr;
    float scale = 1.0f;  // from the opened size to the size asked for
};

Measured FontFor(std::map<std::pair<int, int>, TTF_Font*>& fonts, const std::string& path, int index, float fontSize,
                 bool bold, bool italic) {
    int pixels = std::clamp(static_cast<int>(std::lround(fontSize)), 1, kLargestOpenedSize);
    int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    auto [it, added] = fonts.try_emplace({pixels, style}, nullptr);
    if (added) {
        it->second = OpenFace(path, index, pixels);
        if (it->second) TTF_SetFontStyle(it->second, style);
        else Log::ErrorF("Fonts: cannot open \"{0}\" at size {1}: {2}", path, pixels, TTF_GetError());
    }
    return {it->second, fontSize / static_cast<float>(pixels)};
}
}  // namespace

// Runs `read` on the font for that size and style and scales what it gives; nothing when the
// font is missing or the read fails.
template <class Read>
std::optional<float> TtfGlyphMetrics::Measure(float fontSize, bool bold, bool italic, Read read) const {
    if (!loaded_) return std::nullopt;
    std::lock_guard lock(fonts_->mutex);
    Measured m = FontFor(fonts_->bySizeAndStyle, path_, index_, fontSize, bold, italic);
    if (!m.font) return std::nullopt;
    std::optional<int> value = read(m.font);
    if (!value) return std::nullopt;
    return static_cast<float>(*value) * m.scale;
}

float TtfGlyphMetrics::Advance(char32_t codePoint, float fontSize, bool bold, bool italic) const {
    if (!(fontSize > 0.0f)) return 0.0f;
    auto advance = Measure(fontSize, bold, italic, [&](TTF_Font* font) -> std::optional<int> {
        int minX, maxX, minY, maxY, value;
        if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &value) != 0) return std::nullopt;
        return value;
    });
    return advance ? *advance : fallback_.Advance(codePoint, fontSize, bold, italic);
}

float TtfGlyphMetrics::LineHeight(float fontSize) const {
    if (!(fontSize > 0.0f)) return 0.0f;
    auto height = Measure(fontSize, false, false, [](TTF_Font* font) -> std::optional<int> {
        return TTF_FontLineSkip(font);
    });
    return height ? *height : fallback_.LineHeight(fontSize);
}

float TtfGlyphMetrics::Ascent(float fontSize) const {
    if (!(fontSize > 0.0f)) return 0.0f;
    auto ascent = Measure(fontSize, false, false, [](TTF_Font* font) -> std::optional<int> {
        return TTF_FontAscent(font);
    });
    return ascent ? *ascent : fallback_.Ascent(fontSize);
}

bool TtfGlyphMetrics::HasGlyph(char32_t codePoint) const {
    auto provided = Measure(kProbeSize, false, false, [&](TTF_Font* font) -> std::optional<int> {
        return TTF_GlyphIsProvided32(font, codePoint);
    });
    return provided && *provided != 0.0f;
}

}  // namespace eng
