#pragma once
// Animation clips as data: there are no animation files, so a clip is its name, length,
// looping, speed, the root motion it carries, the events it fires and the bone tracks that pose
// the body while it plays.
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

// One key of a bone's track: how far the bone turns (degrees, in its parent's space, on top of its
// rest pose), how far it moves from its rest position and how much it grows, at `time` seconds.
struct BoneKey {
    float time = 0.0f;
    Vector3 euler;
    Vector3 offset;
    float scale = 1.0f;
};

// The keys of one bone, found by its name under the animated object; between keys the pose
// eases in and out, so a blow held for one key and struck on the next snaps rather than drifts.
struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;  // in time order

    BoneTrack& Key(float time, Vector3 euler, Vector3 offset = {}, float scale = 1.0f);
    // The pose at `seconds` into the clip; a looping clip of `length` eases from the last key
    // back to the first.
    BoneKey Sample(float seconds, float length, bool loop) const;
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
    std::vector<BoneTrack> tracks;
    // Tracks that replace `tracks` while the animator's parameter `styleParameter` holds the
    // style's value (a swing looks different in each weapon's hands; its timing does not).
    std::string styleParameter;
    std::vector<std::pair<int, std::vector<BoneTrack>>> styles;
    // How opaque the body is over the clip (empty: fully); a death's fall ends in a fade.
    std::vector<std::pair<float, float>> visibility;  // seconds, 0..1

    static std::shared_ptr<AnimationClipData> Make(std::string name, float length, bool loop = false);
    AnimationClipData& AddEvent(float time, std::string functionName, MessageArg argument = {});
    // The track of that bone, made empty on first use.
    BoneTrack& Track(const std::string& bone);
    const BoneTrack* FindTrack(const std::string& bone) const;
    // The style's tracks, made empty on first use; TracksFor falls back to `tracks`.
    std::vector<BoneTrack>& StyleTracks(int style);
    const std::vector<BoneTrack>& TracksFor(int style) const;
    // The first time an event of that name fires, or `fallback` when the clip has none.
    float EventTime(const std::string& functionName, float fallback) const;
    float VisibilityAt(float seconds) const;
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
