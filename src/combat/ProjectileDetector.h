#pragma once
// A shooter, as far as the body rig switches it: its object on and off, and which of its bullet
// templates it fires. The shooting itself joins with the combat layer.
#include "platform/core/Component.h"

class ProjectileDetector : public eng::Behaviour {
public:
    int TemplateIndex = 0;
};
