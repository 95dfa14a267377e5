#pragma once
// The nav mesh of a map from its colliders: the solid colliders on the floor layers are walked
// on (their tops), the other solid colliders on the obstacle layers block. Triggers and moving
// (dynamic) bodies are left out: they are not part of the map.
#include "platform/nav/NavGeometry.h"

namespace eng {

struct NavColliderFilter {
    int floorLayers = 0;      // mask of layers whose colliders are floor
    int obstacleLayers = ~0;  // mask of layers whose colliders block (floor layers excepted)
};

NavGeometry CollectNavGeometry(const NavColliderFilter& filter);

// Collects the geometry of the loaded map and builds the world's nav mesh from it; false (and
// logged) when there is no floor or the build fails, in which case agents stand still.
bool BuildNavMeshFromColliders(const NavColliderFilter& filter, const NavBuildSettings& settings = {});

}  // namespace eng
