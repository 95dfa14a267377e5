#pragma once
// Canvases (the roots that interface objects are drawn and hit-tested under), the canvas
// scaler that sizes a canvas to the screen, and canvas groups.
#include "platform/tween/TweenTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Overlay canvases draw over everything and are hit first; camera canvases are placed in front
// of a camera by the render module and hit-tested as screen rectangles like overlays; world
// canvases are 3D objects that the event system does not hit-test.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // Higher draws later and is hit first. Nested canvases sort on their own only with
    // overrideSorting; otherwise they are part of the canvas above.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Screen pixels per canvas unit of a root screen-space canvas (kept above zero).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    // The camera of a camera or world canvas: the render module's camera component.
    Handle<Component> worldCamera;

    RectTransform* rectTransform() const;
    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Sorts on its own: a root, or a nested canvas with overrideSorting.
    bool isSortingCanvas() const;
    // The canvas whose sorting order this one's content is drawn with.
    const Canvas* sortingCanvas() const;

    // Places a root screen-space canvas over the screen at its scale factor.
    void UpdateRect();
    // Places every root canvas and runs the layout now.
    static void ForceUpdateCanvases();

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    float planeDistance_ = 100.0f;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: match the width, 1: match the height
    float referencePixelsPerUnit = 100.0f;
    float fallbackScreenDpi = 96.0f;
    float defaultSpriteDpi = 96.0f;

    float ComputeScaleFactor(Vector2 screenSize, float screenDpi) const;
    // Applies the scale to the canvas now (the UI system also does so every frame).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades, disables or lets the pointer through a whole branch of the interface.
class CanvasGroup final : public Behaviour, public Fadeable {
public:
    float alpha() const { return alpha_; }
    float GetAlpha() const override { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha) override;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The product of the enabled groups from `t` upwards (to one that ignores its parents).
    static float EffectiveAlpha(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);

protected:
    void OnAttached() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
