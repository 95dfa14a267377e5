#include "platform/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/AIPath.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Seeker.h"

namespace eng {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr int kRemainingCorners = 32;
// The crowd's avoidance settings, from the cheapest to the finest. In a large crowd an agent is
// steered at the finest near where it is going (around the one it chases, say) or where few
// others are about; the further off and the more crowded, the coarser it samples, since a packed
// crowd away from the action costs the most and shows the least.
enum AvoidanceQuality : unsigned char { kAvoidLow = 0, kAvoidMedium = 1, kAvoidGood = 2, kAvoidFull = 3 };
// Every count of directions is odd: the crowd's adaptive sampler, given an even one, leaves one
// sample of its pattern unwritten and then weighs it, so that whatever the stack held there
// steers the agent, and a run played again differs from the first.
constexpr NavigationSystem::AvoidanceSampling kAvoidanceSampling[] = {{5, 1, 1}, {5, 1, 2}, {5, 2, 2}, {7, 3, 3}};
constexpr float kFullAvoidanceRange = 4.0f;   // from the agent's destination
constexpr float kCoarseAvoidanceRange = 10.0f;
constexpr int kFewNeighbours = 2;
// A crowd smaller than this keeps to the finest everywhere: it costs little, and every fight the
// game stages (a room's handful of enemies, the fish game's two fields) plays exactly as it did.
constexpr int kLargeCrowd = 80;
constexpr int kPackedNeighbours = 6;
// Search box for points meant to be on the mesh (agents, targets standing on the floor).
constexpr Vector3 kNearExtents{2.0f, 4.0f, 2.0f};
// A new destination this close to the old one moves the end of the current path instead of
// planning a new one.
constexpr float kSlideDistance = 3.0f;

// A temporary of this type lives until the call it is passed to has returned, so it can be written
// straight into the argument list.
struct DtVec {
    float v[3];
    explicit DtVec(Vector3 p) : v{p.x, p.y, p.z} {}
    operator float*() { return v; }              // NOLINT: passes as Detour's float[3]
    operator const float*() const { return v; }  // NOLINT
};
Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

float HorizontalDistance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

}  // namespace

struct NavigationSystem::Mesh {
    navdetail::NavMeshPtr navMesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    int polygons = 0;
    Vector3 boundsMin, boundsMax;
    int crowdCapacity = 0;
    float crowdMaxRadius = 0.0f;

    bool Snap(Vector3 p, Vector3 halfExtents, dtPolyRef& ref, Vector3& out) const {
        DtVec nearest(p);
        ref = 0;
        // Detour also reports success when no polygon lies in the box, leaving ref at 0, so both
        // are tested. `out` is written only on success.
        if (dtStatusFailed(query->findNearestPoly(DtVec(p), DtVec(halfExtents), &filter, &ref, nearest)) || !ref)
            return false;
        out = FromDt(nearest);
        return true;
    }
    // Near first (cheap), then a box that reaches the whole mesh from `p`.
    bool SnapAnywhere(Vector3 p, dtPolyRef& ref, Vector3& out) const {
        if (Snap(p, kNearExtents, ref, out)) return true;
        Vector3 reach;
        for (int i = 0; i < 3; ++i) {
            // The distance to the farther bound on each axis, plus a metre: with bounds from 0 to
            // 10 and p at 20 it is 21, so the box covers the mesh from outside as well.
            reach[i] = std::max(std::fabs(p[i] - boundsMin[i]), std::fabs(p[i] - boundsMax[i])) + 1.0f;
        }
        return Snap(p, reach, ref, out);
    }
    bool MakeCrowd(int capacity, float maxRadius) {
        // The old crowd goes with all its agents, so any crowdIndex_ must be dropped before this
        // is called on a crowd in use.
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(capacity, maxRadius, navMesh.get())) {
            crowd.reset();
            return false;
        }
        dtObstacleAvoidanceParams params;
        // Detour's defaults are copied so that only the fields set below differ from them.
        std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
        params.velBias = 0.5f;
        for (unsigned char q = kAvoidLow; q <= kAvoidFull; ++q) {
            params.adaptiveDivs = kAvoidanceSampling[q].divs;
            params.adaptiveRings = kAvoidanceSampling[q].rings;
            params.adaptiveDepth = kAvoidanceSampling[q].depth;
            crowd->setObstacleAvoidanceParams(q, &params);
        }
        crowdCapacity = capacity;
        crowdMaxRadius = maxRadius;
        return true;
    }
};

