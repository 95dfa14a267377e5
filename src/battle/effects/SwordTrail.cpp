/*
 * Finds, builds and switches the trail of a weapon's hit node. The trail is a child object looked
 * up by name on each call, so no pointer to it has to be kept valid. Swing() builds it when a
 * melee node has none yet and starts it; Rest() only stops the emission, so the same child serves
 * the next swing.
 */
#include "battle/effects/SwordTrail.h"

#include <memory>

#include "battle/combat/WeaponHandler.h"
#include "data/rules/FormulaManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace sword_trail {

namespace {

bool IsMeleeWeapon(eng::GameObject& node) {
    auto* weapon = node.GetComponent<WeaponHandler>();
    if (weapon == nullptr) weapon = node.GetComponentInParent<WeaponHandler>();
    return weapon != nullptr && FormulaManager::IsMeleeWeapon(weapon->weaponType);
}

}  // namespace

eng::TrailRenderer* Of(eng::GameObject& hitNode) {
    eng::Transform* found = hitNode.transform()->Find(kName);
    return found ? found->gameObject()->GetComponent<eng::TrailRenderer>() : nullptr;
}

void Swing(eng::GameObject& hitNode) {
    eng::TrailRenderer* trail = Of(hitNode);
    if (trail == nullptr) {
        // The weapon type is checked only while there is no trail; an existing one is reused
        // without asking again.
        if (!IsMeleeWeapon(hitNode)) return;
        eng::GameObject* go = eng::GameObject::Create(kName, hitNode.transform());
        // along the blade: the middle of the hit box, where the blow lands
        if (auto* box = hitNode.GetComponent<eng::BoxCollider>()) go->transform()->SetLocalPosition(box->center());
        trail = go->AddComponent<eng::TrailRenderer>();
        auto material = std::make_shared<eng::Material>("Unlit/Color");
        material->set_color(eng::Color::white());
        trail->set_sharedMaterial(material);
        trail->time = kSeconds;
        trail->minVertexDistance = 0.05f;
        trail->startWidth = kWidth;
        trail->endWidth = 0.0f;
        trail->startColor = {0.95f, 0.98f, 1.0f, 1.0f};
        trail->endColor = {0.45f, 0.7f, 1.0f, 0.0f};
    }
    // Points left from the last swing are dropped first, or the ribbon would stretch from the old
    // place to the new one.
    trail->Clear();
    trail->emitting = true;
}

void Rest(eng::GameObject& hitNode) {
    if (eng::TrailRenderer* trail = Of(hitNode)) trail->emitting = false;
}

}  // namespace sword_trail
