#pragma once
// The damageable unit of every fighter: here only what the battle hub, the mode handlers, the
// hero's steering and the follow camera read of it. The combat layer completes it.
#include "platform/Engine.h"

class DetectorHandler : public eng::Behaviour {
public:
    bool isInvincible = false;
    bool isBuffInvincible = false;
    int teamIndex = 0;
    bool isDead = false;
    // The unit carries an enemy controller, so pausing the battle freezes it.
    bool hasEnemyAI = false;
    float currentHp = 0;
    float MaxHp = 0;
    // A special magic skill is running.
    bool isUsingSkill = false;
    // The hero may turn; run states and the shooter switching off set it, some clips clear it.
    bool canRotate = true;
    bool isSprintAttack = false;

    virtual bool IsDead() const { return isDead; }
};
