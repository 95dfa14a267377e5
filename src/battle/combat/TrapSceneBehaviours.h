#pragma once
// Small scene behaviours of the trap family: a trap object shown when the scene starts, a bomb
// count-down with warning colours, a unit that loses its life over a fixed time, and a kill
// zone for enemies that puts the hero back at the start.
#include <functional>

#include "battle/combat/DetectorHandler.h"
#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"

class SuperTrapObj final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> TrapObj;

protected:
    void Start() override;
};

class BombController final : public eng::Behaviour {
public:
    using ExplodeHandler = std::function<void()>;
    eng::Handle<eng::GameObject> explodeColor;
    eng::Handle<eng::ParticleSystem> warningColor;
    float bombCountDown = 60;
    ExplodeHandler explodeHandler;
    bool startBombCount = false;

    void TriggerCountDown() { startBombCount = true; }
    void StopCountDown() { startBombCount = false; }
    void ChangeCountColor();
    void SwitchRed();

protected:
    void Update() override;
};

class SuperTimerDie final : public eng::Behaviour {
public:
    float timeToDie = 10;
    float countTime = 0;
    eng::Handle<DetectorHandler> detectorHandler;
    float dmgHp = 0;

    // Kills the unit at once, through its own hit pipeline.
    void Die();

protected:
    void Start() override;
    void Update() override;
};

class SuperKillEnemy final : public eng::Behaviour {
public:
    static constexpr int kKillDamage = 999999999;

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};
