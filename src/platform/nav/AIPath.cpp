/*
 * Keeps what an agent wants and leaves the walking to NavigationSystem. Start, Update and the
 * setters record a destination, a dirty flag and a frame stamp; the system reads them in its own
 * update, steers the crowd and writes the transform and velocity back. Follow targets and the ends
 * of seeker paths both go in through SetDestination. The queries check this recorded state first
 * and ask the system only while the agent has a crowd slot.
 */
#include "platform/nav/AIPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/Seeker.h"

namespace eng {

AIPath::~AIPath() {
    if (system_) system_->Untrack(*this);
}

void AIPath::OnAttached() {
    // tracked from attachment, so that a controller deriving from the agent joins the crowd
    // even if its own OnEnable does not call this class's
    system_ = &World::Get().GetSystem<NavigationSystem>();
    system_->Track(*this);
}

void AIPath::Start() {
    if (FollowTarget() && canSearch) SearchPath();
}

void AIPath::Update() {
    stepFrame_ = World::Get().time().frameCount;
    if (FollowTarget() && canSearch && Time::time() - lastRepath >= repathRate) SearchPath();
}

void AIPath::OnDisable() {
    if (system_) system_->Leave(*this);
}

void AIPath::OnDestroy() {
    if (system_) system_->Leave(*this);
}

Transform* AIPath::FollowTarget() {
    Transform* t = target.get();
    // A handle reads null both when cleared and when its object is gone; the copy taken when
    // the target was set tells the two apart.
    if (t != followed_.get()) {
        followed_ = target;
        following_ = t != nullptr;
    }
    // Destroyed target: both handles read null, the test above sees no change, following_ is still
    // true and the agent is stopped below. Cleared target: followed_ still found the object, so
    // following_ has just turned false and the destination stays.
    if (!following_) return nullptr;
    if (t && !NavigationSystem::Going(*t)) return t;
    following_ = false;
    followed_.reset();
    target.reset();
    ResetPath();
    return nullptr;
}

void AIPath::SetDestination(Vector3 point) {
    // The limit is squared, so 1e-6 means a millimetre. Sending the same point again leaves
    // reachedEndOfPath set, and repaths to a target that stands still do not restart an agent that
    // has arrived.
    const bool moved = !hasDestination_ || (point - destination_).sqrMagnitude() > 1e-6f;
    destination_ = point;
    hasDestination_ = true;
    if (moved) {
        destinationDirty_ = true;
        reachedEndOfPath = false;
    }
}

void AIPath::ResetPath() {
    hasDestination_ = false;
    destinationDirty_ = true;
    velocity_ = Vector3::zero();
}

void AIPath::SearchPath() {
    lastRepath = Time::time();
    if (Transform* t = FollowTarget()) SetDestination(t->position());
}

void AIPath::FollowPath(const NavPath& path) {
    if (path.error() || path.corners.empty()) return;
    // Only the end is taken over; the crowd plans its own way there.
    SetDestination(path.corners.back());
}

bool AIPath::hasPath() const {
    if (!hasDestination_ || reachedEndOfPath || !system_ || crowdIndex_ < 0) return false;
    return !system_->PathFailed(*this);
}

bool AIPath::pathPending() const {
    if (!hasDestination_) return false;
    if (destinationDirty_ || crowdIndex_ < 0) return true;
    return system_ && system_->PathPending(*this);
}

float AIPath::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    if (!system_ || crowdIndex_ < 0) return Mathf::Infinity;
    return system_->RemainingDistance(*this);
}

bool AIPath::TargetReached() const {
    Vector3 goal;
    if (Transform* t = target.get(); t && !NavigationSystem::Going(*t)) {
        goal = t->position();
    } else if (hasDestination_) {
        goal = destination_;
    } else {
        return false;
    }
    Vector3 d = goal - transform()->position();
    if (std::fabs(d.y) > height) return false;
    d.y = 0.0f;
    return d.magnitude() <= stoppingDistance + 0.05f;
}

bool AIPath::Warp(Vector3 position) {
    bool onMesh = system_ && system_->hasMesh();
    if (onMesh) position = system_->NearestPoint(position);
    transform()->SetPosition(position);
    velocity_ = Vector3::zero();
    // Comes after SetPosition because Place notes the transform's position as the last known one.
    if (system_ && crowdIndex_ >= 0) system_->Place(*this, position);
    return onMesh;
}

Seeker* AIPath::seeker() const { return GetComponent<Seeker>(); }

}  // namespace eng
