/*
 * Tests each particle's straight path over one step against the colliders, and keeps the strikes
 * grouped by struck object. The record is cleared at the start of each pass, even with collision
 * off, so it holds one step at most. Paths are traced in world space, and a struck particle's
 * position is converted back to the system's space.
 */
#include "platform/render/ParticleCollision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace eng {

void ParticleCollisionRecord::Add(GameObject* other, const ParticleCollisionEvent& event) {
    for (Hit& hit : hits_)
        if (hit.other.get() == other) {
            hit.events.push_back(event);
            return;
        }
    hits_.push_back(Hit{other, {event}});
}

std::vector<GameObject*> ParticleCollisionRecord::Struck() const {
    std::vector<GameObject*> out;
    for (const Hit& hit : hits_)
        if (hit.other) out.push_back(hit.other.get());
    return out;
}

// A null `other` gets no events, even if a recorded handle now reads as null.
int ParticleCollisionRecord::EventsFor(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const Hit& hit : hits_)
        if (hit.other.get() == other && other) out = hit.events;
    return static_cast<int>(out.size());
}

void CollideParticles(const ParticleCollisionModule& module, const Transform* space,
                      const std::vector<Vector3>& before, std::vector<Particle>& particles,
                      ParticleCollisionRecord& record) {
    record.Clear();
    if (!module.enabled) return;
    const size_t n = std::min(before.size(), particles.size());
    for (size_t i = 0; i < n; ++i) {
        Particle& p = particles[i];
        const Vector3 from = space ? space->TransformPoint(before[i]) : before[i];
        const Vector3 to = space ? space->TransformPoint(p.position) : p.position;
        // Moves of up to a millionth of a unit are too short to trace.
        if ((to - from).sqrMagnitude() <= 1e-12f) continue;
        RaycastHit hit;
        if (!Physics::Linecast(from, to, hit, module.collidesWith, QueryTriggerInteraction::Ignore)) continue;
        if (!hit.collider) continue;
        const Vector3 velocity = space ? space->TransformDirection(p.velocity) : p.velocity;
        record.Add(hit.collider->gameObject(), ParticleCollisionEvent{hit.point, hit.normal, velocity, hit.collider});
        p.position = space ? space->InverseTransformPoint(hit.point) : hit.point;
        p.velocity = Vector3{};
        // With lifetimeLoss 0.5 and a startLifetime of 4, a strike takes 2 off. The particle stays
        // in the list here; the caller removes those that ran out.
        p.remainingLifetime -= module.lifetimeLoss * p.startLifetime;
    }
}

}  // namespace eng
