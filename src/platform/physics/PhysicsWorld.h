#pragma once
// The physics module's place in the frame: steps the world once per fixed step (the world
// already calls it at the fixed rate, so there are no sub-steps), then delivers the trigger
// and collision events of that step.
//
// Event rules, as the game's engine has them:
// - a trigger meets any collider whose layer collides with its own, as long as at least one
//   side has a rigid body (a kinematic one counts): two static colliders never report;
// - a solid contact reports when at least one side is a dynamic (non-kinematic) body;
// - enter goes to the components of the collider's object and, when it is another object, of
//   the body's object; so do stay (triggers, every step of the overlap, the first included)
//   and exit;
// - a collider disabled, deactivated or destroyed while touching ends its pairs at once:
//   each side that saw the enter gets one exit, and a side that is being destroyed gets none.
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

namespace detail {
class BulletScene;
}

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // before the systems that read poses in the same fixed step
    int Order() const override { return -100; }
    void FixedStep(float dt) override;

    // The current world's physics, made on first use.
    static PhysicsWorld& Current();

    detail::BulletScene& scene() { return *scene_; }
    // Every collider in the world (enabled, on an active object), for code that rebuilds the
    // scene elsewhere, such as the navigation mesh.
    std::vector<Collider*> colliders() const;
    int contactPairCount() const;
    int bodyCount() const;
    // Whether the two were touching (or overlapping) at the end of the last step.
    bool Touching(const Collider& a, const Collider& b) const;

private:
    std::unique_ptr<detail::BulletScene> scene_;
};

}  // namespace eng
