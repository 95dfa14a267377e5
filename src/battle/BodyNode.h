#pragma once
// The rig of a fighter model. So far the shot volley counter and the shooter and weapon
// switches the hero's steering and animation states use.
#include "platform/core/Component.h"

class BodyNode : public eng::Behaviour {
public:
    int countShot = 1;  // shots left in the current volley
    int MultiShot = 1;  // shots of a full volley
    bool weaponsShown = true;

    // Switching the shooter off lets the hero turn again.
    void DisableProjectile();
    void EnableWeapon() { weaponsShown = true; }
    void DisableWeapon() { weaponsShown = false; }

protected:
    // the shooting clips' events
    void Awake() override;
};
