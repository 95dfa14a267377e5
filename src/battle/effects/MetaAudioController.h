#pragma once
// Pointer-driven sound of a demo scene: a loop that swells while the pointer is held, wave
// sounds on each press, and explosion sounds where particles strike.
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

class MetaAudioController final : public eng::Behaviour {
public:
    eng::Handle<eng::AudioSource> loopingSFX;
    std::vector<eng::Prefab> waveSfxPrefabs;
    std::vector<eng::Prefab> explosionSfxPregabs;
    std::vector<eng::Prefab> smallExplosionSfxPregabs;
    float globalProgressSpeed = 1.0f;
    float globalProgress = 0.0f;

    void EmitParticleExplosion(eng::Vector3 position, bool big);

protected:
    void Start() override;
    void Update() override;

private:
    void SpawnOneOf(const std::vector<eng::Prefab>& templates, eng::Vector3 position);
};
