/*
 * Turns a BodyStyle into a character: a tree of named bones under a top transform and one skinned
 * low-poly mesh bound to it. BuildBody runs the whole path: BuildRig lays out the bones, the mount
 * nodes are added, and AddBodyMesh has BodyShaper pile up painted shapes around the bones. The
 * name table, the rig array and the mesh's bone numbers share the order of the Bone enum, which
 * ties them together. The mesh has to be shaped while the rig is at rest. PlaceHpBarOverHead comes
 * after that, as it measures the finished mesh.
 */
#include "battle/looks/BodyLooks.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "battle/looks/MeshKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

using eng::Color;
using eng::Transform;
using eng::Vector3;

namespace looks {

namespace {

// Kept in the order of the Bone enum, because names are read by bone index. BuildRig names the
// nodes with them and FindRig finds the nodes by them again.
constexpr const char* kBoneNames[] = {
    "Hips", "LowerBack", "Spine", "Spine1", "Neck", "Head",
    "RightShoulder", "RightArm", "RightForeArm", "RightHand",
    "LeftShoulder", "LeftArm", "LeftForeArm", "LeftHand",
    "RightUpLeg", "RightLeg", "RightFoot", "LeftUpLeg", "LeftLeg", "LeftFoot",
    "Tail", "RightWing", "LeftWing",
};
// Catches a missing or extra name only; two swapped names still pass, and lookups by name would
// then reach the wrong bone.
static_assert(std::size(kBoneNames) == kBoneCount, "one name per bone");

// Where each bone sits from its parent, for a body of height 1; the hero's bone paths run
// Root/Global/Position/Hips/LowerBack/Spine/Spine1/... as the game looks them up.
struct BoneRow {
    Bone bone;
    Bone parent;  // Count: the rig's top
    Vector3 local;
};
// Parents stand before their children, as BuildRig needs. Offsets add up along the chain: the head
// rests at 0.95 + 0.1 + 0.15 + 0.2 + 0.25 + 0.12 = 1.77 and a foot at 0.95 - 0.05 - 0.42 - 0.4 =
// 0.08. Positive x is the right side, positive z the front.
constexpr BoneRow kBoneRows[] = {
    {Bone::Hips, Bone::Count, {0, 0.95f, 0}},
    {Bone::LowerBack, Bone::Hips, {0, 0.1f, 0}},
    {Bone::Spine, Bone::LowerBack, {0, 0.15f, 0}},
    {Bone::Spine1, Bone::Spine, {0, 0.2f, 0}},
    {Bone::Neck, Bone::Spine1, {0, 0.25f, 0}},
    {Bone::Head, Bone::Neck, {0, 0.12f, 0}},
    {Bone::RightShoulder, Bone::Spine1, {0.18f, 0.2f, 0}},
    {Bone::RightArm, Bone::RightShoulder, {0.12f, 0, 0}},
    {Bone::RightForeArm, Bone::RightArm, {0, -0.28f, 0}},
    {Bone::RightHand, Bone::RightForeArm, {0, -0.26f, 0.05f}},
    {Bone::LeftShoulder, Bone::Spine1, {-0.18f, 0.2f, 0}},
    {Bone::LeftArm, Bone::LeftShoulder, {-0.12f, 0, 0}},
    {Bone::LeftForeArm, Bone::LeftArm, {0, -0.28f, 0}},
    {Bone::LeftHand, Bone::LeftForeArm, {0, -0.26f, 0.05f}},
    {Bone::RightUpLeg, Bone::Hips, {0.12f, -0.05f, 0}},
    {Bone::RightLeg, Bone::RightUpLeg, {0, -0.42f, 0}},
    {Bone::RightFoot, Bone::RightLeg, {0, -0.4f, 0}},
    {Bone::LeftUpLeg, Bone::Hips, {-0.12f, -0.05f, 0}},
    {Bone::LeftLeg, Bone::LeftUpLeg, {0, -0.42f, 0}},
    {Bone::LeftFoot, Bone::LeftLeg, {0, -0.4f, 0}},
    {Bone::Tail, Bone::Hips, {0, 0, -0.15f}},
    {Bone::RightWing, Bone::Spine1, {0.12f, 0.12f, -0.14f}},
    {Bone::LeftWing, Bone::Spine1, {-0.12f, 0.12f, -0.14f}},
};
// Counts rows only: a bone listed twice would pass while another stayed null in the rig.
static_assert(std::size(kBoneRows) == kBoneCount, "one row per bone");

const Color kEyes{0.07f, 0.07f, 0.1f, 1};
const Color kGold{0.98f, 0.8f, 0.22f, 1};

int Index(Bone b) { return static_cast<int>(b); }

// Builds the mesh of one style over a rig at rest; positions are in the top's space.
class BodyShaper {
public:
    // Keeps references to the rig and the style, so both must outlive the shaper.
    BodyShaper(Transform* top, const Rig& rig, const BodyStyle& style) : top_(top), rig_(rig), s_(style) {}

