#pragma once
// Showcase launchers aimed with the pointer: each physics step they turn toward the point the
// pointer shows on the ground; the buttons fire missiles or lasers and drive the "Fire" flag.
#include "platform/Engine.h"

namespace eng {
class Animator;
class ParticleSystem;
}  // namespace eng

// Turns toward the remembered pointer point; shared by both launchers.
class PointerAimer : public eng::Behaviour {
public:
    float speed = 1.0f;
    eng::Vector3 mouseWorldPosition;

protected:
    void Start() override;
    void FixedUpdate() override;
    virtual void OnAimed() {}
    void SetFire(bool on);
    eng::Handle<eng::Animator> anim;
};

class MouseTarget final : public PointerAimer {
public:
    eng::Handle<eng::Transform> ms;
    eng::Handle<eng::ParticleSystem> startWavePS, startParticles, smallMissiles;
    eng::Handle<eng::ParticleSystem> bigMissileOne, bigMissileTwo, bigMissileThree;
    int smallMissilesCount = 100;
    int bigMissileThreeCount = 6;

protected:
    void OnAimed() override;
    void Update() override;

private:
    void StartWave();
};

class MouseTargetLasers final : public PointerAimer {
public:
    eng::Handle<eng::Transform> laserShotPosition;
    eng::Handle<eng::ParticleSystem> startWavePS, startParticles;
    int startParticlesCount = 100;
    eng::Prefab laserShotPrefab;

protected:
    void Update() override;

private:
    void StartWave();
};
