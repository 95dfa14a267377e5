#pragma once
// A weapon model, as far as the body rig attaches it: its kind, which hand holds it, the left
// piece of a pair, an extra part worn elsewhere, and the unit that owns its hit node. The hit
// volumes join with the combat layer.
#include "content/ItemEnums.h"
#include "platform/core/Component.h"

class DetectorHandler;

enum class WeaponHandType { Right = 0, Left = 1, TwoHand = 2 };

class WeaponHandler : public eng::Behaviour {
public:
    int weaponId = 0;
    WeaponType weaponType = WeaponType::Punch;
    WeaponHandType weaponHandType = WeaponHandType::Right;
    eng::Handle<WeaponHandler> otherWeapon;
    eng::Handle<eng::GameObject> otherParts;
    // the owner given to the weapon's hit node
    eng::Handle<DetectorHandler> owner;
};
