#pragma once
// Opens a web or store address from a scene button.
#include <string>

#include "platform/Engine.h"

class SuperExternalLink final : public eng::Behaviour {
public:
    std::string linkHere;

    void OnClickSuperExternalLink() {
        if (linkHere.empty()) {
            eng::Log::Warning("SuperExternalLink: no address set");
            return;
        }
        eng::Application::OpenURL(linkHere);
    }
};
