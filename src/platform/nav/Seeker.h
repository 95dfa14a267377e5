#pragma once
// The path seeker beside a path agent: answers path requests from a start to an end with a
// completion callback. Answers come in NavigationSystem's update: in the same frame for a
// request made before it (in Update, routines or delayed calls), in the next frame for one
// made later (LateUpdate), never inside StartPath. Without a mesh a request waits for one.
//
// When the object also has an AIPath, the agent follows every path its seeker completes, and
// each request counts as the agent's last repath.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavGeometry.h"

namespace eng {

class Seeker final : public Behaviour {
public:
    using PathCallback = std::function<void(const NavPath&)>;

    // Requests a path; a newer request replaces one not yet answered (whose callback is then
    // never called). The callback is dropped when this object goes before the answer; it
    // should hold handles, not pointers, to other objects.
    void StartPath(Vector3 start, Vector3 end, PathCallback callback = {});
    void CancelCurrentPathRequest();
    // No request is waiting for an answer.
    bool IsDone() const;
    // The last path answered.
    const NavPath& lastPath() const { return lastPath_; }

protected:
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavPath lastPath_;
};

}  // namespace eng
