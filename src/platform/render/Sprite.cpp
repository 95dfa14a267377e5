#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace eng {

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}
// sprites made in code: kept apart from the file cache, which tests clear
std::map<std::string, std::shared_ptr<Sprite>>& Registered() {
    static std::map<std::string, std::shared_ptr<Sprite>> registered;
    return registered;
}
const bool kCacheReset = StaticReset::Add([] {
    Cache().clear();
    Registered().clear();
});

std::string Fold(const std::string& s) {
    std::string out = s;
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Coverage of a rounded rectangle at a pixel centre, antialiased over one pixel.
float RoundedCoverage(float x, float y, float w, float h, float radius) {
    float cx = std::clamp(x, radius, w - radius), cy = std::clamp(y, radius, h - radius);
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return Mathf::Clamp01(radius - d + 0.5f);
}

// The label as the tile shows it: the first few characters, so that it fits.
std::u32string ShortLabel(const std::string& label) {
    std::u32string text = DecodeUtf8(label);
    if (text.size() > 4) text.resize(4);
    return text;
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot, float pixelsPerUnit)
    : texture_(texture ? std::move(texture) : Texture::White()), rect_(pixelRect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    const Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    auto s = std::make_shared<Sprite>(texture, r);
    s->name = texture->name;
    return s;
}

Rect Sprite::uv() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

std::shared_ptr<Sprite> Sprites::Load(const std::string& path) {
    const std::string key = Fold(path);
    if (auto it = Registered().find(key); it != Registered().end()) return it->second;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto file = Resources::FindFile(path, {".png", ".jpg", ".jpeg"})) {
        // a PNG's size is in its header, and the size is all a layout needs: the pixels wait
        // for the first draw, which a headless world never makes
        std::shared_ptr<Texture> texture;
        if (auto size = PngSize(*file))
            texture = Texture::FromFile(*file, size->first, size->second);
        else
            texture = LoadImageFile(*file);
        if (texture) sprite = Sprite::FromTexture(texture);
    }
    // a miss is remembered too: the game asks for the same absent icon every frame
    Cache()[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprites::LoadOrPlaceholder(const std::string& path, Color color, const std::string& label) {
    if (auto s = Load(path)) return s;
    auto s = Placeholder(color, label);
    s->name = path;
    return s;
}

std::shared_ptr<Sprite> Sprites::Placeholder(Color color, const std::string& label, int size) {
    size = std::clamp(size, 16, 1024);
    auto texture = std::make_shared<Texture>(size, size);
    texture->name = "placeholder " + label;
    const float radius = size * 0.18f;
    const Color32 fill(color);
    const Color32 rim(Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float outer = RoundedCoverage(px, py, static_cast<float>(size), static_cast<float>(size), radius);
            if (outer <= 0) continue;
            const float inset = size * 0.04f;
            float inner = RoundedCoverage(px - inset, py - inset, size - 2 * inset, size - 2 * inset, radius - inset);
            Color32 c = inner > 0.5f ? fill : rim;
            c.a = static_cast<uint8_t>(c.a * outer);
            texture->SetPixel(x, y, c);
        }
    }
    // the label in whichever of black and white stands out on the tile
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const Color32 ink = luminance > 0.55f ? Color32(20, 20, 20, 255) : Color32(255, 255, 255, 255);
    const std::u32string text = ShortLabel(label);
    GlyphAtlas& atlas = GlyphAtlas::Default();
    if (!text.empty() && atlas.ok()) {
        const float room = size * 0.84f;
        float px = size * 0.42f;
        auto width = [&] {
            float w = 0;
            for (char32_t c : text) w += atlas.Advance(c, px, true);
            return w;
        };
        // Every size tried opens a font and leaves its glyphs in the shared atlas, so the fit is
        // scaled from one measurement (advances grow with the size) to an even size, and only
        // hinting's rounding is stepped off.
        if (const float wide = width(); wide > room) px = std::max(6.0f, std::floor(px * room / wide / 2.0f) * 2.0f);
        while (px > 6 && width() > room) px -= 2;
        float pen = (size - width()) * 0.5f;
        const float baseline = size * 0.5f + atlas.Ascent(px) * 0.38f;
        const auto& glyphs = atlas.texture();
        for (char32_t c : text) {
            GlyphInfo g = atlas.Glyph(c, px, true);
            const int gx = static_cast<int>(std::lround(g.uv.x * glyphs->width()));
            const int gy = static_cast<int>(std::lround(g.uv.y * glyphs->height()));
            const int ox = static_cast<int>(std::lround(pen + g.offsetX));
            const int oy = static_cast<int>(std::lround(baseline - g.top));
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    Color32 cov = glyphs->GetPixel(gx + x, gy + y);
                    Color32 c = ink;
                    c.a = static_cast<uint8_t>(cov.a * ink.a / 255);
                    // ink only where the tile is, so the rounded corners stay clear
                    if (texture->GetPixel(ox + x, oy + y).a > 0) texture->BlendPixel(ox + x, oy + y, c);
                }
            pen += g.advance;
        }
    }
    auto sprite = Sprite::FromTexture(texture);
    sprite->placeholder = true;
    return sprite;
}

std::shared_ptr<Sprite> Sprites::Disc(Color color, int size) {
    size = std::clamp(size, 4, 1024);
    auto texture = std::make_shared<Texture>(size, size);
    texture->name = "disc";
    const float extent = static_cast<float>(size);
    Color32 c(color);
    const uint8_t alpha = c.a;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float coverage = RoundedCoverage(x + 0.5f, y + 0.5f, extent, extent, extent * 0.5f);
            if (coverage <= 0) continue;
            c.a = static_cast<uint8_t>(alpha * coverage);
            texture->SetPixel(x, y, c);
        }
    }
    return Sprite::FromTexture(texture);
}

void Sprites::Register(const std::string& path, std::shared_ptr<Sprite> sprite) {
    if (sprite) {
        Registered()[Fold(path)] = std::move(sprite);
    } else {
        Registered().erase(Fold(path));
    }
}

void Sprites::ClearCache() { Cache().clear(); }

}  // namespace eng
