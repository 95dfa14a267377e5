#pragma once
// The damageable unit, as far as the hero's movement and camera read it: whether a special
// skill runs, whether the hero may turn, whether a sprint attack runs and whether it is dead.
// The hit pipeline joins this class later; its kinds derive from it.
#include "platform/core/Component.h"

class DetectorHandler : public eng::Behaviour {
public:
    bool isUsingSkill = false;
    bool canRotate = true;
    bool isSprintAttack = false;
    bool isDead = false;

    virtual bool IsDead() { return isDead; }
};
