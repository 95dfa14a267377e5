/*
 * Fills animation clips with bone keys written in code, choosing a move by the animator's state
 * name. AnimateController walks the layers and hands each clip without tracks to AnimateClip,
 * which reads the moments of its events, picks a move by state and kind of body, and lets that
 * move lay out poses through Sequence. Melee and shot clips also get a set of tracks for each
 * weapon type. Last, Overlay and the wing and wheel moves add what the kind of body needs; they
 * come after the move, since Sequence rewrites the keys of the bones it names.
 */
#include "battle/looks/MotionClips.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "battle/looks/BodyLooks.h"
#include "data/content/ItemEnums.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

using eng::AnimationClipData;
using eng::BoneKey;
using eng::BoneTrack;
using eng::Vector3;

namespace looks {

namespace {

// One bone's place in a pose.
struct P {
    // Turns are in degrees from rest, and the offset is a shift from rest. Rest itself is no turn,
    // no shift and a scale of 1, which is why scale is the one default that is not zero.
    P(Bone b, Vector3 e, Vector3 o = {}, float s = 1.0f) : name(BoneName(b)), euler(e), offset(o), scale(s) {}
    // Takes the bone by plain name, for a part such as the wheel that is keyed by its name.
    P(const char* n, Vector3 e, Vector3 o = {}, float s = 1.0f) : name(n), euler(e), offset(o), scale(s) {}
    std::string name;
    Vector3 euler;
    Vector3 offset;
    float scale;
};
using Pose = std::vector<P>;
// A pose at a time in seconds from the clip's start. An empty pose is a full return to rest for
// the bones the other frames name.
struct Frame {
    float time;
    Pose pose;
};

using B = Bone;

// The pose with right and left swapped, as a mirror shows it.
Pose Mirror(const Pose& pose) {
    Pose out;
    for (const P& p : pose) {
        std::string n = p.name;
        // The test is for a prefix, and the `else` matters: without it a name just turned to Left
        // would be turned back to Right.
        if (n.rfind("Right", 0) == 0) n = "Left" + n.substr(5);
        else if (n.rfind("Left", 0) == 0) n = "Right" + n.substr(4);
        P m = p;
        m.name = n;
        // A mirror across the body's middle keeps the pitch about x and reverses the turns about y
        // and z. RightArm at {32, 0, 6} becomes LeftArm at {32, 0, -6}; Spine keeps its name but
        // twists the other way.
        m.euler = {p.euler.x, -p.euler.y, -p.euler.z};
        m.offset = {-p.offset.x, p.offset.y, p.offset.z};
        out.push_back(m);
    }
    return out;
}

// The pose a share of the way from rest.
Pose Scaled(const Pose& pose, float share) {
    Pose out = pose;
    for (P& p : out) {
        p.euler = p.euler * share;
        p.offset = p.offset * share;
        // Scale rests at 1 and not at 0, so only its distance from 1 is shared out: 1.08 at a
        // share of 0.5 gives 1.04.
        p.scale = 1.0f + (p.scale - 1.0f) * share;
    }
    return out;
}

// Puts the poses one after another without merging them. When two name the same bone, Sequence
// lets the later one win, so the order of the arguments decides: in Melee the lunge's hips replace
// those of the swing.
Pose Join(std::initializer_list<Pose> poses) {
    Pose out;
    for (const Pose& p : poses) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Keys every bone any frame names at every frame's time; a frame that leaves a bone out holds it
// at rest there. Frames are placed in time order inside the clip.
void Sequence(std::vector<BoneTrack>& tracks, std::vector<Frame> frames, float length) {
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.time < b.time; });
    float last = -1.0f;
    for (Frame& f : frames) {
        f.time = std::clamp(f.time, 0.0f, length);
        // Two keys of a track must not share a time, so a frame that falls on the one before it
        // moves a millisecond on: two at 0.3 become 0.3 and 0.301. Starting `last` below zero lets
        // the first frame stay at 0.
        if (f.time <= last) f.time = last + 1e-3f;
        last = f.time;
    }
    std::vector<std::string> names;
    for (const Frame& f : frames)
        for (const P& p : f.pose)
            if (std::find(names.begin(), names.end(), p.name) == names.end()) names.push_back(p.name);
    for (const std::string& name : names) {
        // A track the set already has is rewritten from scratch, while tracks of bones not named
        // here are left alone. That lets a later call add wings or a wheel to a finished move.
        auto it = std::find_if(tracks.begin(), tracks.end(), [&](const BoneTrack& t) { return t.bone == name; });
        BoneTrack& track = it != tracks.end() ? *it : tracks.emplace_back(BoneTrack{name, {}});
        track.keys.clear();
        for (const Frame& f : frames) {
            // Starts as the rest key, which stands if the frame leaves this bone out. The loop
            // goes on after a match, so the last mention of a bone in a pose counts.
            BoneKey key{f.time, {}, {}, 1.0f};
            for (const P& p : f.pose)
                if (p.name == name) key = {f.time, p.euler, p.offset, p.scale};
            track.keys.push_back(key);
        }
    }
}

// Adds a constant turn, shift or growth to every key of a bone (a hunch, a hover), making the
// track if the move has none for it.
void Overlay(std::vector<BoneTrack>& tracks, const char* bone, Vector3 euler, Vector3 offset, float scale, float length) {
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const BoneTrack& t) { return t.bone == bone; });
    if (it == tracks.end()) {
        // Two rest keys, one at each end, carry the constant through the whole clip.
        tracks.push_back({bone, {{0.0f, {}, {}, 1.0f}, {length, {}, {}, 1.0f}}});
        // The push may have moved the vector's storage, so the iterator is taken anew.
        it = tracks.end() - 1;
    }
    for (BoneKey& key : it->keys) {
        // Turns and shifts add up while scale multiplies, so the move keeps its own motion on top
        // of the change: a spine keyed at 10 and 35 with a hunch of 18 goes to 28 and 53.
        key.euler = key.euler + euler;
        key.offset = key.offset + offset;
        key.scale *= scale;
    }
}

// A cycle of `period`-long beats over the clip, repeated a whole number of times so a looping
// clip meets itself.
std::vector<float> Beats(float length, float period) {
    // The period is only a wish: it is stretched or squeezed until whole beats fill the clip. A
    // length of 1 at 0.22 gives 4.5, rounded to 5 beats of 0.2, and so 6 times with both ends
    // counted. At least one beat is kept for short clips.
    int n = std::max(1, static_cast<int>(std::lround(length / period)));
    std::vector<float> times;
    for (int i = 0; i <= n; ++i) times.push_back(length * static_cast<float>(i) / static_cast<float>(n));
    return times;
}

