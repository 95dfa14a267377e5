/*
 * Scales a button's rectangle in answer to pointer events. Start picks the rectangle and hooks the
 * events; pointer down tweens to selectEffect, a click tweens to scaleEffect and back, and pointer
 * up returns to rest at once. The handlers share leanId, the tween to cancel, and scale, which
 * Update lowers frame by frame.
 */
#include "screens/ui/UIClickEffect.h"

#include <algorithm>

#include "platform/tween/Tween.h"
#include "platform/ui/EventTrigger.h"

void UIClickEffect::Start() {
    targetButton = GetComponent<eng::Button>();
    if (!targetButton) return;
    rt = alternativeTarget ? alternativeTarget.get() : dynamic_cast<eng::RectTransform*>(transform());
    // With callByCode set, no events are hooked and the owner calls the effects itself, but rt is
    // already chosen.
    if (callByCode) return;
    targetButton->onClick.AddListener([this] { PressEffect(); });
    auto* trigger = GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<eng::EventTrigger>();
    trigger->AddListener(eng::EventKind::PointerDown, [this](const eng::BaseEventData&) { SelectEffect(); });
    trigger->AddListener(eng::EventKind::PointerUp, [this](const eng::BaseEventData&) { OnExitSuddenly(); });
}

void UIClickEffect::SelectEffect() {
    if (!targetButton || !targetButton->interactable() || !rt) return;
    scale = selectEffect;
    eng::Tween::Cancel(leanId);
    leanId = eng::Tween::Scale(rt.get(), Rest(scale), 0.08f).id();
}

void UIClickEffect::PressEffect() {
    if (!rt) return;
    scale = scaleEffect;
    eng::Tween::Cancel(rt.get());
    leanId = eng::Tween::Scale(rt.get(), Rest(scale), 0.1f)
                 .SetLink(gameObject())
                 .OnComplete([this] {
                     // The return tween's id replaces the first one, so a release or new press can
                     // cancel this half too.
                     if (rt) leanId = eng::Tween::Scale(rt.get(), Rest(1.0f), 0.05f).id();
                 })
                 .id();
}

void UIClickEffect::OnExitSuddenly() {
    eng::Tween::Cancel(leanId);
    scale = 1.0f;
    if (rt) rt->SetLocalScale(Rest(1.0f));
}

void UIClickEffect::Update() {
    if (scale <= DefaultScale || !rt) return;
    // With the default values a click's 1.05 becomes 1.02, then stops at 1.
    scale = std::max(DefaultScale, scale - 0.03f);
    rt->SetLocalScale(Rest(scale));
}
