#pragma once
// The damageable unit of every fighter: here only what the battle hub and the mode handlers
// read of it (invincibility flags, team, death). The combat layer completes it.
#include <algorithm>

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
    // Base and extra attacks and the attack-speed factor, as the battle skills change them.
    float atk = 0;
    float shootAtk = 0;
    float extraAtk = 0;
    float extraShootAtk = 0;
    float attackSpeed = 1;

    virtual bool IsDead() const { return isDead; }
    // Heals by `amount`, never above the maximum and never by a negative amount.
    void RegenHp(float amount, bool showText) {
        (void)showText;
        if (amount > 0) currentHp = std::min(MaxHp, currentHp + amount);
    }
};
