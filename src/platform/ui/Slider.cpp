/*
 * Turns pointer input and property changes into a clamped value, and shows that value by moving
 * the anchors of a fill or handle rectangle. In both Slider and Scrollbar a value change goes
 * through Set, which rejects non-finite input, limits the value, stores it, redraws and only then
 * notifies. Dragging runs the mapping backwards: a pointer position becomes a distance along the
 * track, then a value for Set. offset_ links a press to the drag that follows, so it has to be
 * settled before OnDrag reads it.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
int AxisOfDirection(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
// True when the value grows against the axis, leftwards on x or downwards on y; callers then
// mirror a fraction t to 1 - t.
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Anchors a rectangle over the whole parent except along `axis`, where it spans [from, to].
void SpanAlongAxis(RectTransform* rect, int axis, float from, float to) {
    Vector2 min(0, 0), max(1, 1);
    AxisOf(min, axis) = from;
    AxisOf(max, axis) = to;
    // UpdateVisuals often runs with nothing moved, so the anchors are compared first to avoid a
    // needless write.
    if (rect->anchorMin() != min || rect->anchorMax() != max) rect->SetAnchors(min, max);
}
}  // namespace

// ---- Slider ----

int Slider::axis() const { return AxisOfDirection(direction_); }
bool Slider::reversed() const { return Reversed(direction_); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    float v = Mathf::Clamp(value, min_, max_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    float v = ClampValue(value);
    // Comparing after the clamp means a request beyond the limit is no change once the limit is
    // reached. It also ends the loop when a listener sets the same value again.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its relative position has moved. With value
    // 5, going from the range 0..10 to -10..10 shifts the normalized value from 0.5 to 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // A range of practically no width has no meaningful fraction, so it reads as 0 instead of
    // dividing by almost nothing.
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

// Goes through SetValue, so whole-number rounding and notification apply: 0.72 on 0..10 gives 7.2,
// stored as 7 with whole numbers on.
void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(min_, max_, value)); }

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        auto* image = dynamic_cast<Image*>(fill->gameObject()->GetComponent<Graphic>());
        // A filled image shows the value through its fill amount, so its rectangle is kept at full
        // length; shrinking that too would apply the value twice. Other fills are resized: n = 0.3
        // spans 0..0.3, or 0.7..1 when reversed.
        if (image && image->type() == ImageType::Filled) {
            image->SetFillAmount(n);
            SpanAlongAxis(fill, axis(), 0.0f, 1.0f);
        } else if (reversed()) {
            SpanAlongAxis(fill, axis(), 1.0f - n, 1.0f);
        } else {
            SpanAlongAxis(fill, axis(), 0.0f, n);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        float at = reversed() ? 1.0f - n : n;
        SpanAlongAxis(handle, axis(), at, at);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerButton::Left;
}

// Maps the pointer to a fraction of the track, which is the handle's parent, else the fill's
// parent, else the slider's own rectangle. On a track 200 long whose local x starts at -100, a
// pointer at x = 50 gives 150 / 200 = 0.75, or 0.25 when reversed. A track without length leaves
// the value alone.
void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get()) area = h->parentRect();
    if (!area) {
        if (RectTransform* f = fillRect_.get()) area = f->parentRect();
    }
    if (!area) area = rectTransform();
    Rect r = area->rect();
    float length = AxisOf(r.size(), axis());
    if (length <= 0.0f) return;
    Vector2 local;
    if (!area->ScreenPointToLocal(eventData.position, local)) return;
    local = local - r.position() - offset_;
    float t = Mathf::Clamp01(AxisOf(local, axis()) / length);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Reset before UpdateDrag, which subtracts it; an offset left from an earlier grab would shift
    // the jump.
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(eventData.position) && handle->ScreenPointToLocal(eventData.position, local)) {
        // grabbing the handle keeps it where it was grabbed; a press beside it jumps
        offset_ = local - handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(const PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

// ---- Scrollbar ----

int Scrollbar::axis() const { return AxisOfDirection(direction_); }
bool Scrollbar::reversed() const { return Reversed(direction_); }

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    float v = Mathf::Clamp01(value);
    // N steps leave N - 1 intervals: with 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25.
    // Requiring more than one step also keeps the divisor above zero.
    if (steps_ > 1) v = Mathf::Round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    if (!std::isfinite(size)) return;
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    // The handle can travel only over the part of the track it does not cover. With size 0.2,
    // value 0.5 moves it by 0.4 and it spans 0.4..0.6; reversed, value 0.25 spans 0.6..0.8.
    float movement = Mathf::Clamp01(value_) * (1.0f - size_);
    if (reversed()) {
        SpanAlongAxis(handle, axis(), 1.0f - movement - size_, 1.0f - movement);
    } else {
        SpanAlongAxis(handle, axis(), movement, movement + size_);
    }
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    // The handle is part of the condition because OnPointerDown and OnBeginDrag dereference it
    // without another check.
    return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerButton::Left && handleRect_;
}

bool Scrollbar::ValueAt(const PointerEventData& eventData, Vector2 offset, float& out) const {
    RectTransform* handle = handleRect_.get();
    RectTransform* container = handle ? handle->parentRect() : nullptr;
    if (!container) return false;
    Vector2 local;
    if (!container->ScreenPointToLocal(eventData.position, local)) return false;
    Rect area = container->rect();
    float length = AxisOf(area.size(), axis());
    float remaining = length * (1.0f - size_);
    // A handle as long as the track has nowhere to go, and the division below needs a positive
    // length. On failure out is left unset, so callers must test the result.
    if (remaining <= 0.0f) return false;
    // From the pointer to the handle's start is half a handle. With length 200 and size 0.2, a
    // pointer 100 along the track gives (100 - 20) / 160 = 0.5. The result may fall outside 0..1;
    // Set clamps it.
    float handleStart = AxisOf(local - offset - area.position(), axis()) - length * size_ * 0.5f;
    float t = handleStart / remaining;
    out = reversed() ? 1.0f - t : t;
    return true;
}

void Scrollbar::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!MayDrag(eventData) || handleRect_->ContainsScreenPoint(eventData.position)) return;
    float target;
    if (!ValueAt(eventData, {}, target)) return;
    // The step stops at the pointer instead of passing it. With size 0.2 and value 0.2, target 0.9
    // leads to 0.4, while target 0.25 leads to 0.25.
    float step = std::fmin(size_, std::fabs(target - value_));
    SetValue(value_ + (target > value_ ? step : -step));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(const PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    // Measured from where the press began, since the pointer may have moved before the drag
    // started. If the press missed the handle the offset stays zero, and the handle's centre goes
    // to the pointer.
    if (handle->ContainsScreenPoint(eventData.pressPosition) && handle->ScreenPointToLocal(eventData.pressPosition, local)) {
        offset_ = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(const PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    float v;
    if (ValueAt(eventData, offset_, v)) SetValue(v);
}

}  // namespace eng