// The order of the names decides and not the order in time: the first name with an event in the
// clip wins, even if a later name has an earlier one. An event at time 0 counts, as the value for
// a missing one is -1.
float FirstEvent(const AnimationClipData& clip, std::initializer_list<const char*> names, float fallback) {
    for (const char* n : names) {
        float t = clip.EventTime(n, -1.0f);
        if (t >= 0.0f) return t;
    }
    return fallback;
}

// ---- the moves ----

void Idle(std::vector<BoneTrack>& t, float L, float k) {
    // The rest pose opens and closes the clip so the loop shows no jump. The chest grows by 3
    // percent at the middle while the hips sink a little; `k` deepens only the chest's turn.
    Pose rest{{B::Spine1, {0, 0, 0}}, {B::RightArm, {0, 0, 5}}, {B::LeftArm, {0, 0, -5}}, {B::Head, {0, 0, 0}},
              {B::Hips, {}, {0, 0, 0}}};
    Pose breathe{{B::Spine1, {-3 * k, 0, 0}, {}, 1.03f}, {B::RightArm, {0, 0, 9}}, {B::LeftArm, {0, 0, -9}},
                 {B::Head, {3, 0, 0}}, {B::Hips, {}, {0, -0.015f, 0}}};
    Sequence(t, {{0, rest}, {L * 0.5f, breathe}, {L, rest}}, L);
}

// The widest point of a step: right leg ahead, left leg behind with its knee bent, and the arms
// opposite to the legs. A negative x swings a limb forward. `k` widens the stride, while the
// elbows and the lean stay as given.
Pose Stride(float k, float lean) {
    return {{B::RightUpLeg, {-38 * k, 0, 0}}, {B::RightLeg, {12 * k, 0, 0}}, {B::LeftUpLeg, {30 * k, 0, 0}},
            {B::LeftLeg, {50 * k, 0, 0}},     {B::RightArm, {32 * k, 0, 6}}, {B::RightForeArm, {-25, 0, 0}},
            {B::LeftArm, {-36 * k, 0, -6}},   {B::LeftForeArm, {-40, 0, 0}}, {B::Spine, {lean, 6 * k, 0}},
            {B::Hips, {0, -6 * k, 0}, {0, -0.02f, 0}}};
}

// The point between two strides: the right leg is under the body, the left one is folded to swing
// through, and `lift` raises the hips.
Pose Passing(float k, float lean, float lift) {
    return {{B::RightUpLeg, {-5, 0, 0}}, {B::RightLeg, {10, 0, 0}},    {B::LeftUpLeg, {-10 * k, 0, 0}},
            {B::LeftLeg, {70 * k, 0, 0}}, {B::RightArm, {0, 0, 6}},      {B::RightForeArm, {-30, 0, 0}},
            {B::LeftArm, {0, 0, -6}},     {B::LeftForeArm, {-30, 0, 0}}, {B::Spine, {lean, 0, 0}},
            {B::Hips, {0, 0, 0}, {0, lift, 0}}};
}

// One clip is two steps. The second half mirrors the first, and the last key repeats the opening
// stride, so the run loops. At a length of 0.8 the poses fall at 0, 0.2, 0.4, 0.6 and 0.8.
void Run(std::vector<BoneTrack>& t, float L, float k, float lean) {
    Sequence(t,
             {{0, Stride(k, lean)}, {L * 0.25f, Passing(k, lean, 0.06f * k)}, {L * 0.5f, Mirror(Stride(k, lean))},
              {L * 0.75f, Mirror(Passing(k, lean, 0.06f * k))}, {L, Stride(k, lean)}},
             L);
}

// Both thighs swing 30 degrees to the side and back, staying 20 degrees apart, while the twisted
// spine and the raised arm hold the same in both poses.
void Strafe(std::vector<BoneTrack>& t, float L) {
    Pose a{{B::RightUpLeg, {0, 0, 25}}, {B::LeftUpLeg, {0, 0, 5}}, {B::Spine, {5, 25, 0}}, {B::Hips, {}, {0, -0.05f, 0}},
           {B::RightArm, {-30, 0, 10}}};
    Pose b{{B::RightUpLeg, {0, 0, -5}}, {B::LeftUpLeg, {0, 0, -25}}, {B::Spine, {5, 25, 0}}, {B::Hips, {}, {0, 0.02f, 0}},
           {B::RightArm, {-30, 0, 10}}};
    Sequence(t, {{0, a}, {L * 0.5f, b}, {L, a}}, L);
}

// The shapes a blow can take. SwingOf chooses among them by weapon, except Claw, which AnimateClip
// gives to zombies.
enum class Swing { Slash, Sweep, Chop, Heavy, Thrust, Dual, Claw };

// Guns and rifles chop when they are used for a blow, and a type not listed here slashes.
Swing SwingOf(WeaponType type) {
    switch (type) {
        case WeaponType::Punch:
        case WeaponType::DaggerWeapon:
        case WeaponType::KatarWeapon: return Swing::Dual;
        case WeaponType::SamuraiSword: return Swing::Sweep;
        case WeaponType::SingleHandAxe:
        case WeaponType::HeavyToolWeapon:
        case WeaponType::Gun:
        case WeaponType::TwoHandRifle: return Swing::Chop;
        case WeaponType::TwoHandSword:
        case WeaponType::TwoHandHammer:
        case WeaponType::TwoHandAxe: return Swing::Heavy;
        case WeaponType::SpearWeapon: return Swing::Thrust;
        default: return Swing::Slash;
    }
}

