#pragma once
// Glyphs of a TrueType font rasterised on demand (SDL2_ttf) into one shared texture, for UI
// text and 3D text. Needs no window. Sizes are whole pixels; a full atlas starts over (the
// next frame re-adds what it draws) rather than failing.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/text/FontFace.h"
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
    // One face of a file, a collection's (.ttc) by its index.
    explicit GlyphAtlas(FontFace face, int atlasSize = 1024);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // DejaVu Sans, from the assets' Fonts folder or the system's fonts; shared by the process.
    static GlyphAtlas& Default();
    static std::filesystem::path DefaultFontPath(bool bold);
    // The atlas of a font name registered with RegisterFont (one per face, shared by the
    // process, so a reference stays valid); the default atlas for a name nobody registered or
    // one that draws with the default face.
    static GlyphAtlas& ForFont(const std::string& fontName);

    // Faces asked in turn for a code point the atlas's own face lacks (the line height and
    // ascent stay the own face's). Setting them forgets the glyphs drawn so far. A change of
    // the process's fallback faces (SetFallbackFaces) replaces them at the next glyph.
    void SetFallbacks(std::vector<FontFace> faces);
    const std::vector<FontFace>& fallbacks() const { return fallbacks_; }
    const FontFace& face() const { return faces_.front(); }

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
    // Takes `faces` as the fallbacks, leaving the generation they answer to as it is.
    void UseFallbacks(std::vector<FontFace> faces);
    // The opened font of face `slot` (0 the own face, then the fallbacks) at a size.
    TTF_Font* Font(int pixelSize, bool bold, size_t slot = 0);
    static int PixelSize(float size);
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    std::vector<FontFace> faces_;  // the own face first, then the fallbacks
    std::vector<FontFace> fallbacks_;
    std::vector<bool> warnedMissing_;
    unsigned fallbackGeneration_ = 0;
    int size_;
    std::shared_ptr<Texture> texture_;
    bool ok_ = false;
    std::map<std::tuple<size_t, int, bool>, TTF_Font*> fonts_;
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
