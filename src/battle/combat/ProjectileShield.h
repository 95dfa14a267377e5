#pragma once
// Damaging objects that are not bullets: the pair of satellites circling the hero close by (the
// guarding skill's shield), the element strike circling further out, one orbiting satellite, the
// short-lived sub-ball of the sub-ball volleys, skills and bosses, and the wall of fire that burns
// the hero standing in it. The circling itself is the animator's; these place the satellites and
// keep the whole object on its owner.
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

class DetectorHandler;
class DetectorNode;
class ProjectileDetector;
class WeaponHandler;
namespace eng {
class Animator;
}

enum class ElementType { None = 0, Fire = 1, Ice = 2, Light = 3, Poison = 4 };

class ProjectileSatellite : public eng::Behaviour {
public:
    eng::Handle<DetectorHandler> owner;
    ElementType elementType = ElementType::None;
    int damageValue = 0;
    bool isShieldOnly = false;

    // A quarter of the owner's melee and shooting attack together, as it is now.
    void Init();

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};

// What the shield and the strike share: an owner, two satellites, a contact that hands a shot to
// the owner's dispatch, and a group that goes as a whole.
class OrbitingPair : public eng::Behaviour {
public:
    float speed = 15;
    eng::Handle<DetectorHandler> owner;
    int carryDamage = 0;
    float rotation = 0;
    float virtualGraivity = 0;
    eng::Handle<ProjectileSatellite> shield_1, shield_2;

    void AssignSpeed(float value) { speed = value; }

protected:
    // Gives both satellites the owner and their fresh damage.
    void InitSatellites();
    // A contact with an object of one of the reacting tags becomes a shot of `carryDamage`.
    void HitOnContact(eng::Collider* other, bool playersToo);
    void FollowOwner(eng::Vector3 local1, eng::Vector3 local2);
};

class ProjectileShield : public OrbitingPair {
public:
    static std::vector<eng::Handle<ProjectileShield>> existingShield;
    float default_distance = 0.35f;
    // Also puts the shield and everything below it on the "PlayerShield" layer.
    void Init();

protected:
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override { HitOnContact(other, true); }
    void OnDestroy() override;
};

class ProjectileStrike : public OrbitingPair {
public:
    static std::vector<eng::Handle<ProjectileStrike>> existingShield;
    float default_distance = -1.5f;
    eng::Handle<eng::Animator> _anim;
    float floatingDistance = -1.2f;
    void Init() { InitSatellites(); }

protected:
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override { HitOnContact(other, false); }
    void OnDestroy() override;
};

class SubBallDetector : public eng::Behaviour {
public:
    eng::Handle<DetectorHandler> owner;
    eng::Handle<DetectorNode> detectNode;
    eng::Handle<ProjectileDetector> projectile;
    eng::Handle<WeaponHandler> dropExtra;
    float destroyTime = 0;

    void EnableDetector();
    void EnableExtraDetector();

protected:
    void Start() override;
    void OnDestroy() override;
};

class FireWallScript : public eng::Behaviour {
public:
    static constexpr float kTickSeconds = 0.2f;
    std::vector<eng::Handle<eng::Collider>> _ManyHittargets;
    float CountTime = 0;

protected:
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnEnable() override { _ManyHittargets.clear(); }
    void OnDisable() override { _ManyHittargets.clear(); }
    void Update() override;
};