// A blow: held back through the wind-up, it crosses in front of the body while the hit node is
// armed (from `strike` to `until`), follows through and comes back to rest by the clip's end.
void Melee(std::vector<BoneTrack>& t, float L, float strike, float until, Swing swing, float k, bool lunge) {
    strike = std::clamp(strike, 0.04f, L * 0.9f);
    until = std::clamp(until, strike + 0.02f, L * 0.97f);
    // The wind-up is reached at 70 percent of the way to the strike and held until just before it.
    // With strike 0.4 it is reached at 0.28 and held to 0.38. The lower bound on `hold` keeps the
    // two keys apart when the strike comes very early.
    float wind = std::max(0.02f, strike * 0.7f);
    float hold = std::max(wind + 1e-3f, strike - 0.02f);
    // Only a sprint attack pitches and pushes the hips forward. Otherwise the pose is empty and
    // Join adds nothing.
    Pose lean = lunge ? Pose{{B::Hips, {10, 0, 0}, {0, -0.08f, 0.15f}}} : Pose{};
    Pose windUp, blow, through;
    switch (swing) {
        case Swing::Slash:
            windUp = {{B::RightArm, {-150 * k, 0, 40}}, {B::RightForeArm, {-40, 0, 0}}, {B::Spine, {-5, -25, 0}},
                      {B::LeftArm, {-30, 0, -10}}};
            blow = {{B::RightArm, {-85, 0, -10}}, {B::RightForeArm, {-10, 0, 0}}, {B::Spine, {8, 10, 0}},
                    {B::LeftArm, {-10, 0, -15}}};
            through = {{B::RightArm, {-20, 0, -40}}, {B::RightForeArm, {-15, 0, 0}}, {B::Spine, {12, 28, 0}},
                       {B::LeftArm, {10, 0, -20}}};
            break;
        case Swing::Sweep:
            windUp = {{B::RightArm, {-90, 0, 70}}, {B::RightForeArm, {-30, 0, 0}}, {B::Spine, {0, -45 * k, 0}},
                      {B::LeftArm, {-60, 0, 20}}};
            blow = {{B::RightArm, {-90, 0, 0}}, {B::Spine, {5, 5, 0}}, {B::LeftArm, {-20, 0, -10}}};
            through = {{B::RightArm, {-80, 0, -60}}, {B::Spine, {5, 45 * k, 0}}, {B::LeftArm, {0, 0, -25}}};
            break;
        case Swing::Chop:
            windUp = {{B::RightArm, {-170 * k, 0, 15}}, {B::RightForeArm, {-60, 0, 0}}, {B::Spine, {-12, -10, 0}}};
            blow = {{B::RightArm, {-80, 0, 0}}, {B::RightForeArm, {-5, 0, 0}}, {B::Spine, {15, 0, 0}}};
            through = {{B::RightArm, {-30, 0, -10}}, {B::Spine, {25, 5, 0}}, {B::Hips, {}, {0, -0.06f, 0}}};
            break;
        case Swing::Heavy:
            windUp = {{B::RightArm, {-170 * k, 0, 10}}, {B::LeftArm, {-170 * k, 0, -10}}, {B::RightForeArm, {-50, 0, 0}},
                      {B::LeftForeArm, {-50, 0, 0}},     {B::Spine, {-18, 0, 0}},          {B::Head, {-10, 0, 0}}};
            blow = {{B::RightArm, {-95, 0, -5}}, {B::LeftArm, {-95, 0, 5}}, {B::Spine, {22, 0, 0}},
                    {B::Hips, {}, {0, -0.05f, 0}}};
            through = {{B::RightArm, {-35, 0, -10}}, {B::LeftArm, {-35, 0, 10}}, {B::Spine, {38, 0, 0}},
                       {B::Hips, {}, {0, -0.14f, 0}}, {B::RightUpLeg, {-25, 0, 0}}, {B::RightLeg, {30, 0, 0}}};
            break;
        case Swing::Thrust:
            // drawn far back past the hip, then driven straight out
            windUp = {{B::RightArm, {25, 0, 12}}, {B::RightForeArm, {-120, 0, 0}}, {B::LeftArm, {-70, 0, 0}},
                      {B::Spine, {0, -35, 0}}};
            blow = {{B::RightArm, {-88, 0, 0}}, {B::RightForeArm, {0, 0, 0}}, {B::LeftArm, {-80, 0, 15}},
                    {B::Spine, {12, 12, 0}}, {B::Hips, {}, {0, -0.04f, 0.12f}}};
            // The arm stays stretched after the stab, so a thrust has no follow-through of its
            // own.
            through = blow;
            break;
        case Swing::Dual:
            windUp = {{B::RightArm, {-45, 0, 0}}, {B::RightForeArm, {-95, 0, 0}}, {B::LeftArm, {-45, 0, 0}},
                      {B::LeftForeArm, {-95, 0, 0}}, {B::Spine, {6, 0, 0}}};
            blow = {{B::RightArm, {-92, 0, 0}}, {B::RightForeArm, {0, 0, 0}}, {B::LeftArm, {-45, 0, 0}},
                    {B::LeftForeArm, {-95, 0, 0}}, {B::Spine, {10, 22, 0}}};
            // The second stab is the first one with the sides changed. The blow must name both
            // arms and both forearms, or the mirrored pose would leave one of them at rest.
            through = Mirror(blow);
            break;
        case Swing::Claw:
            windUp = {{B::RightArm, {-150, 0, 15}}, {B::LeftArm, {-150, 0, -15}}, {B::Spine, {-10, 0, 0}},
                      {B::Head, {-20, 0, 0}}};
            blow = {{B::RightArm, {-70, 0, -10}}, {B::LeftArm, {-70, 0, 10}}, {B::Spine, {35, 0, 0}}, {B::Head, {10, 0, 0}}};
            through = {{B::RightArm, {-30, 0, -20}}, {B::LeftArm, {-30, 0, 20}}, {B::Spine, {40, 0, 0}}};
            break;
    }
    // a swing starts from a fighting stance halfway to its wind-up (the blend from the run or the
    // stand covers the rest) and the blow sweeps from the wind-up to the follow-through in one
    // stroke while the hit node is armed; the recovery takes the rest of the clip
    Pose ready = Scaled(windUp, 0.5f);
    float w = until - strike;
    std::vector<Frame> frames{{0, Join({ready, lean})}, {wind, Join({windUp, lean})}, {hold, Join({windUp, lean})}};
    // Two stabs share the one armed window: with strike 0.4 and until 0.6 the right hand lands at
    // 0.46 and the left at 0.54, and both are drawn back at 0.6.
    if (swing == Swing::Dual) {
        frames.push_back({strike + w * 0.3f, Join({blow, lean})});
        frames.push_back({strike + w * 0.7f, Join({through, lean})});
        frames.push_back({until, Join({windUp, lean})});
    } else {
        // a thrust is a short drive; a cut sweeps through most of the window
        frames.push_back({strike + w * (swing == Swing::Thrust ? 0.35f : 0.6f), Join({through, lean})});
        frames.push_back({until, Join({through, lean})});
    }
    // The empty pose brings each bone named above back to rest.
    frames.push_back({L, {}});
    Sequence(t, frames, L);
}