    // The bone and the paint set on kit_ stay in force until the next Bone or Paint call. Many
    // parts name only what changes, so moving a call can recolour or rebind the parts after it.
    std::shared_ptr<eng::Mesh> Make(const std::string& name) {
        float h = s_.height;
        if (s_.Has(wear::Blob)) {
            Blob(h);
        } else {
            Torso(h);
            HeadAndFace(h);
            // 1 is the right side and -1 the left, so the value also serves as the sign of x.
            for (int side : {1, -1}) Arm(h, side);
            // Hover is tested before Robe, so a style with both gets the floating tail, and
            // neither gets legs. The tail runs from 0.95h - 0.55h = 0.4h up to 1.0h, just over the
            // hip joint, where it meets the torso.
            if (s_.Has(wear::Hover)) {
                kit_.Bone(Index(Bone::Hips)).Paint(s_.main).Taper(At(Bone::Hips) + Vector3(0, -0.55f * h, 0), 0.02f * h,
                                                                   0.2f * s_.breadth * h, 0.6f * h, {}, 7);
            } else if (s_.Has(wear::Robe)) {
                kit_.Bone(Index(Bone::Hips)).Paint(s_.main).Taper({0, 0.02f * h, 0}, 0.34f * s_.breadth * h,
                                                                   0.2f * s_.breadth * h, 1.0f * h, {}, 8);
            } else {
                for (int side : {1, -1}) Leg(h, side);
            }
        }
        Extras(h);
        return kit_.Finish(name);
    }

private:
    // Brings the bone's world position back into the top's space, so the mesh doesn't depend on
    // where the root stands. The rig's scale is already in the result: at height 2 the hips read
    // as y 1.9, which is why offsets added to it carry a factor h.
    Vector3 At(Bone b) const { return top_->InverseTransformPoint(rig_[Index(b)]->position()); }
    Bone Side(int side, Bone right, Bone left) const { return side > 0 ? right : left; }

