/*
 * Sorts the physics world's colliders into floor boxes and obstacle boxes by layer, then hands the
 * result to NavigationSystem to build from. Without a physics world the geometry stays empty,
 * which the builder reports as a missing floor.
 */
#include "platform/nav/NavFromColliders.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {
// The range test comes first because shifting by a negative count, or by 32 or more, is undefined.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// Spheres and capsules block as the box around them, in their own axes.
void AddShape(NavGeometry& out, const ColliderShape& s, bool floor) {
    Vector3 half = s.size * 0.5f;
    Quaternion rotation = s.rotation;
    if (s.type == ColliderShapeType::Sphere) {
        half = {s.radius, s.radius, s.radius};
    } else if (s.type == ColliderShapeType::Capsule) {
        half = {s.radius, s.radius, s.radius};
        // The height is the full length along the capsule's axis: radius 0.5 and height 2 give
        // half extents of 0.5, 1 and 0.5.
        half[s.direction] = s.height * 0.5f;
    }
    if (floor) {
        out.AddFloorBox(s.center, half, rotation);
    } else {
        out.AddObstacle(s.center, half, rotation);
    }
}
}  // namespace

NavGeometry CollectNavGeometry(const NavColliderFilter& filter) {
    NavGeometry geometry;
    auto* physics = World::Get().FindSystem<PhysicsWorld>();
    if (!physics) return geometry;
    for (Collider* c : physics->colliders()) {
        if (!c || !c->isActiveAndEnabled() || c->isTrigger()) continue;
        if (Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic()) continue;
        int layer = c->gameObject()->layer();
        // Floor is tested first, so a layer in both masks counts as floor only.
        if (InMask(filter.floorLayers, layer)) {
            AddShape(geometry, c->worldShape(), true);
        } else if (InMask(filter.obstacleLayers, layer)) {
            AddShape(geometry, c->worldShape(), false);
        }
    }
    return geometry;
}

bool BuildNavMeshFromColliders(const NavColliderFilter& filter, const NavBuildSettings& settings) {
    NavGeometry geometry = CollectNavGeometry(filter);
    // Obstacles alone add no triangles. Returning here leaves an earlier mesh in place, since
    // Build is what clears it.
    if (geometry.triangles.empty()) {
        Log::Error("The nav mesh was not built: no floor collider on the floor layers");
        return false;
    }
    return World::Get().GetSystem<NavigationSystem>().Build(geometry, settings);
}

}  // namespace eng
