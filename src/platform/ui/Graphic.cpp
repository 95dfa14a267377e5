/*
 * Keeps the state that drawn widgets are rendered and laid out from, and marks what a change
 * affects. Setters that alter only the look bump the visual version, while those that can alter
 * the preferred size go through SetLayoutDirty, which does that and also marks the UI system's
 * layout. A tint fade is started by CrossFadeColor, registered with the UI system and advanced by
 * StepFade until its time runs out. Image and RawImage take pixel sizes from SpriteSize, which
 * answers from a shared cache before asking the installed source or reading a PNG header.
 */
#include "platform/ui/Graphic.h"

#include <fstream>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace eng {

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

// Clears the fade before comparing, so that setting the tint a running fade happens to show still
// stops that fade.
void Graphic::SetTintColor(Color tint) {
    fadeDuration_ = 0.0f;
    fadeTime_ = 0.0f;
    if (tint == tint_) return;
    tint_ = tint;
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // A disabled graphic takes the target at once and is not registered for stepping.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        SetTintColor(target);
        return;
    }
    // Starts from the tint shown now, so a fade begun during another carries on without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeTime_ = 0.0f;
    fadeDuration_ = duration;
    World::Get().GetSystem<UiSystem>().AddFading(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration);
}

void Graphic::StepFade(float unscaledDelta) {
    if (!isFading()) return;
    fadeTime_ += unscaledDelta;
    // The clamp makes the last step land exactly on the target: with a duration of 0.2 and a time
    // of 0.25, t is 1. The time has then passed the duration, so isFading turns false.
    float t = fadeDuration_ > 0.0f ? Mathf::Clamp01(fadeTime_ / fadeDuration_) : 1.0f;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    SetVerticesDirty();
    // Without a current world there is no layout to mark, and only the visual version changes.
    if (World* world = World::Current()) world->GetSystem<UiSystem>().MarkLayoutDirty();
}

void Graphic::OnAttached() {
    if (RectTransform* rt = EnsureRectTransform(gameObject())) {
        if (rt->graphic() && rt->graphic() != this) {
            Log::WarningF("'{0}' already has a drawn widget; {1} takes its place in hit tests", name(), TypeName());
        }
        // The rect transform holds one graphic, so the one attached last replaces an earlier one.
        rt->SetPart(this);
    }
}

void Graphic::OnEnable() { SetLayoutDirty(); }

void Graphic::OnDisable() {
    // a fade cut short lands on its target, as if it had run out
    if (isFading()) SetTintColor(fadeTo_);
    SetLayoutDirty();
}

// ---- sprite sizes ----

namespace {
struct SpriteSizes {
    SpriteSizeSource source;
    std::map<std::string, std::optional<Vector2>> cache;
};
// The inner static registers the reset hook once, on first use. The hook drops both the cache and
// the installed source, so neither outlives a static reset.
SpriteSizes& Sizes() {
    static SpriteSizes sizes;
    static bool registered = StaticReset::Add([] {
        Sizes().cache.clear();
        Sizes().source = nullptr;
    });
    (void)registered;
    return sizes;
}

// Each byte is widened before the shift, as shifting a promoted int by 24 could overflow its sign
// bit. Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The width and height of a PNG from its header; nothing for another or a damaged file.
std::optional<Vector2> ReadPngSize(const std::string& spritePath) {
    auto file = Resources::FindFile(spritePath, {".png"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    unsigned char header[24] = {};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG starts with an 8-byte signature, then the IHDR chunk: 4 bytes of length, the name at
    // offset 12, the width at 16 and the height at 20. A file shorter than 24 bytes fails the
    // read.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || !std::equal(kSignature, kSignature + 8, header) ||
        std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR") {
        Log::WarningF("'{0}' is not a readable PNG image", file->string());
        return std::nullopt;
    }
    uint32_t w = BigEndian(header + 16), h = BigEndian(header + 20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536) return std::nullopt;
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}
}  // namespace

void SetSpriteSizeSource(SpriteSizeSource source) {
    Sizes().source = std::move(source);
    // Cached sizes came from the previous source and may not match the new one. An empty source
    // brings back the reading of PNG headers.
    Sizes().cache.clear();
}

std::optional<Vector2> SpriteSize(const std::string& spritePath) {
    if (spritePath.empty()) return std::nullopt;
    auto& sizes = Sizes();
    auto it = sizes.cache.find(spritePath);
    if (it != sizes.cache.end()) return it->second;
    std::optional<Vector2> size = sizes.source ? sizes.source(spritePath) : ReadPngSize(spritePath);
    // An unknown size is cached too, so a missing or damaged file is not looked up again on every
    // layout or draw query.
    sizes.cache[spritePath] = size;
    return size;
}

// ---- Image ----

void Image::SetSprite(std::string path) {
    if (path == sprite_) return;
    sprite_ = std::move(path);
    SetLayoutDirty();
}

void Image::SetType(ImageType type) {
    if (type == type_) return;
    type_ = type;
    SetLayoutDirty();
}

// The fill settings play no part in preferredWidth or preferredHeight, so only the drawing is
// marked.
void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so passing 1.5 to a full image changes nothing.
    float clamped = Mathf::Clamp01(amount);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetBorder(Vector4 border) {
    border_ = border;
    SetLayoutDirty();
}

std::optional<Vector2> Image::spriteSize() const { return SpriteSize(sprite_); }

void Image::SetNativeSize() {
    auto size = spriteSize();
    if (!size) {
        Log::WarningF("'{0}' has no sprite of known size ('{1}'); its size is kept", name(), sprite_);
        return;
    }
    RectTransform* rt = rectTransform();
    // Brings the anchors together first, so that the size delta gives the whole size and not a
    // difference from the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*size);
}

Rect Image::drawRect() const {
    Rect r = rectTransform()->rect();
    auto size = spriteSize();
    // An unknown sprite size or an empty rectangle would leave no usable ratio, so the full
    // rectangle is returned.
    if (!preserveAspect_ || !size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = size->x / size->y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rectTransform()->pivot();
    // The sprite is wider than the rectangle, so the width is kept. A 200x100 sprite in a 100x100
    // rectangle gets a height of 50, and a pivot.y of 0.5 puts 25 of the spare 50 below it.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
    }
    float w = r.height * spriteRatio;
    return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

// Borders of (4, 6, 8, 10) give a sliced image a preferred width of 4 + 8 = 12 and a height of 6 +
// 10 = 16. An unknown sprite gives 0 even when borders are set.
float Image::preferredWidth() const {
    auto size = spriteSize();
    if (!size) return 0.0f;
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) return border_.x + border_.z;
    return size->x;
}

float Image::preferredHeight() const {
    auto size = spriteSize();
    if (!size) return 0.0f;
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) return border_.y + border_.w;
    return size->y;
}

// ---- RawImage ----

void RawImage::SetTexture(std::string path) {
    if (path == texture_) return;
    texture_ = std::move(path);
    SetLayoutDirty();
}

void RawImage::SetUvRect(Rect uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    auto size = SpriteSize(texture_);
    if (!size) {
        Log::WarningF("'{0}' has no texture of known size ('{1}'); its size is kept", name(), texture_);
        return;
    }
    RectTransform* rt = rectTransform();
    rt->SetAnchorMax(rt->anchorMin());
    // Only the part of the texture that is shown counts: a 256x128 texture with a UV width of 0.5
    // and height of 1 becomes 128x128.
    rt->SetSizeDelta(Vector2(size->x * uvRect_.width, size->y * uvRect_.height));
}

}  // namespace eng
