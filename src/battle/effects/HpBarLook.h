#pragma once
// The plain look of a floating hp bar: a dark back, the trailing fill and the fill as flat quads
// that face the camera with the bar. It redraws from the bar's fills every frame.
#include "platform/Engine.h"

class HpBarHandler;

class HpBarLook final : public eng::Behaviour {
public:
    static constexpr float kWidth = 1.2f;
    static constexpr float kHeight = 0.14f;
    eng::Color fillColor{0.9f, 0.15f, 0.15f, 1.0f};
    eng::Color purpleColor{0.65f, 0.25f, 0.95f, 1.0f};
    eng::Color trailColor{1.0f, 0.85f, 0.35f, 1.0f};
    eng::Color backColor{0.08f, 0.08f, 0.08f, 0.85f};

    eng::Handle<eng::Transform> fill;
    eng::Handle<eng::Transform> trail;

    // Builds the three quads under the bar's object.
    static void Build(eng::GameObject& root, eng::Color fillColor);
    // A whole bar template: the handler with its hit-point group (the quads and the number),
    // the normal and the purple marks, the dark icon and, for the hero, the time-attack timer
    // group, hidden until the mode shows it.
    static void BuildTemplate(eng::GameObject& root, eng::Color fillColor, bool hero);

protected:
    void LateUpdate() override;
};