namespace {

dtCrowdAgentParams CrowdParams(const AIPath& a, unsigned char quality = kAvoidFull) {
    dtCrowdAgentParams p{};
    // The lower limits keep a zero or negative field on the agent from reaching the crowd.
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.maxSpeed, 0.0f);
    // The crowd picks each agent's neighbours from the first 32 agents it finds within this
    // range; a wide range in a packed crowd misses the nearest ones and lets agents overlap.
    p.collisionQueryRange = std::max(p.radius * 5.0f, 2.0f);
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = quality;
    return p;
}

void StopCrowdAgent(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.desiredSpeed = 0.0f;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() {
    // Agents may outlive the system; a null pointer keeps their destructor and OnDisable from
    // calling into it.
    for (AIPath* a : agents_) a->system_ = nullptr;
}

// ---- the mesh ----

bool NavigationSystem::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavGeometry copy = geometry;  // `geometry` may be our own stored one (Rebuild)
    settings_ = settings;
    // The old mesh goes before the new one is tried, so after a failed build there is none. The
    // geometry is stored regardless, which lets Rebuild try again.
    Clear();
    geometry_ = std::move(copy);

    std::string error;
    navdetail::BuiltNavMesh built = navdetail::BuildNavMesh(*geometry_, settings_, error);
    if (!built.mesh) {
        Log::ErrorF("The nav mesh could not be built: {0}. Path agents stand until a mesh is built", error);
        return false;
    }
    // Put together in a local and moved to mesh_ only when complete, so nothing else sees a mesh
    // without its query or crowd.
    auto mesh = std::make_unique<Mesh>();
    mesh->navMesh = std::move(built.mesh);
    mesh->polygons = built.polygons;
    mesh->boundsMin = built.boundsMin;
    mesh->boundsMax = built.boundsMax;
    mesh->query.reset(dtAllocNavMeshQuery());
    float maxRadius = settings_.agentRadius;
    // A crowd's largest radius is fixed when it is made, so agents already tracked are counted in
    // now.
    for (const AIPath* a : agents_) maxRadius = std::max(maxRadius, a->radius);
    const int capacity = std::max({settings_.maxAgents, static_cast<int>(agents_.size()), 1});
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->navMesh.get(), kQueryNodes)) ||
        !mesh->MakeCrowd(capacity, std::max(maxRadius, 0.1f))) {
        Log::Error("The nav mesh could not be built: out of memory for its queries. Path agents stand");
        return false;
    }
    mesh_ = std::move(mesh);
    Log::InfoF("Nav mesh built: {0} polygons", mesh_->polygons);
    return true;
}

bool NavigationSystem::Rebuild() {
    if (!geometry_) {
        Log::Error("The nav mesh was asked to rebuild before it was ever built");
        return false;
    }
    return Build(*geometry_, settings_);
}

void NavigationSystem::Clear() {
    for (AIPath* a : agents_) {
        // The slots vanish with the crowd. The dirty flag sends each destination again once the
        // agent has joined the next one.
        a->crowdIndex_ = -1;
        a->held_ = false;
        a->velocity_ = Vector3::zero();
        if (a->hasDestination_) a->destinationDirty_ = true;
    }
    mesh_.reset();
}

bool NavigationSystem::hasMesh() const { return mesh_ != nullptr; }
int NavigationSystem::polygonCount() const { return mesh_ ? mesh_->polygons : 0; }

// ---- queries ----

