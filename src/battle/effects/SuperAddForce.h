#pragma once
// Two small scene behaviours of pushed props: a push along a direction object's forward axis,
// and a direction object that turns toward the hero whenever it is enabled.
#include "platform/Engine.h"

class SuperAddForce final : public eng::Behaviour {
public:
    float force = 0;
    // whose forward axis the push follows; this object when absent
    eng::Handle<eng::GameObject> direction;
    // the body pushed; the one on this object when absent
    eng::Handle<eng::GameObject> target;

    void AddForce();
};

class SuperLookAtPlayer final : public eng::Behaviour {
public:
    // Turns about the vertical axis only, to face the hero at its own height.
    void Look();

protected:
    void Start() override { Look(); }
    void OnEnable() override { Look(); }
};