// The aim comes up before the shot's event, kicks back on it and settles.
void Shot(std::vector<BoneTrack>& t, float L, float fire, bool rifle, bool leftHand = false) {
    fire = std::clamp(fire, 0.05f, L * 0.9f);
    Pose aim = rifle ? Pose{{B::RightArm, {-80, 0, -12}}, {B::RightForeArm, {-10, 0, 0}}, {B::LeftArm, {-88, 0, 28}},
                            {B::LeftForeArm, {-20, 0, 0}}, {B::Spine, {0, -15, 0}}, {B::Head, {5, -8, 0}}}
                     : Pose{{B::RightArm, {-88, 0, -4}}, {B::RightForeArm, {0, 0, 0}}, {B::LeftArm, {-5, 0, -10}},
                            {B::Spine, {0, -10, 0}}};
    // The kick is the aim with both arms raised further, 12 degrees for a rifle and 24 for a gun,
    // so a gun arm at -88 goes to -112. It is built before the mirroring, so a left-handed shot
    // recoils the same way.
    Pose kick = aim;
    for (P& p : kick)
        if (p.name == "RightArm" || p.name == "LeftArm") p.euler.x -= rifle ? 12 : 24;
    kick.push_back({B::Spine1, {-6, 0, 0}});
    kick.push_back({B::Hips, {}, {0, 0, -0.04f}});
    if (leftHand) {
        aim = Mirror(aim);
        kick = Mirror(kick);
    }
    float after = std::min(L * 0.95f, fire + 0.1f);
    Sequence(t,
             {{0, {}},
              {fire * 0.7f, aim},
              {fire, aim},
              {fire + 0.03f, kick},
              {after, aim},
              {std::max(after, L * 0.8f), aim},
              {L, {}}},
             L);
}

// A spell thrown from both hands: raised high, thrust forward on the event.
void Cast(std::vector<BoneTrack>& t, float L, float release, float k) {
    release = std::clamp(release, 0.1f, L * 0.9f);
    Pose gather{{B::RightArm, {-160 * k, 0, 30}}, {B::LeftArm, {-160 * k, 0, -30}}, {B::RightForeArm, {-20, 0, 0}},
                {B::LeftForeArm, {-20, 0, 0}},    {B::Spine, {-12, 0, 0}},          {B::Head, {-15, 0, 0}},
                {B::Hips, {}, {0, 0.03f, 0}}};
    Pose thrust{{B::RightArm, {-90, 0, -5}}, {B::LeftArm, {-90, 0, 5}}, {B::Spine, {15, 0, 0}}, {B::Head, {5, 0, 0}},
                {B::Hips, {}, {0, -0.05f, 0.05f}}};
    Sequence(t, {{0, {}}, {release * 0.8f, gather}, {release, gather}, {release + 0.08f, thrust}, {L * 0.85f, thrust}, {L, {}}}, L);
}

// Arms flung wide, chest out, head back; the body trembles while the room shakes.
void Roar(std::vector<BoneTrack>& t, float L, float peak) {
    peak = std::clamp(peak, 0.1f, L * 0.8f);
    Pose crouch{{B::Spine, {25, 0, 0}}, {B::RightArm, {-20, 0, 30}}, {B::LeftArm, {-20, 0, -30}}, {B::Hips, {}, {0, -0.1f, 0}}};
    Pose roar{{B::Spine, {-22, 0, 0}},        {B::Spine1, {-8, 0, 0}, {}, 1.08f}, {B::Head, {-30, 0, 0}},
              {B::RightArm, {-25, 0, 85}},    {B::LeftArm, {-25, 0, -85}},       {B::RightForeArm, {-30, 0, 0}},
              {B::LeftForeArm, {-30, 0, 0}},  {B::Hips, {}, {0, 0.02f, 0}}};
    Pose shake = roar;
    for (P& p : shake) p.euler.z += p.name == "Spine" ? 4 : 0;
    shake.push_back({B::Neck, {0, 0, -6}});
    Pose shake2 = roar;
    shake2.push_back({B::Neck, {0, 0, 6}});
    std::vector<Frame> frames{{0, {}}, {peak * 0.6f, crouch}, {peak, roar}};
    // The time from the peak to 85 percent of the clip is cut in six, but a tremble never gets
    // shorter than 0.06. With length 1 and peak 0.6 the sixth would be 0.042, so 0.06 is used and
    // four trembles fit, from 0.66 to 0.84.
    float step = std::max(0.06f, (L * 0.85f - peak) / 6.0f);
    int i = 0;
    for (float at = peak + step; at < L * 0.85f; at += step, ++i) frames.push_back({at, i % 2 ? shake2 : shake});
    frames.push_back({L, {}});
    Sequence(t, frames, L);
}

// On an overlay layer the flinch keys only the upper spine and the head and names no arm or hip.
// The blow lands in the first fifth of the clip and the rest is recovery.
void GetHit(std::vector<BoneTrack>& t, float L, bool overlay) {
    Pose struck = overlay ? Pose{{B::Spine1, {-14, 0, 4}}, {B::Head, {-14, 0, 0}}}
                          : Pose{{B::Spine, {-18, 0, 5}},      {B::Head, {-15, 0, 0}},       {B::RightArm, {-10, 0, 25}},
                                 {B::LeftArm, {-10, 0, -25}}, {B::Hips, {}, {0, 0, -0.06f}}};
    Sequence(t, {{0, {}}, {L * 0.2f, struck}, {L, {}}}, L);
}

// Shared by Dead and Revive, so getting up starts from the very pose the fall ends in. Hips must
// stay the first entry, since Dead changes it by its place.
Pose Lying() {
    return {{B::Hips, {-86, 0, 0}, {0, -0.78f, -0.35f}},
            {B::Spine, {-6, 0, 0}},
            {B::Head, {-10, 15, 0}},
            {B::RightArm, {-20, 0, 70}},
            {B::LeftArm, {-30, 0, -65}},
            {B::RightUpLeg, {-8, 0, 8}},
            {B::LeftUpLeg, {-4, 0, -10}},
            {B::LeftLeg, {25, 0, 0}}};
}

