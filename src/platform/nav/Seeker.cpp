/*
 * Passes path requests, cancellation and the done check on to the world's NavigationSystem, which
 * holds the queue; a request made while the seeker is inactive or being destroyed is logged and
 * dropped, its callback uncalled.
 */
#include "platform/nav/Seeker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/AIPath.h"
#include "platform/nav/NavigationSystem.h"

namespace eng {

void Seeker::StartPath(Vector3 start, Vector3 end, PathCallback callback) {
    if (!isActiveAndEnabled() || IsDestroyPending()) {
        Log::WarningF("A path was asked of the seeker on '{0}' while it is inactive; it is not computed", name());
        return;
    }
    // The repath time is that of the asking, not of the answer.
    if (AIPath* agent = GetComponent<AIPath>()) agent->lastRepath = Time::time();
    World::Get().GetSystem<NavigationSystem>().QueuePath(*this, start, end, std::move(callback));
}

void Seeker::CancelCurrentPathRequest() {
    if (auto* nav = World::Get().FindSystem<NavigationSystem>()) nav->CancelPath(*this);
}

bool Seeker::IsDone() const {
    auto* nav = World::Get().FindSystem<NavigationSystem>();
    return !nav || !nav->HasPendingPath(*this);
}

void Seeker::OnDisable() { CancelCurrentPathRequest(); }

}  // namespace eng