NavPath NavigationSystem::FindPath(Vector3 from, Vector3 to) const {
    // The status starts as Failed, so each early return below reports failure.
    NavPath path;
    if (!mesh_) return path;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!mesh_->SnapAnywhere(from, startRef, start) || !mesh_->SnapAnywhere(to, endRef, end)) return path;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus status = mesh_->query->findPath(startRef, endRef, DtVec(start), DtVec(end), &mesh_->filter, polys,
                                             &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) return path;
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[npolys - 1] != endRef;
    // With the goal out of reach Detour returns the way to the polygon nearest it. The end is
    // moved onto that polygon so that the corners stop where the way does.
    if (polys[npolys - 1] != endRef) {
        DtVec closest(end);
        mesh_->query->closestPointOnPoly(polys[npolys - 1], DtVec(end), closest, nullptr);
        end = FromDt(closest);
    }
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    status = mesh_->query->findStraightPath(DtVec(start), DtVec(end), polys, npolys, corners, nullptr, nullptr,
                                            &ncorners, kMaxCorners);
    if (dtStatusFailed(status) || ncorners == 0) return path;
    for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromDt(corners + i * 3));
    // An end pulled in from inside an obstacle or from off the map is not where it was asked;
    // one standing against a wall is only pulled in by the margin the mesh keeps from walls.
    const float tolerance = settings_.agentRadius + settings_.cellSize;
    // With the defaults the tolerance is 0.5 + 0.15 = 0.65 metres: an end pulled in by 0.5 is
    // still complete, one pulled in by 1 is partial.
    if (HorizontalDistance(end, to) > tolerance || std::fabs(end.y - to.y) > settings_.agentHeight) partial = true;
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

std::optional<Vector3> NavigationSystem::SamplePosition(Vector3 point, float maxDistance) const {
    // Written negated so that a NaN distance is refused like a negative one.
    if (!mesh_ || !(maxDistance >= 0.0f)) return std::nullopt;
    dtPolyRef ref = 0;
    Vector3 out;
    if (!mesh_->Snap(point, Vector3(maxDistance, maxDistance, maxDistance), ref, out)) return std::nullopt;
    // The search covers a box whose corners lie about 1.7 times maxDistance away, so the true
    // distance is checked afterwards.
    if (Vector3::Distance(out, point) > maxDistance) return std::nullopt;
    return out;
}

Vector3 NavigationSystem::NearestPoint(Vector3 point) const {
    if (!mesh_) return point;
    dtPolyRef ref = 0;
    Vector3 out;
    return mesh_->SnapAnywhere(point, ref, out) ? out : point;
}

NavRaycastHit NavigationSystem::Raycast(Vector3 from, Vector3 to) const {
    NavRaycastHit hit;
    hit.position = from;
    if (!mesh_) return hit;
    dtPolyRef ref = 0;
    Vector3 start;
    if (!mesh_->SnapAnywhere(from, ref, start)) return hit;
    float t = 0.0f;
    DtVec normal(Vector3::zero());
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    if (dtStatusFailed(mesh_->query->raycast(ref, DtVec(start), DtVec(to), &mesh_->filter, &t, normal, visited,
                                             &nvisited, kMaxPathPolys))) {
        return hit;
    }
    hit.hit = t < 1.0f;  // Detour gives FLT_MAX when the ray reaches its end
    // t is the fraction of the way from start to `to`: 0.25 of 8 metres stops after 2. The clamp
    // handles the huge value of a free ray.
    Vector3 end = start + (to - start) * std::min(t, 1.0f);
    if (nvisited > 0) {
        // Detour casts the ray in the horizontal plane, so the height comes from the last polygon
        // crossed. If that lookup fails the height on the straight line stays.
        float h = end.y;
        if (dtStatusSucceed(mesh_->query->getPolyHeight(visited[nvisited - 1], DtVec(end), &h))) end.y = h;
    }
    hit.position = end;
    hit.normal = FromDt(normal);
    hit.distance = Vector3::Distance(start, end);
    return hit;
}

