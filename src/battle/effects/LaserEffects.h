#pragma once
// Laser beams: a single-shot line that casts one ray when it starts, and a continuous beam made
// of segments that trail the emitter's past directions, so it bends as the emitter turns.
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace eng {
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
}  // namespace eng

// A curve over progress 0..1 by linear steps between keys; a curve without keys reads 1.
struct EffectCurve {
    std::vector<std::pair<float, float>> keys;  // (time, value), in time order
    float Evaluate(float t) const;
};

class LaserLine final : public eng::Behaviour {
public:
    float maxLength = 1.0f;
    EffectCurve shaderProgressCurve;
    EffectCurve lineWidthCurve;
    float globalProgressSpeed = 0.1f;
    eng::Prefab explosionPrefab;
    eng::Handle<eng::ParticleSystem> psEmbers;
    int trailParticleCount = 5;
    float moveHitToSource = 0.5f;

    float HitLength = 0.0f;
    eng::Vector3 positionForExplosion;
    bool spawnExplosion = false;
    std::vector<eng::Vector3> particleSpawnPositions;
    eng::Vector3 endPoint;
    float globalProgress = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Draw();
    eng::Handle<eng::LineRenderer> lr;
};

class ConLaser final : public eng::Behaviour {
public:
    // every physics layer but 1, 8, 10, 12, 13, 19, 20, 21, 23 and 31
    static constexpr int kHitMask = 2135411453;

    float maxLength = 16.0f;
    eng::Handle<eng::GameObject> hitEffect;
    eng::Handle<eng::MeshRenderer> meshRenderer1;
    eng::Handle<eng::MeshRenderer> meshRenderer2;
    std::vector<eng::Handle<eng::ParticleSystem>> hitPsArray;
    int segmentCount = 32;
    float globalProgressSpeed = 1.0f;
    EffectCurve shaderProgressCurve;
    EffectCurve lineWidthCurve;
    float moveHitToSource = 0.5f;

    std::vector<eng::Vector3> resultVectors;
    float dist = 0.0f;
    float globalProgress = 1.0f;
    eng::Vector3 hitPosition;
    eng::Vector3 currentPosition;

protected:
    void OnEnable() override;
    void Update() override;

private:
    eng::Handle<eng::LineRenderer> lr;
};
