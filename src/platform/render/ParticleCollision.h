#pragma once
// Particles that strike colliders: the collision settings of a particle system and the events
// a strike leaves for the components on the system's object. A system whose collision is on
// traces each particle's move of a step against the colliders of the layers it collides with;
// a particle that strikes one stops at the point it struck and loses the given share of its
// life, and the system's object receives "OnParticleCollision" with the struck object, once
// per struck object and step; the events of that object are read with GetCollisionEvents
// until the next step.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class Collider;
class GameObject;
struct Particle;
class Transform;

struct ParticleCollisionModule {
    bool enabled = false;
    // the layers whose colliders particles strike (every layer by default)
    int collidesWith = ~0;
    bool sendCollisionMessages = true;
    // the share of its full life a particle loses on a strike: 1 ends it there
    float lifetimeLoss = 1.0f;
};

struct ParticleCollisionEvent {
    Vector3 intersection;  // world position of the strike
    Vector3 normal;        // of the struck surface
    Vector3 velocity;      // of the particle as it struck, in world space
    Handle<Collider> collider;
};

// One step's strikes, grouped by the object struck, in the order first struck.
class ParticleCollisionRecord {
public:
    void Clear() { hits_.clear(); }
    bool empty() const { return hits_.empty(); }
    void Add(GameObject* other, const ParticleCollisionEvent& event);
    // the objects struck this step
    std::vector<GameObject*> Struck() const;
    int EventsFor(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

private:
    struct Hit {
        Handle<GameObject> other;
        std::vector<ParticleCollisionEvent> events;
    };
    std::vector<Hit> hits_;
};

// Moves the particles of one step (each from `before[i]` to its position now), stopping those
// that strike and recording the strikes. `space` is the system's transform when the particles
// live in its local space, null for world space.
void CollideParticles(const ParticleCollisionModule& module, const Transform* space,
                      const std::vector<Vector3>& before, std::vector<Particle>& particles,
                      ParticleCollisionRecord& record);

}  // namespace eng
