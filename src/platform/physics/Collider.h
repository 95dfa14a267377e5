#pragma once
// Colliders: the shapes physics sees. A collider belongs to the nearest rigid body among its
// object and its parents; without one it is static and follows its transform when moved.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

namespace detail {
struct ColliderProxy;
class BulletScene;
}  // namespace detail

class Collider : public Behaviour {
public:
    // A trigger reports overlaps (trigger enter, stay and exit) and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value);

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // World axis-aligned box around the collider; empty while the collider is disabled or
    // its object inactive, as the engine reports it.
    Bounds bounds() const;
    // The nearest point of the collider's solid shape to `position` (the position itself when
    // inside).
    Vector3 ClosestPoint(Vector3 position) const;
    Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

    const PhysicsMaterial& material() const { return material_; }
    // Takes effect at the next contact; swapping materials does not wake or move anything.
    void set_material(const PhysicsMaterial& material) { material_ = material; }

    // The shape's centre in the object's own frame.
    Vector3 center() const { return center_; }
    void set_center(Vector3 center);

    ColliderShapeType shapeType() const { return type_; }
    // The shape in world space, scale applied (what physics itself uses).
    ColliderShape worldShape() const;

protected:
    explicit Collider(ColliderShapeType type) : type_(type) {}
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a size, radius or centre changes.
    void ShapeChanged();
    // Fills size, radius, height and direction from the collider's own values and the absolute
    // lossy scale (centre and rotation are set already).
    virtual void FillShape(ColliderShape& shape, Vector3 absScale) const = 0;

private:
    friend class detail::BulletScene;
    ColliderShapeType type_;
    Vector3 center_;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    detail::ColliderProxy* proxy_ = nullptr;  // set while the physics world holds this collider
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShapeType::Box) {}
    Vector3 size() const { return size_; }
    void set_size(Vector3 size);

protected:
    void FillShape(ColliderShape& shape, Vector3 absScale) const override;

private:
    Vector3 size_ = Vector3::one();
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShapeType::Sphere) {}
    float radius() const { return radius_; }
    void set_radius(float radius);

protected:
    // The radius grows with the largest absolute scale of the three axes.
    void FillShape(ColliderShape& shape, Vector3 absScale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShapeType::Capsule) {}
    float radius() const { return radius_; }
    void set_radius(float radius);
    // Full height, caps included.
    float height() const { return height_; }
    void set_height(float height);
    // The capsule's axis in its object's frame: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void set_direction(int direction);

protected:
    // The radius grows with the larger absolute scale of the two axes across the capsule, the
    // height with the scale along it.
    void FillShape(ColliderShape& shape, Vector3 absScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
