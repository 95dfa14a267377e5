#pragma once
// The show model of a pet on its page: a holder of the model's renderers, with no behaviour.
#include <vector>

#include "platform/Engine.h"

class QV_PopPetInfo_SimpleChrShow final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::Component>> renderers;
};