int NavigationSystem::AvoidanceQuality(float fromDestination, int neighbours, int crowdSize) {
    // In a crowd of 100, an agent 12 metres from its goal with 6 neighbours gets the lowest
    // quality, and one at 5 metres with 4 neighbours gets the good one.
    if (crowdSize < kLargeCrowd || neighbours <= kFewNeighbours || !(fromDestination > kFullAvoidanceRange))
        return kAvoidFull;
    if (fromDestination > kCoarseAvoidanceRange) return neighbours >= kPackedNeighbours ? kAvoidLow : kAvoidMedium;
    return neighbours >= kPackedNeighbours ? kAvoidMedium : kAvoidGood;
}

NavigationSystem::AvoidanceSampling NavigationSystem::AvoidanceSamplingOf(int quality) {
    return kAvoidanceSampling[std::clamp(quality, static_cast<int>(kAvoidLow), static_cast<int>(kAvoidFull))];
}

int NavigationSystem::avoidanceQuality(const AIPath& agent) const {
    if (!mesh_ || !mesh_->crowd || agent.crowdIndex_ < 0) return -1;
    return mesh_->crowd->getAgent(agent.crowdIndex_)->params.obstacleAvoidanceType;
}

int NavigationSystem::crowdAgentCount() const {
    int n = 0;
    for (const AIPath* a : agents_) n += a->crowdIndex_ >= 0 ? 1 : 0;
    return n;
}

// ---- seekers ----

void NavigationSystem::QueuePath(Seeker& seeker, Vector3 from, Vector3 to, std::function<void(const NavPath&)> callback) {
    // A seeker has at most one request waiting; a newer one replaces it and the older callback is
    // not called.
    CancelPath(seeker);
    requests_.push_back({&seeker, from, to, std::move(callback)});
}

void NavigationSystem::CancelPath(const Seeker& seeker) {
    requests_.erase(std::remove_if(requests_.begin(), requests_.end(),
                                   [&](const PathRequest& r) { return r.seeker.get() == &seeker; }),
                    requests_.end());
}

bool NavigationSystem::HasPendingPath(const Seeker& seeker) const {
    return std::any_of(requests_.begin(), requests_.end(),
                       [&](const PathRequest& r) { return r.seeker.get() == &seeker; });
}

void NavigationSystem::AnswerPathRequests() {
    // Without a mesh the requests stay queued and are answered once one is built.
    if (!mesh_ || requests_.empty()) return;
    // callbacks may ask for more paths; those wait for the next update
    std::vector<PathRequest> batch = std::move(requests_);
    // A moved-from vector has no guaranteed content, so it is emptied before callbacks add to it.
    requests_.clear();
    for (PathRequest& r : batch) {
        Seeker* seeker = r.seeker.get();
        // The seeker may have gone or been disabled since it asked, even through an earlier
        // callback of this batch. Its request is then dropped unanswered.
        if (!seeker || Going(*seeker) || !seeker->isActiveAndEnabled()) continue;
        NavPath path = FindPath(r.from, r.to);
        seeker->lastPath_ = path;
        // The agent takes the path before the callback runs, so a destination set in the callback
        // wins.
        if (AIPath* agent = seeker->GetComponent<AIPath>()) agent->FollowPath(path);
        if (r.callback) world_.Guard(*seeker, "a path callback", [&] { r.callback(path); });
        if (!mesh_) break;  // a callback cleared the mesh: the rest have nothing to be answered on
    }
}

// ---- agents ----

bool NavigationSystem::Going(const Component& c) {
    if (c.IsDestroyPending()) return true;
    // A parent that is being destroyed takes its children along, so the whole chain upwards is
    // checked.
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        if (t->gameObject()->IsDestroyPending()) return true;
    }
    return false;
}

void NavigationSystem::Track(AIPath& agent) { agents_.push_back(&agent); }