// Staggers, falls on its back and lies still; an enemy then fades away.
void Dead(AnimationClipData& clip, float L, bool fade) {
    Pose stagger{{B::Spine, {-20, 0, 8}}, {B::Head, {-20, 0, 0}}, {B::RightArm, {-30, 0, 40}}, {B::LeftArm, {-30, 0, -40}},
                 {B::Hips, {-10, 0, 0}, {0, -0.05f, -0.1f}}, {B::RightUpLeg, {-20, 0, 0}}, {B::RightLeg, {30, 0, 0}}};
    Pose bounce = Lying();
    bounce[0].offset.y += 0.06f;
    Sequence(clip.tracks, {{0, {}}, {L * 0.18f, stagger}, {L * 0.45f, Lying()}, {L * 0.53f, bounce}, {L * 0.6f, Lying()}, {L, Lying()}},
             L);
    // The body stays fully visible until it has settled at 60 percent, then fades evenly: in a
    // clip of 2 seconds, from 1.2 to the end.
    if (fade) clip.visibility = {{0.0f, 1.0f}, {L * 0.6f, 1.0f}, {L, 0.0f}};
}

void Revive(std::vector<BoneTrack>& t, float L) {
    Pose kneel{{B::Hips, {0, 0, 0}, {0, -0.42f, 0}}, {B::Spine, {30, 0, 0}}, {B::RightUpLeg, {-90, 0, 0}},
               {B::RightLeg, {95, 0, 0}},          {B::LeftUpLeg, {-10, 0, 0}}, {B::LeftLeg, {110, 0, 0}},
               {B::RightArm, {-30, 0, 10}}};
    // The fourth pose names only the spine and head, so the legs and hips are already standing at
    // 80 percent while the back still arches.
    Sequence(t, {{0, Lying()}, {L * 0.45f, kneel}, {L * 0.8f, {{B::Spine, {-5, 0, 0}}, {B::Head, {-10, 0, 0}}}}, {L, {}}}, L);
}

void Roll(std::vector<BoneTrack>& t, float L) {
    Pose tuck{{B::Spine, {45, 0, 0}},   {B::Head, {25, 0, 0}},     {B::RightUpLeg, {-100, 0, 0}}, {B::LeftUpLeg, {-100, 0, 0}},
              {B::RightLeg, {120, 0, 0}}, {B::LeftLeg, {120, 0, 0}}, {B::RightArm, {-60, 0, 0}},    {B::LeftArm, {-60, 0, 0}}};
    auto turned = [&](float degrees, float drop) {
        Pose p = tuck;
        p.push_back({B::Hips, {degrees, 0, 0}, {0, -drop, 0}});
        return p;
    };
    // The hips' turn only grows: 0, 20, 180, 340, 360. The last key is 360 and not 0, which faces
    // the same way but would have the body unroll backwards.
    Sequence(t, {{0, {{B::Hips, {0, 0, 0}}}}, {L * 0.15f, turned(20, 0.4f)}, {L * 0.5f, turned(180, 0.45f)},
                 {L * 0.85f, turned(340, 0.4f)}, {L, {{B::Hips, {360, 0, 0}}}}},
             L);
}

// Crouches, leaps (the body rises, the object does not), comes down on the landing's shake.
void Jump(std::vector<BoneTrack>& t, float L, float takeOff, float land) {
    takeOff = std::clamp(takeOff, 0.05f, L * 0.5f);
    land = std::clamp(land, takeOff + 0.1f, L * 0.9f);
    Pose crouch{{B::Hips, {}, {0, -0.32f, 0}}, {B::Spine, {30, 0, 0}}, {B::RightUpLeg, {-60, 0, 0}}, {B::LeftUpLeg, {-60, 0, 0}},
                {B::RightLeg, {80, 0, 0}},    {B::LeftLeg, {80, 0, 0}}, {B::RightArm, {40, 0, 10}},    {B::LeftArm, {40, 0, -10}}};
    Pose air{{B::Hips, {}, {0, 1.3f, 0}},   {B::Spine, {-10, 0, 0}},    {B::RightUpLeg, {-70, 0, 0}}, {B::LeftUpLeg, {-40, 0, 0}},
             {B::RightLeg, {90, 0, 0}},    {B::LeftLeg, {70, 0, 0}},    {B::RightArm, {-165, 0, 20}}, {B::LeftArm, {-165, 0, -20}}};
    Pose fall{{B::Hips, {}, {0, 0.5f, 0}}, {B::Spine, {-15, 0, 0}}, {B::RightArm, {-175, 0, 10}}, {B::LeftArm, {-175, 0, -10}},
              {B::RightUpLeg, {-20, 0, 0}}, {B::LeftUpLeg, {-20, 0, 0}}};
    Pose slam{{B::Hips, {}, {0, -0.3f, 0}}, {B::Spine, {38, 0, 0}},   {B::RightArm, {-50, 0, -5}}, {B::LeftArm, {-50, 0, 5}},
              {B::RightUpLeg, {-50, 0, 0}}, {B::LeftUpLeg, {-50, 0, 0}}, {B::RightLeg, {70, 0, 0}},  {B::LeftLeg, {70, 0, 0}}};
    Sequence(t, {{0, {}}, {takeOff * 0.8f, crouch}, {takeOff + (land - takeOff) * 0.45f, air},
                 {land - 0.04f, fall}, {land, slam}, {land + (L - land) * 0.5f, slam}, {L, {}}},
             L);
}

// Rises out of a crouch at the spawn point.
void Appear(std::vector<BoneTrack>& t, float L) {
    // The hips start at 60 percent of their size. The next pose does not name them, so they reach
    // full size and height at 55 percent of the clip.
    Pose low{{B::Hips, {}, {0, -0.7f, 0}, 0.6f}, {B::Spine, {40, 0, 0}}, {B::RightArm, {-40, 0, 20}}, {B::LeftArm, {-40, 0, -20}}};
    Pose up{{B::Spine, {-12, 0, 0}}, {B::Head, {-15, 0, 0}}, {B::RightArm, {-20, 0, 45}}, {B::LeftArm, {-20, 0, -45}}};
    Sequence(t, {{0, low}, {L * 0.55f, up}, {L, {}}}, L);
}

void Taunt(std::vector<BoneTrack>& t, float L) {
    Pose a{{B::RightArm, {-160, 0, 30}}, {B::LeftArm, {-160, 0, -30}}, {B::Head, {-20, 0, 0}}, {B::Spine, {-10, 0, 0}}};
    Pose b{{B::RightArm, {-140, 0, 50}}, {B::LeftArm, {-140, 0, -50}}, {B::Head, {-15, 0, 8}}, {B::Spine, {-6, 0, 0}},
           {B::Hips, {}, {0, 0.08f, 0}}};
    Sequence(t, {{0, {}}, {L * 0.25f, a}, {L * 0.45f, b}, {L * 0.65f, a}, {L * 0.8f, b}, {L, {}}}, L);
}

