#pragma once
// The nav mesh of the current map, path queries on it, and the crowd that moves every path
// agent. Built from NavGeometry when a map loads; agents that exist before then wait and join
// as soon as a mesh is there. A failed build logs an error and leaves the agents standing.
// The mesh stays across scene loads until the next Build or Clear.
//
// Per frame (systems' Update, after tweens and animation have moved their transforms):
//   1. path requests made through Seekers since the last update are answered, callbacks run;
//   2. agents join or leave the crowd, take their settings and any new destination, and an
//      agent whose transform was moved by someone else is put where it now stands;
//   3. the crowd steps with the scaled frame time (nothing moves at time scale 0);
//   4. agents that moved this frame get their transform's position (height on the mesh) and
//      turn towards where they go.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavGeometry.h"

namespace eng {

class AIPath;
class Seeker;

struct NavRaycastHit {
    bool hit = false;     // the ray met the mesh's edge before its end
    Vector3 position;     // where it stopped (the end when nothing was hit)
    Vector3 normal;       // of the edge hit
    float distance = 0;
};

class NavigationSystem final : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // After the tween and animation systems, which may move an agent's transform.
    int Order() const override { return 50; }
    void Update() override;

    // Builds the mesh and replaces the old one; agents rejoin on the next update. On failure
    // the old mesh is dropped too, an error is logged, and agents stand until a build works.
    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // Builds again from the last geometry and settings (after obstacles moved, say).
    bool Rebuild();
    // Drops the mesh; agents leave the crowd and wait.
    void Clear();
    bool hasMesh() const;
    int polygonCount() const;
    const NavBuildSettings& settings() const { return settings_; }

    // The corner points of the shortest walkable way from `from` to `to`. An end off the mesh
    // gives a Partial path to the walkable point nearest to it.
    NavPath FindPath(Vector3 from, Vector3 to) const;
    // The walkable point nearest to `point` within `maxDistance`, or none. A point inside an
    // obstacle gives the nearest point on the floor around it.
    std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance) const;
    // The walkable point nearest to `point` however far it is; `point` itself without a mesh.
    Vector3 NearestPoint(Vector3 point) const;
    // Walks a straight line along the mesh from `from` towards `to`.
    NavRaycastHit Raycast(Vector3 from, Vector3 to) const;

    // Agents in the crowd now (those waiting for a mesh or disabled are not).
    int crowdAgentCount() const;

    // How finely an agent samples its way around the others, from 0 (coarsest) to 3 (finest):
    // the finest in a crowd of fewer than 80, within a few metres of its destination or
    // with few neighbours; coarser the further off and the more crowded it is. `neighbours`:
    // those the crowd saw around it; `crowdSize`: the agents in the crowd.
    static int AvoidanceQuality(float fromDestination, int neighbours, int crowdSize);
    static constexpr int kFinestAvoidance = 3;
    // What the crowd samples at each quality: directions per ring, rings, refining passes.
    struct AvoidanceSampling {
        unsigned char divs, rings, depth;
    };
    static AvoidanceSampling AvoidanceSamplingOf(int quality);
    // The quality the agent was last stepped with; -1 outside the crowd.
    int avoidanceQuality(const AIPath& agent) const;
    int pendingPathRequests() const { return static_cast<int>(requests_.size()); }

private:
    friend class AIPath;
    friend class Seeker;
    struct Mesh;
    struct PathRequest {
        Handle<Seeker> seeker;
        Vector3 from;
        Vector3 to;
        std::function<void(const NavPath&)> callback;
    };

    // An object (or one of its parents) destroyed this frame still answers calls; the
    // navigation treats it as gone already.
    static bool Going(const Component& component);
    void Track(AIPath& agent);
    void Untrack(AIPath& agent);
    void Leave(AIPath& agent);
    // A newer request of the same seeker replaces one not yet answered.
    void QueuePath(Seeker& seeker, Vector3 from, Vector3 to, std::function<void(const NavPath&)> callback);
    void CancelPath(const Seeker& seeker);
    bool HasPendingPath(const Seeker& seeker) const;

    void AnswerPathRequests();
    bool ShouldBeInCrowd(const AIPath& agent) const;
    bool Join(AIPath& agent);
    void GrowCrowd(int capacity, float maxRadius);
    void Place(AIPath& agent, Vector3 position);
    void SendDestination(AIPath& agent);
    void Prepare(AIPath& agent, long long frame, int crowdSize);
    void Apply(AIPath& agent, float dt);
    float RemainingDistance(const AIPath& agent) const;
    bool PathPending(const AIPath& agent) const;
    bool PathFailed(const AIPath& agent) const;

    World& world_;
    std::unique_ptr<Mesh> mesh_;
    std::optional<NavGeometry> geometry_;
    NavBuildSettings settings_;
    std::vector<AIPath*> agents_;
    std::vector<PathRequest> requests_;
};

}  // namespace eng
