#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under
// forces, gravity and contacts. A dynamic body writes its pose to the transform after each
// physics step, and an edit of that transform teleports it; a kinematic body follows its
// transform and pushes dynamic bodies without being pushed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

namespace detail {
struct BodyProxy;
class BulletScene;
}  // namespace detail

class Rigidbody final : public Behaviour {
public:
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool value);

    // Metres per second. Setting it on a kinematic body has no effect: its motion comes from
    // its transform.
    Vector3 velocity() const;
    void set_velocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void set_angularVelocity(Vector3 velocity);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void set_maxAngularVelocity(float value);

    float mass() const { return mass_; }
    void set_mass(float mass);
    // Linear drag: each step the velocity loses step × drag of itself.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float drag);

    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints constraints);
    // Off: the body's colliders neither touch nor trigger anything (queries still see them).
    bool detectCollisions() const { return detectCollisions_; }
    void set_detectCollisions(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
    void set_collisionDetectionMode(CollisionDetectionMode mode);

    // The body's pose; setting it teleports the body and its transform.
    Vector3 position() const;
    void set_position(Vector3 position);
    Quaternion rotation() const;
    void set_rotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose during the next physics step. A kinematic body gets the
    // velocity of that motion, so that it pushes what lies on its way; a dynamic one is
    // placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void WakeUp();
    // Stops the body and lets it rest until something touches it or a force wakes it.
    void Sleep();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::BulletScene;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    // kept while the body is out of the world, so that it resumes as it was
    Vector3 velocity_;
    Vector3 angularVelocity_;
    detail::BodyProxy* proxy_ = nullptr;  // set while the physics world holds this body
};

}  // namespace eng
