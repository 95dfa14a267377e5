#pragma once
// A scroll view: its content moves inside a viewport when dragged, keeps moving with inertia,
// springs back (elastic) or stops (clamped) at the edges, and drives its scrollbars.
//
// Derivable: the handlers are virtual, and a subclass that overrides them calls these ones.
// A drag that runs mostly along an axis this view does not scroll is handed to the nearest
// drag handler above it (a vertical list inside a horizontal pager turns the pages when swiped
// sideways), unless forwardCrossAxisDrags is switched off.
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSystem.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IUiTick {
public:
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    // The visible area; this object's own rectangle when not set.
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1.0f;   // content units per wheel step
    bool forwardCrossAxisDrags = true;

    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    // Called with the normalized position whenever the content moved.
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // The drag in progress was handed to a view above.
    bool routedToParent() const { return static_cast<bool>(routedTo_); }

    // 0 at the left/bottom end of the content, 1 at the right/top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Content bounds and view bounds in the viewport's local space.
    Rect contentBounds() const;
    Rect viewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;
    // Moves the content by velocity and spring; the UI system calls it in its LateUpdate.
    void UiTick(float unscaledDeltaTime) override;

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetContentAnchoredPosition(Vector2 position);
    // How far the content must move to be back within bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    void SetNormalizedPosition(float value, int axis);
    void BindScrollbar(Handle<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis);
    void UpdateBounds();
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    bool ShouldForward(const PointerEventData& eventData) const;
    static float RubberDelta(float overStretching, float viewSize);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Handle<Scrollbar> horizontalScrollbar_;
    Handle<Scrollbar> verticalScrollbar_;
    int horizontalListener_ = 0;
    int verticalListener_ = 0;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Handle<GameObject> routedTo_;
    Rect contentBounds_;
    Rect viewBounds_;
    Rect prevContentBounds_;
    Rect prevViewBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    bool updatingScrollbars_ = false;
};

}  // namespace eng
