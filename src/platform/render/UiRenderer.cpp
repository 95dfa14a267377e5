#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

// More tiles than this and a tiled image is stretched instead: a tiny sprite over a big
// rectangle would otherwise cost thousands of quads a frame.
constexpr int kMaxTiles = 1024;

// A colour of the path's own, so that two missing icons side by side stay tellable apart.
Color PlaceholderColor(const std::string& path) {
    const float hue = static_cast<float>(std::hash<std::string>{}(path) % 360) / 60.0f;
    const float s = 0.55f, v = 0.85f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

UiFillOrigin RadialOrigin(int origin) {
    switch (origin) {
        case FillOrigin::RadialRight: return UiFillOrigin::Right;
        case FillOrigin::RadialTop: return UiFillOrigin::Top;
        case FillOrigin::RadialLeft: return UiFillOrigin::Left;
        default: return UiFillOrigin::Bottom;
    }
}

// The toolkit's rectangles are y up, texture coordinates y down.
Rect FlipV(const Rect& uv) { return {uv.x, 1.0f - uv.y - uv.height, uv.width, uv.height}; }

// Nine parts: the corners keep their size, the edges stretch one way, the centre both.
void DrawSliced(UiDrawList& list, const Rect& r, const Sprite& sprite, Vector4 border, Vector2 scale, Color color,
                bool fillCenter) {
    const Rect px = sprite.rect();
    const Rect uv = sprite.uv();
    float left = border.x * scale.x, right = border.z * scale.x;
    float bottom = border.y * scale.y, top = border.w * scale.y;
    // borders wider than the rectangle shrink together, as the parts would otherwise overlap
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float du = px.width > 0 ? uv.width / px.width : 0, dv = px.height > 0 ? uv.height / px.height : 0;
    const float us[4] = {uv.x, uv.x + border.x * du, uv.x + uv.width - border.z * du, uv.x + uv.width};
    // v for each screen row, bottom-up: the bottom of the screen is the bottom of the texture
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height - border.y * dv, uv.y + border.w * dv, uv.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect part(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            const Rect partUv(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]);
            list.AddImage(part, sprite.texture(), partUv, color);
        }
    }
}

// Whole tiles from the bottom-left corner; the last column and row show the part that fits.
bool DrawTiled(UiDrawList& list, const Rect& r, const Sprite& sprite, Vector2 scale, Color color) {
    const float tileW = sprite.rect().width * scale.x, tileH = sprite.rect().height * scale.y;
    if (tileW <= 0 || tileH <= 0) return false;
    const float cols = std::ceil(r.width / tileW), rows = std::ceil(r.height / tileH);
    if (cols * rows > kMaxTiles) return false;
    const Rect uv = sprite.uv();
    for (float y = r.yMin(); y < r.yMax() - 1e-3f; y += tileH) {
        const float h = std::min(tileH, r.yMax() - y), fy = h / tileH;
        for (float x = r.xMin(); x < r.xMax() - 1e-3f; x += tileW) {
            const float w = std::min(tileW, r.xMax() - x), fx = w / tileW;
            // a cut row keeps the tile's bottom, a cut column its left side
            const Rect partUv(uv.x, uv.y + uv.height * (1 - fy), uv.width * fx, uv.height * fy);
            list.AddImage({x, y, w, h}, sprite.texture(), partUv, color);
        }
    }
    return true;
}

bool Turned(const Transform& t) {
    const Quaternion q = t.localRotation();
    return q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
}

// Screen pixels per local unit along x and y.
Vector2 ScaleOf(const Transform& rt) {
    Vector2 s(1, 1);
    for (const Transform* t = &rt; t; t = t->parent()) {
        if (Turned(*t)) {
            return {s.x * t->TransformVector(Vector3(1, 0, 0)).magnitude(),
                    s.y * t->TransformVector(Vector3(0, 1, 0)).magnitude()};
        }
        s = {s.x * std::fabs(t->localScale().x), s.y * std::fabs(t->localScale().y)};
    }
    return s;
}

// A point of the widget's own frame on the screen.
Vector2 ScreenPoint(const RectTransform& rt, Vector2 local) {
    Vector3 p(local.x, local.y, 0);
    for (const Transform* t = &rt; t; t = t->parent()) {
        if (Turned(*t)) {
            const Vector3 q = t->TransformPoint(p);
            return {q.x, q.y};
        }
        p = Vector3::Scale(t->localScale(), p) + t->localPosition();
    }
    return {p.x, p.y};
}

