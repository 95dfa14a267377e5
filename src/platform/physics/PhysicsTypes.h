#pragma once
// Plain types of the physics module: force modes, constraints, materials, contacts, ray hits
// and the world-space description of a collider's shape.
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class ForceMode {
    Force,           // newtons, over the step: scaled by the step and the mass
    Acceleration,    // over the step, ignoring the mass
    Impulse,         // at once, divided by the mass
    VelocityChange,  // at once, ignoring the mass
};

// Bit values as the game's engine numbers them, so that masks read the same.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class CollisionDetectionMode {
    Discrete,    // contacts at the step's poses; a fast small body may pass through a thin wall
    Continuous,  // the body's motion is swept, so it stops at the first wall on its way
};

// Whether a query reports trigger colliders; UseGlobal reads Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How two materials' values combine; when the two differ, the later one in this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface of a collider. The defaults are the engine's default surface.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The friction and bounciness a contact between two surfaces uses.
    static float CombineFriction(const PhysicsMaterial& a, const PhysicsMaterial& b);
    static float CombineBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b);
};

struct ContactPoint {
    Vector3 point;         // on the surface of the other collider
    Vector3 normal;        // from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a solid contact tells each side: everything here describes the OTHER side.
struct Collision {
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // its transform
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    // the other side's velocity minus this side's, at the step the contact began
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // deepest first; empty in a collision exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the body's transform when there is one, else the collider's
};

enum class ColliderShapeType { Box, Sphere, Capsule };

// A collider's shape in world space with its lossy scale applied, for code that rebuilds the
// scene in another form (the navigation mesh gathers floors and obstacles from these).
struct ColliderShape {
    ColliderShapeType type = ColliderShapeType::Box;
    Vector3 center;          // world centre of the shape
    Quaternion rotation;     // world rotation of the shape's own axes
    Vector3 size;            // box: full size along its own axes
    float radius = 0;        // sphere and capsule
    float height = 0;        // capsule: full height, caps included (at least 2 × radius)
    int direction = 1;       // capsule: axis 0 = x, 1 = y, 2 = z of `rotation`
    Bounds bounds;           // world axis-aligned box around the shape

    // The nearest point of the solid shape to `p` (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    bool Contains(Vector3 p) const;
    // The capsule's segment ends (centres of its caps); both at `center` for other shapes.
    void Segment(Vector3& a, Vector3& b) const;
    // Sets `bounds` from the rest.
    void ComputeBounds();
};

}  // namespace eng
