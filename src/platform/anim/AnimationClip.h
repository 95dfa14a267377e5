#pragma once
// Animation clips as data: there are no animation files, so a clip is its name, length,
// looping, speed, the root motion it carries and the events it fires.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

// How the legacy player wraps a clip's time; Default defers to the clip's loop flag.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A call to a named receiver on the animated object's components when the clip passes `time`.
struct AnimationEventData {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    MessageArg argument;  // string, int or float (or none)
};

struct AnimationClipData {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;   // multiplies the playing state's own speed
    WrapMode wrapMode = WrapMode::Default;  // read by the legacy player only
    Vector3 rootVelocity;                   // metres per second of clip time, in the object's own space
    float rootAngularVelocity = 0.0f;       // degrees of yaw per second of clip time
    std::vector<AnimationEventData> events;

    static std::shared_ptr<AnimationClipData> Make(std::string name, float length, bool loop = false);
    AnimationClipData& AddEvent(float time, std::string functionName, MessageArg argument = {});
};

namespace detail {

enum class ClipWrap { Clamp, Loop, PingPong };

// At most this many passes of a clip fire their events in one step; a longer step (a very
// short looping clip under a long frame) keeps the latest ones.
inline constexpr int kMaxEventPassesPerStep = 64;

struct EventCrossing {
    double at;  // play time of the crossing, seconds
    int index;  // into the clip's events
};

// The events crossed when a clip's play time (seconds, unbounded) moves forward from t0 to t1,
// in time order. `includeStart` also counts an event exactly at t0 (a play's first step).
// Returns false when passes were dropped under kMaxEventPassesPerStep.
bool CollectEventCrossings(const AnimationClipData& clip, ClipWrap wrap, double t0, double t1, bool includeStart,
                           std::vector<EventCrossing>& out);

}  // namespace detail
}  // namespace eng
