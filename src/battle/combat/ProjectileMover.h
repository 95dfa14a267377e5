#pragma once
// One bullet in flight, made by a shooter that stays its sender. It flies straight, spins, weaves,
// homes in or is lobbed; on touching a unit it hands a hit to its owner's dispatch and then
// explodes, pierces or ricochets to the next enemy; on a wall it explodes or bounces; it breaks
// crates and chests; after 5 s it explodes on its own. Every live bullet is in `allbullet`, so
// that a stage change can clear them all.
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

class DetectorHandler;
class DetectorNode;
class ProjectileDetector;

class ProjectileMover : public eng::Behaviour {
public:
    // Battle skills that shape a hero bullet's contacts.
    static constexpr int kRicochetSkill = 5;
    static constexpr int kPiercingShotSkill = 7;
    static constexpr int kBouncyWallSkill = 8;
    static constexpr float kLifeSeconds = 5.0f;
    // The homing turn, in degrees per second of flight.
    static constexpr float kHomingDegreesPerSecond = 120.0f;
    static constexpr float kHomingDelaySeconds = 0.75f;

    float speed = 15;
    float hitOffset = 0;
    bool UseFirePointRotation = false;
    eng::Vector3 rotationOffset;
    eng::Prefab hit;
    eng::Prefab flash;
    // a damaging object (a weapon with a hit node) left on the ground where the bullet explodes
    eng::Prefab dropExtra;
    std::vector<eng::Handle<ProjectileDetector>> extraDetector;
    float extraShootPerTime = 0;
    eng::Handle<DetectorNode> detecotNode;
    eng::Handle<eng::Rigidbody> rb;
    bool isThrowAndDrop = false;
    bool isSuperFollow = false;
    bool noBoom = false;
    bool isBounceWall = false;
    int carryDamage = 0;
    float rotation = 0;
    float virtualGraivity = 0;
    int BounceWallCount = 4;
    int BounceEnemyCount = 4;
    int BounceEnemyCount_2 = 0;
    float oriY = 0;
    std::vector<eng::Handle<DetectorHandler>> SortEnemyByDist;
    std::vector<eng::Handle<eng::Transform>> hited;
    eng::Handle<eng::Transform> currentHit;
    eng::Handle<eng::GameObject> flashInstance;
    eng::Handle<eng::GameObject> hitInstance;
    bool hasEffect = true;
    static std::vector<eng::Handle<ProjectileMover>> allbullet;
    eng::Vector3 lastFrameVelocity;
    float countExtraTime = 0;
    float countStartTime = 0;
    float count = 0;

    // Explodes and removes every bullet in flight.
    static void ClearAllBullet();

    ProjectileDetector* sender() const { return _sender.get(); }
    // The sender's owner, or null.
    DetectorHandler* owner() const;
    void AssignSender(ProjectileDetector* shooter);
    void AssignDamage(int damage) { carryDamage = damage; }
    void AssignAngle(float angle, float upAngle);
    void ActivateGravity() { isThrowAndDrop = true; }
    void AssignRotation(float value) { rotation = value; }
    // The explosion: once only; shows the hit effect, leaves the extra object, removes the bullet.
    void CollisionFunction(eng::Vector3 position, eng::Quaternion rot, const std::optional<eng::ContactPoint>& contact);
    void Bounce(eng::Vector3 normal);
    void SortEnemyByDistanceFunc();
    // Explodes where the bullet is, with no contact.
    void ExplodeHere();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnDestroy() override;

private:
    bool OwnerIsHero() const;
    void TrapBulletHit(eng::GameObject& target);
    void Ricochet();
    bool WallBounces() const;
    // The particle system's main duration of an effect: its root's, else its first child's.
    static float EffectDuration(eng::GameObject& effect);

    eng::Handle<ProjectileDetector> _sender;
    bool started_ = false;
};
