/*
 * Turns a string into textured quads on the object's local plane. Draw places lines inside the box
 * from localBounds, which gets its size from LocalSize, so measuring and drawing must agree on
 * line splitting, font size and spacing. The box is measured at the nominal size, while glyphs may
 * be rasterised larger and scaled back by the unit factor.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Transform.h"
#include "platform/render/GlyphAtlas.h"

namespace eng {

namespace {
constexpr float kDefaultFontSize = 13.0f;
// glyphs are rasterised at least this large and scaled down, so that small text stays sharp
constexpr float kMinRasterSize = 32.0f;

// Gives at least one line, so empty text keeps one line of height and lines.size() - 1 cannot wrap
// below zero. A final newline adds no line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    if (out.empty()) out.emplace_back();
    return out;
}
}  // namespace

Vector2 TextMesh::LocalSize() const {
    GlyphAtlas& atlas = GlyphAtlas::Default();
    const float px = fontSize > 0 ? static_cast<float>(fontSize) : kDefaultFontSize;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const float unit = characterSize * 0.1f;
    float width = 0;
    auto lines = Lines(text_);
    for (const auto& l : lines) width = std::max(width, atlas.MeasureWidth(l, px, bold));
    float height = atlas.LineHeight(px) * (1 + (lines.size() - 1) * lineSpacing);
    return {width * unit, height * unit};
}

// The anchor's value is read as column (a % 3) and row (a / 3) of a grid. For a 4 by 2 box, 0 puts
// the origin at the top left corner, while 4 gives x0 = -2 and y1 = 1, which centres the box on
// it.
Bounds TextMesh::localBounds() const {
    Vector2 size = LocalSize();
    int a = static_cast<int>(anchor);
    float x0 = -size.x * (a % 3) * 0.5f;
    float y1 = size.y * (a / 3) * 0.5f;
    return Bounds(Vector3(x0 + size.x * 0.5f, y1 - size.y * 0.5f, offsetZ), Vector3(size.x, size.y, 0.01f));
}

void TextMesh::Draw(DrawContext& ctx) {
    if (text_.empty()) return;
    GlyphAtlas& atlas = GlyphAtlas::Default();
    const float px = fontSize > 0 ? static_cast<float>(fontSize) : kDefaultFontSize;
    const float raster = std::max(px, kMinRasterSize);
    // With fontSize 0 and characterSize 1, px is 13 and raster 32, so this is 0.1 * 13 / 32, about
    // 0.041.
    const float unit = characterSize * 0.1f * (px / raster);  // world units per raster pixel
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const Bounds box = localBounds();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Color tint = color * Surface().color;
    WorldBatch& batch = ctx.Batch(atlas.texture());
    const float lineStep = atlas.LineHeight(raster) * lineSpacing * unit;
    float baseline = box.max().y - atlas.Ascent(raster) * unit;
    for (const auto& line : Lines(text_)) {
        float width = atlas.MeasureWidth(line, raster, bold) * unit;
        float pen = box.min().x;
        if (alignment == TextAlignment::Center) pen += (box.size().x - width) * 0.5f;
        if (alignment == TextAlignment::Right) pen += box.size().x - width;
        for (char32_t c : DecodeUtf8(line)) {
            GlyphInfo g = atlas.Glyph(c, raster, bold);
            if (g.width > 0) {
                float x0 = pen + g.offsetX * unit, x1 = x0 + g.width * unit;
                float y1 = baseline + g.top * unit, y0 = y1 - g.height * unit;
                auto P = [&](float x, float y) { return m.MultiplyPoint3x4(Vector3(x, y, offsetZ)); };
                WorldVertex bl{P(x0, y0), {g.uv.x, g.uv.y + g.uv.height}, tint};
                WorldVertex tl{P(x0, y1), {g.uv.x, g.uv.y}, tint};
                WorldVertex tr{P(x1, y1), {g.uv.x + g.uv.width, g.uv.y}, tint};
                WorldVertex br{P(x1, y0), {g.uv.x + g.uv.width, g.uv.y + g.uv.height}, tint};
                batch.vertices.insert(batch.vertices.end(), {bl, tl, tr, bl, tr, br});
            }
            // Glyphs without width add no quad but still move the pen.
            pen += g.advance * unit;
        }
        baseline -= lineStep;
    }
}

}  // namespace eng
