/*
 * Loads the template named by prefabName from under "Prefabs/" and copies it; the parented variant
 * builds on the plain one and leaves the copy unparented when targetParent is empty.
 */
#include "screens/ui/SuperCreater.h"

eng::GameObject* SuperCreater::CreatePrefab() {
    const std::string path = "Prefabs/" + prefabName;
    eng::Prefab prefab = eng::Resources::LoadTemplate(path);
    if (!prefab) {
        eng::Log::ErrorF("SuperCreater: no interface template {0}", path);
        return nullptr;
    }
    return prefab.Instantiate();
}

eng::GameObject* SuperCreater::CreatePrefabUnderParent() {
    eng::GameObject* copy = CreatePrefab();
    if (copy && targetParent) copy->transform()->SetParent(targetParent.get(), true);
    return copy;
}
