#pragma once
// The transform of interface objects: a rectangle placed by anchors in its parent's rectangle.
//
// Coordinates: under a screen-space canvas, world units are screen pixels with the origin at
// the bottom-left corner of the screen and y up (the canvas places its own rectangle so);
// local rectangles are around the pivot, y up, as the game's engine has them.
#include "platform/tween/TweenTargets.h"
#include <array>
#include <functional>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Clipper;
class Graphic;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// Reads and writes a Vector2 component by axis index (0 = x, 1 = y).
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

class RectTransform final : public Transform, public Anchorable {
public:
    // The rect transform behind a transform, or null; cheaper than a dynamic cast (the class
    // is final), for the walks over the interface tree.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    // Position of the pivot from the anchors' reference point. Kept when the parent resizes.
    Vector2 anchoredPosition() const;
    Vector2 GetAnchoredPosition() const override { return anchoredPosition(); }
    void SetAnchoredPosition(Vector2 value) override;
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    // Size beyond the span of the anchors (the plain size when both anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space (around the pivot).
    Rect rect() const;
    // The same, given the size of the parent's rectangle (a walk down the tree knows it).
    Rect RectIn(Vector2 parentSize) const;
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Screen-space bounds of the world corners (screen-space canvases: world = screen pixels).
    Rect screenRect() const;

    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The local point under a screen point (pixels, origin bottom-left); false when the
    // rectangle is seen edge-on.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    RectTransform* parentRect() const;
    // The nearest canvas at or above this object (enabled or not), or null.
    Canvas* canvas() const;
    // Bumped whenever anchors, pivot or size change; the layout pass watches it.
    unsigned geometryVersion() const { return geometryVersion_; }

    // The interface parts of this object, kept here so that hit tests and drawing need no
    // component search. Set by the parts themselves.
    Graphic* graphic() const;
    CanvasGroup* canvasGroup() const;
    Canvas* ownCanvas() const;
    Clipper* clipper() const;
    void SetPart(Graphic* graphic);
    void SetPart(CanvasGroup* group);
    void SetPart(Canvas* canvas);
    void SetPart(Clipper* clipper);

    // For layout groups: anchors both corners at the parent's top-left, sets the size along
    // `axis` (when size >= 0) and places the rectangle `pos` in from that corner. Writes
    // nothing when it is already so.
    void SetFromParentTopLeft(int axis, float pos, float size);

    // The root canvas drives its own rectangle from the screen.
    void DriveFromCanvas(Vector2 size, Vector3 worldCenter, float scale);

protected:
    void OnParentChanged() override;

private:
    Vector2 AnchorReference() const;
    // Re-reads anchoredPosition from localPosition when something moved the object directly.
    void Settle() const;
    // Writes localPosition from anchoredPosition under the current parent rectangle.
    void Apply();
    // Runs `change` keeping the anchored positions of this object and every rect below it.
    void ChangeGeometry(const std::function<void()>& change);
    void Collect(std::vector<RectTransform*>& out);
    void Touched();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchored_;
    mutable Vector3 synced_;  // localPosition as last written or read
    mutable bool initialized_ = false;
    unsigned geometryVersion_ = 0;

    Handle<Graphic> graphic_;
    Handle<CanvasGroup> group_;
    Handle<Canvas> canvas_;
    Handle<Clipper> clipper_;
};

// Helpers on screen points and rectangles, as the game's engine names them.
struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint) {
        return rect.ScreenPointToLocal(screenPoint, localPoint);
    }
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
        return rect.ContainsScreenPoint(screenPoint);
    }
};

// The rect transform of an object, swapping it in when the object still has a plain one.
RectTransform* EnsureRectTransform(GameObject* object);

}  // namespace eng