    // Breadth widens the boxes in x alone, but scales the whole radius of the tapers. Neighbouring
    // parts overlap: the lower back spans 1.03h to 1.23h and the spine starts at 1.2h.
    void Torso(float h) {
        float b = s_.breadth;
        kit_.Bone(Index(Bone::Hips)).Paint(s_.legs).Box(At(Bone::Hips) + Vector3(0, -0.02f * h, 0), Vector3(0.34f * b, 0.2f, 0.22f) * h);
        kit_.Paint(s_.trim).Box(At(Bone::Hips) + Vector3(0, 0.08f * h, 0), Vector3(0.36f * b, 0.06f, 0.24f) * h);
        kit_.Bone(Index(Bone::LowerBack)).Paint(s_.main).Taper(At(Bone::LowerBack) - Vector3(0, 0.02f * h, 0), 0.16f * b * h,
                                                                0.18f * b * h, 0.2f * h, {}, 7, 0.7f);
        // Takes the colour and the bone still set by the taper above, so it has to come before the
        // switch to Spine.
        if (s_.Has(wear::Belly))
            kit_.Ball(At(Bone::LowerBack) + Vector3(0, 0.1f * h, 0.06f * h), Vector3(0.32f * b, 0.3f, 0.3f) * h, 8, 5);
        kit_.Bone(Index(Bone::Spine)).Taper(At(Bone::Spine), 0.18f * b * h, 0.22f * b * h, 0.22f * h, {}, 7, 0.65f);
        kit_.Bone(Index(Bone::Spine1)).Box(At(Bone::Spine1) + Vector3(0, 0.1f * h, 0), Vector3(0.46f * b, 0.3f, 0.27f) * h);
        kit_.Bone(Index(Bone::Neck)).Paint(s_.skin).Taper(At(Bone::Neck) - Vector3(0, 0.04f * h, 0), 0.06f * h, 0.055f * h,
                                                          0.14f * h, {}, 5);
    }

    void HeadAndFace(float h) {
        // The head joint rests at 1.77h, so the ball's centre comes to 1.86h and the top of a
        // plain head to 2.04h.
        Vector3 head = At(Bone::Head) + Vector3(0, 0.09f * h, s_.Has(wear::Hunch) ? 0.05f * h : 0);
        float tall = s_.Has(wear::Tentacles) ? 1.35f : 1.0f;
        kit_.Bone(Index(Bone::Head)).Paint(s_.skin).Ball(head, Vector3(0.16f, 0.18f * tall, 0.16f) * h, 8, 5);
        kit_.Paint(kEyes);
        for (float x : {-0.06f, 0.06f}) kit_.Box(head + Vector3(x, 0.01f, 0.15f) * h, Vector3(0.04f, 0.05f, 0.02f) * h);
    }

    // Counts on arms that hang straight down at rest: each taper starts at the lower joint and is
    // as tall as the difference in y, for the upper arm 1.6h - 1.32h = 0.28h. A rest pose with the
    // arms held out would need turned tapers.
    void Arm(float h, int side) {
        float k = s_.bulk;
        Bone shoulder = Side(side, Bone::RightShoulder, Bone::LeftShoulder);
        Bone arm = Side(side, Bone::RightArm, Bone::LeftArm);
        Bone fore = Side(side, Bone::RightForeArm, Bone::LeftForeArm);
        Bone hand = Side(side, Bone::RightHand, Bone::LeftHand);
        // Sits at the arm joint but follows the shoulder bone, so it stays in place when the arm
        // swings.
        kit_.Bone(Index(shoulder)).Paint(s_.main).Ball(At(arm) + Vector3(0, 0.01f * h, 0), Vector3(0.09f, 0.08f, 0.09f) * (h * k), 6, 3);
        kit_.Bone(Index(arm)).Taper(At(fore), 0.055f * k * h, 0.07f * k * h, At(arm).y - At(fore).y, {}, 6);
        // The hand joint lies 0.05h in front of the elbow. Pulling the wrist back by 0.04h leaves
        // 0.01h, so an upright forearm still meets the hand.
        Vector3 wrist = At(hand) + Vector3(0, 0.03f * h, -0.04f * h);
        kit_.Bone(Index(fore)).Paint(s_.skin).Taper(wrist, 0.045f * k * h, 0.056f * k * h, At(fore).y - wrist.y, {}, 6);
        kit_.Bone(Index(hand)).Paint(s_.Has(wear::Helmet) || s_.Has(wear::ChestPlate) ? s_.trim : s_.skin)
            .Ball(At(hand), Vector3(0.055f, 0.06f, 0.055f) * (h * k), 6, 3);
    }

