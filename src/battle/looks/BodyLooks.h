#pragma once
// The bodies of every character we draw: a rig of named bones (the paths the game looks the hero's
// bones up by, plus legs, a tail and wings) and one low-poly skinned mesh on it, shaped by a
// style: its build, colours, head and what it wears. The kinds are told apart by silhouette: a
// brute is broad, a flyer hovers on wings with no legs, a boss is big and crowned, a zombie
// hunches, a boomer is swollen.
#include <array>
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace eng

namespace looks {

// The rig's bones, in the order of the body mesh's bone indices.
enum class Bone {
    Hips, LowerBack, Spine, Spine1, Neck, Head,
    RightShoulder, RightArm, RightForeArm, RightHand,
    LeftShoulder, LeftArm, LeftForeArm, LeftHand,
    RightUpLeg, RightLeg, RightFoot, LeftUpLeg, LeftLeg, LeftFoot,
    Tail, RightWing, LeftWing,
    Count
};
inline constexpr int kBoneCount = static_cast<int>(Bone::Count);
const char* BoneName(Bone bone);

// What a body wears and how it is built; several may be combined.
namespace wear {
inline constexpr unsigned None = 0;
inline constexpr unsigned Horns = 1u << 0;
inline constexpr unsigned ShoulderPlates = 1u << 1;
inline constexpr unsigned ChestPlate = 1u << 2;
inline constexpr unsigned Hood = 1u << 3;
inline constexpr unsigned Crest = 1u << 4;
inline constexpr unsigned Shell = 1u << 5;     // a round shell on the back
inline constexpr unsigned Spikes = 1u << 6;
inline constexpr unsigned Crown = 1u << 7;     // bosses only
inline constexpr unsigned Cape = 1u << 8;
inline constexpr unsigned Ponytail = 1u << 9;
inline constexpr unsigned ShortHair = 1u << 10;
inline constexpr unsigned CatEars = 1u << 11;
inline constexpr unsigned Skirt = 1u << 12;
inline constexpr unsigned Helmet = 1u << 13;
inline constexpr unsigned Hover = 1u << 14;    // no legs: a tapering tail and wings, floating
inline constexpr unsigned Wings = 1u << 15;
inline constexpr unsigned Tail = 1u << 16;
inline constexpr unsigned Belly = 1u << 17;    // a swollen middle
inline constexpr unsigned Hunch = 1u << 18;    // bent forward, arms long
inline constexpr unsigned Beard = 1u << 19;
inline constexpr unsigned Halo = 1u << 20;
inline constexpr unsigned Hat = 1u << 21;
inline constexpr unsigned Robe = 1u << 22;     // a long robe instead of legs showing
inline constexpr unsigned Tentacles = 1u << 23;
inline constexpr unsigned Snout = 1u << 24;
inline constexpr unsigned Beak = 1u << 25;
inline constexpr unsigned Blob = 1u << 26;     // one round body, no limbs to speak of
inline constexpr unsigned Visor = 1u << 27;
inline constexpr unsigned Goggles = 1u << 28;
}  // namespace wear

struct BodyStyle {
    float height = 1.0f;   // of a hero-sized body
    float breadth = 1.0f;  // shoulders and chest
    float bulk = 1.0f;     // thickness of the limbs
    eng::Color skin{0.93f, 0.76f, 0.62f, 1};
    eng::Color main{0.25f, 0.5f, 0.9f, 1};   // shirt, armour, fur
    eng::Color trim{0.18f, 0.2f, 0.26f, 1};  // belt, boots, gloves
    eng::Color legs{0.22f, 0.24f, 0.32f, 1};
    eng::Color accent{0.95f, 0.8f, 0.3f, 1}; // hair, horns, crest, crown
    unsigned wear = wear::None;
    bool Has(unsigned w) const { return (wear & w) != 0; }
};

// The bones under `top` at a body of `height` (1: the hero's), by bone.
using Rig = std::array<eng::Transform*, kBoneCount>;
Rig BuildRig(eng::Transform* top, float height);
// The rig, the named nodes the game uses ("WeaponNode_Right/Left", "RightLegAdjust",
// "LeftLegAdjust", "HpBarPoint") and the skinned body "Body" on it.
eng::SkinnedMeshRenderer* BuildBody(eng::GameObject& root, const BodyStyle& style);
// Another skinned body on an existing rig (a skin's second colouring).
eng::SkinnedMeshRenderer* AddBodyMesh(eng::Transform* top, const Rig& rig, const BodyStyle& style,
                                      const std::string& name);
// The rig of a body built under `top`.
Rig FindRig(eng::Transform* top);

// How far a hovering body's hips float over where they stand, for a body of height 1.
inline constexpr float kHoverLift = 0.55f;
// Puts the body's "HpBarPoint" just over its head as it is drawn: over the body's highest point
// (a crown, horns, a hood), lifted with the body when it hovers, so a bar never sits in the head
// nor far above it.
void PlaceHpBarOverHead(eng::Transform* top, const eng::SkinnedMeshRenderer& body, const BodyStyle& style);

}  // namespace looks