// How a turned widget's own frame lies on the screen; none for a widget nothing turns, which is
// drawn straight in screen pixels.
std::optional<UiAffine> TurnOf(const RectTransform& rt) {
    bool turned = false;
    for (const Transform* t = &rt; t && !turned; t = t->parent()) turned = Turned(*t);
    if (!turned) return std::nullopt;
    UiAffine a;
    a.origin = ScreenPoint(rt, {0, 0});
    a.x = ScreenPoint(rt, {1, 0}) - a.origin;
    a.y = ScreenPoint(rt, {0, 1}) - a.origin;
    return a;
}

// Draws what follows in the widget's own frame while it lives, when the widget is turned.
class TurnScope {
public:
    TurnScope(UiDrawList& list, const std::optional<UiAffine>& turn) : list_(list), on_(turn.has_value()) {
        if (on_) list_.BeginTurn(*turn);
    }
    ~TurnScope() {
        if (on_) list_.EndTurn();
    }
    TurnScope(const TurnScope&) = delete;
    TurnScope& operator=(const TurnScope&) = delete;

private:
    UiDrawList& list_;
    bool on_;
};

}  // namespace

Rect ScreenBounds(const RectTransform& rt, const Rect& local) {
    // most interface objects are not turned: two corners carry the rectangle up the tree
    // until a turned transform asks for all four
    Vector3 a(local.xMin(), local.yMin(), 0), b(local.xMax(), local.yMax(), 0);
    for (const Transform* t = &rt; t; t = t->parent()) {
        if (Turned(*t)) {
            Vector3 lo = t->TransformPoint(a), hi = lo;
            for (Vector3 corner : {Vector3(a.x, b.y, a.z), b, Vector3(b.x, a.y, a.z)}) {
                const Vector3 p = t->TransformPoint(corner);
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
            return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
        }
        const Vector3 s = t->localScale(), p = t->localPosition();
        a = Vector3::Scale(s, a) + p;
        b = Vector3::Scale(s, b) + p;
    }
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

GlyphAtlas& UiRenderer::atlas() { return atlas_ ? *atlas_ : GlyphAtlas::Default(); }

const std::shared_ptr<Sprite>& UiRenderer::SpriteFor(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    std::shared_ptr<Sprite> sprite = Sprites::Load(path);
    if (!sprite) {
        ++missing_;
        Log::WarningF("The sprite '{0}' is not in the assets; a placeholder is drawn in its place", path);
        sprite = Sprites::Placeholder(PlaceholderColor(path), std::filesystem::path(path).stem().string());
        sprite->name = path;
    }
    return sprites_.emplace(path, std::move(sprite)).first->second;
}

std::vector<UiDrawList> UiRenderer::Build(const UiSystem& ui) {
    std::vector<UiDrawList> out;
    Build(ui, out);
    return out;
}

void UiRenderer::Build(const UiSystem& ui, std::vector<UiDrawList>& out) { Build(ui.BuildDrawList(), out); }

void UiRenderer::Recycle(std::vector<UiDrawList>& lists) {
    // one spare a canvas is enough, and interfaces have a handful of canvases
    for (UiDrawList& list : lists) {
        if (spare_.size() >= 64) break;
        spare_.push_back(std::move(list));
    }
    lists.clear();
}

void UiRenderer::Build(const std::vector<UiDrawItem>& items, std::vector<UiDrawList>& out) {
    const Canvas* canvas = nullptr;
    UiDrawList* list = nullptr;
    bool clipOpen = false;
    Rect clip;
    auto closeClip = [&] {
        if (clipOpen) list->PopClipRect();
        clipOpen = false;
    };
    for (const UiDrawItem& item : items) {
        if (!item.graphic) continue;
        if (!list || item.canvas != canvas) {
            closeClip();
            canvas = item.canvas;
            if (spare_.empty()) {
                out.emplace_back(item.sortingOrder);
            } else {
                out.push_back(std::move(spare_.back()));
                spare_.pop_back();
                out.back().Clear();
                out.back().set_sortingOrder(item.sortingOrder);
            }
            list = &out.back();
        }
        if (item.maskShapeOnly) continue;
        // the item's clip is already what all its masks allow together: one level is enough
        if (clipOpen && (!item.clipped || !(item.clipRect == clip))) closeClip();
        if (item.clipped && !clipOpen) {
            list->PushClipRect(item.clipRect);
            clip = item.clipRect;
            clipOpen = true;
        }
        Draw(*list, item);
    }
    closeClip();
}

void UiRenderer::Draw(UiDrawList& list, const UiDrawItem& item) {
    const Graphic& g = *item.graphic;
    Color color = g.drawColor();
    color.a *= item.alpha;
    // images and raw images, the commonest graphics, are final: a type test beats a cast
    const std::type_info& type = typeid(g);
    if (type == typeid(Image)) {
        if (color.a > 0) DrawImage(list, static_cast<const Image&>(g), color);
        return;
    }
    if (type == typeid(RawImage)) {
        if (color.a > 0) DrawRawImage(list, static_cast<const RawImage&>(g), color);
        return;
    }
    if (const auto* text = dynamic_cast<const Text*>(&g)) return DrawText(list, *text, item.alpha);
    if (color.a <= 0) return;
    // a graphic the renderer has no drawing for shows as its coloured rectangle
    if (const RectTransform* rt = g.rectTransform()) {
        const std::optional<UiAffine> turn = TurnOf(*rt);
        TurnScope scope(list, turn);
        list.AddRect(turn ? rt->rect() : ScreenBounds(*rt, rt->rect()), color);
    }
}

void UiRenderer::DrawImage(UiDrawList& list, const Image& image, Color color) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    // a turned image is drawn in its own frame, then turned onto the screen
    const std::optional<UiAffine> turn = TurnOf(*rt);
    TurnScope scope(list, turn);
    const Rect r = turn ? image.drawRect() : ScreenBounds(*rt, image.drawRect());
    const Vector2 scale = turn ? Vector2(1, 1) : ScaleOf(*rt);
    const std::shared_ptr<Sprite>* sprite = image.sprite().empty() ? nullptr : &SpriteFor(image.sprite());
    const std::shared_ptr<Texture> texture = sprite ? (*sprite)->texture() : nullptr;
    const Rect uv = sprite ? (*sprite)->uv() : Rect(0, 0, 1, 1);
    switch (image.type()) {
        case ImageType::Filled: {
            UiFillMethod method = UiFillMethod::Radial360;
            UiFillOrigin origin = RadialOrigin(image.fillOrigin());
            if (image.fillMethod() == FillMethod::Horizontal) {
                method = UiFillMethod::Horizontal;
                origin = image.fillOrigin() == FillOrigin::Right ? UiFillOrigin::Right : UiFillOrigin::Left;
            } else if (image.fillMethod() == FillMethod::Vertical) {
                method = UiFillMethod::Vertical;
                origin = image.fillOrigin() == FillOrigin::Top ? UiFillOrigin::Top : UiFillOrigin::Bottom;
            }
            list.AddFilledImage(r, texture, uv, color, method, origin, image.fillAmount(), image.fillClockwise());
            return;
        }
        case ImageType::Sliced: {
            const Vector4 b = image.border();
            if (sprite && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0)) {
                DrawSliced(list, r, **sprite, b, scale, color, image.fillCenter());
                return;
            }
            break;
        }
        case ImageType::Tiled:
            if (sprite && DrawTiled(list, r, **sprite, scale, color)) return;
            break;
        case ImageType::Simple: break;
    }
    list.AddImage(r, texture, uv, color);
}

