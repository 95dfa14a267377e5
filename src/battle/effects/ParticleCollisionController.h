#pragma once
// Sounds where a demo effect's particles strike: each strike asks the scene's audio controller
// for an explosion sound at the point struck.
#include <vector>

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"

class MetaAudioController;

class ParticleCollisionController final : public eng::Behaviour {
public:
    eng::Handle<MetaAudioController> mac;
    bool big = false;
    eng::Handle<eng::ParticleSystem> ps;
    std::vector<eng::ParticleCollisionEvent> colEvents;

    void OnParticleCollision(eng::GameObject* other);

protected:
    void Awake() override;
    void Start() override;
};
