/*
 * Adds the maze's own steps to the shared environment look: one live instance, optional removal of
 * fog, and recoloured or retextured materials.
 */
#include "battle/effects/MAZEMap_SuperChangeEnvironment.h"

void MAZEMap_SuperChangeEnvironment::TakeOver() {
    if (instance && instance != this) eng::Object::Destroy(instance->gameObject());
    instance = this;
}

void MAZEMap_SuperChangeEnvironment::OnDestroy() {
    // An instance replaced in TakeOver may be destroyed after its successor registered, so only
    // the current holder clears the pointer.
    if (instance == this) instance = nullptr;
}

void MAZEMap_SuperChangeEnvironment::AfterFog(eng::RenderSettingsData& settings) {
    if (forceNoFog) settings.fog = false;
}

void MAZEMap_SuperChangeEnvironment::MoreShadowMaterials() {
    if (shadowColor2Mat2) shadowColor2Mat2->SetColor("_Color", shadowColor2);
    if (shadowColor3Mat5) shadowColor3Mat5->SetColor("_Color", shadowColor3);
}

void MAZEMap_SuperChangeEnvironment::ChangeMaterials() {
    // An empty first entry turns the whole step off; later empty entries are merely skipped.
    if (changeMaterial.empty() || !changeMaterial.front()) return;
    for (size_t i = 0; i < changeMaterial.size(); ++i) {
        const auto& material = changeMaterial[i];
        if (!material) continue;
        if (i < changeMaterialColor.size()) material->SetColor("_Color", changeMaterialColor[i]);
        if (i < changeMaterialTexture.size() && changeMaterialTexture[i])
            material->set_mainTexture(changeMaterialTexture[i]);
    }
}
