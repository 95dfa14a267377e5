#pragma once
// Flat triggers on the x-y plane: box and circle colliders that report overlaps to the
// behaviours of their objects. There is no 2D motion: a Rigidbody2D only marks its colliders
// as moving ones, which is what the trigger rule asks for (as in 3D, two colliders report only
// when at least one of them has a body), and solid 2D colliders report nothing.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

// A behaviour that wants 2D trigger events derives from this beside Behaviour.
class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

class Collider2D : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value) { isTrigger_ = value; }
    Vector2 offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    // The nearest enabled Rigidbody2D on this object or a parent, or null.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 point) const;
    // World box around the shape (z is the object's); empty while disabled or inactive.
    Bounds bounds() const;
    // Whether the two shapes touch or overlap now.
    bool IsTouching(const Collider2D& other) const;

    // The shape on the plane, scale and the rotation about z applied.
    struct Shape {
        bool circle = false;
        Vector2 center;
        Vector2 half;         // box: half size along its own axes
        Vector2 axisX{1, 0};  // box: its own x axis in the world
        float radius = 0;     // circle
    };
    Shape worldShape() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void FillShape(Shape& shape, Vector3 absScale) const = 0;

private:
    bool isTrigger_ = false;
    Vector2 offset_;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void set_size(Vector2 size) { size_ = size; }

protected:
    void FillShape(Shape& shape, Vector3 absScale) const override;

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void set_radius(float radius) { radius_ = radius; }

protected:
    // The radius grows with the larger absolute scale of x and y.
    void FillShape(Shape& shape, Vector3 absScale) const override;

private:
    float radius_ = 0.5f;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Behaviour {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void set_bodyType(RigidbodyType2D type) { bodyType_ = type; }
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void set_isKinematic(bool value) { bodyType_ = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    // Off: its colliders are out of the world.
    bool simulated() const { return simulated_; }
    void set_simulated(bool value) { simulated_ = value; }

private:
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
};

namespace detail {
class FlatScene;
}

// Finds the overlapping 2D pairs after each physics step and delivers enter, stay and exit
// with the same rules and guarantees as the 3D world.
class Physics2DWorld final : public WorldSystem {
public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;
    int Order() const override { return -90; }
    void FixedStep(float dt) override;
    static Physics2DWorld& Current();

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    int pairCount() const;
    const std::vector<Collider2D*>& colliders() const;

private:
    std::unique_ptr<detail::FlatScene> scene_;
};

class Physics2D {
public:
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The enabled 2D colliders under the point, on the mask's layers.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ~0);
};

}  // namespace eng
