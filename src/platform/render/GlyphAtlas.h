#pragma once
// Glyphs of a TrueType font rasterised on demand (SDL2_ttf) into one shared texture, for UI
// text and 3D text. Needs no window. Sizes are whole pixels; a full atlas starts over (the
// next frame re-adds what it draws) rather than failing.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/text/GlyphMetrics.h"

namespace eng {

struct GlyphInfo {
    Rect uv;              // in the atlas texture, 0..1, y from the top
    int width = 0;        // bitmap size in pixels (0 for blanks such as the space)
    int height = 0;
    float offsetX = 0;    // bitmap's left edge from the pen position
    float top = 0;        // bitmap's top edge above the baseline
    float advance = 0;
    bool found = false;   // false: the font lacks the code point (drawn as nothing)
};

class GlyphAtlas {
public:
    // `bold` may be empty: bold text then uses the regular face with the font's bold style.
    explicit GlyphAtlas(std::filesystem::path regular, std::filesystem::path bold = {}, int atlasSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // DejaVu Sans, from the assets' Fonts folder or the system's fonts; shared by the process.
    static GlyphAtlas& Default();
    static std::filesystem::path DefaultFontPath(bool bold);

    // False when the font could not be opened (everything then measures as zero and logs once).
    bool ok() const { return ok_; }
    // By value: a reset of a full atlas would leave a reference dangling.
    GlyphInfo Glyph(char32_t codePoint, float pixelSize, bool bold = false);
    float Advance(char32_t codePoint, float pixelSize, bool bold = false);
    float LineHeight(float pixelSize);
    float Ascent(float pixelSize);
    // Width of a line of UTF-8 text (no wrapping).
    float MeasureWidth(std::string_view utf8, float pixelSize, bool bold = false);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Times the atlas filled up and started over.
    int resets() const { return resets_; }

private:
    TTF_Font* Font(int pixelSize, bool bold);
    static int PixelSize(float size);
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    std::filesystem::path regular_;
    std::filesystem::path bold_;
    bool ok_ = false;
    bool warnedMissing_ = false;
    int size_;
    std::shared_ptr<Texture> texture_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<char32_t, int, bool>, GlyphInfo> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int resets_ = 0;
};

// Real font metrics for text layout, from an atlas.
class AtlasGlyphMetrics final : public GlyphMetrics {
public:
    explicit AtlasGlyphMetrics(GlyphAtlas& atlas) : atlas_(atlas) {}
    float Advance(char32_t codePoint, float fontSize, bool bold, bool) const override {
        return atlas_.Advance(codePoint, fontSize, bold);
    }
    float LineHeight(float fontSize) const override { return atlas_.LineHeight(fontSize); }
    float Ascent(float fontSize) const override { return atlas_.Ascent(fontSize); }

private:
    GlyphAtlas& atlas_;
};

}  // namespace eng
