#pragma once
// Spins an interface element about the axis facing the viewer at a steady speed.
#include "platform/Engine.h"

class TheRotate2D final : public eng::Behaviour {
public:
    float speed = 0.0f;  // degrees per second

protected:
    void Update() override {
        eng::Transform* rect = transform();
        rect->SetLocalEulerAngles({0.0f, 0.0f, rect->localEulerAngles().z + speed * eng::Time::deltaTime()});
    }
};
