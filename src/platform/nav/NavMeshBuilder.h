#pragma once
// Turns NavGeometry into a Detour nav mesh (one tile) through Recast's voxel pipeline.
// Internal to the navigation module.
#include <memory>
#include <string>

#include "platform/nav/NavGeometry.h"

class dtNavMesh;

namespace eng::navdetail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BuiltNavMesh {
    NavMeshPtr mesh;     // null when the build failed
    int polygons = 0;
    Vector3 boundsMin;   // of the input geometry
    Vector3 boundsMax;
};

// On failure the result's mesh is null and `error` says why.
BuiltNavMesh BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error);

}  // namespace eng::navdetail
