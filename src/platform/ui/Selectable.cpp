/*
 * Turns pointer events and interactability into a tint, and builds buttons, toggles and exclusive
 * toggle groups on that. Pointer handlers only record flags and call EvaluateAndTransition, which
 * derives the state afresh; UiTick repeats this to catch changes that send no event. Each change
 * of a toggle's value goes through Toggle::Set, which asks the group whether switching off is
 * allowed and tells it about switching on. The group then calls Set on its other toggles, so the
 * two classes call each other and the order of steps in Set matters.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace eng {

Color ColorBlock::ForState(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal: return normalColor;
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Selected: return selectedColor;
        case SelectionState::Disabled: return disabledColor;
    }
    return normalColor;
}

// ---- Selectable ----

void Selectable::OnAttached() { EnsureRectTransform(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    World::Get().GetSystem<UiSystem>().AddTick(this);
    // Instant also forces the tint onto the graphic when the state has not changed.
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    World::Get().GetSystem<UiSystem>().RemoveTick(this);
    pointerInside_ = false;
    pointerDown_ = false;
    state_ = SelectionState::Normal;
    // Called directly because EvaluateAndTransition does nothing on an inactive widget, and
    // ComputeState would give Disabled for one that is not interactable.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(transform()); }

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    EvaluateAndTransition(true);
}

// The order is the priority: a widget pressed and then left by the pointer still counts as Pressed
// until the button is released, and Disabled hides both flags.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// An unchanged state stops here, or the check in every tick would restart the fade. An instant
// call goes through regardless, which SetTargetGraphic needs to tint a new graphic.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    SelectionState next = ComputeState();
    if (next == state_ && !instant) return;
    state_ = next;
    DoStateTransition(next, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    g->CrossFadeColor(colors.ForState(state) * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::UiTick(float) { EvaluateAndTransition(false); }

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Recorded even when not interactable, so a widget enabled while held down shows as Pressed.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

// ---- Button ----

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

ToggleGroup* Toggle::group() const { return group_.get(); }
Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

// While inactive, only the group is stored, and OnEnable registers later. Setting the same group
// again is harmless, as RegisterToggle ignores duplicates.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get(); old && old != group) old->UnregisterToggle(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        // a toggle that joins switched on wins over the one that was on
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
    PlayEffect(true);
}

// isOn_ survives disabling, so a toggle that comes back switched on turns off whichever one took
// its place.
void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (!value && grouped && !g->allowSwitchOff()) {
        auto on = g->ActiveToggles();
        bool another = std::any_of(on.begin(), on.end(), [&](Toggle* t) { return t != this; });
        if (!another) return;  // the group keeps one toggle on
    }
    // Must be set before the group is told. When B goes on while A is on, A's own Set(false) looks
    // for another active toggle and finds B; otherwise A would refuse to go off. A's listeners
    // therefore hear false before B's hear true.
    isOn_ = value;
    if (value && grouped) g->NotifyToggleOn(this, notify);
    PlayEffect(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic_.get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : graphicFadeDuration);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

std::vector<Toggle*> ToggleGroup::Toggles() const {
    // Builds a fresh list, so callbacks that register or unregister toggles do not disturb a
    // caller's loop over it.
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.get(); t && !t->IsDestroyPending()) out.push_back(t);
    return out;
}

int ToggleGroup::toggleCount() const { return static_cast<int>(Toggles().size()); }

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& h : toggles_)
        if (h.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

// Also sweeps out handles whose toggle is gone.
void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Handle<Toggle>& h) { return !h || h.get() == toggle; }),
                   toggles_.end());
}

// Expects the given toggle to be on already; if not, a group that forbids switching off keeps its
// last active one.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Toggles()) {
        if (t == toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool oldAllow = allowSwitchOff_;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = oldAllow;
}

// Registration order decides: with none on, the first toggle is switched on if one is required;
// with A, B and C on, only A stays. Listeners are notified of these changes.
void ToggleGroup::EnsureValidState() {
    auto toggles = Toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) {
        bool oldAllow = allowSwitchOff_;
        allowSwitchOff_ = true;
        on[i]->SetIsOn(false);
        allowSwitchOff_ = oldAllow;
    }
}

}  // namespace eng
