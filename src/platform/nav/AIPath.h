#pragma once
// The path-finding agent: moves its object over the nav mesh towards a follow target or a
// destination at up to `maxSpeed`, turning to face where it goes, and keeps clear of the other
// agents. The movement itself happens in NavigationSystem's update, after every Update hook:
// an agent moves in a frame only when its own Update ran (a controller that skips it, frozen,
// keeps the agent still) and it may move (`canMove`, not `isStopped`, `maxSpeed` above 0).
//
// Controllers may derive from it; an override of Start or Update calls this class's first.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class NavigationSystem;
class Seeker;
class Transform;
struct NavPath;

class AIPath : public Behaviour {
public:
    AIPath() = default;
    ~AIPath() override;

    float maxSpeed = 3.5f;          // metres per second; 0 stands the agent still
    float acceleration = 20.0f;     // metres per second per second
    float rotationSpeed = 360.0f;   // degrees per second; 0 keeps the facing
    float stoppingDistance = 0.2f;  // the end counts as reached this close to it
    float radius = 0.5f;            // room kept from other agents
    float height = 2.0f;
    float repathRate = 0.5f;        // seconds between automatic paths to `target`
    bool canSearch = true;          // repath to `target` every `repathRate` seconds
    bool canMove = true;            // false: destinations and seeker paths are still taken, the transform is left alone
    bool isStopped = false;         // true: stands where it is, keeping its destination

    // The follow target. A target that is destroyed stops the agent and reads as null; a
    // target cleared by code leaves the agent going to the last point it was sent to.
    Handle<Transform> target;
    // Scaled game time of the last path request (automatic or through the seeker).
    float lastRepath = -Mathf::Infinity;
    // Set when the agent comes within `stoppingDistance` of the end of its path; cleared by
    // a new destination. Code may clear it too.
    bool reachedEndOfPath = false;

    // Where the agent is going (the last point it was sent to).
    Vector3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Sends the agent to `point` (it walks to the walkable point nearest to it).
    void SetDestination(Vector3 point);
    // Forgets the destination; the agent stands.
    void ResetPath();
    // Sends the agent to its target's current position now and notes the time.
    void SearchPath();

    // Following a path that it has not come to the end of yet.
    bool hasPath() const;
    // The path to the destination is still being worked out.
    bool pathPending() const;
    // Along the path to its end; 0 without a destination; infinity while no mesh is there.
    float remainingDistance() const;
    // Within `stoppingDistance` of the target's position (or of the destination without one).
    bool TargetReached() const;
    Vector3 velocity() const { return velocity_; }
    // Puts the agent at the walkable point nearest to `position` at once, keeping its
    // destination. False when there is no mesh (the transform is moved anyway).
    bool Warp(Vector3 position);

    // The object's path seeker, or null.
    Seeker* seeker() const;
    bool inCrowd() const { return crowdIndex_ >= 0; }

protected:
    void OnAttached() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;
    friend class Seeker;
    // A path answered for this object's seeker: the agent follows it.
    void FollowPath(const NavPath& path);
    // The live follow target, or null; a target found gone or going is dropped and the agent
    // stops.
    Transform* FollowTarget();

    NavigationSystem* system_ = nullptr;
    Handle<Transform> followed_;
    bool following_ = false;
    int crowdIndex_ = -1;
    Vector3 destination_;
    bool hasDestination_ = false;
    bool destinationDirty_ = false;  // not yet handed to the crowd
    bool held_ = false;              // frozen in place in the crowd this frame
    Vector3 lastPlaced_;             // where the crowd last put the transform
    Vector3 velocity_;
    long long stepFrame_ = -1;       // frame in which Update last ran
};

}  // namespace eng
