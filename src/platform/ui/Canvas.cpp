/*
 * Fits root screen-space canvases to the screen and works out, by walking up the transform
 * parents, which canvas an object sorts with and which groups fade or block it. CanvasScaler turns
 * the screen size and dpi into a factor and hands it to the canvas on its own object, which
 * resizes its rectangle when the factor changes. The walks reach canvases and groups through each
 * rect transform, and an ancestor that is not active and enabled is passed over, so disabling one
 * changes the answers for what lies below it.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace eng {

// ---- Canvas ----

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::OnAttached() {
    if (RectTransform* rt = EnsureRectTransform(gameObject())) rt->SetPart(this);
}

void Canvas::OnEnable() {
    World::Get().GetSystem<UiSystem>().AddCanvas(this);
    UpdateRect();
}

void Canvas::OnDisable() { World::Get().GetSystem<UiSystem>().RemoveCanvas(this); }

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateRect();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison also refuses NaN, which a plain factor <= 0 test would let through.
    // UpdateRect divides the screen size by this value, so a refused factor leaves the old one in
    // place.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::WarningF("Canvas '{0}' refused scale factor {1}", name(), factor);
        return;
    }
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    UpdateRect();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t);
        Canvas* c = rt ? rt->ownCanvas() : nullptr;
        if (c && c->isActiveAndEnabled()) return false;
    }
    return true;
}

// Climbs to the very top and keeps the last enabled canvas met, so the outermost one wins; without
// any above, the result is this canvas.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t);
        Canvas* c = rt ? rt->ownCanvas() : nullptr;
        if (c && c->isActiveAndEnabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::isSortingCanvas() const { return overrideSorting_ || isRootCanvas(); }

// Starts at this canvas, which counts even while disabled. With A above B above C and no
// overrideSorting, C and B are skipped and A is returned; overrideSorting on B would end the walk
// there.
const Canvas* Canvas::sortingCanvas() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t);
        Canvas* c = rt ? rt->ownCanvas() : nullptr;
        if (c && (c == this || c->isActiveAndEnabled()) && c->isSortingCanvas()) return c;
    }
    return this;
}

void Canvas::UpdateRect() {
    if (!isActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    World& world = World::Get();
    Vector2 screen(static_cast<float>(world.device().screenWidth), static_cast<float>(world.device().screenHeight));
    // Size times scale covers the screen again: 1920x1080 at factor 2 gives a 960x540 rectangle,
    // centred on pixel (960, 540) and scaled by 2.
    rt->DriveFromCanvas(screen / scaleFactor_, Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f), scaleFactor_);
}

void Canvas::ForceUpdateCanvases() {
    auto& ui = World::Get().GetSystem<UiSystem>();
    ui.UpdateCanvases();
    ui.RebuildLayout();
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float screenDpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
                return 1.0f;
            }
            float w = screenSize.x / referenceResolution.x;
            float h = screenSize.y / referenceResolution.y;
            switch (screenMatchMode) {
                // For a 1600x600 screen and an 800x600 reference, w is 2 and h is 1. Expand takes
                // 1, giving a 1600x600 canvas that contains the reference; Shrink takes 2, giving
                // 800x300, which fits inside it.
                case ScreenMatchMode::Expand: return std::min(w, h);
                case ScreenMatchMode::Shrink: return std::max(w, h);
                case ScreenMatchMode::MatchWidthOrHeight: {
                    float match = Mathf::Clamp01(matchWidthOrHeight);
                    // Blending logarithms makes doubling and halving cancel out: w = 2 and h = 0.5
                    // at match 0.5 give 2^0 = 1, where a linear blend would give 1.25.
                    float logWeighted = Mathf::LerpUnclamped(std::log2(w), std::log2(h), match);
                    return std::pow(2.0f, logWeighted);
                }
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = screenDpi > 0.0f ? screenDpi : fallbackScreenDpi;
            return defaultSpriteDpi > 0.0f ? dpi / defaultSpriteDpi : 1.0f;
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    World& world = World::Get();
    Vector2 screen(static_cast<float>(world.device().screenWidth), static_cast<float>(world.device().screenHeight));
    float factor = ComputeScaleFactor(screen, world.device().dpi);
    // An unusable factor is dropped here, so the canvas keeps its last one and SetScaleFactor does
    // not log a warning on every frame.
    if (factor > 0.0f && std::isfinite(factor)) canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

// ---- CanvasGroup ----

void CanvasGroup::OnAttached() {
    if (RectTransform* rt = EnsureRectTransform(gameObject())) rt->SetPart(this);
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

namespace {
// Visits enabled groups from the nearest outwards. A group that ignores its parents is still
// applied itself before the walk stops, while a disabled group neither applies nor stops it.
template <class F>
void ForEachGroup(const Transform* t, F&& f) {
    for (; t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Of(t);
        CanvasGroup* g = rt ? rt->canvasGroup() : nullptr;
        if (!g || !g->isActiveAndEnabled()) continue;
        f(*g);
        if (g->ignoreParentGroups()) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float alpha = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool allowed = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool allowed = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
    return allowed;
}

}  // namespace eng
