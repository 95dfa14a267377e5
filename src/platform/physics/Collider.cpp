/*
 * Turns collider settings into world-space shapes and tells the physics scene when they change.
 * Enabling registers the collider with the current world's scene; after that the setters only mark
 * its proxy dirty and leave Bullet alone. worldShape is built afresh from the transform on each
 * call: the base sets type, rotation and centre, then the subclass's FillShape adds the scaled
 * dimensions.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void Collider::set_isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::set_center(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without a proxy no scene holds the collider, so there is nothing to mark.
    if (proxy_) proxy_->dirty = true;
}

void Collider::OnEnable() { PhysicsWorld::Current().scene().AddCollider(*this); }

void Collider::OnDisable() {
    // Goes through the proxy's own scene, so the removal reaches the world that holds the collider
    // whichever one is current by then.
    if (proxy_) proxy_->scene->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            // A disabled or inactive body is passed over and the search goes on up the parents.
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

ColliderShape Collider::worldShape() const {
    ColliderShape shape;
    shape.type = type_;
    const Transform& t = *transform();
    shape.rotation = t.rotation();
    shape.center = t.TransformPoint(center_);
    FillShape(shape, Abs(t.lossyScale()));
    shape.ComputeBounds();
    return shape;
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    return worldShape().bounds;
}

Vector3 Collider::ClosestPoint(Vector3 position) const { return worldShape().ClosestPoint(position); }

// ---- box ----

void BoxCollider::set_size(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::FillShape(ColliderShape& shape, Vector3 absScale) const {
    // Both factors are absolute, so a negative size or a mirrored scale still gives positive
    // dimensions.
    shape.size = Vector3::Scale(Abs(size_), absScale);
}

// ---- sphere ----

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::FillShape(ColliderShape& shape, Vector3 absScale) const {
    shape.radius = std::fabs(radius_) * std::max({absScale.x, absScale.y, absScale.z});
}

// ---- capsule ----

void CapsuleCollider::set_radius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int direction) {
    if (direction < 0 || direction > 2) {
        Log::ErrorF("Capsule direction {0} on '{1}' is not 0, 1 or 2; kept {2}", direction, name(), direction_);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::FillShape(ColliderShape& shape, Vector3 absScale) const {
    shape.direction = direction_;
    // The two axes across: direction 1 gives 2 and 0, z and x.
    float across = std::max(absScale[(direction_ + 1) % 3], absScale[(direction_ + 2) % 3]);
    shape.radius = std::fabs(radius_) * across;
    // Never shorter than its two caps: radius 0.5, height 2 and scale (3, 1, 1) along y give
    // radius 1.5 and height 3, a ball.
    shape.height = std::max(std::fabs(height_) * absScale[direction_], shape.radius * 2.0f);
}

}  // namespace eng
