/*
 * Builds weapon models out of simple boxes, tapers and balls, and hangs them on a hand. WeaponMesh
 * picks the parts for a type from the small helpers, which lay them along z, and bakes them into
 * one mesh; HoldWeapon wraps that mesh in a child object and turns it with HoldEuler so that it
 * sits right in a resting hand. StaffMesh stands apart, since a staff has no weapon type here and
 * its caller attaches it. No state is kept between calls: each call makes a fresh mesh.
 */
#include "battle/looks/WeaponLooks.h"

#include "battle/looks/MeshKit.h"
#include "platform/render/Renderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using eng::Color;
using eng::Vector3;

namespace looks {

namespace {
const Color kSteel{0.8f, 0.82f, 0.88f, 1};
const Color kDarkSteel{0.42f, 0.44f, 0.5f, 1};
const Color kWood{0.52f, 0.34f, 0.18f, 1};
const Color kLeather{0.3f, 0.2f, 0.12f, 1};

// A blade along +z from `from` of `length`, `width` across and thin, tapering to a point.
void Blade(MeshKit& kit, float from, float length, float width, Color color = kSteel) {
    // The box covers the first 84% of the length and the point the last 16%, so they meet without
    // a gap. For the one-handed sword (from 0.04, length 0.72) the box runs from 0.04 to about
    // 0.645 and the tip ends at 0.76. A change to one share needs the same change in the other.
    kit.Paint(color).Box({0, 0, from + length * 0.42f}, {width, 0.025f, length * 0.84f});
    // the point: a flat cone as thin as the blade
    kit.Taper({0, 0, from + length * 0.84f}, width * 0.5f, 0, length * 0.16f, {90, 0, 0}, 4, 0.025f / std::max(width, 0.01f));
}

// The handle is centred on the origin, half its length in front and half behind, so a guard or
// blade placed just past zero overlaps its front half. The pommel sits 0.02 beyond the back end.
void Grip(MeshKit& kit, float length, Color trim) {
    kit.Paint(kLeather).Taper({0, 0, -length * 0.5f}, 0.025f, 0.025f, length, {90, 0, 0}, 5);
    kit.Paint(trim).Ball({0, 0, -length * 0.5f - 0.02f}, {0.035f, 0.035f, 0.035f}, 5, 3);
}

// `width` runs along x, the same axis as a blade's width, so guard and blade lie flat together.
void Guard(MeshKit& kit, float at, float width, Color trim) { kit.Paint(trim).Box({0, 0, at}, {width, 0.05f, 0.04f}); }

// `back` is where the shaft starts, negative to reach behind the hand, and the front end is back +
// length. The spear's -0.5 and 1.9 end at 1.4, just where its collar sits.
void Shaft(MeshKit& kit, float back, float length, float radius, Color color = kWood) {
    kit.Paint(color).Taper({0, 0, back}, radius, radius, length, {90, 0, 0}, 5);
}
}  // namespace

// Only the parts marked `trim` take the caller's colour. A type with no case adds no parts, so a
// new weapon type needs its own case here.
std::shared_ptr<eng::Mesh> WeaponMesh(WeaponType type, Color trim) {
    MeshKit kit;
    switch (type) {
        case WeaponType::Punch:
            kit.Paint(trim).Box({0, 0, 0.03f}, {0.13f, 0.12f, 0.14f});
            kit.Paint(kDarkSteel).Box({0, 0.0f, 0.11f}, {0.14f, 0.05f, 0.03f});
            break;
        case WeaponType::DaggerWeapon:
            Grip(kit, 0.1f, trim);
            Guard(kit, 0.01f, 0.12f, trim);
            Blade(kit, 0.02f, 0.3f, 0.05f);
            break;
        case WeaponType::KatarWeapon:
            kit.Paint(trim).Box({0.05f, 0, 0.0f}, {0.02f, 0.04f, 0.18f}).Box({-0.05f, 0, 0.0f}, {0.02f, 0.04f, 0.18f});
            // The crossbar has no Paint of its own and relies on the trim colour set just above;
            // Blade repaints after it.
            kit.Box({0, 0, 0.09f}, {0.13f, 0.04f, 0.03f});
            Blade(kit, 0.1f, 0.3f, 0.09f);
            break;
        case WeaponType::SingleHandWeapon:
            Grip(kit, 0.16f, trim);
            Guard(kit, 0.02f, 0.22f, trim);
            Blade(kit, 0.04f, 0.72f, 0.075f);
            break;
        case WeaponType::TwoHandSword:
            Grip(kit, 0.3f, trim);
            Guard(kit, 0.02f, 0.36f, trim);
            Blade(kit, 0.05f, 1.1f, 0.14f);
            break;
        case WeaponType::SamuraiSword:
            Grip(kit, 0.24f, trim);
            // A short eight-sided disc takes the place of the straight guard.
            kit.Paint(trim).Taper({0, 0, 0.0f}, 0.06f, 0.06f, 0.02f, {90, 0, 0}, 8);
            Blade(kit, 0.03f, 0.86f, 0.045f, Color(0.88f, 0.9f, 0.95f, 1));
            break;
        case WeaponType::SingleHandAxe:
            Shaft(kit, -0.12f, 0.72f, 0.028f);
            // The head spans y from 0.01 to 0.19, so the edge lies on one side of the shaft only.
            kit.Paint(kSteel).Box({0, 0.1f, 0.5f}, {0.03f, 0.18f, 0.16f});
            kit.Paint(trim).Box({0, 0.02f, 0.5f}, {0.05f, 0.05f, 0.08f});
            break;
        case WeaponType::TwoHandAxe:
            Shaft(kit, -0.3f, 1.35f, 0.035f);
            // Each head spans 0.02 to 0.28 away from the centre, one up and one down; the trim
            // block below, 0.08 tall, closes the gap between them.
            for (float y : {0.15f, -0.15f}) kit.Paint(kSteel).Box({0, y, 0.9f}, {0.035f, 0.26f, 0.3f});
            kit.Paint(trim).Box({0, 0, 0.9f}, {0.07f, 0.08f, 0.12f});
            break;
        case WeaponType::HeavyToolWeapon:
            Shaft(kit, -0.15f, 0.95f, 0.03f);
            kit.Paint(kDarkSteel).Box({0, 0, 0.78f}, {0.07f, 0.42f, 0.08f});
            // Left unrotated, so the spike rises along y from the top end of the crossbar, which
            // is at 0.21.
            kit.Paint(trim).Taper({0, 0.21f, 0.78f}, 0.04f, 0, 0.1f, {}, 4);
            break;
        case WeaponType::SpearWeapon:
            Shaft(kit, -0.5f, 1.9f, 0.028f);
            kit.Paint(trim).Box({0, 0, 1.4f}, {0.06f, 0.06f, 0.05f});
            kit.Paint(kSteel).Taper({0, 0, 1.42f}, 0.06f, 0, 0.3f, {90, 0, 0}, 4);
            break;
        case WeaponType::TwoHandHammer:
            Shaft(kit, -0.3f, 1.3f, 0.035f);
            // Turned 45 degrees about the shaft, so the square head shows an edge upwards.
            kit.Paint(kDarkSteel).Box({0, 0, 0.95f}, {0.26f, 0.26f, 0.4f}, {0, 0, 45});
            kit.Paint(trim).Box({0, 0, 0.95f}, {0.3f, 0.08f, 0.1f});
            break;
        case WeaponType::Gun:
            kit.Paint(kDarkSteel).Box({0, 0.05f, 0.08f}, {0.07f, 0.09f, 0.3f});
            kit.Paint(trim).Box({0, -0.03f, 0.0f}, {0.06f, 0.14f, 0.07f}, {-15, 0, 0});
            kit.Paint(kDarkSteel).Taper({0, 0.06f, 0.22f}, 0.022f, 0.022f, 0.14f, {90, 0, 0}, 6);
            break;
        case WeaponType::TwoHandRifle:
            kit.Paint(kDarkSteel).Box({0, 0.04f, 0.2f}, {0.08f, 0.1f, 0.55f});
            kit.Paint(kWood).Box({0, 0.0f, -0.2f}, {0.07f, 0.13f, 0.3f}, {10, 0, 0});
            kit.Paint(trim).Box({0, -0.06f, 0.05f}, {0.06f, 0.12f, 0.06f});
            kit.Paint(kDarkSteel).Taper({0, 0.05f, 0.46f}, 0.025f, 0.025f, 0.42f, {90, 0, 0}, 6);
            kit.Paint(trim).Box({0, 0.12f, 0.2f}, {0.04f, 0.05f, 0.16f});
            break;
    }
    // The name carries the type's number but not the trim, so meshes of one type in different
    // colours share a name and it can't serve as a unique key.
    return kit.Finish("Weapon_" + std::to_string(static_cast<int>(type)));
}

std::shared_ptr<eng::Mesh> StaffMesh(Color orb) {
    MeshKit kit;
    Shaft(kit, -0.5f, 1.6f, 0.03f);
    kit.Paint(Color(0.95f, 0.82f, 0.4f, 1)).Taper({0, 0, 1.05f}, 0.05f, 0.08f, 0.08f, {90, 0, 0}, 6);
    kit.Paint(orb).Ball({0, 0, 1.2f}, {0.1f, 0.1f, 0.1f}, 7, 4);
    return kit.Finish("Staff");
}

Vector3 HoldEuler(WeaponType type) {
    return IsRangedWeaponType(type) ? Vector3(90, 0, 0) : Vector3(0, 0, 0);
}

bool WornOnBothHands(WeaponType type) {
    return type == WeaponType::Punch || type == WeaponType::DaggerWeapon || type == WeaponType::KatarWeapon;
}

// Fills one hand only; for types where WornOnBothHands is true the caller has to call it for each
// hand.
eng::GameObject* HoldWeapon(eng::Transform* hand, WeaponType type, Color trim, eng::Quaternion mount) {
    eng::GameObject* model = AttachModel(hand, "WeaponModel", WeaponMesh(type, trim));
    // The inverse must come first: the hand's turn ends in `mount`, so mount times its inverse
    // cancels and only the hold's own turn is left. With the default identity the hold applies
    // unchanged.
    model->transform()->SetLocalRotation(eng::Quaternion::Inverse(mount) * eng::Quaternion::Euler(HoldEuler(type)));
    // a fallen body's weapon fades with it instead of lying in sight until the body goes
    model->GetComponent<eng::MeshRenderer>()->fadesWithPose = true;
    return model;
}

}  // namespace looks