void NavigationSystem::Untrack(AIPath& agent) {
    // The crowd slot is given back first, then the pointer is removed. The agent's destructor
    // relies on this to leave no dangling entry in agents_.
    Leave(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavigationSystem::Leave(AIPath& agent) {
    // Calling this for an agent without a slot does no harm, and Update does so every frame for
    // inactive agents. The destination is kept and marked to be sent again on rejoining.
    if (agent.crowdIndex_ >= 0 && mesh_ && mesh_->crowd) mesh_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.held_ = false;
    agent.velocity_ = Vector3::zero();
    if (agent.hasDestination_) agent.destinationDirty_ = true;
}

bool NavigationSystem::ShouldBeInCrowd(const AIPath& agent) const {
    return agent.isActiveAndEnabled() && !Going(agent);
}

void NavigationSystem::GrowCrowd(int capacity, float maxRadius) {
    for (AIPath* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        // MakeCrowd frees the old crowd, so the slots are forgotten first. Update's prepare loop
        // lets the agents join the new crowd in the same frame.
        a->crowdIndex_ = -1;
        a->held_ = false;
        if (a->hasDestination_) a->destinationDirty_ = true;
    }
    if (!mesh_->MakeCrowd(capacity, maxRadius)) {
        Log::Error("The crowd of path agents could not grow: out of memory. Path agents stand");
        // Nothing can move without a crowd, so the mesh goes too; the caller has to test mesh_
        // afterwards.
        mesh_.reset();
    }
}

bool NavigationSystem::Join(AIPath& agent) {
    Vector3 at = agent.transform()->position();
    dtPolyRef ref = 0;
    Vector3 placed;
    if (!mesh_->SnapAnywhere(at, ref, placed)) return false;
    dtCrowdAgentParams params = CrowdParams(agent);
    int idx = mesh_->crowd->addAgent(DtVec(placed), &params);
    // An agent that finds no mesh or no free slot stays outside and tries again in the next
    // update.
    if (idx < 0) return false;
    agent.crowdIndex_ = idx;
    // The transform's own position is noted, not the snapped one, so Prepare does not take the
    // snap for a move made by other code.
    agent.lastPlaced_ = at;
    agent.held_ = false;
    if (agent.hasDestination_) agent.destinationDirty_ = true;
    return true;
}

void NavigationSystem::Place(AIPath& agent, Vector3 position) {
    if (!mesh_ || agent.crowdIndex_ < 0) return;
    dtPolyRef ref = 0;
    Vector3 placed;
    // Noted before the snap can fail; otherwise Prepare would see the same move again each frame.
    agent.lastPlaced_ = agent.transform()->position();
    if (!mesh_->SnapAnywhere(position, ref, placed)) return;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    // The corridor has to start on the polygon under npos, so both are set together. Wall
    // segments, speeds and neighbours belong to the old place and are cleared as well.
    ag->corridor.reset(ref, DtVec(placed));
    ag->boundary.reset();
    dtVcopy(ag->npos, DtVec(placed));
    StopCrowdAgent(*ag);
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    ag->nneis = 0;
    // A held agent stays out of the walking set even when it is put elsewhere.
    ag->state = agent.held_ ? DT_CROWDAGENT_STATE_INVALID : DT_CROWDAGENT_STATE_WALKING;
    // the corridor starts afresh from here, so the way to the destination is planned again
    if (agent.hasDestination_) agent.destinationDirty_ = true;
}

void NavigationSystem::SendDestination(AIPath& agent) {
    // Cleared at the start, so a destination that cannot be placed on the mesh is tried once and
    // not every frame.
    agent.destinationDirty_ = false;
    dtCrowd& crowd = *mesh_->crowd;
    dtPolyRef ref = 0;
    Vector3 end;
    if (!agent.hasDestination_ || !mesh_->SnapAnywhere(agent.destination_, ref, end)) {
        crowd.resetMoveTarget(agent.crowdIndex_);
        return;
    }
    // A follow target moves a little between repaths: sliding the end of the current corridor
    // keeps the agent going, where a new request would wait its turn in the crowd's path queue.
    dtCrowdAgent* ag = crowd.getEditableAgent(agent.crowdIndex_);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
        HorizontalDistance(FromDt(ag->corridor.getTarget()), end) < kSlideDistance &&
        ag->corridor.moveTargetPosition(DtVec(end), mesh_->query.get(), &mesh_->filter)) {
        // The slide follows the surface and stops at walls, so it counts only if it came within
        // 0.05 metres of the wanted end and less than one climb from its height. Otherwise a full
        // request is made below.
        Vector3 slid = FromDt(ag->corridor.getTarget());
        if (HorizontalDistance(slid, end) < 0.05f && std::fabs(slid.y - end.y) < settings_.maxClimb) {
            // The crowd checks and replans towards these two fields, so they must match the
            // corridor's new end.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            return;
        }
    }
    crowd.requestMoveTarget(agent.crowdIndex_, ref, DtVec(end));
}

void NavigationSystem::Prepare(AIPath& agent, long long frame, int crowdSize) {
    dtCrowd& crowd = *mesh_->crowd;
    if (agent.crowdIndex_ < 0 && !Join(agent)) return;
    // More than a millimetre from where the crowd left it means other code moved the object; the
    // crowd's agent follows it there.
    if ((agent.transform()->position() - agent.lastPlaced_).sqrMagnitude() > 1e-6f) {
        Place(agent, agent.transform()->position());
    }
    dtCrowdAgent* ag = crowd.getEditableAgent(agent.crowdIndex_);
    // Without a destination the distance is 0, which selects the finest avoidance.
    const float fromDestination =
        agent.hasDestination_ ? HorizontalDistance(FromDt(ag->npos), agent.destination_) : 0.0f;
    // The neighbour count is the one from the crowd's previous step.
    const int quality = AvoidanceQuality(fromDestination, ag->nneis, crowdSize);
    dtCrowdAgentParams params = CrowdParams(agent, static_cast<unsigned char>(quality));
    // Sent every frame, so changes to the agent's public fields take effect without a call.
    crowd.updateAgentParameters(agent.crowdIndex_, &params);
    if (agent.destinationDirty_) SendDestination(agent);

    const bool moves = agent.canMove && !agent.isStopped && agent.maxSpeed > 0.0f && agent.stepFrame_ == frame &&
                       agent.hasDestination_ && !agent.reachedEndOfPath;
    // An agent that does not walk this frame is a fixed obstacle to the others: out of the
    // crowd's walking set, nobody's push moves it and its own plan waits.
    if (!moves) {
        StopCrowdAgent(*ag);
        // Only a walking agent is switched, so any other crowd state is left as it is.
        if (ag->state == DT_CROWDAGENT_STATE_WALKING) ag->state = DT_CROWDAGENT_STATE_INVALID;
        // Tells Update to leave the transform alone, and the branch below that this hold is its
        // own to lift.
        agent.held_ = true;
        agent.velocity_ = Vector3::zero();
    } else if (agent.held_) {
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        agent.held_ = false;
    }
}

void NavigationSystem::Apply(AIPath& agent, float dt) {
    const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowdIndex_);
    Transform* t = agent.transform();
    Vector3 at = FromDt(ag->npos);
    t->SetPosition(at);
    // Read back from the transform: what it returns may differ slightly from `at`, and the
    // difference must not look like an outside move.
    agent.lastPlaced_ = t->position();
    agent.velocity_ = FromDt(ag->vel);
    Vector3 heading(agent.velocity_.x, 0.0f, agent.velocity_.z);
    // The limit is squared and stands for 0.05 metres per second. Below that the facing stays,
    // since the direction of a near-zero velocity means little.
    if (agent.rotationSpeed > 0.0f && heading.sqrMagnitude() > 0.0025f) {
        // At 360 degrees per second and 60 frames a second this turns by 6 degrees at most.
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading),
                                                 agent.rotationSpeed * dt));
    }
}

