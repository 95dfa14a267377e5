/*
 * Does the arithmetic behind the physics value types: mixing two surface materials, reading a
 * contact by index, and geometry on world-space boxes, spheres and capsules. Capsules are reduced
 * to a segment with a radius, which both the nearest-point search and the bounds build on. The
 * containment test in turn rests on the nearest point. No state is shared between calls.
 */
#include "platform/physics/PhysicsTypes.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

namespace {

float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    // The larger enumerator wins, so the order of the enum is part of the rule. Average against
    // Multiply gives Multiply: 0.5 and 0.2 combine to 0.1.
    switch (std::max(ma, mb)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

Vector3 Axis(int direction) {
    if (direction == 0) return Vector3::right();
    if (direction == 2) return Vector3::forward();
    return Vector3::up();
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float length2 = ab.sqrMagnitude();
    // A segment of almost no length, as in a capsule no taller than its two caps, would make the
    // division below blow up.
    if (length2 < 1e-12f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / length2);
    return a + ab * t;
}

// the nearest point of a ball to p, p itself when inside
Vector3 ClosestOnBall(Vector3 center, float radius, Vector3 p) {
    Vector3 d = p - center;
    float distance = d.magnitude();
    if (distance <= radius) return p;
    // Here the distance exceeds the radius, so with a radius of zero or more the division is
    // sound.
    return center + d * (radius / distance);
}

}  // namespace

float PhysicsMaterial::CombineFriction(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
}

float PhysicsMaterial::CombineBounciness(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        // A bad index is logged and yields a default contact, whose collider pointers are null.
        Log::ErrorF("Contact {0} asked of a collision with {1} contacts", index, contactCount());
        return {};
    }
    return contacts[static_cast<size_t>(index)];
}

void ColliderShape::Segment(Vector3& a, Vector3& b) const {
    if (type != ColliderShapeType::Capsule) {
        a = b = center;
        return;
    }
    // Height 2 and radius 0.5 put the ends 0.5 from the centre; a height below twice the radius
    // gives 0, a plain ball.
    float half = std::max(height * 0.5f - radius, 0.0f);
    Vector3 axis = rotation * Axis(direction);
    a = center - axis * half;
    b = center + axis * half;
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    switch (type) {
    case ColliderShapeType::Box: {
        Vector3 local = Quaternion::Inverse(rotation) * (p - center);
        Vector3 half = size * 0.5f;
        Vector3 clamped(Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                        Mathf::Clamp(local.z, -half.z, half.z));
        // Handing back p itself avoids the rounding of a turn into the box's frame and back.
        if (clamped == local) return p;
        return center + rotation * clamped;
    }
    case ColliderShapeType::Sphere:
        return ClosestOnBall(center, radius, p);
    case ColliderShapeType::Capsule: {
        Vector3 a, b;
        Segment(a, b);
        return ClosestOnBall(ClosestOnSegment(a, b, p), radius, p);
    }
    }
    return p;
}

// An inside point comes back unchanged, so its distance is zero; the tolerance also admits points
// within 0.000001 of the surface.
bool ColliderShape::Contains(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude() < 1e-12f; }

// The box is not kept up to date by itself: call this again after changing any other field.
void ColliderShape::ComputeBounds() {
    switch (type) {
    case ColliderShapeType::Box: {
        Vector3 half = size * 0.5f;
        // Adds up the absolute reach of the three turned axes. A box of size 2 by 2 turned 45
        // degrees about z reaches about 1.41 in x and y.
        Vector3 extents = Abs(rotation * Vector3::right()) * half.x + Abs(rotation * Vector3::up()) * half.y +
                          Abs(rotation * Vector3::forward()) * half.z;
        bounds = Bounds(center, extents * 2.0f);
        return;
    }
    case ColliderShapeType::Sphere:
        bounds = Bounds(center, Vector3::one() * (radius * 2.0f));
        return;
    case ColliderShapeType::Capsule: {
        Vector3 a, b;
        Segment(a, b);
        Vector3 r = Vector3::one() * radius;
        // An upright capsule centred at height 1, with height 2 and radius 0.5, has ends at 0.5
        // and 1.5, so its box spans 0 to 2 in y.
        bounds.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
        return;
    }
    }
}

}  // namespace eng