// Hide opens and closes on this pose and StandUp starts from it, so the one leads into the other
// without a jump.
Pose Cower() {
    return {{B::Hips, {}, {0, -0.5f, 0}},  {B::Spine, {50, 0, 0}},     {B::RightUpLeg, {-80, 0, 0}},  {B::LeftUpLeg, {-80, 0, 0}},
            {B::RightLeg, {110, 0, 0}},    {B::LeftLeg, {110, 0, 0}},  {B::RightArm, {-150, 0, 10}},  {B::LeftArm, {-150, 0, -10}},
            {B::RightForeArm, {-90, 0, 0}}, {B::LeftForeArm, {-90, 0, 0}}};
}

void Hide(std::vector<BoneTrack>& t, float L) {
    Pose shiver = Cower();
    shiver.push_back({B::Head, {0, 0, 6}});
    Sequence(t, {{0, Cower()}, {L * 0.5f, shiver}, {L, Cower()}}, L);
}

// The middle pose names only the spine, so the legs are straight and the arms down by 60 percent.
void StandUp(std::vector<BoneTrack>& t, float L) { Sequence(t, {{0, Cower()}, {L * 0.6f, {{B::Spine, {10, 0, 0}}}}, {L, {}}}, L); }

// The lunge: leans back, throws itself forward mouth first, snaps its jaws.
void Bite(std::vector<BoneTrack>& t, float L) {
    Pose rear{{B::Spine, {-12, 0, 0}}, {B::Head, {-25, 0, 0}}, {B::RightArm, {-130, 0, 10}}, {B::LeftArm, {-130, 0, -10}}};
    Pose lunge{{B::Spine, {45, 0, 0}},  {B::Neck, {20, 0, 0}},     {B::Head, {-20, 0, 0}},         {B::RightArm, {-85, 0, -10}},
               {B::LeftArm, {-85, 0, 10}}, {B::Hips, {10, 0, 0}, {0, -0.08f, 0.35f}}};
    Pose snap = lunge;
    // Entry 2 is the head: it drops from -20 to 18 for the snap and comes back with the next
    // frame. Keep the order of the entries in `lunge`.
    snap[2].euler.x = 18;
    Sequence(t, {{0, {}}, {L * 0.3f, rear}, {L * 0.5f, lunge}, {L * 0.62f, snap}, {L * 0.7f, lunge}, {L, {}}}, L);
}

// Holds its prey and chews.
void BiteHold(std::vector<BoneTrack>& t, float L) {
    Pose grip{{B::Spine, {38, 0, 0}}, {B::RightArm, {-80, 0, -25}}, {B::LeftArm, {-80, 0, 25}}, {B::Head, {-18, 0, 0}},
              {B::Hips, {}, {0, -0.05f, 0.2f}}};
    Pose chew = grip;
    // Entry 3 is the head, so chewing nods it between -18 and 16 while the arms keep their grip.
    chew[3].euler.x = 16;
    std::vector<Frame> frames;
    std::vector<float> beats = Beats(L, 0.25f);
    // The first and last beats are rest, with chewing and gripping by turns between them. A clip
    // of 1 second has 4 beats: rest, chew, grip, chew, rest.
    for (size_t i = 0; i < beats.size(); ++i) frames.push_back({beats[i], i == 0 || i + 1 == beats.size() ? Pose{} : (i % 2 ? chew : grip)});
    Sequence(t, frames, L);
}

void Spit(std::vector<BoneTrack>& t, float L) {
    Pose rear{{B::Head, {-28, 0, 0}}, {B::Spine, {-12, 0, 0}}, {B::Spine1, {-6, 0, 0}, {}, 1.06f}};
    Pose spit{{B::Head, {25, 0, 0}}, {B::Spine, {28, 0, 0}}, {B::Neck, {15, 0, 0}}};
    Sequence(t, {{0, {}}, {L * 0.4f, rear}, {L * 0.52f, spit}, {L * 0.7f, spit}, {L, {}}}, L);
}

// The boomer swells up, trembling ever faster, to the size it bursts at on the blast's event.
void Swell(std::vector<BoneTrack>& t, float L, float burst) {
    burst = std::clamp(burst, 0.2f, L);
    std::vector<Frame> frames{{0, {{B::LowerBack, {}, {}, 1.0f}, {B::Spine, {0, 0, 0}}}}};
    const int shakes = 7;
    for (int i = 1; i <= shakes; ++i) {
        float f = static_cast<float>(i) / shakes;
        float side = i % 2 ? 1.0f : -1.0f;
        // The keys are evenly spaced up to the burst. The sway grows with `f` but the size with
        // its square, so most of the swelling comes late: at key 4 of 7 the size is about 1.18, at
        // the last 1.55.
        frames.push_back({burst * f, {{B::LowerBack, {0, 0, 0}, {}, 1.0f + 0.55f * f * f},
                                      {B::Spine, {-8 * f, 0, 7 * side * f}},
                                      {B::RightArm, {0, 0, 40 * f}},
                                      {B::LeftArm, {0, 0, -40 * f}},
                                      {B::Head, {-20 * f, 0, 0}}}});
    }
    frames.push_back({L, {{B::LowerBack, {}, {}, 1.6f}, {B::Spine, {-10, 0, 0}}, {B::RightArm, {0, 0, 45}}, {B::LeftArm, {0, 0, -45}}}});
    Sequence(t, frames, L);
}

// A figure's greeting: breathes and lifts a hand to wave now and then.
void Wave(std::vector<BoneTrack>& t, float L) {
    Pose rest{{B::Spine1, {0, 0, 0}}, {B::RightArm, {0, 0, 5}}, {B::RightForeArm, {0, 0, 0}}, {B::Head, {0, 0, 0}}};
    Pose up{{B::Spine1, {-3, 0, 0}, {}, 1.02f}, {B::RightArm, {-20, 0, 150}}, {B::RightForeArm, {0, 0, 25}}, {B::Head, {0, 0, 8}}};
    Pose across = up;
    // Entry 2 is the right forearm; swinging it from 25 to -25 and back makes the wave.
    across[2].euler.z = -25;
    Sequence(t, {{0, rest}, {L * 0.3f, up}, {L * 0.45f, across}, {L * 0.6f, up}, {L * 0.85f, rest}, {L, rest}}, L);
}

