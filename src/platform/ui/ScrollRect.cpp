/*
 * Moves content under a view by drag, wheel, normalized position, inertia and spring, and mirrors
 * the result into the scrollbars. The drag and wheel handlers place the content at once; UiTick
 * does the motion that takes time, estimates the drag velocity and reports changes.
 * CalculateOffset reads the cached bounds, so UpdateBounds has to run before it and again after a
 * move. Scrollbars feed back through SetNormalizedPosition, with updatingScrollbars_ breaking the
 * loop. The prev fields hold what was last reported, and clearing hasPrev_ forces a report on the
 * next tick that has content.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

namespace eng {

namespace {
float& At(Vector2& v, int axis) { return AxisOf(v, axis); }
float At(const Vector2& v, int axis) { return AxisOf(v, axis); }
bool SameRect(const Rect& a, const Rect& b) { return a == b; }
}  // namespace

void ScrollRect::OnAttached() { EnsureRectTransform(gameObject()); }

void ScrollRect::OnEnable() { World::Get().GetSystem<UiSystem>().AddTick(this); }

void ScrollRect::OnDisable() {
    World::Get().GetSystem<UiSystem>().RemoveTick(this);
    dragging_ = false;
    routedTo_.reset();
    velocity_ = {};
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::Of(transform());
}

// Unhooks the bar in the slot first, so a replaced bar no longer scrolls this view; a null
// scrollbar just unbinds.
void ScrollRect::BindScrollbar(Handle<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis) {
    if (Scrollbar* old = slot.get()) old->onValueChanged.RemoveListener(listener);
    slot = scrollbar;
    if (scrollbar) {
        Handle<ScrollRect> self = this;  // the bar may outlive the view
        listener = scrollbar->onValueChanged.AddListener([self, axis](float v) {
            if (self && !self->updatingScrollbars_) self->SetNormalizedPosition(v, axis);
        });
    }
    hasPrev_ = false;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    BindScrollbar(horizontalScrollbar_, horizontalListener_, scrollbar, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    BindScrollbar(verticalScrollbar_, verticalListener_, scrollbar, 1);
}

Rect ScrollRect::viewBounds() const {
    RectTransform* view = viewRect();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* view = viewRect();
    if (!c || !view) return {};
    auto corners = c->GetWorldCorners();
    Vector3 p = view->InverseTransformPoint(corners[0]);
    float xmin = p.x, xmax = p.x, ymin = p.y, ymax = p.y;
    for (const auto& w : corners) {
        Vector3 q = view->InverseTransformPoint(w);
        xmin = std::min(xmin, q.x);
        xmax = std::max(xmax, q.x);
        ymin = std::min(ymin, q.y);
        ymax = std::max(ymax, q.y);
    }
    // content smaller than the view keeps its place by its pivot, not at an edge
    Rect vb = viewBounds();
    Vector2 pivot = c->pivot();
    // A view 400 wide with content 300 wide and pivot 0.5 has an excess of 100, which widens the
    // bounds by 50 on each side. A pivot y of 1 puts all the vertical excess below, so short
    // content rests at the top.
    float excessX = vb.width - (xmax - xmin);
    if (excessX > 0) {
        xmin -= excessX * pivot.x;
        xmax += excessX * (1.0f - pivot.x);
    }
    float excessY = vb.height - (ymax - ymin);
    if (excessY > 0) {
        ymin -= excessY * pivot.y;
        ymax += excessY * (1.0f - pivot.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

void ScrollRect::UpdateBounds() {
    viewBounds_ = viewBounds();
    contentBounds_ = contentBounds();
}

// An axis that does not scroll gets zero. With a view from 0 to 400 and content from -50 to 750, a
// delta of 80 puts the left edge at 30, so offset.x is -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb = contentBounds_, vb = viewBounds_;
    Vector2 min = cb.min() + delta, max = cb.max() + delta;
    if (horizontal_) {
        if (min.x > vb.xMin()) {
            offset.x = vb.xMin() - min.x;
        } else if (max.x < vb.xMax()) {
            offset.x = vb.xMax() - max.x;
        }
    }
    if (vertical_) {
        if (max.y < vb.yMax()) {
            offset.y = vb.yMax() - max.y;
        } else if (min.y > vb.yMin()) {
            offset.y = vb.yMin() - min.y;
        }
    }
    return offset;
}

// Damps an overshoot so that it approaches viewSize but never reaches it: 100 past the edge of a
// 400 view gives 1 - 1 / 1.1375, about 0.121, or 48 units. The sign is kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// An axis that does not scroll keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position.x == current.x && position.y == current.y) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

// Scrolled distance over hidden length: content 1000 wide in a view 400 wide, starting 150 left of
// it, gives 150 / 600 = 0.25. Content that fits has no hidden length to divide by, so it yields 0
// or 1.
float ScrollRect::horizontalNormalizedPosition() const {
    Rect cb = contentBounds(), vb = viewBounds();
    if (cb.width <= vb.width || Mathf::Approximately(cb.width, vb.width)) return vb.xMin() > cb.xMin() ? 1.0f : 0.0f;
    return (vb.xMin() - cb.xMin()) / (cb.width - vb.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect cb = contentBounds(), vb = viewBounds();
    if (cb.height <= vb.height || Mathf::Approximately(cb.height, vb.height)) return vb.yMin() > cb.yMin() ? 1.0f : 0.0f;
    return (vb.yMin() - cb.yMin()) / (cb.height - vb.height);
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Finds where the content's min edge belongs and shifts the anchored position by the difference.
// With 600 hidden, a view min of 0 and a value of 0.25, that edge goes to -150. The value is not
// clamped to 0..1, and the axis moves even if dragging along it is switched off.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    float contentMin = At(viewBounds_.min(), axis) - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    float target = At(anchored, axis) + contentMin - At(contentBounds_.min(), axis);
    if (std::fabs(At(anchored, axis) - target) > 0.01f) {
        At(anchored, axis) = target;
        c->SetAnchoredPosition(anchored);
        At(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

// Judges by the whole path since the press, or by the last delta when that is zero. A
// vertical-only view forwards a path of (30, 10); an exact diagonal stays here.
bool ScrollRect::ShouldForward(const PointerEventData& eventData) const {
    if (!forwardCrossAxisDrags) return false;
    Vector2 d = eventData.position - eventData.pressPosition;
    if (d.sqrMagnitude() == 0.0f) d = eventData.delta;
    float ax = std::fabs(d.x), ay = std::fabs(d.y);
    return (!horizontal_ && ax > ay) || (!vertical_ && ay > ax);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
    routedTo_.reset();
    if (ShouldForward(eventData)) {
        // Starts at the parent, since this view handles begin-drag itself and would be found
        // first. With no handler above, the drag stays here.
        Transform* above = transform()->parent();
        if (GameObject* target = ExecuteEvents::GetEventHandler<IBeginDragHandler>(above ? above->gameObject() : nullptr)) {
            routedTo_ = target;
            PointerEventData data = eventData;
            // The target gets the potential-drag call ahead of its begin call; a ScrollRect there
            // uses it to stop its own motion.
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(target, data);
            ExecuteEvents::Execute<IBeginDragHandler>(target, data);
            return;
        }
    }
    RectTransform* view = viewRect();
    if (!view) return;
    UpdateBounds();
    pointerStartLocal_ = {};
    view->ScreenPointToLocal(eventData.position, pointerStartLocal_);
    if (RectTransform* c = content_.get()) contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (routedTo_) {
        PointerEventData data = eventData;
        ExecuteEvents::Execute<IDragHandler>(routedTo_.get(), data);
        return;
    }
    if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    Vector2 local;
    if (!view || !c || !view->ScreenPointToLocal(eventData.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not the last event, so the rubber-band damping below
    // does not compound between events.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // The offset has just put the content at the edge; taking back the damped part lets it pass,
    // by less than the pointer did.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
    if (routedTo_) {
        PointerEventData data = eventData;
        // Cleared before the call, so routedToParent() is already false when the target's handler
        // runs.
        GameObject* target = routedTo_.get();
        routedTo_.reset();
        ExecuteEvents::Execute<IEndDragHandler>(target, data);
        return;
    }
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    RectTransform* c = content_.get();
    if (!isActiveAndEnabled() || !c) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;  // the wheel turned up shows what is above
    // With one scrolling axis, the larger wheel component drives it, so a sideways wheel also
    // moves a vertical list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; the spring in UiTick brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::UiTick(float dt) {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    if (dt > 0.0f) {
        if (!dragging_ && (offset.sqrMagnitude() > 0.0f || velocity_.sqrMagnitude() > 0.0f)) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Out of bounds, the spring replaces inertia on that axis and works with inertia
                // off too. It starts from the current velocity, so a fling slows and turns instead
                // of stopping dead.
                if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float speed = At(velocity_, axis);
                    float from = At(c->anchoredPosition(), axis);
                    At(position, axis) = Mathf::SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    At(velocity_, axis) = speed;
                } else if (inertia) {
                    // The power makes the decay independent of frame rate: at 0.135, one step of a
                    // second or two of half a second both leave 13.5 percent. The cut below 1 lets
                    // the motion end.
                    At(velocity_, axis) *= std::pow(decelerationRate, dt);
                    if (std::fabs(At(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
                    At(position, axis) += At(velocity_, axis) * dt;
                } else {
                    At(velocity_, axis) = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                offset = CalculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        // Blends towards the speed since the last tick, by a fifth when dt is 0.02, so a pause
        // before release fades the fling. prevPosition_ must still be the old position here, hence
        // UpdatePrevData comes later.
        if (dragging_ && inertia) {
            Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
        }
    }
    Vector2 position = c->anchoredPosition();
    // Bounds count too: a resized view or grown content changes the bars without moving the
    // content.
    if (!hasPrev_ || !SameRect(viewBounds_, prevViewBounds_) || !SameRect(contentBounds_, prevContentBounds_) ||
        position.x != prevPosition_.x || position.y != prevPosition_.y) {
        UpdateScrollbars(offset);
        // Stored before listeners run, so a move made by one of them shows up as a change on the
        // next tick.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

// A bar shrinks while its content is past an edge: a 400 view over 1000 of content gives 0.4, but
// 0.3 when the content is 100 out. Empty content gives a full bar.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    updatingScrollbars_ = true;
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        float size = contentBounds_.width > 0 ? Mathf::Clamp01((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width) : 1.0f;
        h->SetSize(size);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        float size = contentBounds_.height > 0 ? Mathf::Clamp01((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height) : 1.0f;
        v->SetSize(size);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content_.get()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

}  // namespace eng
