/*
 * Keeps one decaying level, globalProgress, that a held button refills and that Update turns into
 * the loop's volume, while SpawnOneOf plays a random prefab for presses and explosions.
 */
#include "battle/effects/MetaAudioController.h"

#include <algorithm>

void MetaAudioController::Start() { globalProgress = 0.0f; }

void MetaAudioController::Update() {
    if (eng::Input::GetMouseButton(0)) globalProgress = 1.0f;
    if (eng::Input::GetMouseButtonDown(0) || eng::Input::GetMouseButtonDown(1)) SpawnOneOf(waveSfxPrefabs, transform()->position());
    // At the default speed of 1 a full level fades in about a second. The last step may land just
    // below zero, so the volume is clamped.
    if (globalProgress >= 0.0f) globalProgress -= eng::Time::deltaTime() * globalProgressSpeed;
    if (loopingSFX) loopingSFX->set_volume(std::max(0.0f, globalProgress));
}

void MetaAudioController::EmitParticleExplosion(eng::Vector3 position, bool big) {
    SpawnOneOf(big ? explosionSfxPregabs : smallExplosionSfxPregabs, position);
}

void MetaAudioController::SpawnOneOf(const std::vector<eng::Prefab>& templates, eng::Vector3 position) {
    if (templates.empty()) return;
    const auto& chosen = templates[eng::Random::Range(0, static_cast<int>(templates.size()))];
    if (chosen) chosen.Instantiate(position, transform()->rotation());
}
