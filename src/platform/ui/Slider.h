#pragma once
// Sliders (a value between a minimum and a maximum, dragged along a track) and scrollbars
// (a handle of some size along a track, the position of a scroll view).
#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float minValue() const { return min_; }
    void SetMinValue(float value);
    float maxValue() const { return max_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // Clamped to [min, max] and rounded when whole numbers are asked for.
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    UiEvent<float> onValueChanged;

    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    // The fill stretches from the start of its parent to the value; the handle sits at it.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    Vector2 offset_;
};

class Scrollbar final : public Selectable,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler {
public:
    // Position in [0, 1], in steps when numberOfSteps > 1.
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // Fraction of the track the handle covers, in [0, 1].
    float size() const { return size_; }
    void SetSize(float size);
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);
    UiEvent<float> onValueChanged;

    // A press on the track beside the handle moves it one handle length towards the pointer.
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    // The value that puts the handle's centre (less the drag offset) under the pointer.
    bool ValueAt(const PointerEventData& eventData, Vector2 offset, float& out) const;
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> handleRect_;
    Vector2 offset_;
};

}  // namespace eng
