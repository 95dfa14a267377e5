/*
 * Instantiates the glow of an element and fixes it to a weapon. If no template exists under this
 * class's own path, one is registered that wraps the weapon glow of the element skills, and the
 * effect is then loaded from that path like any other.
 */
#include "battle/effects/WeaponEffectManager.h"

#include <string>

#include "battle/session/BodyNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/SatelliteTemplates.h"
#include "battle/combat/WeaponHandler.h"
#include "platform/Engine.h"

namespace {

const char* GlowName(ElementType element) {
    switch (element) {
        case ElementType::Fire: return "Fire";
        case ElementType::Ice: return "Ice";
        case ElementType::Light: return "Light";
        // Null marks an element without a glow; AddEffect() then returns before it touches the
        // weapon.
        default: return nullptr;
    }
}

}  // namespace

void WeaponEffectManager::AddEffect(WeaponHandler* weapon, ElementType element) {
    const char* name = GlowName(element);
    if (weapon == nullptr || name == nullptr) return;
    const std::string path = std::string(kTemplatePrefix) + name;
    if (!eng::Resources::Exists(path)) {
        // the same glow the melee element skills put on the hero's weapon
        satellite_templates::RegisterMissingTemplates();
        eng::Prefab glow = eng::Resources::LoadTemplate(std::string(satellite_templates::kWeaponElementPrefix) + name);
        if (!glow) return;
        // The glow is captured by value, because the builder runs after this function's local
        // variable is gone.
        eng::Resources::RegisterTemplate(path, [glow](eng::GameObject& root) {
            eng::GameObject* made = glow.Instantiate(root.transform());
            made->transform()->SetLocalPosition(eng::Vector3::zero());
        });
    }
    eng::GameObject* effect = eng::Resources::LoadTemplate(path).Instantiate();
    if (effect == nullptr) return;
    weapon->visualEffect = effect;
    // placed on the weapon itself: the glow is drawn where its object stands
    effect->transform()->SetParent(weapon->transform(), false);
    effect->transform()->SetLocalPosition(eng::Vector3::zero());
    effect->transform()->SetLocalRotation(eng::Quaternion::identity());
    for (MeshParticleEffect* mesh : effect->GetComponentsInChildren<MeshParticleEffect>(true)) {
        // The mesh object is set before Rebuild(), so that the rebuild already finds the weapon
        // and not what the template held.
        mesh->meshObject = weapon->gameObject();
        mesh->Rebuild();
    }
}