// Pets: a hop, a peck or throw, a spin for the skill.
void Hop(std::vector<BoneTrack>& t, float L) {
    Pose down{{B::Hips, {8, 0, 0}, {0, -0.06f, 0}}, {B::RightUpLeg, {-30, 0, 0}}, {B::LeftUpLeg, {-30, 0, 0}},
              {B::RightArm, {20, 0, 20}},           {B::LeftArm, {20, 0, -20}},     {B::Tail, {20, 0, 0}}};
    Pose up{{B::Hips, {-8, 0, 0}, {0, 0.3f, 0}}, {B::RightUpLeg, {20, 0, 0}}, {B::LeftUpLeg, {20, 0, 0}},
            {B::RightArm, {-40, 0, 40}},         {B::LeftArm, {-40, 0, -40}}, {B::Tail, {-25, 0, 0}}};
    // Two hops to a clip, starting and ending low so that it loops.
    Sequence(t, {{0, down}, {L * 0.25f, up}, {L * 0.5f, down}, {L * 0.75f, up}, {L, down}}, L);
}

void Peck(std::vector<BoneTrack>& t, float L, float release) {
    release = std::clamp(release, 0.05f, L * 0.9f);
    Pose back{{B::Spine, {-20, 0, 0}}, {B::Head, {-20, 0, 0}}, {B::RightArm, {-150, 0, 20}}};
    Pose throwIt{{B::Spine, {30, 0, 0}}, {B::Head, {20, 0, 0}}, {B::RightArm, {-50, 0, 0}}, {B::Hips, {}, {0, 0, 0.08f}}};
    // The throw is drawn back at three quarters of the way to the release and is through 0.05
    // after it, so the arm is swinging forward as the event comes.
    Sequence(t, {{0, {}}, {release * 0.75f, back}, {release + 0.05f, throwIt}, {L, {}}}, L);
}

void Spin(std::vector<BoneTrack>& t, float L, float release) {
    release = std::clamp(release, 0.1f, L * 0.9f);
    Pose a{{B::Hips, {0, 0, 0}, {0, 0.15f, 0}}, {B::RightArm, {-10, 0, 80}}, {B::LeftArm, {-10, 0, -80}}};
    Pose b{{B::Hips, {0, 180, 0}, {0, 0.35f, 0}}, {B::RightArm, {-10, 0, 90}}, {B::LeftArm, {-10, 0, -90}}};
    Pose c{{B::Hips, {0, 360, 0}, {0, 0.1f, 0}}, {B::RightArm, {-90, 0, 0}}, {B::LeftArm, {-90, 0, 0}}};
    // The turn runs from 40 percent of the way to the release up to the release itself. The last
    // key stays at 360 so the pet does not spin back as it settles.
    Sequence(t, {{0, {{B::Hips, {0, 0, 0}}}}, {release * 0.4f, a}, {release * 0.8f, b}, {release, c}, {L, {{B::Hips, {0, 360, 0}}}}}, L);
}

void Flap(std::vector<BoneTrack>& t, float L, float period) {
    std::vector<Frame> frames;
    std::vector<float> beats = Beats(L, period);
    for (size_t i = 0; i < beats.size(); ++i) {
        // The left wing takes the opposite sign, so both wings rise and fall together.
        float z = i % 2 ? -20.0f : 35.0f;
        frames.push_back({beats[i], {{B::RightWing, {0, 0, z}}, {B::LeftWing, {0, 0, -z}}}});
    }
    // an odd count of beats would not meet itself: end on the first beat's pose
    if (beats.size() % 2 == 0) frames.back() = {L, frames.front().pose};
    Sequence(t, frames, L);
}

void SpinWheel(std::vector<BoneTrack>& t, float L) {
    // One full turn to a clip, with a key halfway to keep the direction. The end at -360 looks the
    // same as 0, so the loop is smooth.
    Sequence(t, {{0, {{"Wheel", {0, 0, 0}}}}, {L * 0.5f, {{"Wheel", {0, 0, -180}}}}, {L, {{"Wheel", {0, 0, -360}}}}}, L);
}

// The styles a swing or shot takes from the weapon in hand, by the animator's weapon parameter.
void ByWeapon(AnimationClipData& clip, float L, float strike, float until, float k, bool lunge) {
    clip.styleParameter = "WeaponType";
    // Walks the enum by value from Punch to TwoHandRifle, both included, so a weapon type added
    // outside that range gets no style here.
    for (int w = static_cast<int>(WeaponType::Punch); w <= static_cast<int>(WeaponType::TwoHandRifle); ++w)
        Melee(clip.StyleTracks(w), L, strike, until, SwingOf(static_cast<WeaponType>(w)), k, lunge);
}

void ShotByWeapon(AnimationClipData& clip, float L, float fire, bool heavy, bool gunInLeftHand) {
    clip.styleParameter = "WeaponType";
    for (int w = static_cast<int>(WeaponType::Punch); w <= static_cast<int>(WeaponType::TwoHandRifle); ++w) {
        auto type = static_cast<WeaponType>(w);
        if (type == WeaponType::Gun) Shot(clip.StyleTracks(w), L, fire, false, gunInLeftHand);
        else if (type == WeaponType::TwoHandRifle) Shot(clip.StyleTracks(w), L, fire, true);
        else Cast(clip.StyleTracks(w), L, fire, heavy ? 1.1f : 1.0f);  // without a gun, a shot is thrown like a spell
    }
}

}  // namespace

