/*
 * Independent scene helpers that each act on one event: setting the camera's field of view,
 * removing an object some levels up, swapping a prop for its crushed copy, or playing a random
 * death animation.
 */
#include "battle/effects/SuperADCap.h"

#include "battle/session/v3rdPersonCamera.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace {

// The object `levels` parents above this one, or none when the chain is shorter.
eng::GameObject* Ancestor(eng::Transform* t, int levels) {
    // Stops at the root: three levels asked of an object with two parents give null, and the
    // callers then destroy nothing.
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void SuperADCap::Start() {
    v3rdPersonCamera* follow = v3rdPersonCamera::instance();
    // Checked once, so a camera that appears later keeps its own field of view.
    if (!follow || !follow->myCamera()) {
        eng::Log::Warning("SuperADCap: no battle camera to set up");
        return;
    }
    follow->myCamera()->set_fieldOfView(kFieldOfView);
}

void mouseClickObjKiller::DestroyObject() {
    if (eng::GameObject* target = Ancestor(transform(), 1)) eng::Object::Destroy(target);
}

void mouseClickWarHammerKiller::DestroyObjectHm() {
    if (eng::GameObject* target = Ancestor(transform(), 3)) eng::Object::Destroy(target);
}

void colliderCheck::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("crushObj")) return;
    // The copy takes this object's position and rotation; without a prefab the object just
    // disappears.
    if (crushPrefab) crushPrefab.Instantiate(transform()->position(), transform()->rotation());
    eng::Object::Destroy(gameObject());
}

void randomAnimPlayer::Start() {
    eng::Animation* animation = gameObject()->GetComponent<eng::Animation>();
    if (!animation) return;
    animation->Play(eng::Random::value() < 0.5f ? "death01" : "death02");
}
