/*
 * Passes the physics module's public calls on to one Bullet scene, which the world system owns and
 * steps. The static functions find that scene anew through the current world on each call, so they
 * hold no state of their own. The overloads narrow down to a few scene queries: ray and line forms
 * end in the same ray cast, and the sphere check is an overlap query. Single-hit queries turn the
 * scene's optional result into a bool and an out parameter.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletScene.h"
#include "platform/physics/Physics.h"

namespace eng {

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<detail::BulletScene>(world)) {}

// Stays in this file, where BulletScene is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { scene_->Step(dt); }

PhysicsWorld& PhysicsWorld::Current() { return World::Get().GetSystem<PhysicsWorld>(); }

std::vector<Collider*> PhysicsWorld::colliders() const { return scene_->colliders(); }

int PhysicsWorld::contactPairCount() const { return scene_->contactPairCount(); }

int PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }

bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const { return scene_->Touching(a, b); }

// ---- the static facade ----

namespace {
// Do not keep this reference: it belongs to the world that is current at the time of the call.
// Gravity and the query flags live in that scene too, so they are settings of one world, not of
// the program.
detail::BulletScene& CurrentScene() { return PhysicsWorld::Current().scene(); }

// On a miss the caller's hit is left as it was, so old values in it mean nothing unless the
// function returned true.
bool Fill(const std::optional<RaycastHit>& hit, RaycastHit& out) {
    if (!hit) return false;
    out = *hit;
    return true;
}
}  // namespace

Vector3 Physics::gravity() { return CurrentScene().gravity(); }
// Gravity goes through a setter of the scene, while the two flags below are written straight into
// its fields.
void Physics::set_gravity(Vector3 gravity) { CurrentScene().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return CurrentScene().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { CurrentScene().queriesHitTriggers = value; }
bool Physics::autoSyncTransforms() { return CurrentScene().autoSyncTransforms; }
void Physics::set_autoSyncTransforms(bool value) { CurrentScene().autoSyncTransforms = value; }
void Physics::SyncTransforms() { CurrentScene().Sync(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CurrentScene().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return CurrentScene().GetIgnoreLayerCollision(layer1, layer2); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The scene finds the full hit either way; this form only drops it, so it costs no less than
    // the one with hitInfo.
    return CurrentScene().Raycast(origin, direction, maxDistance, layerMask, triggers).has_value();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Fill(CurrentScene().Raycast(origin, direction, maxDistance, layerMask, triggers), hitInfo);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The ray forms only unpack origin and direction, so both forms give the same answer for the
    // same values.
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return CurrentScene().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
    // A throwaway hit lets both line forms share one computation of direction and length.
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
    Vector3 along = end - start;
    // The unscaled difference serves as direction and its length as the limit: from (0, 0, 0) to
    // (3, 4, 0) the limit is 5. This relies on the scene measuring the limit in world units
    // whatever the length of the direction. Equal ends give a zero direction and a limit of 0.
    return Fill(CurrentScene().Raycast(start, along, along.magnitude(), layerMask, triggers), hitInfo);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    // Like the ray cast, this reports a single hit and leaves hitInfo alone on a miss.
    return Fill(CurrentScene().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers), hitInfo);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // The returned vector belongs to the caller, but the colliders in it do not; the pointers must
    // not be used after a collider is destroyed.
    return CurrentScene().OverlapSphere(position, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    return CurrentScene().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Builds the whole overlap list just to see whether it is empty, so it saves no time over
    // OverlapSphere when many colliders are near.
    return !CurrentScene().OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace eng