// Writes the move for `state` into the clip and tells whether it did. The branches are tried from
// the top, so the special cases for figures, pets, boomers and zombies must stand above the
// general state of the same name.
bool AnimateClip(AnimationClipData& clip, const std::string& state, bool overlay, const MotionStyle& s) {
    float L = std::max(clip.length, 0.05f);
    float k = s.heavy ? 1.1f : 1.0f;
    auto& t = clip.tracks;
    // Blows and shots follow the clip's own events, so hits match what is seen. Without events a
    // clip of length 1 strikes at 0.4, ends the blow at 0.6, fires at 0.4 and releases at 0.5.
    float strike = FirstEvent(clip, {"EnableWeaponDetection", "EnableRightWeaponDetection"}, L * 0.4f);
    float until = FirstEvent(clip, {"DisableWeaponDetection"}, strike + L * 0.2f);
    float fire = FirstEvent(clip, {"EnableProjectile"}, L * 0.4f);
    float release = FirstEvent(clip, {"InAnimation_SkillFunction", "xSpawnEnemy", "ShakeCamera", "__ShakeCameraElastic"}, L * 0.5f);
    // Set by the branches that move the body along; the additions at the end use it for a flyer's
    // lean and a zombie's outstretched arms.
    bool gait = false;

    // The clip stays without tracks and is not counted.
    if (state == "Empty") return false;
    if (s.figure && state == "Idle") Wave(t, L);
    else if (s.figure && state == "Exit") Run(t, L, 0.5f, 4.0f), gait = true;
    else if (s.pet && state == "Idle") Idle(t, L, 1.4f);
    else if (s.pet && state == "Run") Hop(t, L);
    else if (s.pet && state == "Shoot") Peck(t, L, fire);
    else if (s.pet && state == "Skill") Spin(t, L, release);
    else if (state == "Idle") Idle(t, L, k);
    else if (state == "Run" || state == "RunRoll" || state == "RunTUT") Run(t, L, k, s.zombie ? 8.0f : 12.0f), gait = true;
    else if (state == "Walk") Run(t, L, 0.55f * k, 4.0f), gait = true;
    else if (state == "MoveAround") Strafe(t, L), gait = true;
    else if (state == "Reset" || state == "RunRoll_Idle") Idle(t, L, k);
    else if (state == "Appear" || state == "StartMission") Appear(t, L);
    else if (state == "GetHit") GetHit(t, L, overlay);
    else if (state == "Dead") Dead(clip, L, s.fadeOnDeath);
    else if (state == "Revive") Revive(t, L);
    else if (state == "Roll") Roll(t, L);
    else if (state == "JumpAttack") Jump(t, L, FirstEvent(clip, {"xJumpToPlayer"}, L * 0.2f), FirstEvent(clip, {"ShakeCamera"}, L * 0.6f));
    else if (state == "Anger") Roar(t, L, release);
    else if (state == "Action" && s.heavy) Roar(t, L, release);
    else if (state == "Action" || state == "OtherAction") Taunt(t, L);
    else if (state == "Skill" || state == "HalfHpSkill") Cast(t, L, release, k);
    else if (state == "Hide") Hide(t, L);
    else if (state == "HideToStand") StandUp(t, L);
    else if (state == "Zombie_BiteAttack") Bite(t, L);
    else if (state == "Zombie_BiteAttack_QTE") BiteHold(t, L);
    else if (s.boomer && state == "Attack") Swell(t, L, FirstEvent(clip, {"BoomerSelfDestruct"}, L * 0.85f));
    else if (s.zombie && state == "Attack") Melee(t, L, strike, until, Swing::Claw, k, false);
    else if (s.zombie && state == "Shooting") Spit(t, L);
    else if (state == "Attack" || state == "MeleeAttack") {
        // The clip's own tracks get a general swing, and each weapon type then gets its style
        // beside them.
        Melee(t, L, strike, until, s.heavy ? Swing::Heavy : Swing::Slash, k, false);
        ByWeapon(clip, L, strike, until, k, false);
    } else if (state == "MeleeSprintAttack") {
        Melee(t, L, strike, until, Swing::Slash, k, true);
        ByWeapon(clip, L, strike, until, k, true);
    } else if (state == "ShootAttack" || state == "Shooting" || state == "Shoot") {
        // The general shot is a spell throw; the styles replace it with an aimed shot for guns and
        // rifles.
        Cast(t, L, fire, k);
        ShotByWeapon(clip, L, fire, s.heavy, s.gunInLeftHand);
    } else {
        Idle(t, L, k);  // a state of no move of its own at least breathes
    }

    // what the kind of body adds to every move, in every weapon's style of it
    std::vector<std::vector<BoneTrack>*> sets{&clip.tracks};
    // The pointers lead into clip.styles, so they are gathered once the move has made all its
    // styles; from here on only the tracks inside the sets change.
    for (auto& [styleKey, set] : clip.styles) sets.push_back(&set);
    for (std::vector<BoneTrack>* set : sets) {
        auto& u = *set;
        // The hunch goes on the base layer only. The head is turned back by 15 of the spine's 18
        // degrees, so the zombie still looks ahead.
        if (s.zombie && !overlay) {
            Overlay(u, "Spine", {18, 0, 0}, {}, 1.0f, L);
            Overlay(u, "Head", {-15, 0, 0}, {}, 1.0f, L);
            // The arms reach forward, a little unevenly, only while it stands or walks; in other
            // moves they would be added to the arms' own action.
            if (gait || state == "Idle") {
                Overlay(u, "RightArm", {-70, 0, 0}, {}, 1.0f, L);
                Overlay(u, "LeftArm", {-65, 0, 0}, {}, 1.0f, L);
            }
        }
        // The belly is 12 percent larger in every state but Attack, where Swell keys the size of
        // this same bone.
        if (s.boomer && !overlay && state != "Attack") Overlay(u, "LowerBack", {}, {}, 1.12f, L);
        if (s.flyer && !overlay) {
            bool fallen = state == "Dead";
            // Raising every key of the hips lifts the whole move to hovering height; a dead flyer
            // gets no lift and so falls to the ground.
            if (!fallen) Overlay(u, "Hips", {gait ? 15.0f : 0.0f, 0, 0}, {0, kHoverLift, 0}, 1.0f, L);
            // For a fallen flyer the period is the whole clip, which makes a single beat. Flap
            // then ends on its opening pose, so both keys are equal and the wings lie still.
            Flap(u, L, fallen ? L : 0.22f);
        }
        if (s.pet && !overlay && state != "Dead") Flap(u, L, 0.18f);
        if (s.figure) SpinWheel(u, L);
    }
    return true;
}

// Animates the controller's clips for one kind of body and returns how many were given a move.
int AnimateController(eng::AnimatorController& controller, const MotionStyle& style) {
    int animated = 0;
    int layerIndex = 0;
    for (const eng::AnimatorControllerLayer& layer : controller.layers()) {
        for (const eng::AnimatorState& state : layer.states) {
            // A clip that has tracks is left as it is. So a clip used by two states takes the move
            // of the first one reached, and a second call does not write over it.
            if (!state.motion || !state.motion->tracks.empty()) continue;
            // the controller's clips are made by our own builders just before and are shared by
            // nothing else yet, so their tracks are filled in place
            auto& clip = const_cast<AnimationClipData&>(*state.motion);
            // Layers above the first count as overlays, which narrows the flinch and leaves out
            // most of the additions for the kind of body.
            if (AnimateClip(clip, state.name, layerIndex > 0, style)) ++animated;
        }
        ++layerIndex;
    }
    return animated;
}

}  // namespace looks