    void Leg(float h, int side) {
        float k = s_.bulk;
        Bone up = Side(side, Bone::RightUpLeg, Bone::LeftUpLeg);
        Bone leg = Side(side, Bone::RightLeg, Bone::LeftLeg);
        Bone foot = Side(side, Bone::RightFoot, Bone::LeftFoot);
        kit_.Bone(Index(up)).Paint(s_.legs).Taper(At(leg), 0.07f * k * h, 0.095f * k * h, At(up).y - At(leg).y, {}, 6);
        // Starts 0.04h above the ankle and takes the same 0.04h off the length, so the shin still
        // ends at the knee: 0.48h - 0.08h - 0.04h = 0.36h.
        kit_.Bone(Index(leg)).Taper(At(foot) + Vector3(0, 0.04f * h, 0), 0.055f * k * h, 0.072f * k * h,
                                    At(leg).y - At(foot).y - 0.04f * h, {}, 6);
        // Takes only x from the joint. A centre at 0.05h and a height of 0.1h put the sole at y 0,
        // and bulk leaves that height alone, so thick legs don't sink into the floor.
        kit_.Bone(Index(foot)).Paint(s_.trim).Box(Vector3(At(foot).x, 0.05f * h, 0.05f * h), Vector3(0.11f * k, 0.1f, 0.24f) * h);
    }

    void Blob(float h) {
        // The centre's height equals the vertical radius, 0.55h, so the blob rests on the ground.
        Vector3 centre(0, 0.55f * h, 0);
        kit_.Bone(Index(Bone::Hips)).Paint(s_.main).Ball(centre, Vector3(0.62f, 0.55f, 0.6f) * h, 9, 6);
        kit_.Paint(Shade(s_.main, 1.3f)).Ball(centre + Vector3(0, 0.3f, 0.1f) * h, Vector3(0.3f, 0.2f, 0.3f) * h, 6, 3);
        // the eyes sit on the blob itself, which squashes and bounces as one
        kit_.Paint(kEyes);
        for (float x : {-0.18f, 0.18f}) kit_.Ball(centre + Vector3(x, 0.12f, 0.55f) * h, Vector3(0.07f, 0.1f, 0.05f) * h, 5, 3);
    }

