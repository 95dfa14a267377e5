#pragma once
// Lays a row of copies of a scene object when first switched on: fences, lanterns and stones
// set out at even steps from where the original stands.
#include "platform/Engine.h"

class SuperOnEnableClone final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> cloneObject;
    int cloneTimes = 0;
    eng::Vector3 distance;
    bool destroyMe = true;
    eng::Vector3 originalXYZ;

protected:
    void OnEnable() override;

private:
    // a copy that carries a cloner of its own lays no row of its own while a row is laid
    static inline int laying_ = 0;
};
