#pragma once
// The rig of a fighter model. So far only the shooter switch the hero's steering hears of.
#include "platform/core/Component.h"

class BodyNode : public eng::Behaviour {
public:
    // Switching the shooter off lets the hero turn again.
    void DisableProjectile();
};
