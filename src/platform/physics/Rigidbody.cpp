/*
 * Keeps a body's settings in fields and passes changes on to the physics scene while proxy_ says
 * the body is in one. With a proxy, pose and velocities are read from the scene; without one,
 * velocities come from the fields and the pose from the transform. Enabling adds the body to the
 * current world's scene, and disabling takes it out. Forces, torques, waking and sleeping do
 * nothing outside a scene.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {
constexpr float kMinMass = 1e-7f;
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().scene().AddBody(*this); }

void Rigidbody::OnDisable() {
    // Goes through the proxy rather than PhysicsWorld::Current(), so the removal reaches the scene
    // that holds the body.
    if (proxy_) proxy_->scene->RemoveBody(*this);
}

void Rigidbody::set_isKinematic(bool value) {
    if (isKinematic_ == value) return;
    // The field must change before ApplyBodySetup, which is handed only the body and no new value;
    // the other setters that call it keep the same order.
    isKinematic_ = value;
    if (value) velocity_ = angularVelocity_ = Vector3();
    if (proxy_) proxy_->scene->ApplyBodySetup(*this);
}

void Rigidbody::set_useGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (proxy_) proxy_->scene->ApplyBodySetup(*this);
}

Vector3 Rigidbody::velocity() const { return proxy_ ? proxy_->scene->LinearVelocity(*this) : velocity_; }

void Rigidbody::set_velocity(Vector3 velocity) {
    if (isKinematic_) return;
    velocity_ = velocity;
    // SetVelocity takes both velocities at once, so the current spin is read back and passed along
    // with the new linear velocity.
    if (proxy_) proxy_->scene->SetVelocity(*this, velocity, angularVelocity());
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? proxy_->scene->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(Vector3 velocity) {
    if (isKinematic_) return;
    angularVelocity_ = velocity;
    // this-> is needed because the parameter hides the velocity() method.
    if (proxy_) proxy_->scene->SetVelocity(*this, this->velocity(), velocity);
}

void Rigidbody::set_maxAngularVelocity(float value) { maxAngularVelocity_ = std::max(value, 0.0f); }

void Rigidbody::set_mass(float mass) {
    // Negated so that NaN, which fails mass > 0, is caught along with 0 and -2; isfinite stops
    // infinity. All of them become 1e-7, and if that is already the mass, only the warning
    // happens.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::WarningF("Rigidbody mass {0} on '{1}' is not a positive number; using {2}", mass, name(), kMinMass);
        mass = kMinMass;
    }
    if (mass == mass_) return;
    mass_ = mass;
    if (proxy_) proxy_->scene->ApplyBodySetup(*this);
}

void Rigidbody::set_drag(float drag) { drag_ = std::max(drag, 0.0f); }

void Rigidbody::set_angularDrag(float drag) { angularDrag_ = std::max(drag, 0.0f); }

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    if (proxy_) proxy_->scene->ApplyConstraints(*this);
}

void Rigidbody::set_detectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    if (proxy_) proxy_->scene->ApplyBodySetup(*this);
}

void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode mode) {
    if (detectionMode_ == mode) return;
    detectionMode_ = mode;
    if (proxy_) proxy_->scene->ApplyBodySetup(*this);
}

Vector3 Rigidbody::position() const { return proxy_ ? proxy_->scene->Position(*this) : transform()->position(); }

void Rigidbody::set_position(Vector3 position) {
    if (proxy_) {
        // Teleport takes a whole pose, so the rotation held now is passed back unchanged.
        proxy_->scene->Teleport(*this, position, rotation());
    } else {
        transform()->SetPosition(position);
    }
}

Quaternion Rigidbody::rotation() const { return proxy_ ? proxy_->scene->Rotation(*this) : transform()->rotation(); }

void Rigidbody::set_rotation(Quaternion rotation) {
    if (proxy_) {
        proxy_->scene->Teleport(*this, position(), rotation);
    } else {
        transform()->SetRotation(rotation);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (proxy_) proxy_->scene->AddForce(*this, force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (proxy_) proxy_->scene->AddTorque(*this, torque, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (proxy_) {
        // The null pointer stands for the half of the pose that is not being set; &position points
        // at this call's own parameter, valid only until the call returns.
        proxy_->scene->MoveTo(*this, &position, nullptr);
    } else {
        transform()->SetPosition(position);
    }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (proxy_) {
        proxy_->scene->MoveTo(*this, nullptr, &rotation);
    } else {
        transform()->SetRotation(rotation);
    }
}

void Rigidbody::WakeUp() {
    if (proxy_) proxy_->scene->Wake(*this);
}

void Rigidbody::Sleep() {
    if (proxy_) proxy_->scene->Sleep(*this);
}

bool Rigidbody::IsSleeping() const { return proxy_ && proxy_->scene->IsSleeping(*this); }

}  // namespace eng
