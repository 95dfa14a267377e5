#pragma once
// What a nav mesh is built from: walkable surfaces as triangles, obstacles as boxes, and the
// size of the agents that will walk on it. The map loader fills one from the floor and the
// obstacle colliders of a room.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

// A solid box that agents walk around; nothing on or inside it is walkable.
struct NavObstacle {
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation;
};

struct NavGeometry {
    std::vector<Vector3> vertices;
    // Three indices into `vertices` per triangle. A triangle's top side is the one its
    // Cross(b - a, c - a) points to; only triangles facing up within the slope limit are walkable.
    std::vector<int> triangles;
    std::vector<NavObstacle> boxes;

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // A flat rectangle of `size` (x by z) centred on `center`, walkable from above.
    void AddFloorPlane(Vector3 center, Vector2 size);
    // A box whose top is walkable ground (a floor slab, a raised platform): its faces go in as
    // triangles, so only the top is walkable.
    void AddFloorBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = Quaternion::identity());
    // A solid obstacle.
    void AddObstacle(Vector3 center, Vector3 halfExtents, Quaternion rotation = Quaternion::identity());

    bool empty() const { return triangles.empty(); }
    // Empty when the geometry can be built from; otherwise what is wrong with it.
    std::string Validate() const;
};

// The eight corners of a box, for building its faces or its footprint.
void BoxCorners(const NavObstacle& box, Vector3 out[8]);

struct NavBuildSettings {
    float agentRadius = 0.5f;   // the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;   // clearance needed under overhangs
    float maxClimb = 0.4f;      // highest step walked up
    float maxSlope = 45.0f;     // steepest walkable ground, degrees
    float cellSize = 0.15f;     // horizontal voxel size
    float cellHeight = 0.05f;   // vertical voxel size; agents stand up to this high over the floor
    int maxAgents = 128;        // the crowd grows past this when more agents join
};

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point nearest to the requested end
    Failed,    // no mesh, or no walkable point near the start
};

// A computed path: the corner points an agent walks through, start and end included.
struct NavPath {
    NavPathStatus status = NavPathStatus::Failed;
    std::vector<Vector3> corners;

    bool error() const { return status == NavPathStatus::Failed; }
    float length() const;
};

}  // namespace eng
