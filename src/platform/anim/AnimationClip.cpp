/*
 * Builds clips as data and answers what a clip shows or fires at a given time. Sample gives a
 * bone's pose between keys, VisibilityAt the body's opacity, and CollectEventCrossings the events
 * passed while play time moves from t0 to t1. The lookups search their lists from the front, and
 * the sampling relies on keys being stored in time order.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::shared_ptr<AnimationClipData> AnimationClipData::Make(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClipData>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

AnimationClipData& AnimationClipData::AddEvent(float time, std::string functionName, MessageArg argument) {
    events.push_back({time, std::move(functionName), std::move(argument)});
    return *this;
}

BoneTrack& BoneTrack::Key(float time, Vector3 euler, Vector3 offset, float scale) {
    // Appends without sorting, so keys have to be added in rising time for the search in Sample to
    // work.
    keys.push_back({time, euler, offset, scale});
    return *this;
}

namespace {

// Slow at both ends and fast in the middle: 0.25 becomes about 0.16, 0.5 stays 0.5.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

BoneKey Blend(const BoneKey& a, const BoneKey& b, float t) {
    float e = Ease(std::clamp(t, 0.0f, 1.0f));
    return {0.0f, Vector3::LerpUnclamped(a.euler, b.euler, e), Vector3::LerpUnclamped(a.offset, b.offset, e),
            a.scale + (b.scale - a.scale) * e};
}

}  // namespace

BoneKey BoneTrack::Sample(float seconds, float length, bool loop) const {
    if (keys.empty()) return {};
    if (keys.size() == 1 || !std::isfinite(seconds)) return keys.front();
    if (loop && length > 0.0f) {
        seconds = std::fmod(seconds, length);
        // fmod keeps the sign of its input: with length 1, -0.2 stays -0.2 and becomes 0.8 here.
        if (seconds < 0.0f) seconds += length;
        if (seconds < keys.front().time || seconds >= keys.back().time) {
            // the wrap from the last key round to the first
            float span = keys.front().time + length - keys.back().time;
            // With length 1 and keys from 0.2 to 0.9 the gap is 0.3 long; time 0.1 lies 0.2 into
            // it, two thirds of the way to the first key.
            float into = seconds >= keys.back().time ? seconds - keys.back().time : seconds + length - keys.back().time;
            return Blend(keys.back(), keys.front(), span > 0.0f ? into / span : 1.0f);
        }
    }
    if (seconds <= keys.front().time) return keys.front();
    if (seconds >= keys.back().time) return keys.back();
    // The two checks above guarantee that a later key exists and that it has one before it.
    auto after = std::upper_bound(keys.begin(), keys.end(), seconds, [](float s, const BoneKey& k) { return s < k.time; });
    const BoneKey& b = *after;
    const BoneKey& a = *(after - 1);
    float span = b.time - a.time;
    return Blend(a, b, span > 0.0f ? (seconds - a.time) / span : 1.0f);
}

BoneTrack& AnimationClipData::Track(const std::string& bone) {
    for (BoneTrack& track : tracks)
        if (track.bone == bone) return track;
    // Adding a track can move the others in memory, so a reference from an earlier call should not
    // be kept across this one.
    tracks.push_back({bone, {}});
    return tracks.back();
}

const BoneTrack* AnimationClipData::FindTrack(const std::string& bone) const {
    for (const BoneTrack& track : tracks)
        if (track.bone == bone) return &track;
    return nullptr;
}

std::vector<BoneTrack>& AnimationClipData::StyleTracks(int style) {
    for (auto& [key, set] : styles)
        if (key == style) return set;
    styles.push_back({style, {}});
    return styles.back().second;
}

// A style that was created but left empty still replaces the common tracks.
const std::vector<BoneTrack>& AnimationClipData::TracksFor(int style) const {
    for (const auto& [key, set] : styles)
        if (key == style) return set;
    return tracks;
}

float AnimationClipData::EventTime(const std::string& functionName, float fallback) const {
    // Takes the first match in list order, without comparing times.
    for (const AnimationEventData& e : events)
        if (e.functionName == functionName) return e.time;
    return fallback;
}

float AnimationClipData::VisibilityAt(float seconds) const {
    if (visibility.empty()) return 1.0f;
    if (seconds <= visibility.front().first) return visibility.front().second;
    for (size_t i = 1; i < visibility.size(); ++i) {
        const auto& [t1, v1] = visibility[i];
        if (seconds <= t1) {
            const auto& [t0, v0] = visibility[i - 1];
            // Linear, without easing: between (0 s, 1) and (2 s, 0), time 0.5 gives 0.75.
            return t1 > t0 ? v0 + (v1 - v0) * (seconds - t0) / (t1 - t0) : v1;
        }
    }
    return visibility.back().second;
}

namespace detail {
namespace {

// Adds every a + k*period (k >= 0) inside the window; returns false when some were dropped.
bool CollectSequence(double a, double period, double t0, double t1, bool includeStart, int index,
                     std::vector<EventCrossing>& out) {
    // The start is normally excluded and the end included, so an event on the border of two steps
    // fires in the first of them only.
    auto inWindow = [&](double at) { return (includeStart ? at >= t0 : at > t0) && at <= t1; };
    if (period <= 0.0) {
        if (inWindow(a)) out.push_back({a, index});
        return true;
    }
    // first and last k in the window, nudged to absorb rounding in the divisions
    double first = std::max(0.0, std::ceil((t0 - a) / period));
    while (first > 0.0 && inWindow(a + (first - 1.0) * period)) first -= 1.0;
    while (a + first * period <= t1 && !inWindow(a + first * period)) first += 1.0;
    // With a = 0.25, period 1 and a window from 1.5 to 3.5, first is 2 and last is 3, giving
    // crossings at 2.25 and 3.25.
    double last = std::floor((t1 - a) / period);
    while (last >= first && a + last * period > t1) last -= 1.0;
    while (inWindow(a + (last + 1.0) * period)) last += 1.0;
    if (last < first) return true;
    bool complete = true;
    if (last - first + 1.0 > kMaxEventPassesPerStep) {
        // Keeps the latest passes: for k from 0 to 199, first becomes 136. The limit holds for
        // each call, so each event is counted separately.
        first = last - kMaxEventPassesPerStep + 1.0;
        complete = false;
    }
    for (double k = first; k <= last; k += 1.0) out.push_back({a + k * period, index});
    return complete;
}

}  // namespace

bool CollectEventCrossings(const AnimationClipData& clip, ClipWrap wrap, double t0, double t1, bool includeStart,
                           std::vector<EventCrossing>& out) {
    out.clear();
    // Time running backwards yields no events and still counts as complete.
    if (clip.events.empty() || t1 < t0) return true;
    double length = clip.length > 0.0f ? clip.length : 0.0;
    if (length <= 0.0) wrap = ClipWrap::Clamp;  // a clip without length has nothing to repeat
    bool complete = true;
    for (int i = 0; i < static_cast<int>(clip.events.size()); ++i) {
        // An event placed beyond the clip's length fires at its end.
        double e = std::clamp(static_cast<double>(clip.events[i].time), 0.0, length);
        switch (wrap) {
            case ClipWrap::Clamp:
                complete &= CollectSequence(e, 0.0, t0, t1, includeStart, i, out);
                break;
            case ClipWrap::Loop:
                complete &= CollectSequence(e, length, t0, t1, includeStart, i, out);
                break;
            case ClipWrap::PingPong:
                // One period is a trip there and back. With length 1, an event at 0.25 fires at
                // 0.25 and 2.25 going forth, and at 1.75 and 3.75 coming back.
                complete &= CollectSequence(e, 2.0 * length, t0, t1, includeStart, i, out);
                // on the way back; the two ends are shared with the way forth
                if (e > 0.0 && e < length)
                    complete &= CollectSequence(2.0 * length - e, 2.0 * length, t0, t1, includeStart, i, out);
                break;
        }
    }
    // The crossings were gathered event by event, so they are put in time order here; those at the
    // same moment keep the clip's list order.
    std::stable_sort(out.begin(), out.end(), [](const EventCrossing& x, const EventCrossing& y) {
        return x.at < y.at || (x.at == y.at && x.index < y.index);
    });
    return complete;
}

}  // namespace detail
}  // namespace eng
