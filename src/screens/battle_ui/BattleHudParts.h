#pragma once
// Two small parts of the battle HUD: the fade its clips "FadeOut025s" and "FadeIn025s" start,
// which runs on unscaled time so that it finishes while the battle is paused, and the HUD's
// movement stick, which takes over from the battle input's undrawn stick once it wakes.
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"

class HudGroupFader final : public eng::Behaviour {
public:
    eng::Handle<eng::CanvasGroup> group;
    float seconds = 0.25f;
    float target = 1.0f;

    void FadeTo(float alpha) { target = alpha; }

protected:
    void Awake() override;
    void Update() override;
};

class HudJoystickBinder final : public eng::Behaviour {
public:
    eng::Handle<eng::Joystick> stick;

    // Makes `stick` the one the hero steers by, retiring the stick it replaces.
    void Bind();

protected:
    void OnEnable() override { Bind(); }
};
