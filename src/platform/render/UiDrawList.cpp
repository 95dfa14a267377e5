/*
 * Turns rectangles, partly filled images and glyphs into one flat run of triangles, cut into
 * batches by texture and clip. An Add call drops what would not show, asks Prepare for a batch,
 * then appends through PushQuad or PushTriangle, which write to the last batch and so need Prepare
 * to have returned true first. The clip stack and the current turn apply to whatever is added
 * while they are set.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace eng {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that miss each other give zero size, not a negative one: x 0..10 with 20..30
    // gives 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Texture coordinates run from the top, screen y from the bottom.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
    // An empty rectangle gives 0 rather than a division by zero. A point a quarter of the way up
    // samples 0.75 down the uv rectangle.
    float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uv.x + u * uv.width, uv.y + (1.0f - v) * uv.height};
}

// Where a ray from the rectangle's centre at `angle` (radians, 0 = +x, anticlockwise) leaves it.
Vector2 EdgePoint(const Rect& r, float angle) {
    Vector2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // tx and ty are the distances along the ray to the sides and to the top or bottom; the nearer
    // is where it leaves. For 100 x 50 at 45 degrees they are about 70.7 and 35.4, so it leaves at
    // (25, 25) from the centre. A ray parallel to one pair of edges gets infinity there, so the
    // other pair decides.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : Mathf::Infinity;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : Mathf::Infinity;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

void UiDrawList::PushClipRect(const Rect& rect) {
    // Stored already intersected, so the top entry is the whole clip in force and a pop brings
    // back the outer one.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void UiDrawList::PopClipRect() {
    if (clips_.empty()) {
        Log::Warning("A UI mask was closed that was never opened");
        return;
    }
    clips_.pop_back();
}

void UiDrawList::BeginTurn(const UiAffine& toScreen) { turn_ = toScreen; }
void UiDrawList::EndTurn() { turn_.reset(); }

bool UiDrawList::Prepare(const std::shared_ptr<Texture>& texture, const Rect& given) {
    const auto& tex = texture ? texture : Texture::White();
    const bool clipped = !clips_.empty();
    Rect bounds = given;
    if (turn_) {
        // A turned rectangle is no longer upright, so the clip test uses the box around its four
        // mapped corners. That box may keep something invisible but drops nothing visible.
        Vector2 lo = turn_->Apply({given.xMin(), given.yMin()}), hi = lo;
        for (Vector2 corner : {Vector2(given.xMax(), given.yMin()), Vector2(given.xMax(), given.yMax()),
                               Vector2(given.xMin(), given.yMax())}) {
            const Vector2 p = turn_->Apply(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    // Tested before a batch is opened, so a shape outside the mask neither leaves an empty batch
    // nor splits a run.
    if (clipped && !bounds.Overlaps(clips_.back())) return false;
    // Only the last batch can be extended, which keeps the drawing order: textures A, B, A make
    // three batches.
    if (batches_.empty() || batches_.back().texture != tex || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == clips_.back()))) {
        UiBatch b;
        b.texture = tex;
        b.clipped = clipped;
        if (clipped) b.clip = clips_.back();
        b.firstVertex = static_cast<uint32_t>(vertices_.size());
        batches_.push_back(std::move(b));
    }
    return true;
}

void UiDrawList::PushTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (turn_) {
        UiVertex ta = a, tb = b, tc = c;
        ta.position = turn_->Apply(a.position);
        tb.position = turn_->Apply(b.position);
        tc.position = turn_->Apply(c.position);
        vertices_.insert(vertices_.end(), {ta, tb, tc});
        batches_.back().vertexCount += 3;
        return;
    }
    vertices_.insert(vertices_.end(), {a, b, c});
    batches_.back().vertexCount += 3;
}

// The bottom corners take the larger v, since v runs down and y runs up. Both triangles wind
// anticlockwise for a rectangle of positive size.
void UiDrawList::PushQuad(const Rect& r, const Rect& uv, Color c) {
    UiVertex bl{{r.xMin(), r.yMin()}, {uv.x, uv.y + uv.height}, c};
    UiVertex br{{r.xMax(), r.yMin()}, {uv.x + uv.width, uv.y + uv.height}, c};
    UiVertex tr{{r.xMax(), r.yMax()}, {uv.x + uv.width, uv.y}, c};
    UiVertex tl{{r.xMin(), r.yMax()}, {uv.x, uv.y}, c};
    PushTriangle(bl, br, tr);
    PushTriangle(bl, tr, tl);
}

void UiDrawList::AddRect(const Rect& rect, Color color) { AddImage(rect, nullptr, Rect(0, 0, 1, 1), color); }

void UiDrawList::AddImage(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv, Color color) {
    if (rect.width == 0 || rect.height == 0 || color.a <= 0) return;
    if (!Prepare(texture, rect)) return;
    PushQuad(rect, uv, color);
    ++quads_;
}

void UiDrawList::AddFilledImage(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv,
                                Color color, UiFillMethod method, UiFillOrigin origin, float amount, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || rect.width == 0 || rect.height == 0 || color.a <= 0) return;
    if (amount >= 1) {
        AddImage(rect, texture, uv, color);
        return;
    }
    if (method != UiFillMethod::Radial360) {
        Rect part = rect;
        if (method == UiFillMethod::Horizontal) {
            part.width = rect.width * amount;
            // The part stays against its origin: 0.25 of a rectangle at x = 10, 100 wide, from the
            // right is 25 wide at x = 85.
            if (origin == UiFillOrigin::Right) part.x = rect.xMax() - part.width;
        } else {
            part.height = rect.height * amount;
            if (origin == UiFillOrigin::Top) part.y = rect.yMax() - part.height;
        }
        if (!Prepare(texture, part)) return;
        // The uv is cut by the same share, so the image is revealed, not squeezed: a quarter from
        // the right starts at u = 0.75 of the uv rectangle.
        const Vector2 topLeft = UvAt(rect, uv, {part.xMin(), part.yMax()});
        Rect partUv(topLeft.x, topLeft.y, (part.width / rect.width) * uv.width, (part.height / rect.height) * uv.height);
        PushQuad(part, partUv, color);
        ++quads_;
        return;
    }
    if (!Prepare(texture, rect)) return;
    float start = 0;
    switch (origin) {
        case UiFillOrigin::Right: start = 0; break;
        case UiFillOrigin::Top: start = Mathf::PI / 2; break;
        case UiFillOrigin::Left: start = Mathf::PI; break;
        case UiFillOrigin::Bottom: start = -Mathf::PI / 2; break;
    }
    // Angles grow anticlockwise, so a clockwise sweep is negative. A quarter clockwise from the
    // top of a square runs from PI / 2 to 0 and is broken at the corner at PI / 4, giving two
    // triangles.
    const float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    // the fan's rim follows the rectangle's edges: break it at every corner it passes
    std::vector<float> angles{start};
    const float corner = std::atan2(rect.height, rect.width);
    const float corners[4] = {corner, Mathf::PI - corner, Mathf::PI + corner, 2 * Mathf::PI - corner};
    for (int turn = -1; turn <= 1; ++turn) {
        for (float c : corners) {
            float a = c + turn * 2 * Mathf::PI;
            if (clockwise ? (a < start && a > start + sweep) : (a > start && a < start + sweep)) angles.push_back(a);
        }
    }
    // The start stays first and the end is appended after the sort, so neighbours in the list
    // bound one triangle each.
    std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return clockwise ? a > b : a < b; });
    angles.push_back(start + sweep);
    const Vector2 c = rect.center();
    UiVertex centre{c, UvAt(rect, uv, c), color};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 p0 = EdgePoint(rect, angles[i]), p1 = EdgePoint(rect, angles[i + 1]);
        PushTriangle(centre, {p0, UvAt(rect, uv, p0), color}, {p1, UvAt(rect, uv, p1), color});
    }
    ++quads_;
}

void UiDrawList::AddGlyph(GlyphAtlas& atlas, char32_t codePoint, Vector2 pen, float pixelSize, Color color,
                          bool bold) {
    GlyphInfo g = atlas.Glyph(codePoint, pixelSize, bold);
    if (g.width == 0 || color.a <= 0) return;
    // g.top is measured up from the baseline: pen y 100, top 12 and height 15 put the lower edge
    // at 97, three below the baseline.
    Rect r(pen.x + g.offsetX, pen.y + g.top - g.height, static_cast<float>(g.width), static_cast<float>(g.height));
    if (!Prepare(atlas.texture(), r)) return;
    PushQuad(r, g.uv, color);
    ++glyphs_;
}

Vector2 UiDrawList::AddTextRun(GlyphAtlas& atlas, std::string_view utf8, Vector2 pen, float pixelSize, Color color,
                               bool bold) {
    for (char32_t c : DecodeUtf8(std::string(utf8))) {
        AddGlyph(atlas, c, pen, pixelSize, color, bold);
        pen.x += atlas.Advance(c, pixelSize, bold);
    }
    return pen;
}

void UiDrawList::AddTextLayout(GlyphAtlas& atlas, const TextLayoutResult& layout, const Rect& rect, Color tint) {
    // Subtracting the ascent gets from the layout's y to the baseline AddGlyph wants: yMax 200,
    // position y 20 and ascent 16 give pen y 164.
    for (const PlacedGlyph& g : layout.glyphs) {
        // layout positions grow downwards from the rectangle's top-left corner
        Vector2 pen(rect.xMin() + g.position.x, rect.yMax() - g.position.y - atlas.Ascent(g.fontSize));
        AddGlyph(atlas, g.codePoint, pen, g.fontSize, g.color * tint, g.bold);
    }
}

// The vectors keep their capacity, so a reused list need not allocate afresh. A turn stays set, so
// BeginTurn needs its EndTurn before reuse.
void UiDrawList::Clear() {
    clips_.clear();
    vertices_.clear();
    batches_.clear();
    quads_ = glyphs_ = 0;
}

}  // namespace eng
