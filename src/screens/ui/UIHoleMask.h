#pragma once
// A dark overlay with a round hole that closes in on a target rectangle (tutorial focus). The
// overlay's shader reads the hole's centre "_Center" and size "_Silder" in canvas units.
#include <array>

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

class UIHoleMask final : public eng::Behaviour {
public:
    static constexpr const char* kShader = "UI/HoleMask";

    eng::Handle<eng::RectTransform> target;
    eng::Handle<eng::Canvas> canvas;
    eng::Material material{kShader};
    float diameter = 0.0f;
    float current = 0.0f;
    std::array<eng::Vector3, 4> corners{};
    float yVelocity = 0.0f;

    void PlayHole();
    // The position's x and y as a screen point, in the canvas rectangle's local units.
    static eng::Vector2 WordToCanvasPos(const eng::Canvas& canvas, eng::Vector3 position);

protected:
    void Start() override;
    void Update() override;
};