void UiRenderer::DrawRawImage(UiDrawList& list, const RawImage& image, Color color) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const std::optional<UiAffine> turn = TurnOf(*rt);
    TurnScope scope(list, turn);
    const Rect r = turn ? rt->rect() : ScreenBounds(*rt, rt->rect());
    if (image.texture().empty()) {
        list.AddRect(r, color);
        return;
    }
    const Sprite& sprite = *SpriteFor(image.texture());
    // the uv rectangle is of the whole texture; a sprite's own region narrows it
    const Rect own = sprite.uv(), want = FlipV(image.uvRect());
    const Rect uv(own.x + want.x * own.width, own.y + want.y * own.height, want.width * own.width,
                  want.height * own.height);
    list.AddImage(r, sprite.texture(), uv, color);
}

void UiRenderer::DrawText(UiDrawList& list, const Text& text, float alpha) {
    const RectTransform* rt = text.rectTransform();
    if (!rt) return;
    Color tint = text.tintColor();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    const TextLayoutResult& layout = text.layout();
    if (layout.glyphs.empty()) return;
    const std::optional<UiAffine> turn = TurnOf(*rt);
    TurnScope scope(list, turn);
    const Rect r = turn ? rt->rect() : ScreenBounds(*rt, rt->rect());
    const Vector2 scale = turn ? Vector2(1, 1) : ScaleOf(*rt);
    // the label's own font when one is registered under its name, else the shared atlas
    GlyphAtlas& glyphs = atlas_ ? *atlas_ : GlyphAtlas::ForFont(text.font());
    if (std::fabs(scale.x - 1) < 1e-4f && std::fabs(scale.y - 1) < 1e-4f) {
        list.AddTextLayout(glyphs, layout, r, tint);
        return;
    }
    // the layout is in the canvas's units; a scaled canvas draws it in screen pixels
    scaled_.glyphs = layout.glyphs;
    for (PlacedGlyph& g : scaled_.glyphs) {
        g.position = {g.position.x * scale.x, g.position.y * scale.y};
        g.fontSize *= scale.y;
    }
    list.AddTextLayout(glyphs, scaled_, r, tint);
}

}  // namespace eng
