#pragma once
// A timer on effect objects: the object removes itself once `deathtimer` seconds have passed.
#include "platform/Engine.h"

class destroyMe final : public eng::Behaviour {
public:
    float deathtimer = 10;
    float timer = 0;

protected:
    void Update() override {
        timer += eng::Time::deltaTime();
        if (timer >= deathtimer) Destroy(gameObject());
    }
};