    void Extras(float h) {
        float b = s_.breadth;
        Vector3 head = At(Bone::Head) + Vector3(0, 0.09f * h, 0);
        // Holds for each piece down to the Spine1 call below, since none of the head pieces names
        // a bone.
        kit_.Bone(Index(Bone::Head));
        if (s_.Has(wear::ShortHair) || s_.Has(wear::Ponytail))
            kit_.Paint(s_.accent).Ball(head + Vector3(0, 0.06f, -0.02f) * h, Vector3(0.175f, 0.14f, 0.175f) * h, 8, 4);
        // Needs no Paint of its own: the hair ball above is drawn for a ponytail too and leaves
        // the accent colour set.
        if (s_.Has(wear::Ponytail))
            kit_.Taper(head + Vector3(0, -0.3f, -0.2f) * h, 0.03f * h, 0.075f * h, 0.34f * h, {-20, 0, 0}, 5);
        // The tilt comes from the ear's own x: 0.1 gives -15 degrees and -0.1 gives 15, so both
        // lean outwards.
        if (s_.Has(wear::CatEars))
            for (float x : {-0.1f, 0.1f})
                kit_.Paint(s_.accent).Taper(head + Vector3(x, 0.12f, 0) * h, 0.05f * h, 0, 0.13f * h, {0, 0, -x * 150}, 4);
        if (s_.Has(wear::Helmet)) {
            kit_.Paint(s_.trim).Ball(head + Vector3(0, 0.04f, -0.01f) * h, Vector3(0.185f, 0.16f, 0.185f) * h, 8, 3);
            kit_.Paint(s_.accent).Box(head + Vector3(0, 0.0f, 0.16f) * h, Vector3(0.26f, 0.05f, 0.04f) * h);
        }
        if (s_.Has(wear::Visor))
            kit_.Paint(s_.accent).Box(head + Vector3(0, 0.01f, 0.15f) * h, Vector3(0.28f, 0.07f, 0.05f) * h);
        if (s_.Has(wear::Goggles))
            for (float x : {-0.065f, 0.065f})
                kit_.Paint(s_.accent).Taper(head + Vector3(x, 0.02f, 0.13f) * h, 0.045f * h, 0.045f * h, 0.05f * h, {90, 0, 0}, 6);
        if (s_.Has(wear::Hood))
            kit_.Paint(s_.trim).Ball(head + Vector3(0, 0.03f, -0.06f) * h, Vector3(0.22f, 0.23f, 0.2f) * h, 8, 4);
        if (s_.Has(wear::Horns))
            for (float x : {-1.0f, 1.0f})
                kit_.Paint(s_.accent).Taper(head + Vector3(0.12f * x, 0.1f, 0) * h, 0.05f * h, 0, 0.26f * h, {0, 0, -35 * x}, 5);
        if (s_.Has(wear::Crest))
            kit_.Paint(s_.accent).Box(head + Vector3(0, 0.2f, -0.02f) * h, Vector3(0.05f, 0.14f, 0.34f) * h);
        if (s_.Has(wear::Crown)) {
            // what only bosses wear: a gold band with points, seen from anywhere in the room
            Vector3 band = head + Vector3(0, 0.13f, 0) * h;
            kit_.Paint(kGold).Taper(band, 0.15f * h, 0.16f * h, 0.07f * h, {}, 8);
            // Five points, 72 degrees apart, in the gold left over from the band. The red ball
            // comes after them, as its Paint call would colour them too.
            for (int i = 0; i < 5; ++i) {
                float a = 2.0f * eng::Mathf::PI * static_cast<float>(i) / 5.0f;
                kit_.Taper(band + Vector3(0.14f * std::sin(a), 0.06f, 0.14f * std::cos(a)) * h, 0.035f * h, 0, 0.13f * h, {}, 4);
            }
            kit_.Paint(Color(0.85f, 0.1f, 0.2f, 1)).Ball(band + Vector3(0, 0.04f, 0.16f) * h, Vector3(0.03f, 0.03f, 0.02f) * h, 5, 3);
        }
        if (s_.Has(wear::Tentacles))
            for (int i = 0; i < 4; ++i) {
                // Centres the row of four: -0.105, -0.035, 0.035 and 0.105.
                float x = (static_cast<float>(i) - 1.5f) * 0.07f;
                kit_.Paint(s_.accent).Taper(head + Vector3(x, -0.42f, -0.08f) * h, 0.015f * h, 0.04f * h, 0.3f * h, {}, 4);
            }
        if (s_.Has(wear::Beard))
            kit_.Paint(Color(0.93f, 0.93f, 0.9f, 1)).Taper(head + Vector3(0, -0.32f, 0.1f) * h, 0.02f * h, 0.13f * h, 0.26f * h, {}, 6, 0.6f);
        if (s_.Has(wear::Halo))
            kit_.Paint(kGold).Taper(head + Vector3(0, 0.3f, 0) * h, 0.2f * h, 0.2f * h, 0.025f * h, {}, 10);
        if (s_.Has(wear::Hat)) {
            kit_.Paint(s_.accent).Taper(head + Vector3(0, 0.12f, 0) * h, 0.3f * h, 0.3f * h, 0.03f * h, {}, 10);
            kit_.Taper(head + Vector3(0, 0.14f, 0) * h, 0.14f * h, 0.1f * h, 0.16f * h, {}, 8);
        }
        // Tapers grow upwards, so a turn of 90 degrees about x lays the snout forwards; the beak
        // and the goggles use the same turn.
        if (s_.Has(wear::Snout))
            kit_.Paint(s_.main).Taper(head + Vector3(0, -0.04f, 0.1f) * h, 0.09f * h, 0.06f * h, 0.2f * h, {90, 0, 0}, 6);
        if (s_.Has(wear::Beak))
            kit_.Paint(Color(1.0f, 0.6f, 0.15f, 1)).Taper(head + Vector3(0, -0.02f, 0.13f) * h, 0.06f * h, 0, 0.16f * h, {90, 0, 0}, 5);

        // The chest and back pieces rely on this bone until the shell switches to Spine. A new
        // chest piece without a Bone call of its own belongs above the shell.
        kit_.Bone(Index(Bone::Spine1));
        if (s_.Has(wear::ChestPlate))
            kit_.Paint(s_.trim).Box(At(Bone::Spine1) + Vector3(0, 0.1f, 0.14f) * h, Vector3(0.38f * b, 0.24f, 0.04f) * h);
        if (s_.Has(wear::Cape))
            kit_.Paint(Shade(s_.accent, 0.6f)).Box(At(Bone::Spine1) + Vector3(0, -0.25f, -0.16f) * h,
                                                   Vector3(0.5f * b, 0.85f, 0.03f) * h, {-8, 0, 0});
        if (s_.Has(wear::Spikes))
            for (int i = 0; i < 4; ++i)
                kit_.Paint(s_.accent).Taper(At(Bone::Spine1) + Vector3(0, 0.2f - 0.14f * static_cast<float>(i), -0.12f) * h,
                                            0.05f * h, 0, 0.2f * h, {-60, 0, 0}, 4);
        if (s_.Has(wear::Shell))
            kit_.Bone(Index(Bone::Spine)).Paint(s_.trim).Ball(At(Bone::Spine) + Vector3(0, 0.1f, -0.16f) * h,
                                                               Vector3(0.3f * b, 0.34f, 0.18f) * h, 8, 4);
        // Placed at the arm joint but bound to the shoulder, so the plate doesn't swing with the
        // arm. The mirrored turn of 20 degrees drops the outer edge on both sides.
        if (s_.Has(wear::ShoulderPlates))
            for (int side : {1, -1})
                kit_.Bone(Index(Side(side, Bone::RightShoulder, Bone::LeftShoulder)))
                    .Paint(s_.trim)
                    .Box(At(Side(side, Bone::RightArm, Bone::LeftArm)) + Vector3(0.02f * side, 0.08f, 0) * h,
                         Vector3(0.22f, 0.08f, 0.24f) * (h * b), {0, 0, -20.0f * side});
        if (s_.Has(wear::Skirt))
            kit_.Bone(Index(Bone::Hips)).Paint(Shade(s_.main, 0.8f)).Taper(At(Bone::Hips) + Vector3(0, -0.28f, 0) * h,
                                                                           0.27f * b * h, 0.18f * b * h, 0.3f * h, {}, 8);
        // Both panels of a wing share one bone and so move together; the sign of side mirrors
        // their offset and their upward tilt.
        if (s_.Has(wear::Wings))
            for (int side : {1, -1}) {
                Bone wing = Side(side, Bone::RightWing, Bone::LeftWing);
                kit_.Bone(Index(wing)).Paint(s_.accent);
                kit_.Box(At(wing) + Vector3(0.3f * side, 0.08f, -0.02f) * h, Vector3(0.6f, 0.04f, 0.3f) * h, {0, 0, 25.0f * side});
                kit_.Box(At(wing) + Vector3(0.55f * side, 0.22f, -0.06f) * h, Vector3(0.3f, 0.035f, 0.2f) * h, {0, 0, 45.0f * side});
            }
        // Turned 115 degrees back from upright, the tail points backwards and 25 degrees below
        // level.
        if (s_.Has(wear::Tail))
            kit_.Bone(Index(Bone::Tail)).Paint(s_.accent).Taper(At(Bone::Tail), 0.07f * h, 0.02f * h, 0.55f * h, {-115, 0, 0}, 5);
    }