// Sets the reached flag once the agent stands within its stopping distance of its path's end
// (the destination, or the nearest point to it that can be reached).
static void CheckArrival(AIPath& agent, const dtCrowdAgent& ag, Vector3 destinationOnMesh) {
    if (!agent.hasDestination() || agent.reachedEndOfPath) return;
    // Until the crowd has a valid way, the distance is measured to the point passed in, which is
    // the agent's destination.
    Vector3 end = ag.targetState == DT_CROWDAGENT_TARGET_VALID ? FromDt(ag.corridor.getTarget()) : destinationOnMesh;
    // The floor of 0.05 lets an agent with a stopping distance of 0 arrive. Height is ignored.
    if (HorizontalDistance(agent.transform()->position(), end) <= std::max(agent.stoppingDistance, 0.05f)) {
        agent.reachedEndOfPath = true;
    }
}

void NavigationSystem::Update() {
    // Runs first, so destinations set by answered paths are used in this same update. A callback
    // may also clear the mesh, so mesh_ is tested after it.
    AnswerPathRequests();
    if (!mesh_) return;

    int wanted = 0;
    float maxRadius = mesh_->crowdMaxRadius;
    for (AIPath* a : agents_) {
        if (!ShouldBeInCrowd(*a)) {
            // Leavers free their slots before the crowd is measured and before new agents join.
            Leave(*a);
            continue;
        }
        ++wanted;
        maxRadius = std::max(maxRadius, a->radius);
    }
    if (wanted > mesh_->crowdCapacity || maxRadius > mesh_->crowdMaxRadius) {
        // Doubling keeps regrowth rare: 129 agents in a crowd for 128 get 256 slots. A radius
        // above the crowd's limit also forces a new crowd.
        GrowCrowd(std::max(wanted, mesh_->crowdCapacity * 2), maxRadius);
        if (!mesh_) return;
    }

    const long long frame = world_.time().frameCount;
    const float dt = world_.time().deltaTime;
    // Every agent is prepared before the step, because each one steers around the others' current
    // state.
    for (AIPath* a : agents_) {
        if (a->crowdIndex_ >= 0 || ShouldBeInCrowd(*a)) Prepare(*a, frame, wanted);
    }
    // While time stands still agents still join and take destinations, but none moves or arrives.
    if (dt <= 0.0f) return;
    mesh_->crowd->update(dt, nullptr);
    for (AIPath* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        if (!a->held_) Apply(*a, dt);
        // Held agents are checked too, so one already standing close enough to its destination
        // counts as arrived.
        CheckArrival(*a, *mesh_->crowd->getAgent(a->crowdIndex_), a->destination_);
    }
}

