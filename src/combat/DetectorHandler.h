#pragma once
// The damageable unit of every fighter: its statistics (through AbilitiesData), the flags that
// decide whether a hit lands, and the operations that hits, buffs and pickups call. Zombies,
// shielded enemies, pets, protected items, objects and the build model derive from it and
// override the virtual operations.
#include "combat/AbilitiesData.h"
#include "platform/core/Math.h"

class BuffDetectorHandler;

class DetectorHandler : public AbilitiesData {
public:
    bool isInvincible = false;
    bool isBuffInvincible = false;
    bool isUndead = false;
    bool isDead = false;
    // The unit carries an enemy controller, so pausing the battle freezes it.
    bool hasEnemyAI = false;
    bool isUsingSkill = false;
    bool canRotate = true;
    bool isSprintAttack = false;
    float toRoar = 0;
    float ori_GetHitLayerValue = 1;

    virtual bool IsDead() const { return isDead; }
    // The unit's current animation makes it ignore a hit of that move.
    virtual bool IsInvincibleAnimation(SkillTreeType /*skilltree*/) const { return false; }
    // Takes one hit; the base unit lowers its hit points and dies once at 0.
    virtual void GetHit(DamageInfo in_damageInfo, eng::Vector3 in_hitPosition, DetectorHandler* in_attacker);
    // Slows the unit's enemy controller to the ratio of its base speed; false when it has none.
    virtual bool SlowController(float ratio);
    // Shows the current hit points on the unit's hp bar; the bar comes with the battle screens.
    virtual void RefreshHpBar() {}
    // A positive percentage heals that share of the missing hit points; a flat amount heals it
    // whole. Never above the maximum.
    void AddHp(float amount, bool percentage);
    // Called once when the hit points reach 0.
    virtual void OnDead() {}

    // The buff list of the unit, added on first use.
    BuffDetectorHandler* buffDetector();

private:
    BuffDetectorHandler* buffDetector_ = nullptr;
};
