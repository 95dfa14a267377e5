#pragma once
// The hit volume of anything that hurts by touching: a blade, a sword wind, a burning patch, the
// damaging part of a sub-ball. It belongs to one attacking unit and turns trigger contacts into
// hit records for that unit's dispatch. A single-hit node hits each target once per activation;
// a many-hit node hits on entry and then again every `hitPerSec` seconds while the target stays.
#include <vector>

#include "battle/combat/ProtectedUnits.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

class DetectorNode : public eng::Behaviour {
public:
    // One collider inside a many-hit node and the time of its next periodic hit.
    struct Inside {
        eng::Handle<eng::Collider> collider;
        float nextHit = 0;
    };

    // The owner: the attacking unit whose hits these are; may be empty.
    eng::Handle<DetectorHandler> detectorHandler;
    bool isMultipleSameTarget = false;
    std::vector<DetectData> _targets;
    std::vector<Inside> _ManyHittargets;
    DamageType dmgType = DamageType::Satellite;
    bool isManyHit = false;
    // many-hit mode: seconds between two hits of the same collider
    float hitPerSec = 0;
    // above 0: the node's own damage; otherwise the owner's attack applies
    float dmg = 0;
    // many-hit mode: the earliest next periodic hit of any collider inside
    float CountTime = 0;
    bool isStarted = false;

    eng::Collider* myCollider();
    // The owner, or the owner a weapon's rig gave the weapon this node sits on.
    DetectorHandler* owner();
    void ResetDetector();
    void EnableDetector();
    void DisableDetector();
    void CodeToDisableDetector() { DisableDetector(); }
    bool HasTarget(const eng::Transform* target) const;
    void DamageGetHit(eng::GameObject* target, eng::Vector3 hitPosition);

protected:
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void Update() override;
    void OnEnable() override { _ManyHittargets.clear(); }
    void OnDisable() override { _ManyHittargets.clear(); }

private:
    bool IsOwnerObject(const eng::Collider* other);
    eng::Vector3 ClosestPoint(const eng::Collider& other) const;
    void PeriodicHit(eng::Collider& other);
    bool Listed(const eng::Collider* other) const;

    eng::Handle<eng::Collider> _collider;
};