float NavigationSystem::RemainingDistance(const AIPath& agent) const {
    if (!mesh_ || agent.crowdIndex_ < 0) return Mathf::Infinity;
    dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowdIndex_);
    Vector3 from = agent.transform()->position();
    // No corridor to the goal is ready yet, so the straight line serves as an estimate.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vector3::Distance(from, agent.destination_);
    float corners[kRemainingCorners * 3];
    unsigned char flags[kRemainingCorners];
    dtPolyRef refs[kRemainingCorners];
    // The corridor gives the next corners from the crowd's position; summing starts at the
    // transform, which may differ slightly.
    int n = ag->corridor.findCorners(corners, flags, refs, kRemainingCorners, mesh_->query.get(), &mesh_->filter);
    float total = 0.0f;
    for (int i = 0; i < n; ++i) {
        Vector3 c = FromDt(corners + i * 3);
        total += Vector3::Distance(from, c);
        from = c;
    }
    return total;
}

bool NavigationSystem::PathPending(const AIPath& agent) const {
    // An agent without a slot has its request still ahead of it, so it counts as pending.
    if (!mesh_ || agent.crowdIndex_ < 0) return true;
    unsigned char s = mesh_->crowd->getAgent(agent.crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationSystem::PathFailed(const AIPath& agent) const {
    if (!mesh_ || agent.crowdIndex_ < 0) return true;
    unsigned char s = mesh_->crowd->getAgent(agent.crowdIndex_)->targetState;
    // NONE is included: it is the state left when SendDestination found no point on the mesh.
    return s == DT_CROWDAGENT_TARGET_FAILED || s == DT_CROWDAGENT_TARGET_NONE;
}

}  // namespace eng
