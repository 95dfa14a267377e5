#pragma once
// The press feedback of a button: it shrinks while held and bumps when clicked.
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

class UIClickEffect final : public eng::Behaviour {
public:
    eng::Handle<eng::RectTransform> alternativeTarget;
    float DefaultScale = 1.0f;
    float DefaultScaleY = 1.0f;
    float scaleEffect = 1.05f;
    float selectEffect = 0.9f;
    float scale = 1.0f;
    eng::Handle<eng::RectTransform> rt;
    bool callByCode = false;
    eng::Handle<eng::Button> targetButton;
    int leanId = 999999999;

    void SelectEffect();
    void PressEffect();
    void OnExitSuddenly();

protected:
    // Hooked at start rather than on creation, so that settings given after AddComponent count.
    void Start() override;
    void Update() override;

private:
    eng::Vector3 Rest(float factor) const { return {DefaultScale * factor, DefaultScaleY * factor, DefaultScale * factor}; }
};
