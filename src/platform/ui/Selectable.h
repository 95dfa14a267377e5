#pragma once
// Widgets the player presses: the selectable base (interactable, colour-tint states), buttons,
// toggles and toggle groups. Subclasses that override the lifecycle hooks call these ones.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSystem.h"

namespace eng {

class Graphic;
class ToggleGroup;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class SelectableTransition { None, ColorTint };

// Tints of the target graphic by state; a fade of fadeDuration (unscaled seconds) between them.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    Color ForState(SelectionState state) const;
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IUiTick {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every enabled canvas group above it allow interaction.
    bool IsInteractable() const;

    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // Canvas groups change without notice: the state is checked once per frame.
    void UiTick(float unscaledDeltaTime) override;

protected:
    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);
    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }

private:
    SelectionState ComputeState() const;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
    Handle<Graphic> targetGraphic_;
};

// Calls its click listeners when tapped (pressed and released on it without a drag away).
class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(const PointerEventData& eventData) override;
    // Clicks it from code, when it is active and interactable.
    void Press();
};

// An on/off switch; in a group, switching one on switches the others off.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    UiEvent<bool> onValueChanged;

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);
    // The check mark: shown (alpha 1) when on, hidden (alpha 0) when off.
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);
    float graphicFadeDuration = 0.1f;

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
};

class ToggleGroup final : public Behaviour {
public:
    // When false, the last toggle on cannot be switched off.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // One toggle on when switching off is not allowed, and never more than one.
    void EnsureValidState();
    int toggleCount() const;

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> Toggles() const;
    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace eng
