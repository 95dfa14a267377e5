/*
 * Registers two effect templates by name, each as a builder that fills an empty root object. Each
 * name is looked up first, so repeated calls change nothing and a template that already exists is
 * kept.
 */
#include "battle/combat/CombatEffects.h"

#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponTemplates.h"
#include "battle/effects/PSEffectManager.h"
#include "platform/Engine.h"
#include "platform/render/LineRenderer.h"

namespace combat_effects {

void EnsureTemplates() {
    const std::string nova = PSEffectManager::TemplatePathFor(kDeathNova);
    if (!eng::Resources::Exists(nova)) {
        eng::Resources::RegisterTemplate(nova, [](eng::GameObject& root) {
            // The builder loads the bullet further down, so its template has to be registered
            // before that point.
            if (!eng::Resources::Exists(kNovaBullet)) weapon_templates::RegisterTemplates();
            // the shooter waits switched off until the nova has its owner
            auto* gun = eng::GameObject::Create("Nova", root.transform());
            gun->SetActive(false);
            auto* shooter = gun->AddComponent<ProjectileDetector>();
            shooter->isTrap = false;
            shooter->shootType = ShootType::Nova;
            shooter->shootPt = gun->transform();
            shooter->Templates.push_back(eng::Resources::LoadTemplate(kNovaBullet));
        });
    }
    const std::string trail = PSEffectManager::TemplatePathFor(kLightningTrail);
    if (!eng::Resources::Exists(trail)) {
        eng::Resources::RegisterTemplate(trail, [](eng::GameObject& root) {
            auto* line = root.AddComponent<eng::TrailRenderer>();
            line->time = 0.3f;
            line->startWidth = 0.25f;
            // The colour runs from opaque pale yellow to fully transparent light blue, so the
            // trail fades toward its tail instead of ending in a hard edge.
            line->startColor = {1.0f, 1.0f, 0.5f, 1};
            line->endColor = {0.6f, 0.8f, 1.0f, 0};
        });
    }
}

}  // namespace combat_effects
