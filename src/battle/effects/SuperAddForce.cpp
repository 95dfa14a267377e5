/*
 * Pushes a body along a chosen forward axis and turns an object toward the hero; both do nothing
 * when the body or hero is absent.
 */
#include "battle/effects/SuperAddForce.h"

#include "battle/session/BattleManager.h"
#include "platform/physics/Rigidbody.h"

void SuperAddForce::AddForce() {
    eng::GameObject* pushed = target ? target.get() : gameObject();
    auto* body = pushed->GetComponent<eng::Rigidbody>();
    if (body == nullptr) return;
    eng::Transform* along = direction ? direction->transform() : transform();
    body->AddForce(along->forward() * force);
}

void SuperLookAtPlayer::Look() {
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    if (hero == nullptr) return;
    eng::Vector3 at = hero->transform()->position();
    // Using its own height keeps the object from tilting.
    at.y = transform()->position().y;
    // A target at the same spot gives no direction to face.
    if (eng::Vector3::Distance(at, transform()->position()) > 1e-4f) transform()->LookAt(at);
}
