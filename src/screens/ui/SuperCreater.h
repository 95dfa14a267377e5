#pragma once
// Creates an interface template from a scene button: at the scene root, or under a parent.
#include <string>

#include "platform/Engine.h"

class SuperCreater final : public eng::Behaviour {
public:
    std::string prefabName = "UIHelpPage/DummyPage";
    eng::Handle<eng::Transform> targetParent;

    // Both give the copy, or null (logged) when the template does not exist.
    eng::GameObject* CreatePrefab();
    eng::GameObject* CreatePrefabUnderParent();
};
