#pragma once
// A weapon model, the thing the body rig puts into a hand: its identity and kind, which hand
// holds it, the left piece of a pair, an extra part worn elsewhere, and its hit node. Weapons with
// two forms switch their node's box size and their animator with SetWeaponTransformStage.
#include "data/content/ItemEnums.h"
#include "platform/Engine.h"

class DetectorHandler;
class DetectorNode;
namespace eng {
class Animator;
}

enum class WeaponHandType { Right = 0, Left = 1, TwoHand = 2 };

class WeaponHandler : public eng::Behaviour {
public:
    eng::Handle<eng::Transform> launchPoint;
    int weaponId = 0;
    WeaponType weaponType = WeaponType::Punch;
    WeaponHandType weaponHandType = WeaponHandType::Right;
    eng::Handle<WeaponHandler> otherWeapon;
    eng::Handle<eng::GameObject> otherParts;
    // the element effect the weapon-effect service attached
    eng::Handle<eng::GameObject> visualEffect;
    eng::Handle<eng::Animator> transformAnimator;
    eng::Vector3 colliderSizeA{1, 1, 1};
    eng::Vector3 colliderSizeB{1, 1, 1};
    // The unit wielding the weapon, set by the rig; the weapon's hit node takes it as its owner.
    eng::Handle<DetectorHandler> owner;

    // The hit node on the weapon's own object, or null.
    DetectorNode* detectorNode();
    void SetWeaponTransformStage(bool transformed);

protected:
    void Start() override { gameObject()->set_tag("Weapon"); }

private:
    eng::Handle<DetectorNode> _detectorNode;
};
