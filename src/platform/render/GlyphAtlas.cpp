/*
 * Glyph is the centre: a miss in its cache picks the first face that has the code point, draws it
 * with SDL_ttf, trims it and copies its alpha into the texture at a spot from Place. Font opens
 * and caches fonts by face slot, pixel size and boldness, and the measuring calls go through these
 * same two methods. When Place finds no room, Reset empties cache and texture together, so texture
 * coordinates handed out before then no longer match the pixels. A new list of fallback faces
 * empties them too.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/text/TextLayout.h"

namespace eng {

namespace {
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

// Tried once per process: the static keeps the first result, so a failed start is logged once and
// not retried. A library that something else already started counts as ready.
bool InitTtf() {
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::ErrorF("The font library did not start: {0}", TTF_GetError());
        return false;
    }();
    return ready;
}
}  // namespace

GlyphAtlas::GlyphAtlas(std::filesystem::path regular, std::filesystem::path bold, int atlasSize)
    : GlyphAtlas(FontFace{std::move(regular), std::move(bold), 0}, atlasSize) {}

GlyphAtlas::GlyphAtlas(FontFace face, int atlasSize)
    : faces_{std::move(face)}, warnedMissing_(1, false), size_(std::clamp(atlasSize, 64, 4096)) {
    // White with zero alpha: Glyph later writes only the alpha bytes, so the colour channels stay
    // white.
    texture_ = std::make_shared<Texture>(size_, size_, Color32(255, 255, 255, 0));
    texture_->name = "glyph atlas";
    ok_ = InitTtf() && Font(16, false) != nullptr;
}

GlyphAtlas::~GlyphAtlas() {
    // the process-wide atlas may outlive TTF_Quit at exit; fonts are then already gone
    if (!TTF_WasInit()) return;
    // A null entry records a font that failed to open, so there is nothing to close.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

void GlyphAtlas::SetFallbacks(std::vector<FontFace> faces) {
    // faces given now outrank every change of the process's faces made before them
    fallbackGeneration_ = FallbackGeneration();
    UseFallbacks(std::move(faces));
}

// Font keys hold a slot number, and a new list changes which face each slot above 0 means, so
// those fonts must be closed and dropped. Slot 0 is the own face and keeps its fonts. An equal
// list returns early and keeps the glyphs.
void GlyphAtlas::UseFallbacks(std::vector<FontFace> faces) {
    if (faces == fallbacks_) return;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (std::get<0>(it->first) == 0) {
            ++it;
            continue;
        }
        if (it->second && TTF_WasInit()) TTF_CloseFont(it->second);
        it = fonts_.erase(it);
    }
    fallbacks_ = std::move(faces);
    faces_.resize(1);
    faces_.insert(faces_.end(), fallbacks_.begin(), fallbacks_.end());
    warnedMissing_.assign(faces_.size(), false);
    // glyphs drawn from the old fallbacks must not be reused
    glyphs_.clear();
    texture_->Fill(Color32(255, 255, 255, 0));
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
}

// Atlases are keyed by regular file and face index, so two names for the same face share one. The
// map owns them through pointers, which keeps returned references valid as it grows.
GlyphAtlas& GlyphAtlas::ForFont(const std::string& fontName) {
    GlyphAtlas& fallback = Default();
    const std::optional<FontFace> face = fontName.empty() ? std::nullopt : RegisteredFont(fontName);
    if (!face || (face->regular == fallback.face().regular && face->index == fallback.face().index)) return fallback;
    static std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> byFace;
    auto& slot = byFace[{face->regular.string(), face->index}];
    if (!slot) slot = std::make_unique<GlyphAtlas>(*face);
    return *slot;
}

std::filesystem::path GlyphAtlas::DefaultFontPath(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (World::Current()) {
        if (auto found = Resources::FindFile(std::string("Fonts/") + file)) return *found;
    }
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
}

GlyphAtlas& GlyphAtlas::Default() {
    // The paths are looked up on the first call only; a world made current later does not change
    // the font.
    static GlyphAtlas atlas(DefaultFontPath(false), DefaultFontPath(true));
    return atlas;
}

int GlyphAtlas::PixelSize(float size) {
    // Rounds before clamping: 12.5 gives 13, 0 gives 4 and 1000 gives 256. Nearby sizes such as
    // 15.8 and 16.2 therefore share one cached glyph.
    return std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
}

TTF_Font* GlyphAtlas::Font(int pixelSize, bool bold, size_t slot) {
    if (slot >= faces_.size()) return nullptr;
    auto key = std::make_tuple(slot, pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const FontFace& face = faces_[slot];
    // Without a bold file on disk, the regular face is opened and SDL_ttf's bold style is set on
    // it below.
    const bool ownBoldFace = bold && !face.bold.empty() && std::filesystem::exists(face.bold);
    const auto& path = ownBoldFace ? face.bold : face.regular;
    TTF_Font* font = face.index < 0 ? nullptr : TTF_OpenFontIndex(path.string().c_str(), pixelSize, face.index);
    if (!font) {
        if (!warnedMissing_[slot]) {
            warnedMissing_[slot] = true;
            Log::ErrorF("Cannot open the font {0} (face {1}): {2}", path.string(), face.index, TTF_GetError());
        }
    } else if (bold && !ownBoldFace) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // Failures are stored as null too, so a font that cannot be opened is not tried again at this
    // size.
    fonts_[key] = font;
    return font;
}

// Fills rows from left to right, with a one pixel gap around each glyph so filtering does not pick
// up a neighbour. In a 64 pixel atlas, glyphs 20 wide and 10 high go to x 1, 22 and 43; the fourth
// would end past the edge, so it starts a row at y 12.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > size_ || h + 2 > size_) return false;
    if (shelfX_ + w + 1 > size_) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::Reset() {
    ++resets_;
    if (resets_ == 1) Log::Warning("The glyph atlas is full; it starts over");
    glyphs_.clear();
    texture_->Fill(Color32(255, 255, 255, 0));
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
}

GlyphInfo GlyphAtlas::Glyph(char32_t codePoint, float size, bool bold) {
    // Checked before the cache lookup, since a changed list makes the cached glyphs stale.
    if (const unsigned generation = FallbackGeneration(); generation != fallbackGeneration_) {
        fallbackGeneration_ = generation;
        UseFallbacks(FallbackFaces());
    }
    const int px = PixelSize(size);
    auto key = std::make_tuple(codePoint, px, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    GlyphInfo info;
    TTF_Font* font = nullptr;
    // Stops at the first face with the code point, so later fallbacks are not opened for it.
    for (size_t slot = 0; slot < faces_.size() && !font; ++slot) {
        TTF_Font* candidate = Font(px, bold, slot);
        if (candidate && TTF_GlyphIsProvided32(candidate, codePoint)) font = candidate;
    }
    if (font) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance);
        info.advance = static_cast<float>(advance);
        info.found = true;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
        if (s && s->format->BytesPerPixel == 4) {
            SDL_LockSurface(s);
            auto alphaAt = [&](int x, int y) {
                uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                static_cast<size_t>(y) * s->pitch + x * 4);
                return static_cast<uint8_t>((v & s->format->Amask) >> s->format->Ashift);
            };
            // trim the empty margins so the atlas holds ink only
            int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    if (alphaAt(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            // A blank such as the space leaves x1 at -1: it takes no atlas room and keeps zero
            // size, but its advance still counts.
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
                if (!Place(w, h, ax, ay)) {
                    Reset();
                    Place(w, h, ax, ay);
                }
                auto& data = texture_->MutableData();
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        data[(static_cast<size_t>(ay + y) * size_ + ax + x) * 4 + 3] = alphaAt(x0 + x, y0 + y);
                info.width = w;
                info.height = h;
                info.offsetX = static_cast<float>(x0);
                // the rendered surface's first row is the font's ascent line
                info.top = static_cast<float>(TTF_FontAscent(font) - y0);
                const float inv = 1.0f / size_;
                info.uv = Rect(ax * inv, ay * inv, w * inv, h * inv);
            }
            SDL_UnlockSurface(s);
        }
        if (s) SDL_FreeSurface(s);
    }
    // Stored after any Reset, so the glyph that caused one is in the new cache. Code points that
    // no face has are stored too, with found false, which saves searching the faces again.
    return glyphs_.emplace(key, info).first->second;
}

// Measuring draws the glyph into the atlas as well, so it can trigger a Reset.
float GlyphAtlas::Advance(char32_t codePoint, float size, bool bold) { return Glyph(codePoint, size, bold).advance; }

float GlyphAtlas::LineHeight(float size) {
    TTF_Font* font = Font(PixelSize(size), false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

float GlyphAtlas::Ascent(float size) {
    TTF_Font* font = Font(PixelSize(size), false);
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0.0f;
}

// Adds up single advances without kerning; code points that no face has add 0.
float GlyphAtlas::MeasureWidth(std::string_view utf8, float size, bool bold) {
    float w = 0;
    for (char32_t c : DecodeUtf8(std::string(utf8))) w += Advance(c, size, bold);
    return w;
}

}  // namespace eng
