/*
 * Runs the interactive parts of the monster demo. Each frame a ray from the pointer looks for the
 * ground, where mouse buttons drop named copies of two prefabs. Separately, SingleDemo keeps the
 * index of the material shown, and animEvent reads that index to choose which explosion and death
 * object its animation messages use.
 */
#include "battle/effects/DemoSceneHelpers.h"

#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

void mouseClick::Update() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    const eng::Vector2 pointer = eng::Input::mousePosition();
    const eng::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    if (!eng::Physics::Raycast(ray, hit, static_cast<float>(raycastLenght))) return;
    // Whatever the ray reports must be the ground itself; if it reports another object, the click
    // drops nothing.
    if (!hit.collider || hit.collider->gameObject()->name() != "Plane") return;
    if (eng::Input::GetMouseButtonDown(0) && ObjKillerProp) {
        if (eng::GameObject* prop = ObjKillerProp.Instantiate(hit.point, eng::Quaternion::identity()))
            prop->set_name("Target");
    }
    if (eng::Input::GetMouseButtonDown(2) && ObjKillerWarHammer) {
        if (eng::GameObject* hammer = ObjKillerWarHammer.Instantiate(hit.point, eng::Quaternion::identity()))
            hammer->set_name("WarHammer");
    }
}

void SingleDemo::Awake() {
    RegisterMessage("NextMaterial", [this](const eng::MessageArg&) { NextMaterial(); });
}

void SingleDemo::NextMaterial() {
    if (materials.empty()) return;
    // With three materials the index runs 0, 1, 2 and back to 0.
    SetMaterial((curmat + 1) % static_cast<int>(materials.size()));
}

void SingleDemo::SetMaterial(int index) {
    // An index out of range changes nothing, so curmat stays a valid position in the list once one
    // is set.
    if (index < 0 || index >= static_cast<int>(materials.size())) return;
    curmat = index;
    if (body) body->set_sharedMaterial(materials[static_cast<size_t>(index)]);
}

void animEvent::Awake() {
    RegisterMessage("ExplosionEvent", [this](const eng::MessageArg&) { ExplosionEvent(); });
    RegisterMessage("DieEvent", [this](const eng::MessageArg&) { DieEvent(); });
}

// The demo component is looked up on this object or above it, so this object must sit at or below
// the monster's root.
void animEvent::Start() { Demo = gameObject()->GetComponentInParent<SingleDemo>(); }

// Without a demo, the first look is assumed.
int animEvent::Look() const { return Demo && Demo->curmat != 0 ? 1 : 0; }

void animEvent::ExplosionEvent() {
    const size_t k = static_cast<size_t>(Look());
    if (k >= Explosion.size() || !Explosion[k] || !Istancer) return;
    if (eng::GameObject* blast = Explosion[k].Instantiate(Istancer->position(), eng::Quaternion::identity()))
        blast->SetActive(true);
}

void animEvent::DieEvent() {
    const size_t k = static_cast<size_t>(Look());
    // The death object is optional: the elemental is hidden even when there is none for this look.
    if (k < DieAnim.size() && DieAnim[k]) DieAnim[k]->SetActive(true);
    if (FireElemental) FireElemental->SetActive(false);
}
