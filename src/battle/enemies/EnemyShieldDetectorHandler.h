#pragma once
// The enemy shields. EnemyShieldDetectorHandler is a breakable shield: a unit of its own on a
// shield object of an enemy, hit like an enemy, untouched by hits that come from no attacker
// (the scenery's). QV_EnemyShield is a timed shot shield: while its effect object is on, its
// enemy's controller blocks the hero's shots, for `effectTime` seconds from each switch-on.
#include <optional>

#include "battle/combat/DetectorHandler.h"

class EnemyAIController;

namespace enemy_bodies {
// A broken or dead body: its hp bar (the boss bar when it has one) goes now, and `seconds` later
// its rigid body turns kinematic and its collider switches off. The step is bound to the unit's
// object, so it never runs once the object is gone.
void DropBody(DetectorHandler& unit, float seconds);
}  // namespace enemy_bodies

class EnemyShieldDetectorHandler final : public DetectorHandler {
public:
    static constexpr float kDropSeconds = 0.5f;

    void GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, std::optional<DamageInfo> damageInfo,
                bool mustGetHit = false) override;
    // Called by the shield's break animation: the bar goes, and a moment later the shield stops
    // colliding.
    void DelayDropItem();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class QV_EnemyShield final : public eng::Behaviour {
public:
    eng::Handle<EnemyAIController> enemyAIController;
    float effectTime = 0;

protected:
    void OnEnable() override;
};
