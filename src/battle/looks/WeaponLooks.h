#pragma once
// The weapons as models, one per weapon type (fists, daggers, katars, swords, axes, hammers, the
// heavy tool, the long blade, spears, guns and rifles) and the casters' staff. A model is made
// in its grip's space: the hand closes round the origin, a blade runs along +z and a barrel too.
#include <memory>

#include "data/content/ItemEnums.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace looks {

std::shared_ptr<eng::Mesh> WeaponMesh(WeaponType type, eng::Color trim);
std::shared_ptr<eng::Mesh> StaffMesh(eng::Color orb);
// How a hand at rest holds the model: blades point forward out of the fist, guns point down
// along the hanging arm (and forward once it is raised to aim).
eng::Vector3 HoldEuler(WeaponType type);
// Fists, daggers and katars are worn on both hands.
bool WornOnBothHands(WeaponType type);
// The model on a new child "WeaponModel" of `hand`, held as a hand at rest holds it; when the
// hand's node is itself turned by `mount`, the model turns back by it first.
eng::GameObject* HoldWeapon(eng::Transform* hand, WeaponType type, eng::Color trim,
                            eng::Quaternion mount = eng::Quaternion::identity());

}  // namespace looks