    Transform* top_;
    const Rig& rig_;
    const BodyStyle& s_;
    MeshKit kit_;
};

Transform* NewChild(Transform* parent, const char* name, Vector3 local) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

}  // namespace

const char* BoneName(Bone bone) { return kBoneNames[Index(bone)]; }

// Local offsets are the same for each height, since only Position is scaled: at height 2 the hips
// keep a local y of 0.95 and stand 1.9 above the top.
Rig BuildRig(Transform* top, float height) {
    Rig rig{};
    Transform* position = NewChild(NewChild(NewChild(top, "Root", {}), "Global", {}), "Position", {});
    // the rig is made for a body of height 1 and grown as a whole, so a move's shifts fit
    // every size of body that plays it
    position->SetLocalScale({height, height, height});
    // The row order guarantees that the parent's entry is filled by now; a child listed first
    // would read null here.
    for (const BoneRow& row : kBoneRows) {
        Transform* parent = row.parent == Bone::Count ? position : rig[Index(row.parent)];
        rig[Index(row.bone)] = NewChild(parent, kBoneNames[Index(row.bone)], row.local);
    }
    return rig;
}

// Gives the same order as BuildRig, but by searching names, so the bone names should be unique
// under the top or another node may be taken.
Rig FindRig(Transform* top) {
    Rig rig{};
    for (int i = 0; i < kBoneCount; ++i) rig[i] = top->FindDeep(kBoneNames[i]);
    return rig;
}

// Call it with the rig at rest: the shaper reads where the bones stand now, and a posed rig would
// bake its pose into the mesh. The renderer gets the bones in the array's order, the same indices
// the shapes were bound with.
eng::SkinnedMeshRenderer* AddBodyMesh(Transform* top, const Rig& rig, const BodyStyle& style, const std::string& name) {
    std::shared_ptr<eng::Mesh> mesh = BodyShaper(top, rig, style).Make(name);
    return AttachSkinned(top, name, std::move(mesh), std::vector<Transform*>(rig.begin(), rig.end()));
}

eng::SkinnedMeshRenderer* BuildBody(eng::GameObject& root, const BodyStyle& style) {
    Transform* top = root.transform();
    float h = style.height;
    Rig rig = BuildRig(top, h);
    // These nodes hang from the top and not from the scaled Position node, so the height is
    // multiplied in here.
    for (int side : {1, -1}) {
        std::string s = side > 0 ? "Right" : "Left";
        NewChild(top, ("WeaponNode_" + s).c_str(), Vector3(0.3f * side, 0.9f, 0.1f) * h);
        NewChild(top, (s + "LegAdjust").c_str(), Vector3(0.12f * side, 0.1f, 0) * h);
    }
    NewChild(top, "HpBarPoint", {0, 2.1f * h, 0});
    return AddBodyMesh(top, rig, style, "Body");
}

void PlaceHpBarOverHead(Transform* top, const eng::SkinnedMeshRenderer& body, const BodyStyle& style) {
    constexpr float kOverHead = 0.12f;  // of the body's height: the gap between head and bar
    Transform* point = top->FindDeep("HpBarPoint");
    const std::shared_ptr<eng::Mesh>& mesh = body.sharedMesh();
    // With nothing to measure, the point stays where it is. Without the check for vertices, minus
    // infinity would end up in its position.
    if (point == nullptr || !mesh || mesh->vertices.empty()) return;
    // at rest every vertex's bone and bind pose cancel out: the mesh lies in its object's space
    const eng::Matrix4x4 drawn = body.transform()->localToWorldMatrix();
    float highest = -std::numeric_limits<float>::infinity();
    for (const Vector3& v : mesh->vertices) highest = std::max(highest, drawn.MultiplyPoint3x4(v).y);
    // The mesh holds no lift of its own, so a hovering style gets it added here.
    const float lift = style.Has(wear::Hover) ? kHoverLift * style.height : 0.0f;
    Vector3 at = point->position();
    // Only y changes. With the highest vertex at 2.0, height 1 and Hover, the bar goes to 2.0 +
    // 0.55 + 0.12 = 2.67.
    at.y = highest + lift + kOverHead * style.height;
    point->SetPosition(at);
}

}  // namespace looks
