/*
 * Turns the engine's particle collision message into one explosion sound request for each contact
 * point, using the particle system that Start looks up on the same object.
 */
#include "battle/effects/ParticleCollisionController.h"

#include "battle/effects/MetaAudioController.h"

void ParticleCollisionController::Awake() {
    RegisterMessage("OnParticleCollision", [this](const eng::MessageArg& arg) {
        if (const auto* object = std::get_if<eng::Object*>(&arg))
            OnParticleCollision(dynamic_cast<eng::GameObject*>(*object));
    });
}

void ParticleCollisionController::Start() {
    ps = gameObject()->GetComponent<eng::ParticleSystem>();
    colEvents.clear();
}

void ParticleCollisionController::OnParticleCollision(eng::GameObject* other) {
    // Nothing sounds before Start has found a particle system, or when the message carried an
    // object that is not a game object.
    if (!ps || !other) return;
    ps->GetCollisionEvents(other, colEvents);
    for (const eng::ParticleCollisionEvent& event : colEvents)
        if (mac) mac->EmitParticleExplosion(event.intersection, big);
}
